// Windows and the controllers that load them on first request.
#pragma once

#include <memory>
#include <string>

#include "Controls.h"
#include "View.h"

namespace ui
{

class Window
{
public:
    explicit Window(Rect frame = {}, std::string title = std::string());

    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title) { m_title = title; }
    const Rect& frame() const { return m_frame; }
    void setFrame(const Rect& frame) { m_frame = frame; }
    // The content view always exists; setting one sizes it to the window.
    const std::shared_ptr<View>& contentView() const { return m_content; }
    void setContentView(std::shared_ptr<View> view);

    // The buttons that Return and Escape (and a script's OK and Cancel) click.
    void setDefaultButton(const std::shared_ptr<Button>& button) { m_defaultButton = button; }
    void setCancelButton(const std::shared_ptr<Button>& button) { m_cancelButton = button; }
    std::shared_ptr<Button> defaultButton() const { return m_defaultButton.lock(); }
    std::shared_ptr<Button> cancelButton() const { return m_cancelButton.lock(); }

    bool isVisible() const { return m_visible; }
    void orderFront() { m_visible = true; }
    void close() { m_visible = false; }

private:
    Rect m_frame;
    std::string m_title;
    std::shared_ptr<View> m_content;
    std::weak_ptr<Button> m_defaultButton;
    std::weak_ptr<Button> m_cancelButton;
    bool m_visible = false;
};

// Owns one window, built by loadWindow on the first request for it; then
// windowDidLoad runs once.
class WindowController
{
public:
    virtual ~WindowController() = default;

    Window& window();
    bool isWindowLoaded() const { return static_cast<bool>(m_window); }

protected:
    virtual std::unique_ptr<Window> loadWindow() = 0;
    virtual void windowDidLoad() {}

private:
    std::unique_ptr<Window> m_window;
};

// The same for a view (a pane's root view).
class ViewController
{
public:
    virtual ~ViewController() = default;

    const std::shared_ptr<View>& view();
    bool isViewLoaded() const { return static_cast<bool>(m_view); }

protected:
    virtual std::shared_ptr<View> loadView() = 0;
    virtual void viewDidLoad() {}

private:
    std::shared_ptr<View> m_view;
};

}  // namespace ui
