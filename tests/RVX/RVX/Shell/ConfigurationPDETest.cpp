// The Configuration pane over the print-settings singleton: when it may be
// left with module rows the model refuses.
#include <gtest/gtest.h>

#include <string>

#include "ConfigurationPDE.h"
#include "Controls.h"
#include "DataStorage.h"
#include "PaneFixture.h"

namespace
{

const std::string kSettingsPrefix = "com.vek.print.printsettings.";

class ConfigurationPDETest : public PaneFixture<TLQ550_ConfigurationPDE>
{
protected:
    ConfigurationPDETest() : PaneFixture("Dovrin") {}
    void PrepareSession() override { callback.setText(kSettingsPrefix + "EnableSNMP", "No"); }
};

// A configuration without any finisher module gives rows the model refuses.
// The user who set the rows is told and kept in the pane; while the printer
// decides the rows are disabled, and the pane is left without a word.
TEST_F(ConfigurationPDETest, RefusedRowsHoldThePaneOnlyWhileTheUserSetsThem)
{
    const struct
    {
        const char* autoDetect;
        bool hides;
        size_t alerts;
    } kCases[] = {{"No", false, 1}, {"Yes", true, 0}};
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.autoDetect);
        const size_t before = services.recorder().alerts().size();
        settings().updatePrintSettingsToDataModel(c.autoDetect, "AutoDetect");
        TLQ550_DataStorage* store = TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_NONE);
        CDataTypeCurrentPrinterConfiguration record;
        ASSERT_TRUE(store->getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, record));
        SetFixedText(record.m_szFinisherConfiguration, "");
        ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_CURRENT_PRINTER_CONFIGURATION, record));
        auto* row = dynamic_cast<ui::PopUpButton*>(view->findViewWithIdentifier("StackerStapler"));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->titleOfSelectedItem(), "Off");
        EXPECT_EQ(row->isEnabled(), std::string(c.autoDetect) == "No");
        EXPECT_EQ(pane->shouldHide(), c.hides);
        ASSERT_EQ(services.recorder().alerts().size() - before, c.alerts);
        if (c.alerts > 0)
        {
            EXPECT_EQ(services.recorder().alerts().back().messageText, "Invalid configuration");
        }
        pane->willShow();
    }
}

}  // namespace
