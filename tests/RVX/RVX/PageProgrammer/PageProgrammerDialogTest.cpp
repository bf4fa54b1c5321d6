// The page programmer dialog opened headless over the bridge of a built
// bundle, as the media pane opens it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PageProgrammerViewController.h"
#include "TabCaptionDialogFixture.h"
#include "TableView.h"

namespace {

// Ends the modal run and closes the window, as the media pane does.
class PaneDouble : public PageProgrammerControllerDelegate {
 public:
  std::vector<std::string> events;
  void pageProgrammerDidPressOK(TLQ550_PageProgrammerViewController& c) override { End(c, "OK", ui::ModalResponseOK); }
  void pageProgrammerDidPressCancel(TLQ550_PageProgrammerViewController& c) override {
    End(c, "Cancel", ui::ModalResponseCancel);
  }

 private:
  void End(TLQ550_PageProgrammerViewController& c, const char* what, long code) {
    events.push_back(what);
    ui::CurrentUIServices().modal->stopModalWithCode(code);
    c.window().close();
  }
};

class PageProgrammerDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bridge = std::make_unique<MacDataModelInterface>(kDovrinModel, kDovrinBundle);
    translation = std::make_unique<TLQ550_Translation>();
  }
  void TearDown() override {
    controller.reset();
    translation.reset();
    bridge.reset();
    TLQ550_SystemUtils::appBundlePath.clear();
  }

  TLQ550_PageProgrammerViewController& Open(IDataModel* model = nullptr) {
    PageProgrammerDialogContext context;
    context.bridge = bridge.get();
    context.dataModel = model;
    context.translation = translation.get();
    context.bundlePath = kDovrinBundle;
    controller = std::make_unique<TLQ550_PageProgrammerViewController>(&pane, context);
    controller->window();
    return *controller;
  }

  std::string Stored() { return bridge->TryGetDataItemforKey("PageProgrammerDataTypeJSONString").value_or(""); }

  ui::HostUIServices services;
  PaneDouble pane;
  std::unique_ptr<MacDataModelInterface> bridge;
  std::unique_ptr<TLQ550_Translation> translation;
  std::unique_ptr<TLQ550_PageProgrammerViewController> controller;
};

TEST_F(PageProgrammerDialogTest, AProgrammeTheModelRefusesKeepsTheDialogOpenWithAnAlert) {
  RefusingModel refusing(*bridge->getDataModelInterfacePointer());
  TLQ550_PageProgrammerViewController& c = Open(&refusing);
  const std::string before = Stored();
  ASSERT_TRUE(c.outlet<ui::TextField>("addSpecialPagesTextField")->typeText("3"));
  ASSERT_EQ(c.logic()->GetPageProgrammerStepCountForUI(), 3);
  services.script().OK();
  EXPECT_EQ(services.modal().runModalForWindow(c.window()), ui::ModalResponseAbort);
  ASSERT_EQ(services.recorder().alerts().size(), 1u);
  EXPECT_EQ(services.recorder().alerts()[0].messageText,
            translation->getTranslationForStringId("IDS_CONFLICTINGSETTINGS_LASTCHANGES_UNDONE"));
  EXPECT_TRUE(pane.events.empty());
  EXPECT_TRUE(c.window().isVisible());
  // The programme is still there to correct, and Cancel still ends the dialog.
  EXPECT_EQ(c.logic()->GetPageProgrammerStepCountForUI(), 3);
  services.script().Cancel();
  EXPECT_EQ(services.modal().runModalForWindow(c.window()), ui::ModalResponseCancel);
  EXPECT_EQ(pane.events, std::vector<std::string>{"Cancel"});
  EXPECT_EQ(Stored(), before);
}

}  // namespace
