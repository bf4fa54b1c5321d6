/*
 * Builds a fixed sample dialog as a view tree whose titles and tool tips are partly ids such as
 * IDS_OK and partly plain words. One ViewBuilder takes each frame from the size table and
 * registers each view as an outlet under its name. Parents are made before their children, since
 * make appends the new view to the parent it is given, and finish hands over the root with the
 * outlets.
 */
#include "SampleDialogBuilder.h"

#include "Controls.h"
#include "TableView.h"

namespace ui
{

namespace
{

// Each name passed to make or makeRoot needs an entry here, or frameOf throws. A child's frame
// counts from its parent's lower-left corner: unitLabel at 10, 10 inside unitBox at 20, 110 lies
// at 30, 120 in sampleView.
const SizeEntry kSampleSizes[] = {
    {"sampleView", {0, 0, 420, 260}},   {"titleLabel", {20, 228, 200, 17}},  {"nameField", {20, 196, 200, 22}},
    {"typePopup", {240, 194, 160, 26}}, {"trimCheck", {20, 168, 200, 18}},   {"unitBox", {20, 110, 180, 50}},
    {"unitLabel", {10, 10, 120, 17}},   {"optionsBox", {220, 110, 180, 50}}, {"yesLabel", {10, 10, 120, 17}},
    {"modeMatrix", {20, 60, 180, 40}},  {"scrollView", {220, 50, 180, 56}},  {"captionTable", {0, 0, 180, 56}},
    {"okButton", {320, 10, 80, 32}},    {"cancelButton", {230, 10, 80, 32}},
};

}  // namespace

BuiltView BuildSampleDialog()
{
    ViewBuilder b(kSampleSizes);
    auto root = b.makeRoot("sampleView");

    auto title = b.make<TextField>("titleLabel", root.get());
    title->setStringValue("IDS_MEDIA_TYPE");
    title->setEditable(false);

    auto name = b.make<TextField>("nameField", root.get());
    name->setPlaceholder("IDS_CAPTION");
    name->setToolTip("IDC_BUTTON_TOP");

    auto popup = b.make<PopUpButton>("typePopup", root.get());
    popup->addItemWithTitle("Plain");
    popup->addItemWithTitle("Tab");

    auto trim = b.make<CheckBox>("trimCheck", root.get(), "IDS_FEA_TRIMMING");
    trim->setToolTip("IDC_BOOKLET_COVER");

    // A box titled with an id holds no ids: its contents are not translated.
    auto unitBox = b.make<Box>("unitBox", root.get(), "IDS_MM");
    b.make<TextField>("unitLabel", unitBox.get())->setStringValue("Width");

    // The reverse of unitBox: a plain title around a label that holds an id.
    auto optionsBox = b.make<Box>("optionsBox", root.get(), "Options");
    b.make<TextField>("yesLabel", optionsBox.get())->setStringValue("IDS_TEXT_YES");

    auto matrix = b.make<Matrix>("modeMatrix", root.get(), 0, 1);
    matrix->addCell({"IDS_TEXT_YES", 1});
    matrix->addCell({"IDS_TEXT_NO", 2});
    matrix->addCell({"Default", 3});
    matrix->selectCellWithTag(1);

    auto scroll = b.make<View>("scrollView", root.get());
    auto table = b.make<TableView>("captionTable", scroll.get());
    table->addColumn({"pages", "IDS_CAPTION", false, 60});
    table->addColumn({"name", "Name", true, 120});
    table->setToolTip("IDC_BUTTON_CENTER");

    b.make<Button>("okButton", root.get(), "IDS_OK");
    b.make<Button>("cancelButton", root.get(), "IDS_CANCEL");
    return b.finish();
}

}  // namespace ui
