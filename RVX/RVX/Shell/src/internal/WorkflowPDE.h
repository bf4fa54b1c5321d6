// The Workflow pane: the free-text job information (job label, recipient,
// operator note and, where the queue does accounting, the account id, cost
// centre and a custom field), and saving the current settings as a JDF
// ticket file. It follows no model updates: values are read when it is
// shown and after a restore, and each field is written on every change.
#pragma once

#include <string>

#include "PDEPane.h"

namespace ui
{
class TextField;
}

class TLQ550_WorkflowPDE : public TLQ550_PDEPane
{
public:
    static const PaneDescription kDescription;
    explicit TLQ550_WorkflowPDE(PDEPluginCallback* callback) : TLQ550_PDEPane(kDescription, callback) {}

    bool saveValuesAndReturnError(std::string* error) override;
    bool restoreValuesAndReturnError(std::string* error) override;

    bool accountingEnabledFlag() const { return m_AccountingEnabledFlag; }
    void updateUI();
    void controlTextDidChange(ui::TextField& field);
    void saveTicketDialog();

protected:
    ui::BuiltView loadInterface() override;
    std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> featureSubViews() override;
    void updateUIValues() override { updateUI(); }

private:
    bool m_AccountingEnabledFlag = false;
};
