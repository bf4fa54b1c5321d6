// The About dialog: the driver's description of the printer and its version
// line. Tells its opener of OK; the opener ends the modal run, closes the
// window and releases the dialog.
#pragma once

#include <memory>
#include <string>

#include "ConfigurationDialogContext.h"
#include "LogToConsole.h"
#include "ViewBuilder.h"
#include "Window.h"

class TLQ550_AboutController;

class AboutControllerDelegate
{
public:
    virtual ~AboutControllerDelegate() = default;
    virtual void AboutControllerDidPressOK(TLQ550_AboutController& controller) = 0;
};

class TLQ550_AboutController : public ui::WindowController
{
public:
    // The delegate is not owned and must outlive the dialog.
    TLQ550_AboutController(AboutControllerDelegate* delegate, const ConfigurationDialogContext& context);
    TLQ550_AboutController(const TLQ550_AboutController&) = delete;
    TLQ550_AboutController& operator=(const TLQ550_AboutController&) = delete;

    // The control of an outlet name (the window is loaded first), or null.
    template <class T>
    std::shared_ptr<T> outlet(const std::string& name)
    {
        window();
        return m_built.outlet<T>(name);
    }

    void okAction();

protected:
    std::unique_ptr<ui::Window> loadWindow() override;
    void windowDidLoad() override;

private:
    AboutControllerDelegate* m_delegate;
    ConfigurationDialogContext m_context;
    TLQ550_LogToConsole m_logger{"About"};
    ui::BuiltView m_built;
};
