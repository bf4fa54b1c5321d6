/*
 * Loads windows and views on first use, and sizes a content view to its window when it is set.
 */
#include "Window.h"

namespace ui
{

Window::Window(Rect frame, std::string title)
    : m_frame(frame), m_title(std::move(title)),
      m_content(std::make_shared<View>(Rect{0, 0, frame.width, frame.height}))
{
}

void Window::setContentView(std::shared_ptr<View> view)
{
    if (!view)
        view = std::make_shared<View>();
    view->setFrame({0, 0, m_frame.width, m_frame.height});
    m_content = std::move(view);
}

Window& WindowController::window()
{
    if (!m_window)
    {
        m_window = loadWindow();
        if (!m_window)
            m_window = std::make_unique<Window>();
        // Runs once m_window is set, so an override can call window() without loading again.
        windowDidLoad();
    }
    return *m_window;
}

const std::shared_ptr<View>& ViewController::view()
{
    if (!m_view)
    {
        m_view = loadView();
        if (!m_view)
            m_view = std::make_shared<View>();
        // Here too m_view is already set, if only to an empty default view.
        viewDidLoad();
    }
    return m_view;
}

}  // namespace ui
