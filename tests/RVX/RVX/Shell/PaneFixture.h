// One pane of the plug-in over the print-settings singleton, bound to a
// built bundle and its test PPD in a private home: its view made and shown.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakeCallback.h"
#include "MacDataModelInterface.h"
#include "PDEPane.h"
#include "PPDSettings.h"
#include "PrintDialogCups.h"
#include "PrintSettings.h"
#include "ScopedEnv.h"
#include "TempFolder.h"
#include "UIServices.h"

template <class Pane>
class PaneFixture : public ::testing::Test
{
protected:
    // The family's bundle and PPD in the build tree ("X7Q3", "Dovrin", ...).
    explicit PaneFixture(const std::string& family)
        : m_bundle(std::string(OSPREL_BINARY_DIR) + "/" + family + ".bundle"),
          m_ppd(std::string(OSPREL_BINARY_DIR) + "/ppd/" + family + ".ppd")
    {
    }

    // Print-session settings the dialog opens with, before the binding.
    virtual void PrepareSession() {}

    void SetUp() override
    {
        ppd = OpenPPDFile(m_ppd);
        ASSERT_NE(ppd, nullptr);
        MarkPPDDefaults(ppd);
        callback.ppd = ppd;
        callback.uri = "file:///dev/null";
        PrepareSession();
        settings().instanceWithPDECallbackPluging(&callback, std::make_shared<TLQ550_PPDSettings>(&callback), m_bundle);
        ASSERT_NE(Bridge(), nullptr);
        std::unique_ptr<IPDEPane> made = TLQ550_PDEPane::Create<Pane>(&callback);
        ASSERT_NE(made, nullptr);
        pane.reset(static_cast<Pane*>(made.release()));
        view = pane->panelView();
        ASSERT_NE(view, nullptr);
        pane->willShow();
    }
    void TearDown() override
    {
        pane.reset();
        settings().flushDataModel();
        ClosePPDFile(ppd);
    }
    static TLQ550_PrintSettings& settings() { return TLQ550_PrintSettings::sharedInstance(); }
    MacDataModelInterface* Bridge() { return settings().dataModelInterface(); }

    TempFolder home;
    ScopedEnv env{{"HOME", home.path().c_str()}, {"XDG_CACHE_HOME", home.path().c_str()}};
    ui::HostUIServices services;
    FakeCallback callback;
    ppd_file_s* ppd = nullptr;
    std::unique_ptr<Pane> pane;
    ui::View* view = nullptr;

private:
    std::string m_bundle;
    std::string m_ppd;
};
