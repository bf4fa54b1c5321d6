// The Configuration pane over the print-settings singleton: when it may be
// left with module rows the model refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ConfigurationPDE.h"
#include "Controls.h"
#include "DataStorage.h"
#include "FakeCallback.h"
#include "MacDataModelInterface.h"
#include "PPDSettings.h"
#include "PrintDialogCups.h"
#include "PrintSettings.h"
#include "ScopedEnv.h"
#include "TempFolder.h"
#include "UIServices.h"

namespace {

const std::string kBundle = std::string(OSPREL_BINARY_DIR) + "/Dovrin.bundle";
const std::string kPPD = std::string(OSPREL_BINARY_DIR) + "/ppd/Dovrin.ppd";
const std::string kPrefix = "com.vek.print.printsettings.";

class ConfigurationPDETest : public ::testing::Test {
 protected:
  void SetUp() override {
    ppd = OpenPPDFile(kPPD);
    ASSERT_NE(ppd, nullptr);
    MarkPPDDefaults(ppd);
    callback.ppd = ppd;
    callback.uri = "file:///dev/null";
    callback.setText(kPrefix + "EnableSNMP", "No");
    settings().instanceWithPDECallbackPluging(&callback, std::make_shared<TLQ550_PPDSettings>(&callback), kBundle);
    ASSERT_NE(settings().dataModelInterface(), nullptr);
    std::unique_ptr<IPDEPane> made = TLQ550_PDEPane::Create<TLQ550_ConfigurationPDE>(&callback);
    ASSERT_NE(made, nullptr);
    pane.reset(static_cast<TLQ550_ConfigurationPDE*>(made.release()));
    view = pane->panelView();
    ASSERT_NE(view, nullptr);
    pane->willShow();
  }
  void TearDown() override {
    pane.reset();
    settings().flushDataModel();
    ClosePPDFile(ppd);
  }
  static TLQ550_PrintSettings& settings() { return TLQ550_PrintSettings::sharedInstance(); }

  TempFolder home;
  ScopedEnv env{{"HOME", home.path().c_str()}, {"XDG_CACHE_HOME", home.path().c_str()}};
  ui::HostUIServices services;
  FakeCallback callback;
  ppd_file_s* ppd = nullptr;
  std::unique_ptr<TLQ550_ConfigurationPDE> pane;
  ui::View* view = nullptr;
};

// A configuration without any finisher module gives rows the model refuses.
// The user who set the rows is told and kept in the pane; while the printer
// decides the rows are disabled, and the pane is left without a word.
TEST_F(ConfigurationPDETest, RefusedRowsHoldThePaneOnlyWhileTheUserSetsThem) {
  const struct {
    const char* autoDetect;
    bool hides;
    size_t alerts;
  } kCases[] = {{"No", false, 1}, {"Yes", true, 0}};
  for (const auto& c : kCases) {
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
    if (c.alerts > 0) {
      EXPECT_EQ(services.recorder().alerts().back().messageText, "Invalid configuration");
    }
    pane->willShow();
  }
}

}  // namespace
