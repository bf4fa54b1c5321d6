// The Configuration pane: one row per output or finishing module of the
// family, automatic detection of the modules from the printer, the About
// and Configure dialogs, and the print check that commits the modules,
// checks the accounting id and saves all settings into the print session.
#pragma once

#include <memory>
#include <vector>

#include "AboutController.h"
#include "ConfigurationModuleViewController.h"
#include "ConfigureController.h"
#include "PDEPane.h"

class TLQ550_ConfigurationPDE : public TLQ550_PDEPane,
                                public AboutControllerDelegate,
                                public ConfigureControllerDelegate
{
public:
    static const PaneDescription kDescription;
    explicit TLQ550_ConfigurationPDE(PDEPluginCallback* callback) : TLQ550_PDEPane(kDescription, callback) {}
    ~TLQ550_ConfigurationPDE() override;

    // Commits the rows; a refused combination alerts and keeps the pane shown,
    // except while detection is on (the rows cannot be changed then).
    bool shouldHide() override;
    bool shouldPrint() override;
    void settingsDidUpdate() override { logger().info("settingsDidUpdate received!"); }

    // Hands the rows' choices to the model; false when it refuses the combination.
    bool changeCurrentConfiguration();
    // Commits the rows; a refused combination shows the alert and answers false.
    bool validateAndAlert();
    // False, after an alert, when the accounting id is empty.
    bool enforceAccountingId();
    void updateUI();

    void OnSelectChangeAutoDetect(ui::Control& sender);
    void OnClickConfigure();
    void OnClickAbout();
    void ConfigureControllerDidPressOK(TLQ550_ConfigureController& controller) override;
    void ConfigureControllerDidPressCancel(TLQ550_ConfigureController& controller) override;
    void AboutControllerDidPressOK(TLQ550_AboutController& controller) override;

    const std::vector<std::unique_ptr<TLQ550_ConfigurationModuleViewController>>& moduleControllers() const
    {
        return m_moduleControllers;
    }

protected:
    ui::BuiltView loadInterface() override;
    std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> featureSubViews() override;
    void updateUIValues() override { updateUI(); }

private:
    ConfigurationDialogContext DialogContext();
    void EndDialog(ui::WindowController& controller);

    std::vector<std::unique_ptr<TLQ550_ConfigurationModuleViewController>> m_moduleControllers;
    bool m_modulesBuilt = false;
    std::unique_ptr<TLQ550_AboutController> m_aboutController;
    std::unique_ptr<TLQ550_ConfigureController> m_configureController;
};
