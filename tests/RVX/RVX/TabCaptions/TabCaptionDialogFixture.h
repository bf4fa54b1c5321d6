// The tab caption dialog opened headless by a test, as the page programmer
// dialog would open it: over the bridge on a built bundle, with the
// translation of that bundle, Platform/UI's services and a small owner.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MacDataModelInterface.h"
#include "PlatformBundle.h"
#include "StringServices.h"
#include "SystemUtils.h"
#include "TLQ550_TabCaptionViewController.h"
#include "TabCaptionTestSupport.h"
#include "Translation.h"
#include "UIServices.h"

const std::string kDovrinBundle = std::string(OSPREL_BINARY_DIR) + "/Dovrin.bundle";
const std::string kDovrinModel = "Vek Tarnline 3230 PS";
// Pages 3 to 5 are on "T5" between plain pages. In the tests below the add button turns them into
// three captions, the last one for page 5.
const std::vector<ProgrammeStep> kTabPages3To5 = {{0, 1, 2, ""}, {0, 3, 5, "T5"}, {0, 6, -1, ""}};

// Ends the modal run and closes the window on OK and Cancel, as the page
// programmer dialog does.
class OwnerDouble : public TabCaptionControllerDelegate
{
public:
    std::vector<std::string> events;
    void tabCaptionDidPressOK(TLQ550_TabCaptionViewController& c) override { End(c, "OK", ui::ModalResponseOK); }
    void tabCaptionDidPressCancel(TLQ550_TabCaptionViewController& c) override
    {
        End(c, "Cancel", ui::ModalResponseCancel);
    }

private:
    // The code given here is what runModalForWindow returns, so a test can tell from the result
    // whether the owner ended the run. The event is noted first, before the run is stopped and the
    // window closed.
    void End(TLQ550_TabCaptionViewController& c, const char* what, long code)
    {
        events.push_back(what);
        ui::CurrentUIServices().modal->stopModalWithCode(code);
        c.window().close();
    }
};

// The bridge's model, refusing every write.
class RefusingModel : public IDataModel
{
public:
    // Holds only a reference, so the wrapped model must outlive this object. Reads and validity
    // checks go through to it, which lets the dialog open with real values.
    explicit RefusingModel(IDataModel& inner) : m_inner(inner) {}
    bool TryGetDataItems(const std::list<std::string>& keys, DataModelValues& values) const override
    {
        return m_inner.TryGetDataItems(keys, values);
    }
    // Like the undo and the dynamic items, this answers false and leaves the wrapped model
    // untouched. The observer and session calls below do nothing.
    bool TrySetDataItems(const DataModelValues&) override { return false; }
    bool TryUndoSetDataItems() override { return false; }
    bool TryGetDynamicItems(const std::string& key, DynamicItemList& items) const override
    {
        return m_inner.TryGetDynamicItems(key, items);
    }
    bool TrySetDynamicItems(const std::string&, const std::list<DataModelDynamicItem>&) override { return false; }
    bool IsValidSetting(const DataModelValues& values) const override { return m_inner.IsValidSetting(values); }
    void Subscribe(IModelObserver*) override {}
    void Unsubscribe(IModelObserver*) override {}
    void CreateSession() override {}
    void RollbackSession() override {}
    void CommitSession() override {}
    void ResetToDefaults() override {}
    void GetFilename(std::wstring& name) const override { m_inner.GetFilename(name); }

private:
    IDataModel& m_inner;
};

// Each test gets its own bridge, translation and bundle, and opens the dialog itself with the
// programme steps it needs.
class TabCaptionDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bridge = std::make_unique<MacDataModelInterface>(kDovrinModel, kDovrinBundle);
        translation = std::make_unique<TLQ550_Translation>();
        bundle = std::make_unique<PlatformBundle>(kDovrinBundle);
    }
    void TearDown() override
    {
        // The controller goes first because its context holds plain pointers to the bridge's
        // model, the translation and the bundle. The bundle path is static and would otherwise
        // carry over into the next test.
        controller.reset();
        translation.reset();
        bridge.reset();
        TLQ550_SystemUtils::appBundlePath.clear();
    }

    // Without a model of its own a test works on the bridge's, the one StoredCaptions reads back.
    TLQ550_TabCaptionViewController& Open(const std::vector<ProgrammeStep>& steps, IDataModel* model = nullptr)
    {
        TabCaptionDialogContext context;
        context.dataModel = model ? model : bridge->getDataModelInterfacePointer();
        context.translation = translation.get();
        context.bundle = bundle.get();
        // A second Open in one test replaces the controller, so a reference from the first one
        // must not be used afterwards.
        controller = std::make_unique<TLQ550_TabCaptionViewController>(&owner, ProgrammeJson(steps), context);
        // Called for its effect alone; the tests look up outlets and the table as soon as Open
        // returns.
        controller->window();
        return *controller;
    }

    std::string Cell(const char* column, int row) { return controller->table().objectValue(column, row); }

    // The captions in the store, "|" between them.
    std::string StoredCaptions() const
    {
        const std::optional<std::string> json = bridge->TryGetDataItemforKey("SerializedTabCaptionDataType");
        // With nothing stored the value stays as constructed, and the tests expect an empty text
        // for it. Three captions read for example "Intro|Caption2|Caption3".
        auto value = std::make_unique<CDataTypeTabCaption>();
        if (json && !json->empty())
            value->SerializeFromString(*json);
        std::string text;
        for (const std::wstring& c : value->getCaptions())
            text += (text.empty() ? "" : "|") + stringFromWString(c);
        return text;
    }

    // Edits one caption cell in place: select, edit, replace, end.
    void EditCaption(int row, const std::string& text)
    {
        // A failed ASSERT leaves only this helper, and the calling test goes on. Column 1 is the
        // caption text, and rows count from 0.
        TabCaptionTableView& t = controller->table();
        ASSERT_TRUE(t.clickRow(row));
        ASSERT_TRUE(t.editColumn(1, row));
        t.replaceEditorText(text);
        t.endEditing();
    }

    // Declared first and so destroyed last: the owner and the dialog use these services as long as
    // they exist.
    ui::HostUIServices services;
    OwnerDouble owner;
    std::unique_ptr<MacDataModelInterface> bridge;
    std::unique_ptr<TLQ550_Translation> translation;
    std::unique_ptr<PlatformBundle> bundle;
    std::unique_ptr<TLQ550_TabCaptionViewController> controller;
};
