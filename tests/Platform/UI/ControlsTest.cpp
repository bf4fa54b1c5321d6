/*
 * Drives the view tree, the controls, the table and collection views and the controllers that load
 * on demand through calls that stand for user input, such as typeText, performClick, pick and
 * clickRow. Callbacks count or record what reaches them, which lets the tests tell a user's action
 * from a selection made in code. Most refusals show as a false return, and the checks after them
 * confirm that nothing changed. The closing tests cover the outlets and the size table used to
 * build a dialog.
 */
#include "CollectionView.h"
#include "Controls.h"
#include "SampleDialogBuilder.h"
#include "TableView.h"
#include "View.h"
#include "Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace ui;

// Accepts digits only, and at most four of them.
class DigitsFormatter : public Formatter
{
public:
    // Judges the whole proposed text and ignores the current one. An empty proposal passes, so a
    // field with this formatter can still be cleared.
    bool isPartialStringValid(const std::string&, const std::string& proposed) const override
    {
        if (proposed.size() > 4)
            return false;
        for (char c : proposed)
        {
            if (c < '0' || c > '9')
                return false;
        }
        return true;
    }
};

TEST(ViewTest, SubviewsKeepOrderAndRefuseCycles)
{
    auto root = std::make_shared<View>();
    auto a = std::make_shared<View>();
    auto b = std::make_shared<View>();
    auto inner = std::make_shared<View>();
    EXPECT_TRUE(root->addSubview(a));
    EXPECT_TRUE(root->addSubview(b));
    EXPECT_TRUE(a->addSubview(inner));
    // root already holds inner by way of a, so this would close a loop. The size check below shows
    // that the refused calls added nothing to root.
    EXPECT_FALSE(inner->addSubview(root));
    EXPECT_FALSE(a->addSubview(a));
    EXPECT_FALSE(root->addSubview(nullptr));
    ASSERT_EQ(2u, root->subviews().size());
    EXPECT_EQ(a, root->subviews()[0]);
    // Moving a view takes it from its former superview.
    EXPECT_TRUE(b->addSubview(inner));
    EXPECT_TRUE(a->subviews().empty());
    EXPECT_EQ(b.get(), inner->superview());
    inner->setIdentifier("deep");
    EXPECT_EQ(inner.get(), root->findViewWithIdentifier("deep"));
    EXPECT_EQ(nullptr, root->findViewWithIdentifier("none"));
    // Removal has to clear both directions: the parent's list and the child's pointer to its
    // superview.
    inner->removeFromSuperview();
    EXPECT_TRUE(b->subviews().empty());
    EXPECT_EQ(nullptr, inner->superview());
}

TEST(ViewTest, KindsClassesAndEnabling)
{
    struct Case
    {
        std::shared_ptr<View> view;
        ViewKind kind;
        const char* className;
        bool enablable;
    };
    // Kind and class name are independent. A CheckBox has its own kind but reports the class name
    // "Button", and a name passed to the constructor changes the class name while the kind stays
    // the same.
    const Case kCases[] = {
        {std::make_shared<View>(), ViewKind::View, "View", false},
        {std::make_shared<TextField>(), ViewKind::TextField, "TextField", true},
        {std::make_shared<TextField>(Rect{}, "SecureTextField"), ViewKind::TextField, "SecureTextField", true},
        {std::make_shared<Button>(), ViewKind::Button, "Button", true},
        {std::make_shared<CheckBox>(), ViewKind::CheckBox, "Button", true},
        {std::make_shared<Box>(), ViewKind::Box, "Box", false},
        {std::make_shared<Matrix>(), ViewKind::Matrix, "Matrix", true},
        {std::make_shared<PopUpButton>(), ViewKind::PopUpButton, "PopUpButton", true},
        {std::make_shared<Stepper>(), ViewKind::Stepper, "Stepper", true},
        {std::make_shared<Slider>(), ViewKind::Slider, "Slider", true},
        {std::make_shared<ImageView>(), ViewKind::ImageView, "ImageView", true},
        {std::make_shared<TableView>(Rect{}, "TabCaptionTableView"), ViewKind::TableView, "TabCaptionTableView", true},
        {std::make_shared<CollectionView>(), ViewKind::CollectionView, "CollectionView", false},
    };
    for (const Case& c : kCases)
    {
        EXPECT_EQ(c.kind, c.view->kind()) << c.className;
        EXPECT_EQ(c.className, c.view->className());
        EXPECT_EQ(c.enablable, c.view->respondsToSetEnabled()) << c.className;
        // The call is allowed on every view, but one that doesn't respond to it stays enabled.
        // That is why the expected value is the opposite of enablable.
        c.view->setEnabled(false);
        EXPECT_EQ(!c.enablable, c.view->isEnabled()) << c.className;
    }
}

TEST(TextFieldTest, TypingGoesThroughTheFormatterKeyByKey)
{
    struct Case
    {
        std::string before;
        std::string typed;
        std::string want;
    };
    // Typing replaces the old content, and each key the formatter refuses is skipped while the
    // rest go on. "12a3" loses only the "a"; after "1234" the keys 5 and 6 would make the text too
    // long. With "99" before, none of the old digits remain, and typing nothing empties the field.
    const Case kCases[] = {
        {"", "12a3", "123"},
        {"99", "123456", "1234"},
        {"5", "", ""},
        {"7", "x", ""},
    };
    for (const Case& c : kCases)
    {
        TextField field;
        field.setStringValue(c.before);
        field.setFormatter(std::make_shared<DigitsFormatter>());
        std::vector<std::string> changes;
        std::vector<EndEditingKey> ends;
        int begins = 0;
        field.setOnBeginEditing([&](TextField&) { ++begins; });
        field.setOnTextChange([&](TextField& f) { changes.push_back(f.stringValue()); });
        field.setOnEndEditing([&](TextField&, EndEditingKey key) { ends.push_back(key); });
        EXPECT_TRUE(field.typeText(c.typed, EndEditingKey::Tab));
        EXPECT_EQ(c.want, field.stringValue()) << c.typed;
        // One call to typeText is one editing session, however many keys it holds: one begin, and
        // one end that carries the key passed in.
        EXPECT_EQ(1, begins);
        EXPECT_EQ(std::vector<EndEditingKey>{EndEditingKey::Tab}, ends);
        // Even with nothing typed there is a change to report, the clearing of the old text. The
        // assertion also keeps back() from being called on an empty vector.
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(c.want, changes.back());
    }
}

TEST(TextFieldTest, TypesWholeCharactersAndRefusesWhenDisabled)
{
    TextField field;
    std::vector<std::string> seen;
    field.setOnTextChange([&](TextField& f) { seen.push_back(f.stringValue()); });
    EXPECT_TRUE(field.typeText("a\xC3\xA9"));
    // The first entry is the clearing, reported although the field was already empty. The two
    // bytes of the last character arrive in one step, so a callback never sees half a character.
    EXPECT_EQ((std::vector<std::string>{"", "a", "a\xC3\xA9"}), seen);
    field.setEnabled(false);
    EXPECT_FALSE(field.typeText("zz"));
    EXPECT_EQ("a\xC3\xA9", field.stringValue());
    // Enabled again first, so that the next refusal can only come from the field not being
    // editable.
    field.setEnabled(true);
    field.setEditable(false);
    EXPECT_FALSE(field.typeText("zz"));
}

TEST(TextFieldTest, RunsMakeTheStringValue)
{
    TextField field;
    // The string value joins the first member of each run: "See " + "help" + "." gives "See
    // help.". Setting a plain string afterwards drops the runs.
    field.setAttributedStringValue({{"See ", "", false}, {"help", "https://example.com/h", false}, {".", "", true}});
    EXPECT_EQ("See help.", field.stringValue());
    EXPECT_EQ(3u, field.attributedStringValue().size());
    field.setStringValue("plain");
    EXPECT_TRUE(field.attributedStringValue().empty());
}

TEST(ControlsTest, ButtonsAndCheckBoxes)
{
    Button push({}, "Go");
    CheckBox check({}, "On");
    int pushes = 0, checks = 0;
    push.setAction([&](Control&) { ++pushes; });
    // Adds 1 when the box is on and 10 when it is off, so a total of 11 after two clicks means the
    // action ran once in each state.
    check.setAction([&](Control& c) { checks += static_cast<CheckBox&>(c).state() ? 1 : 10; });
    EXPECT_TRUE(push.performClick());
    // A push button keeps state 0 after a click, unlike a check box, which flips.
    EXPECT_EQ(0, push.state());
    EXPECT_TRUE(check.performClick());
    EXPECT_TRUE(check.performClick());
    EXPECT_EQ(11, checks);
    EXPECT_EQ(0, check.state());
    push.setEnabled(false);
    EXPECT_FALSE(push.performClick());
    // Enabled again before hiding, so each refusal has a single cause. The count stays at the one
    // successful click.
    push.setEnabled(true);
    push.setHidden(true);
    EXPECT_FALSE(push.performClick());
    EXPECT_EQ(1, pushes);
}

TEST(ControlsTest, PopUpItemsRunTheirOwnActionOrThePopups)
{
    PopUpButton popup;
    std::vector<std::string> ran;
    popup.setAction([&](Control& c) { ran.push_back("popup:" + static_cast<PopUpButton&>(c).titleOfSelectedItem()); });
    PopUpButton::Item special;
    special.title = "Define...";
    special.representedObject = "define";
    special.boldRuns = {{0, 6}};
    special.imageName = "plus";
    // Only the address is compared later, so any object will do as a target.
    int target = 0;
    special.target = &target;
    special.action = [&] { ran.push_back("item"); };
    popup.addItemWithTitle("A4");
    popup.addItem(special);
    PopUpButton::Item off;
    off.title = "Off";
    off.enabled = false;
    popup.addItem(off);
    // Adding items selects the first one without a pick.
    EXPECT_EQ(0, popup.indexOfSelectedItem());
    // An item with its own action runs that one alone, and the action of the popup stays silent.
    // "A4" has none, so it falls back to the popup, which by then already reports the new title.
    EXPECT_TRUE(popup.pick("Define..."));
    EXPECT_TRUE(popup.pick("A4"));
    // A disabled item and an unknown title are refused alike, and neither runs an action.
    EXPECT_FALSE(popup.pick("Off"));
    EXPECT_FALSE(popup.pick("Letter"));
    EXPECT_EQ((std::vector<std::string>{"item", "popup:A4"}), ran);
    EXPECT_EQ(1, popup.indexOfItemWithRepresentedObject("define"));
    EXPECT_EQ(&target, popup.items()[1].target);
    // Selecting in code sends nothing.
    EXPECT_TRUE(popup.selectItemWithTitle("Define..."));
    EXPECT_EQ(2u, ran.size());
    popup.removeAllItems();
    // With no items left, the index is -1 and the title is empty.
    EXPECT_EQ(-1, popup.indexOfSelectedItem());
    EXPECT_EQ("", popup.titleOfSelectedItem());
}

TEST(ControlsTest, MatrixStepperSlider)
{
    // Starts with no rows and two columns and grows as cells are added: three cells need two rows,
    // the second only half filled.
    Matrix matrix({}, 0, 2);
    matrix.addCell({"Left", 10});
    matrix.addCell({"Right", 20});
    matrix.addCell({"Top", 30});
    EXPECT_EQ(2, matrix.rows());
    EXPECT_EQ(-1, matrix.selectedIndex());
    int actions = 0;
    matrix.setAction([&](Control&) { ++actions; });
    // Selecting by tag in code sends no action, while a click does. That is why the count below is
    // 1 after two successful selections.
    EXPECT_TRUE(matrix.selectCellWithTag(20));
    EXPECT_EQ(20, matrix.selectedTag());
    EXPECT_FALSE(matrix.selectCellWithTag(99));
    EXPECT_TRUE(matrix.clickCellWithTitle("Top"));
    EXPECT_EQ(30, matrix.selectedTag());
    EXPECT_EQ(1, actions);

    Stepper stepper;
    stepper.setRange(-2, 3);
    stepper.setIncrement(2);
    // Steps are clamped to the range: 2 + 2 = 4 becomes 3, then three steps down go 1, -1 and -3,
    // which becomes -2.
    stepper.setValue(2);
    EXPECT_TRUE(stepper.stepUp());
    EXPECT_EQ(3, stepper.value());
    stepper.stepDown();
    stepper.stepDown();
    stepper.stepDown();
    EXPECT_EQ(-2, stepper.value());

    Slider slider;
    slider.setRange(0, 100);
    // A value beyond the range is clamped and not refused, so 140 returns true and sets 100.
    EXPECT_TRUE(slider.slideTo(140));
    EXPECT_EQ(100, slider.value());
}

TEST(TableViewTest, DataSourceSelectionAndEditing)
{
    std::vector<std::string> names = {"one", "two", "three"};
    TableView table;
    table.addColumn({"name", "Name", true, 100});
    table.addColumn({"index", "#", false, 30});
    // The callbacks hold names by reference, so it must outlive the table. It is declared first
    // and therefore destroyed last.
    table.setDataSource(
        {[&] { return static_cast<int>(names.size()); },
         [&](const std::string& column, int row) {
             return column == "name" ? names[static_cast<size_t>(row)] : std::to_string(row);
         },
         [&](const std::string&, int row, const std::string& value) { names[static_cast<size_t>(row)] = value; }});
    EXPECT_EQ("two", table.objectValue("name", 1));
    // Row 3 is one past the end. The data source indexes names without a check, so the table has
    // to stop such rows before calling it. It has to check columns too, since the data source
    // would answer "0" for "missing".
    EXPECT_EQ("", table.objectValue("name", 3));
    EXPECT_EQ("", table.objectValue("missing", 0));
    int selectionChanges = 0, actions = 0, doubles = 0;
    table.setOnSelectionChange([&](TableView&) { ++selectionChanges; });
    table.setAction([&](Control&) { ++actions; });
    table.setDoubleAction([&](Control&) { ++doubles; });

    // While only one row may be selected, {0, 2} shrinks to its last row, 2. Once several are
    // allowed, extending by {0, 7} adds row 0 and drops row 7, which doesn't exist. Selecting the
    // same set again announces nothing, so two changes are counted.
    table.selectRowIndexes({0, 2}, false);
    EXPECT_EQ(std::set<int>{2}, table.selectedRowIndexes());
    table.setAllowsMultipleSelection(true);
    table.selectRowIndexes({0, 7}, true);
    EXPECT_EQ((std::set<int>{0, 2}), table.selectedRowIndexes());
    table.selectRowIndexes({0, 2}, false);
    EXPECT_EQ(2, selectionChanges);
    EXPECT_TRUE(table.clickRow(1));
    // A double click runs only the double action. The plain action stays at 1, from clickRow(1).
    EXPECT_TRUE(table.doubleClickRow(1));
    EXPECT_FALSE(table.clickRow(3));
    EXPECT_EQ(1, actions);
    EXPECT_EQ(1, doubles);
    EXPECT_EQ(1, table.selectedRow());

    EXPECT_TRUE(table.editCell("name", 0, "uno"));
    // The "index" column was added as not editable, and row 5 below doesn't exist. Neither edit
    // reaches the data source.
    EXPECT_FALSE(table.editCell("index", 0, "9"));
    EXPECT_FALSE(table.editCell("name", 5, "x"));
    EXPECT_EQ("uno", names[0]);
    table.reloadData();
    table.reloadData();
    // Only the two explicit calls count, not setting the data source or editing a cell.
    EXPECT_EQ(2, table.reloadCount());
}

TEST(CollectionViewTest, ItemViewsFollowTheArrayAndChangesAreCounted)
{
    auto array = std::make_shared<ObservableArray>();
    auto first = std::make_shared<ObservableObject>();
    first->setValueForKey("title", "First");
    array->addObject(first);
    CollectionView view({0, 0, 100, 100});
    view.setContent(array, [](ObservableObject& o) {
        auto label = std::make_shared<TextField>(Rect{0, 0, 100, 20});
        label->setStringValue(o.valueForKey("title"));
        return label;
    });
    ASSERT_EQ(1u, view.subviews().size());
    // Items stack from the top while y grows upwards: in a view 100 high, a label 20 high starts
    // at 100 - 20 = 80 and the next one at 60.
    EXPECT_EQ(80, view.subviews()[0]->frame().y);
    auto second = std::make_shared<ObservableObject>();
    second->setValueForKey("title", "Second");
    array->addObject(second);
    ASSERT_EQ(2u, view.subviews().size());
    EXPECT_EQ("Second", view.subviews()[1]->stringValue());
    EXPECT_EQ(60, view.subviews()[1]->frame().y);
    EXPECT_TRUE(array->removeObjectAtIndex(0));
    EXPECT_FALSE(array->removeObjectAtIndex(5));
    ASSERT_EQ(1u, view.subviews().size());
    EXPECT_EQ("Second", view.subviews()[0]->stringValue());

    std::vector<std::string> announced;
    // The token is the only handle for removing this observer. Setting an equal value is announced
    // too, so "state=1" appears twice.
    const int token = second->addObserver(
        [&](ObservableObject& o, const std::string& key) { announced.push_back(key + "=" + o.valueForKey(key)); });
    second->setValueForKey("state", "1");
    second->setValueForKey("state", "1");
    second->removeObserver(token);
    second->setValueForKey("state", "0");
    EXPECT_EQ((std::vector<std::string>{"state=1", "state=1"}), announced);
    // The count goes on without observers, so it includes the third change, made after the
    // removal. A key that was never set counts 0.
    EXPECT_EQ(3, second->changeCount("state"));
    EXPECT_EQ(0, second->changeCount("never"));
}

TEST(CollectionViewTest, ArrayOutlivingTheViewIsHarmless)
{
    auto array = std::make_shared<ObservableArray>();
    {
        CollectionView view;
        view.setContent(array, [](ObservableObject&) { return std::make_shared<View>(); });
    }
    // The view is gone by now. If it had left its observer on the array, this call would reach a
    // destroyed object.
    array->addObject(std::make_shared<ObservableObject>());
    EXPECT_EQ(1u, array->count());
}

// Counts how often the base class calls its two hooks, to show that loading happens once.
class CountingController : public WindowController
{
public:
    int loads = 0;
    int didLoads = 0;

protected:
    std::unique_ptr<Window> loadWindow() override
    {
        ++loads;
        return std::make_unique<Window>(Rect{0, 0, 300, 200}, "Counting");
    }
    void windowDidLoad() override { ++didLoads; }
};

class CountingViewController : public ViewController
{
public:
    int didLoads = 0;

protected:
    // Keeps only the root; the rest of the built result, its outlet list included, is dropped
    // here.
    std::shared_ptr<View> loadView() override { return BuildSampleDialog().root; }
    void viewDidLoad() override { ++didLoads; }
};

TEST(WindowTest, ControllersLoadOnFirstRequestOnly)
{
    CountingController controller;
    // Has to be asked before window(), because that call does the loading. The load count of 1
    // below also shows that asking loads nothing.
    EXPECT_FALSE(controller.isWindowLoaded());
    Window& first = controller.window();
    Window& second = controller.window();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(1, controller.loads);
    EXPECT_EQ(1, controller.didLoads);
    EXPECT_EQ("Counting", first.title());
    EXPECT_EQ((Rect{0, 0, 300, 200}), first.contentView()->frame());

    CountingViewController views;
    const auto root = views.view();
    EXPECT_EQ(root, views.view());
    EXPECT_EQ(1, views.didLoads);
    EXPECT_EQ("sampleView", root->identifier());
}

TEST(ViewBuilderTest, OutletsFramesAndMissingSizes)
{
    BuiltView built = BuildSampleDialog();
    ASSERT_TRUE(built.root);
    auto table = built.outlet<TableView>("captionTable");
    ASSERT_TRUE(table);
    EXPECT_EQ(built.outlet<View>("scrollView").get(), table->superview());
    EXPECT_EQ((Rect{220, 110, 180, 50}), built.outlet<Box>("optionsBox")->frame());
    // Asking for an outlet as the wrong type gives null, just as an unknown name does, so callers
    // must check the result.
    EXPECT_EQ(nullptr, built.outlet<Button>("captionTable"));
    EXPECT_EQ(nullptr, built.outlet<View>("nothing"));
    // The name of each outlet must equal the identifier of its view, and the view must be the root
    // or lie below it.
    for (const auto& outlet : built.outlets)
    {
        EXPECT_EQ(outlet.first, outlet.second->identifier());
        EXPECT_TRUE(outlet.second == built.root || outlet.second->isDescendantOf(*built.root)) << outlet.first;
    }

    // The table has an entry for "root" only. A view whose name has no size makes the builder
    // throw and not fall back to an empty frame.
    const SizeEntry sizes[] = {{"root", {0, 0, 10, 10}}};
    ViewBuilder builder(sizes);
    auto root = builder.makeRoot("root");
    EXPECT_THROW(builder.make<Button>("unsized", root.get()), std::logic_error);
}

}  // namespace
