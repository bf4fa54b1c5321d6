/*
 * Exercises small helpers for views: stacking and fitting sub-views, enabling and disabling them
 * by tag or type, checking typed text, finding help pages and bundle images, and opening links in
 * a text field. Most tests build a few views in memory, call one helper and compare frames or
 * states afterwards. Coordinates grow upwards, so a view with a smaller y lies lower. The help
 * tests depend on the language variables of the environment, and the link test on a host object
 * that records the opened addresses.
 */
#include "DisableSubviews.h"
#include "FieldFormatters.h"
#include "HelpExtension.h"
#include "HyperlinkTextField.h"
#include "ImageWithVekExtension.h"
#include "ViewExtension.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"
#include "Image.h"
#include "PlatformBundle.h"
#include "ScopedEnv.h"
#include "TempFolder.h"
#include "UIServices.h"

// Under LeakSanitizer: fontconfig, which pango loads, keeps caches for the
// life of the process and never frees them.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer finds this function by its C name. A leak is left out of its report when a
    // frame of the allocation's stack matches the pattern after "leak:".
    return "leak:libfontconfig.so\n";
}

namespace
{

using namespace ui;

// The origin is of no interest, since stacking gives the view a new one.
std::shared_ptr<View> Sized(double width, double height)
{
    return std::make_shared<View>(Rect{0, 0, width, height});
}

TEST(ViewExtensionTest, StackingTwoSubViews)
{
    auto container = std::make_shared<View>(Rect{0, 0, 300, 300});
    auto first = Sized(50, 20);
    auto second = Sized(60, 30);
    ASSERT_TRUE(addSubViewVertically(container.get(), first, false));
    ASSERT_TRUE(addSubViewVertically(container.get(), second, false));
    // A new sub-view goes to the bottom at y = 1 and pushes the earlier ones up by its height and
    // a gap of 1. The first view moves from 1 to 1 + 30 + 1 = 32.
    EXPECT_EQ((Rect{10, 32, 50, 20}), first->frame());
    EXPECT_EQ((Rect{10, 1, 60, 30}), second->frame());
    // 32 + 20 for the top of the first view, and 1 more as padding above it. The width follows the
    // widest sub-view with 10 on both sides.
    EXPECT_EQ(53, container->frame().height);
    EXPECT_EQ(60 + 20, container->frame().width);
    EXPECT_FALSE(container->autoresizesSubviews());

    // The same sub-view again is refused and nothing changes.
    const Rect before = container->frame();
    // Refused because the view is already in the container. Adding it again would otherwise move
    // the others up once more and make the container higher.
    EXPECT_FALSE(addSubViewVertically(container.get(), second, false));
    EXPECT_EQ(before, container->frame());
    EXPECT_EQ(2u, container->subviews().size());
    EXPECT_FALSE(addSubViewVertically(nullptr, second, false));
    EXPECT_FALSE(addSubViewVertically(container.get(), nullptr, false));
}

TEST(ViewExtensionTest, FittingASubViewFirst)
{
    auto container = std::make_shared<View>(Rect{5, 0, 300, 300});
    auto feature = Sized(10, 10);
    auto label = std::make_shared<View>(Rect{100, 50, 80, 17});
    auto popup = std::make_shared<View>(Rect{190, 45, 120, 26});
    feature->addSubview(label);
    feature->addSubview(popup);
    ASSERT_TRUE(addSubViewVertically(container.get(), feature, true));
    // Fitted with paddings 40 and 1: 40 + (310 - 100) + 40 wide, 1 + 26 + 1 high.
    EXPECT_EQ((Rect{40, 6, 80, 17}), label->frame());
    // Fitting moves the sub-views together and keeps their distances. The leftmost x of 100
    // becomes 40, so the pop-up goes from 190 to 130. The lowest y of 45 becomes 1, so the label
    // goes from 50 to 6.
    EXPECT_EQ((Rect{130, 1, 120, 26}), popup->frame());
    EXPECT_EQ(290, feature->frame().width);
    EXPECT_EQ(28, feature->frame().height);
    // Placed at the container's own x + 10, then the container is fitted.
    EXPECT_EQ(10, feature->frame().x);
    EXPECT_EQ(1, feature->frame().y);
    // The container keeps its own origin of 5, 0. It is 290 + 2 * 10 wide and 1 + 28 + 1 high.
    EXPECT_EQ((Rect{5, 0, 310, 30}), container->frame());
}

TEST(ViewExtensionTest, AutoAdjustRefusals)
{
    struct Case
    {
        const char* name;
        bool withView;
        bool withSubview;
        double w, h;
        bool want;
    };
    // A negative padding is refused before anything moves. A view without sub-views counts as a
    // success but keeps its size; it does not shrink to the paddings. Whatever the result, both
    // frames must be the same afterwards.
    const Case kCases[] = {
        {"no view", false, false, 0, 0, false},
        {"negative width padding", true, true, -1, 0, false},
        {"negative height padding", true, true, 0, -1, false},
        {"no sub-views keeps the size", true, false, 10, 1, true},
    };
    for (const Case& c : kCases)
    {
        auto view = std::make_shared<View>(Rect{3, 4, 70, 80});
        auto sub = std::make_shared<View>(Rect{20, 20, 5, 5});
        if (c.withSubview)
            view->addSubview(sub);
        EXPECT_EQ(c.want, autoAdjust(c.withView ? view.get() : nullptr, c.w, c.h)) << c.name;
        EXPECT_EQ((Rect{3, 4, 70, 80}), view->frame()) << c.name;
        EXPECT_EQ((Rect{20, 20, 5, 5}), sub->frame()) << c.name;
    }
}

TEST(ViewExtensionTest, TiesKeepTheEarlierSubView)
{
    auto view = std::make_shared<View>(Rect{0, 0, 1, 1});
    view->addSubview(std::make_shared<View>(Rect{5, 5, 10, 10}));
    view->addSubview(std::make_shared<View>(Rect{5, 5, 10, 10}));
    view->addSubview(std::make_shared<View>(Rect{30, 8, 2, 2}));
    // The first two sub-views share the left, lower and upper edge; the third sets the right one.
    // That gives 32 - 5 = 27 by 15 - 5 = 10, and the third view moves from 30, 8 to 25, 3.
    ASSERT_TRUE(autoAdjust(view.get(), 0, 0));
    EXPECT_EQ((Rect{0, 0, 27, 10}), view->frame());
    EXPECT_EQ((Rect{25, 3, 2, 2}), view->subviews()[2]->frame());
}

// A tree of buttons tagged -1, 9 .. 15 under a plain view and a box, and a
// text field tagged 12.
struct TaggedTree
{
    // Tags -1 to 11 hang directly under the root and 12 to 15 inside the box, so an operation that
    // did not descend would miss the second half. The buttons are created in ascending order of
    // tag, which is the order disabled() reports them in.
    TaggedTree()
    {
        root = std::make_shared<View>();
        auto box = std::make_shared<Box>();
        root->addSubview(box);
        for (int tag : {-1, 9, 10, 11})
            add(root, tag);
        for (int tag : {12, 13, 14, 15})
            add(box, tag);
        field = std::make_shared<TextField>();
        field->setTag(12);
        box->addSubview(field);
        // The box carries the same tag as a button and the field inside it. Its children must
        // still be judged by their own tags: a range of 11 and 12 leaves 13 to 15 enabled.
        box->setTag(12);
    }
    void add(const std::shared_ptr<View>& parent, int tag)
    {
        auto b = std::make_shared<Button>();
        b->setTag(tag);
        parent->addSubview(b);
        buttons.push_back(b);
    }
    // Tags of the controls that are disabled, buttons first, then the field.
    std::vector<int> disabled() const
    {
        std::vector<int> tags;
        for (const auto& b : buttons)
        {
            if (!b->isEnabled())
                tags.push_back(b->tag());
        }
        // Adding 100 keeps the field apart from the button with the same tag: 12 is the button,
        // 112 the field.
        if (!field->isEnabled())
            tags.push_back(100 + field->tag());
        return tags;
    }
    std::shared_ptr<View> root;
    std::vector<std::shared_ptr<Button>> buttons;
    std::shared_ptr<TextField> field;
};

TEST(DisableSubviewsTest, WhichViewsEachOperationTouches)
{
    struct Case
    {
        const char* name;
        std::function<void(View&)> op;
        std::vector<int> want;  // tags of disabled buttons, 100 + tag for the field
    };
    // The tag range takes a start and a count, so 10 and 5 cover 10 to 14 and leave 15 alone; -1
    // and 2 cover -1 and 0. The start and end form includes both ends. A tag that no view has,
    // such as 40, is ignored. The type forms also match derived classes: asking for Control finds
    // the button and the text field.
    const Case kCases[] = {
        // clang-format off
        {"all", [](View& v) { disableSubviews(v, true); }, {-1, 9, 10, 11, 12, 13, 14, 15, 112}},
        {"tag range 10/5", [](View& v) { disableSubviewsInTagRange(v, true, 10, 5); }, {10, 11, 12, 13, 14, 112}},
        {"range from -1", [](View& v) { disableSubviewsInTagRange(v, true, -1, 2); }, {-1}},
        {"start and end tags", [](View& v) { disableSubviewsFromTag(v, true, 13, 15); }, {13, 14, 15}},
        {"tag set", [](View& v) { disableSubviewsWithTags(v, true, {9, 15, 40}); }, {9, 15}},
        {"type", [](View& v) { disableSubviewsOfType<TextField>(v, true); }, {112}},
        {"type and range", [](View& v) { disableSubviewsOfTypeInTagRange<Button>(v, true, 11, 2); }, {11, 12}},
        {"type and tags", [](View& v) { disableSubviewsOfTypeWithTags<Control>(v, true, {12}); }, {12, 112}},
        {"filter", [](View& v) { disableSubviews(v, true, [](const View& x) { return x.tag() % 2 != 0; }); },
         {-1, 9, 11, 13, 15}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        // A new tree for each operation, so views disabled by one case cannot count for the next.
        TaggedTree tree;
        c.op(*tree.root);
        EXPECT_EQ(c.want, tree.disabled()) << c.name;
        // Enabling with the same test brings every touched view back.
        disableSubviews(*tree.root, false);
        EXPECT_TRUE(tree.disabled().empty()) << c.name;
    }
}

TEST(DisableSubviewsTest, TheReceiverIsNeverTouched)
{
    // The receiver is a control itself, so it could be disabled; a plain view would prove nothing
    // here.
    Button receiver;
    receiver.addSubview(std::make_shared<Button>());
    disableSubviews(receiver, true);
    EXPECT_TRUE(receiver.isEnabled());
    EXPECT_FALSE(receiver.subviews()[0]->isEnabled());
}

TEST(FormatterTest, Numeric)
{
    struct Case
    {
        bool allowNegative;
        int32_t maxLength;
        const char* proposed;
        bool want;
    };
    // The limit counts digits and not the sign, so "-123" passes with a limit of 3. A lone "-" and
    // an empty text must pass too, because they occur while a number is being typed or deleted. A
    // minus is accepted in first place only, and not at all unless negative numbers are allowed.
    const Case kCases[] = {
        {true, 3, "-123", true},       {true, 3, "1234", false}, {true, 3, "12a", false},
        {true, 3, "1-2", false},       {true, 3, "-", true},     {true, 3, "", true},
        {true, 3, "--1", false},       {false, 3, "-1", false},  {false, INT32_MAX, "0123456789012", true},
        {false, 3, "\xD9\xA1", false},  // an Arabic-Indic digit is no digit here
    };
    for (const Case& c : kCases)
    {
        TLQ550_NumericFieldFormatter f;
        f.setAllowNegative(c.allowNegative);
        f.setMaxNumberLength(c.maxLength);
        EXPECT_EQ(c.want, f.isPartialStringValid("", c.proposed)) << c.proposed;
    }
    TLQ550_NumericFieldFormatter defaults;
    EXPECT_FALSE(defaults.allowNegative());
    EXPECT_EQ(INT32_MAX, defaults.maxNumberLength());
}

TEST(FormatterTest, TextCountsCharacters)
{
    struct Case
    {
        const char* proposed;
        bool want;
    };
    // The last text is five characters in ten bytes. Counting bytes against the limit of 5 would
    // refuse it.
    const Case kCases[] = {
        {"abcde", true}, {"abcdef", false}, {"", true}, {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true}};
    TLQ550_TextFieldFormatter f;
    f.setMaxNumberOfCharacters(5);
    for (const Case& c : kCases)
        EXPECT_EQ(c.want, f.isPartialStringValid("", c.proposed)) << c.proposed;
}

TEST(FormatterTest, AFieldRefusesKeystrokesTheFormatterRejects)
{
    TextField field;
    auto numeric = std::make_shared<TLQ550_NumericFieldFormatter>();
    numeric->setAllowNegative(true);
    numeric->setMaxNumberLength(3);
    field.setFormatter(numeric);
    // Each key is checked against the text it would produce. "-" and "1" are taken, "x" is
    // refused, "2" gives "-12", the second "-" is refused, "3" gives "-123", and "4" would be a
    // fourth digit. A refused key is dropped and typing goes on.
    field.typeText("-1x2-34");
    EXPECT_EQ("-123", field.stringValue());
}

TEST(HelpExtensionTest, LanguageFolderAndPath)
{
    struct Case
    {
        const char* language;  // LANGUAGE
        const char* bundle;
        const char* page;
        const char* want;
    };
    // The help folder lies beside RVX: the bundle path is cut at its first RVX folder, as the row
    // with two of them shows, and a path without one is used whole. From a list of languages the
    // first counts, without its region and encoding. English is the exception, where en_GB has a
    // folder of its own. A language without a folder, such as ko, gets en_us.
    const Case kCases[] = {
        {"en_GB", "/opt/vek/RVX/Merivane.bundle", "finishing.html", "/opt/vek/Help/en_gb/context_finishing.html"},
        {"en_AU", "/opt/vek/RVX/Merivane.bundle", "a.html", "/opt/vek/Help/en_us/context_a.html"},
        {"nb", "/opt/vek/RVX/x/RVX/y", "a.html", "/opt/vek/Help/no/context_a.html"},
        {"zh_CN", "/b", "a.html", "/b/Help/zh/context_a.html"},
        {"de_DE.UTF-8:fr", "/Drivers/Quarn.bundle", "media.html", "/Drivers/Quarn.bundle/Help/de/context_media.html"},
        {"pt_BR", "/b", "a.html", "/b/Help/pt/context_a.html"},
        {"ko", "/b", "a.html", "/b/Help/en_us/context_a.html"},
    };
    for (const Case& c : kCases)
    {
        ScopedEnv env({{"LANGUAGE", c.language}, {"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", nullptr}});
        EXPECT_EQ(c.want, createHelpPath(c.page, c.bundle)) << c.language;
    }
    // The URL form percent-encodes the space in the path, which the plain path would keep.
    ScopedEnv env({{"LANGUAGE", "en_GB"}});
    EXPECT_EQ("file:///my%20drivers/Help/en_gb/context_finishing.html",
              createHelpURL("finishing.html", "/my drivers/RVX/Merivane.bundle"));
    // Codes are matched as they stand. "de-DE" is not cut down to "de", and "no" is the name of a
    // folder but not a code that leads to it; that code is "nb".
    for (const char* other : {"en", "zh-Hant", "de-DE", "no", ""})
        EXPECT_EQ("en_us", HelpLanguageFolder(other)) << other;
    EXPECT_EQ("no", HelpLanguageFolder("nb"));
    EXPECT_EQ("zh", HelpLanguageFolder("zh-Hans"));
}

TEST(ImageWithVekExtensionTest, BundleImagesOrNothing)
{
    TempFolder folder;
    const auto resources = std::filesystem::path(folder.path()) / "Contents" / "Resources";
    std::filesystem::create_directories(resources);
    Canvas canvas(3, 3);
    canvas.fillRect({0, 0, 3, 3}, {0, 0, 1, 1});
    ASSERT_TRUE(canvas.writePng((resources / "punch.png").string()));
    PlatformBundle bundle(folder.path());
    // The caller asks for a .tiff while the bundle holds a .png of the same base name, so the
    // extension in the request does not decide which file is found.
    auto image = imageNamedFromBundle("punch.tiff", bundle);
    ASSERT_TRUE(image);
    EXPECT_EQ((Pixel{0, 0, 255, 255}), image->pixelAt(1, 1));
    EXPECT_EQ(nullptr, imageNamedFromBundle("staple", bundle));
}

TEST(HyperlinkTextFieldTest, AWrappedLinkGivesOneRecordPerLineAndEachLineOpensIt)
{
    // The field is never handed this object, yet its clicks are recorded here, so it has to exist
    // before the first click.
    HostUIServices host;
    HyperlinkTextField field({0, 0, 170, 80});
    field.setFont("Sans", 12);
    EXPECT_FALSE(field.isEditable());
    EXPECT_FALSE(field.isSelectable());
    EXPECT_EQ("HyperlinkTextField", field.className());
    // Three runs of text with their link address, empty where there is none. At a width of 170 the
    // link does not fit on one line, which is what produces two records.
    field.setAttributedStringValue({{"Read ", "", false},
                                    {"the complete printer manual online", "https://example.com/manual", false},
                                    {" now.", "", false}});
    const std::vector<HyperlinkInfo> infos = field.hyperlinkInfos();
    ASSERT_EQ(2u, infos.size());
    for (const HyperlinkInfo& info : infos)
    {
        // Both records describe the whole link, not the part on their own line: it starts after
        // the 5 characters of "Read " and is 34 long. Just the rectangle differs between them.
        EXPECT_EQ(5u, info.location);
        EXPECT_EQ(34u, info.length);
        EXPECT_EQ("https://example.com/manual", info.url);
        EXPECT_GT(info.rect.width, 0);
        EXPECT_GT(info.rect.height, 0);
        EXPECT_LE(info.rect.x + info.rect.width, 170);
    }
    // The second record lies on the next line down.
    EXPECT_LT(infos[1].rect.y + infos[1].rect.height, infos[0].rect.y + infos[0].rect.height);
    // The first line's part starts after "Read ", the second at the left edge.
    EXPECT_GT(infos[0].rect.x, infos[1].rect.x);

    // Clicking the middle of the second line's part shows that the continuation of a wrapped link
    // works like its beginning. The result of mouseUp is the number of links opened.
    const Rect second = infos[1].rect;
    EXPECT_EQ(1, field.mouseUp({second.x + second.width / 2, second.y + second.height / 2}));
    ASSERT_EQ(1u, host.recorder().openedURLs().size());
    EXPECT_EQ("https://example.com/manual", host.recorder().openedURLs()[0]);

    // On "Read" (no link), and beside the text: nothing opens.
    const Rect first = infos[0].rect;
    // The height is that of the first line, but x = 3 lies left of the link's rectangle. The row
    // alone must not be enough for a hit.
    EXPECT_EQ(0, field.mouseUp({3, first.y + first.height / 2}));
    EXPECT_EQ(0, field.mouseUp({60, 2}));
    EXPECT_EQ(1u, host.recorder().openedURLs().size());

    // Builds one cursor rectangle per link record, in the same order, so the pointer changes
    // exactly where a click would open something.
    field.resetCursorRects();
    ASSERT_EQ(2u, field.cursorRects().size());
    EXPECT_EQ(second, field.cursorRects()[1]);
}

TEST(HyperlinkTextFieldTest, PlainTextHasNoLinks)
{
    // Text set as a plain string has no runs with an address, so there is nothing to record and a
    // click in the middle of the words opens nothing.
    HyperlinkTextField field({0, 0, 200, 20});
    field.setStringValue("No links here");
    EXPECT_TRUE(field.hyperlinkInfos().empty());
    EXPECT_EQ(0, field.mouseUp({10, 10}));
}

}  // namespace
