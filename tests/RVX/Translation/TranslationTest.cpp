/*
 * Looks up texts by id and translates a whole tree of views in place. A temporary folder shaped
 * like an application bundle supplies the US texts, and environment variables choose the language;
 * both must be set up before the translation object is created. The tree tests then build views,
 * walk them from the root and compare what they show. Whether a view is translated depends on its
 * class name and on the prefix of its text, so many checks are about text that has to stay as it
 * was.
 */
#include "Translation.h"
#include "TranslateExtension.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Controls.h"
#include "ITranslate.h"
#include "SampleDialogBuilder.h"
#include "ScopedEnv.h"
#include "SystemUtils.h"
#include "TableView.h"
#include "TempFolder.h"

namespace
{

namespace fs = std::filesystem;
using namespace ui;

// A bundle with the repository's US texts (when asked) and nothing else.
class UsBundle
{
public:
    // With withUs false the folders exist but hold no text file, which is how a test gets a
    // translation without any texts.
    explicit UsBundle(bool withUs = true)
    {
        const fs::path resources = fs::path(m_folder.path()) / "Contents" / "Resources";
        fs::create_directories(resources);
        if (withUs)
        {
            fs::copy_file(fs::path(OSPREL_SOURCE_DIR) / "resources" / "shared" / "translations-US_IDS.xml",
                          resources / "translations-US_IDS.xml");
        }
        // These two belong to the whole process, not to this object. Clearing the pointer keeps a
        // bundle set up earlier from being used in place of the new path, and it also means two of
        // these objects cannot be in use at once.
        TLQ550_SystemUtils::appBundle = nullptr;
        TLQ550_SystemUtils::appBundlePath = m_folder.path();
    }
    // The body runs before m_folder is destroyed, so the path stops being published while the
    // folder object still exists.
    ~UsBundle() { TLQ550_SystemUtils::appBundlePath.clear(); }

private:
    TempFolder m_folder;
};

// The object is built directly in the caller's variable, so the settings last as long as that
// variable does. Calling this without keeping the result would end them at once.
ScopedEnv German()
{
    return ScopedEnv({{"LANGUAGE", "de"}, {"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", nullptr}});
}

TEST(TranslationTest, FacadeTextsAndInterface)
{
    UsBundle bundle;
    // German is missing from the bundle: the US file stands in.
    ScopedEnv env = German();
    TLQ550_Translation translation;
    struct Case
    {
        const char* id;
        const char* want;
    };
    // An id with an empty text gives "", while an unknown id gives "[X] " and the id, so the two
    // can be told apart. The %s places come back unfilled.
    const Case kCases[] = {
        {"IDS_FEA_TRIMMING", "Trimming"},
        {"IDS_SYMBOLS_EMPTY", ""},
        {"IDS_NO_SUCH_TEXT", "[X] IDS_NO_SUCH_TEXT"},
        {"IDS_CONNECTED", "Connected to '%s', location %s"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.want, translation.getTranslationForStringId(c.id)) << c.id;
    // The pointer comes from the translation object and is not deleted here. It returns wide text,
    // where the facade returns narrow text.
    ITranslate* translator = translation.getTranslateInterfacePointer();
    ASSERT_NE(nullptr, translator);
    EXPECT_EQ(L"OK", translator->getTranslation("IDS_OK", ""));
}

TEST(TranslationTest, WithoutAnyFileEveryTextIsTheIdForm)
{
    UsBundle bundle(false);
    ScopedEnv env = German();
    TLQ550_Translation translation;
    EXPECT_EQ("[X] IDS_OK", translation.getTranslationForStringId("IDS_OK"));
    // Stays empty even with no file at all, so this result does not depend on the text file,
    // unlike the "[X]" form above.
    EXPECT_EQ("", translation.getTranslationForStringId("IDS_SYMBOLS_EMPTY"));
}

// What every view of the sample dialog shows after the walk.
struct Shown
{
    std::string titleLabel, namePlaceholder, nameTip, trimTitle, trimTip, unitBox, unitLabel, optionsBox, yesLabel;
    std::string cells[3];
    std::string headers[2];
    std::string tableTip, ok, cancel, popupFirst;
};

// Copies the texts out of the views. A snapshot taken after the first walk therefore stays as it
// was when the tree is walked again.
Shown Read(const BuiltView& v)
{
    Shown s;
    s.titleLabel = v.outlet<TextField>("titleLabel")->stringValue();
    s.namePlaceholder = v.outlet<TextField>("nameField")->placeholder();
    // "(none)" keeps a missing tool tip apart from one that is set but empty.
    s.nameTip = v.outlet<TextField>("nameField")->toolTip().value_or("(none)");
    s.trimTitle = v.outlet<CheckBox>("trimCheck")->title();
    s.trimTip = v.outlet<CheckBox>("trimCheck")->toolTip().value_or("(none)");
    s.unitBox = v.outlet<Box>("unitBox")->title();
    s.unitLabel = v.outlet<TextField>("unitLabel")->stringValue();
    s.optionsBox = v.outlet<Box>("optionsBox")->title();
    s.yesLabel = v.outlet<TextField>("yesLabel")->stringValue();
    const auto matrix = v.outlet<Matrix>("modeMatrix");
    for (int i = 0; i < 3; ++i)
        s.cells[i] = matrix->cells()[static_cast<size_t>(i)].title;
    const auto table = v.outlet<TableView>("captionTable");
    for (int i = 0; i < 2; ++i)
        s.headers[i] = table->columns()[static_cast<size_t>(i)].headerTitle;
    s.tableTip = table->toolTip().value_or("(none)");
    s.ok = v.outlet<Button>("okButton")->title();
    s.cancel = v.outlet<Button>("cancelButton")->title();
    s.popupFirst = v.outlet<PopUpButton>("typePopup")->items()[0].title;
    return s;
}

TEST(TranslationTest, BuiltTreeIsTranslatedByExactClassAndASecondWalkChangesNothing)
{
    UsBundle bundle;
    ScopedEnv env({{"LANGUAGE", "en_US"}});
    TLQ550_Translation translation;
    BuiltView v = BuildSampleDialog();
    // Set before the walk, with an id of the tool tip kind, so the check after the table can show
    // that the view handed to translate is itself not changed.
    v.root->setToolTip("IDC_BUTTON_TOP");
    translate(*v.root, translation);
    Shown s = Read(v);
    struct Row
    {
        const char* what;
        std::string got;
        const char* want;
    };
    // What happens to a box decides about its contents: unitBox has an id for a title, gets
    // translated and is not entered, while optionsBox has a plain title and its label is reached.
    // A matrix is handled cell by cell, so one plain cell stays beside two translated ones.
    const Row kRows[] = {
        {"label text", s.titleLabel, "Media type"},
        {"placeholder", s.namePlaceholder, "Caption"},
        {"field tool tip", s.nameTip, "Align the caption at the top"},
        {"check box title", s.trimTitle, "Trimming"},
        {"check box tool tip", s.trimTip, "Print a cover for the booklet"},
        {"box titled with an id", s.unitBox, "mm"},
        {"inside it: not walked", s.unitLabel, "Width"},
        {"box with a plain title", s.optionsBox, "Options"},
        {"inside it: walked", s.yesLabel, "Yes"},
        {"matrix cell id", s.cells[0], "Yes"},
        {"matrix cell id", s.cells[1], "No"},
        {"matrix cell plain text stays", s.cells[2], "Default"},
        {"table header id (reached through a plain view)", s.headers[0], "Caption"},
        {"table header plain", s.headers[1], "Name"},
        {"table tool tip", s.tableTip, "Center the caption"},
        {"OK", s.ok, "OK"},
        {"Cancel", s.cancel, "Cancel"},
        {"popup items are not translated", s.popupFirst, "Plain"},
    };
    for (const Row& r : kRows)
        EXPECT_EQ(r.want, r.got) << r.what;
    // The receiver itself is left alone.
    EXPECT_EQ("IDC_BUTTON_TOP", v.root->toolTip().value_or(""));

    // The texts no longer begin with an id prefix after the first walk, so a second one finds
    // nothing to look up in them.
    translate(*v.root, translation);
    Shown again = Read(v);
    EXPECT_EQ(s.cells[2], again.cells[2]);
    EXPECT_EQ(s.titleLabel, again.titleLabel);
    // unitBox is now titled "mm", which is plain text, so this walk can enter it as it enters
    // optionsBox. The label inside must read the same all the same.
    EXPECT_EQ(s.unitLabel, again.unitLabel);
    EXPECT_EQ(s.trimTip, again.trimTip);
    EXPECT_EQ(s.headers[0], again.headers[0]);
}

TEST(TranslationTest, OnlyExactClassesAndPrefixesAreTranslated)
{
    UsBundle bundle;
    ScopedEnv env({{"LANGUAGE", "en_US"}});
    TLQ550_Translation translation;
    // The views under test sit three levels down, below two plain views, so they are reached only
    // if the walk goes on through views it does not translate.
    auto root = std::make_shared<View>();
    auto deep = std::make_shared<View>();
    auto deeper = std::make_shared<View>();
    root->addSubview(deep);
    deep->addSubview(deeper);
    struct Case
    {
        const char* name;
        std::shared_ptr<View> view;
        const char* want;
    };
    // The second argument is the class name the view reports. All of these are TextField objects
    // in C++, yet the ones named SecureTextField and ComboBox keep their ids, so the walk goes by
    // the name and not by the C++ type.
    auto field = [](const char* cls, const char* text) {
        auto f = std::make_shared<TextField>(Rect{}, cls);
        f->setStringValue(text);
        return f;
    };
    // The prefixes are not interchangeable: a tool tip starting with IDS_ stays as it is, just
    // like a field text starting with IDC_ in the table below.
    auto tipOnly = std::make_shared<TextField>();
    tipOnly->setToolTip("IDS_OK");
    // The pop-up keeps its own title, but the text field inside it is translated. Leaving a view
    // alone does not stop the walk from entering it.
    auto popup = std::make_shared<PopUpButton>();
    popup->setTitle("IDS_OK");
    auto popupChild = field("TextField", "IDS_TEXT_NO");
    popup->addSubview(popupChild);
    // Two tables with the same column, differing in nothing but the class name. The header of
    // TabCaptionTableView is translated, that of MediaTableView is not.
    auto otherTable = std::make_shared<TableView>(Rect{}, "MediaTableView");
    otherTable->addColumn({"c", "IDS_CAPTION"});
    auto captions = std::make_shared<TableView>(Rect{}, "TabCaptionTableView");
    captions->addColumn({"c", "IDS_CAPTION"});
    const Case kCases[] = {
        {"nested text field", field("TextField", "IDS_OK"), "OK"},
        {"ordinary text", field("TextField", "Plain words"), "Plain words"},
        {"lower-case prefix", field("TextField", "ids_ok"), "ids_ok"},
        {"tool tip prefix IDC_", field("TextField", "IDC_BUTTON_TOP"), "IDC_BUTTON_TOP"},
        {"secure field", field("SecureTextField", "IDS_OK"), "IDS_OK"},
        {"combo box", field("ComboBox", "IDS_OK"), "IDS_OK"},
        {"empty-text id", field("TextField", "IDS_SYMBOLS_EMPTY"), ""},
        {"unknown id", field("TextField", "IDS_NOT_KNOWN"), "[X] IDS_NOT_KNOWN"},
    };
    for (const Case& c : kCases)
        deeper->addSubview(c.view);
    deeper->addSubview(tipOnly);
    deeper->addSubview(popup);
    deeper->addSubview(otherTable);
    deeper->addSubview(captions);
    translate(*root, translation);
    for (const Case& c : kCases)
        EXPECT_EQ(c.want, c.view->stringValue()) << c.name;
    EXPECT_EQ("IDS_OK", tipOnly->toolTip().value_or(""));
    EXPECT_EQ("IDS_OK", popup->title());
    EXPECT_EQ("No", popupChild->stringValue());
    EXPECT_EQ("IDS_CAPTION", otherTable->columns()[0].headerTitle);
    EXPECT_EQ("Caption", captions->columns()[0].headerTitle);
}

}  // namespace
