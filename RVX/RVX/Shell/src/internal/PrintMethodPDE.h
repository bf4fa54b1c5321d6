// The Printing method pane: where the job goes at the printer (the print
// queue, the waiting jobs or one of the printer's document boxes) and the
// job name. The destinations are the bridge's keywords followed by the
// document boxes that printer communication reports, rebuilt on every
// model update while the pane is shown.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "PDEPane.h"

class TLQ550_PrintMethodPDE : public TLQ550_PDEPane
{
public:
    static const PaneDescription kDescription;
    explicit TLQ550_PrintMethodPDE(PDEPluginCallback* callback) : TLQ550_PDEPane(kDescription, callback) {}

    void willShow() override;
    void settingsDataModelDidupdate() override;
    void settingsUpdatedWithKey(const std::string& key, const std::string& value) override;

    // Destination keyword -> display text, in popup order.
    const std::vector<std::pair<std::string, std::string>>& workFlowDictionary() const { return m_workFlowDictionary; }
    const std::string& selectedWorkFlowItem() const { return m_selectedWorkFlowItem; }
    const std::string& selectedDestination() const { return m_selectedDestination; }
    const std::string& selectedJobName() const { return m_selectedJobName; }

    void OnSelectChangeWorkflow();
    void OnSelectChangeToWaitingJobs();
    void controlTextDidChange();

protected:
    ui::BuiltView loadInterface() override;
    std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> featureSubViews() override;
    void fillUIValues() override;
    void updateUIValues() override;
    void updateUIState() override { updateUI(); }

private:
    void updateUI();
    void SetDestination(const std::string& destination);

    std::vector<std::pair<std::string, std::string>> m_workFlowDictionary;
    std::string m_selectedWorkFlowItem = "scheduledJobs";
    std::string m_selectedDestination = "scheduledJobs";
    std::string m_selectedJobName;
};
