// The Printer feedback pane: shows what printer communication has learned
// (connection, toner levels, staplers, trays). It writes no setting, saves
// and restores nothing and gives no summary; it reads the model again on
// every model update, on the main thread, shown or not.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CollectionView.h"
#include "MacDataModelInterface.h"
#include "PDEPane.h"

class TLQ550_PrinterFeedBackPDE : public TLQ550_PDEPane
{
public:
    static const PaneDescription kDescription;
    explicit TLQ550_PrinterFeedBackPDE(PDEPluginCallback* callback);

    // IPDEPane
    void willShow() override;
    bool saveValuesAndReturnError(std::string* error) override;
    bool restoreValuesAndReturnError(std::string* error) override;
    bool summaryInfo(std::vector<std::pair<std::string, std::string>>& info) override;

    // PrintSettingsObserverDelegate: refreshes on the main thread and returns
    // when the refresh is done.
    void settingsDataModelDidupdate() override;

    // Reads the model's status lists and values into the pane and its view
    // (when loaded): media list, toner list, staple picture, connection text.
    void updateUIElements();

    // Elements are TLQ550_TonerLevelInfo, in the model's order.
    const std::shared_ptr<ui::ObservableArray>& arrayWithTonerLevels() const { return m_arrayWithTonerLevels; }
    // Nothing until the first refill, or when the model gives no list.
    const std::optional<std::vector<MacViewModelDynamicItem>>& arrayWithMediaStatusDicts() const
    {
        return m_arrayWithMediaStatusDicts;
    }
    int mediaStatusChangeCount() const { return m_mediaStatusChanges; }
    const std::string& bidiHostName() const { return m_bidiHostName; }
    const std::string& bidiConnectionStatus() const { return m_bidiConnectionStatus; }
    const std::string& bidiPrinterLocation() const { return m_bidiPrinterLocation; }
    // The staple picture's name, empty when none is shown.
    const std::string& stapleImageName() const { return m_stapleImageName; }

protected:
    ui::BuiltView loadInterface() override;
    void updateUIValues() override { updateUIElements(); }

private:
    std::optional<std::vector<MacViewModelDynamicItem>> retrieveListOfDynamicItemsForGroupId(
        const std::string& groupId);
    void updateMediaList();
    void updateTonerList();
    void updateStapleList();
    void updateConnectionStatus();

    std::shared_ptr<ui::ObservableArray> m_arrayWithTonerLevels = std::make_shared<ui::ObservableArray>();
    std::optional<std::vector<MacViewModelDynamicItem>> m_arrayWithMediaStatusDicts;
    int m_mediaStatusChanges = 0;
    std::string m_bidiHostName;
    std::string m_bidiConnectionStatus;
    std::string m_bidiPrinterLocation;
    std::string m_stapleImageName;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
