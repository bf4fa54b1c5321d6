// The Configure dialog: whether printer communication uses SNMP, the
// printer's host name and the SNMP community name. Every change goes into
// the settings model at once; OK after a change restarts printer
// communication, Cancel puts back the values the dialog opened with and
// restarts nothing. The opener ends the modal run, closes the window and
// releases the dialog.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ConfigurationDialogContext.h"
#include "LogToConsole.h"
#include "ViewBuilder.h"
#include "Window.h"

class TLQ550_ConfigureController;
namespace ui
{
class TextField;
}

class ConfigureControllerDelegate
{
public:
    virtual ~ConfigureControllerDelegate() = default;
    virtual void ConfigureControllerDidPressOK(TLQ550_ConfigureController& controller) = 0;
    virtual void ConfigureControllerDidPressCancel(TLQ550_ConfigureController& controller) = 0;
};

class TLQ550_ConfigureController : public ui::WindowController
{
public:
    // The delegate is not owned and must outlive the dialog.
    TLQ550_ConfigureController(ConfigureControllerDelegate* delegate, const ConfigurationDialogContext& context);
    TLQ550_ConfigureController(const TLQ550_ConfigureController&) = delete;
    TLQ550_ConfigureController& operator=(const TLQ550_ConfigureController&) = delete;

    template <class T>
    std::shared_ptr<T> outlet(const std::string& name)
    {
        window();
        return m_built.outlet<T>(name);
    }

    bool bidiSettingsChanged() const { return m_bidiSettingsChanged; }

    void onSelectChangeEnableSnmp();
    void controlTextDidChange(ui::TextField& field);
    void okAction();
    void cancelAction();

protected:
    std::unique_ptr<ui::Window> loadWindow() override;
    void windowDidLoad() override;

private:
    void EnableTextFields(bool on);
    // The model's value of a connection key; fallback when it gives none.
    std::string ConnectionValue(const std::string& key, const std::string& fallback) const;

    ConfigureControllerDelegate* m_delegate;
    ConfigurationDialogContext m_context;
    TLQ550_LogToConsole m_logger{"Configure"};
    ui::BuiltView m_built;
    bool m_bidiSettingsChanged = false;
    // "EnableSNMP", "HostName" and "SNMPCommunityName" as the window loaded them.
    std::vector<std::pair<std::string, std::string>> m_valuesAtOpen;
};
