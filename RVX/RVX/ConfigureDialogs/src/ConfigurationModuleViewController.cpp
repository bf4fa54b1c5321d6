/*
 * Turns a module's value ids into readable choices and shows them in a row with a label and a
 * popup. The constructor works out the texts once, through the id table and the translation, and
 * loadView later copies them into popup items that carry the raw ids. Selection and enabled state
 * live in members, so they can be set before the view exists; loadView then applies them to the
 * new controls. From then on the setters update both the members and the popup, and a choice in
 * the popup is written back to the member.
 */
#include "ConfigurationModuleViewController.h"

#include <map>

#include "Controls.h"
#include "Translation.h"

namespace
{

// Points, y up. The row's identifiers are made unique per module by the pane.
const ui::SizeEntry kSizes[] = {
    {"moduleView", {0, 0, 460, 30}},
    {"nameLabel", {0, 4, 250, 22}},
    {"valuePopUpButton", {260, 2, 200, 26}},
};

// Built on the first call and shared by all rows afterwards. Several identifiers may lead to one
// string id, as HCS2_1, HCS2_2 and HCS2_3 do, so a text cannot be turned back into its identifier.
const std::map<std::string, std::string>& IdTable()
{
    static const std::map<std::string, std::string> table = {
        {"HCS2_1", "IDS_FEA_ENABLEHCS"},
        {"HCS2_2", "IDS_FEA_ENABLEHCS"},
        {"HCS2_3", "IDS_FEA_ENABLEHCS"},
        {"Finisher", "IDS_FEA_ENABLESETFINISHER"},
        {"StackerStapler", "IDS_FEA_ENABLESTACKERSTAPLER"},
        {"OEM", "IDS_FEA_ENABLEEXTERNALFINISHER"},
        {"ExternalFinisher", "IDS_FEA_ENABLEEXTERNALFINISHER"},
        {"PuncherFolder", "IDS_FEA_ENABLEPUNCHERFOLDER"},
        {"PuncherFolder_Punchkit_US", "IDS_ENABLE_PUNCHERFOLDERUS"},
        {"PuncherFolder_Punchkit_ROW", "IDS_ENABLE_PUNCHERFOLDERROW"},
        {"Holmire", "IDS_FEA_ENABLEHOLMIRE"},
        {"Puncher_Punchkit_US", "IDS_FEA_ENABLEHOLMIRE_US"},
        {"Puncher_Punchkit_ROW", "IDS_FEA_ENABLEHOLMIRE_ROW"},
        {"PuncherN3", "IDS_FEA_ENABLEPUNCHERN3"},
        {"PuncherL4", "IDS_FEA_ENABLPUNCHERL4"},
        {"PerfectBinderN3", "IDS_FEA_ENABLEPERFECTBINDERN3"},
        {"PerfectBinderL4", "IDS_FEA_ENABLEPERFECTBINDERL4"},
        {"PerfectBinderH6", "IDS_FEA_ENABLEPERFECTBINDER_H6"},
        {"StackerJ2", "IDS_FEA_ENABLESTACKERJ2"},
        {"StackerJ2_1", "IDS_FEA_ENABLESTACKERJ2"},
        {"StackerJ2_2", "IDS_FEA_ENABLESTACKERJ2"},
        {"StackerL4_1", "IDS_FEA_ENABLESTACKERL4_1"},
        {"StackerL4_2", "IDS_FEA_ENABLESTACKERL4_2"},
        {"StackerHCS3_1", "IDS_FEA_ENABLEHCS3_1"},
        {"StackerHCS3_2", "IDS_FEA_ENABLEHCS3_2"},
        {"CopyTray", "IDS_FEA_ENABLECOPYTRAY"},
        {"OptionalPuncher", "IDS_FEA_ENABLEPUNCHUNIT"},
        {"OptionalPuncherL4", "IDS_FEA_ENABLEPUNCHUNIT"},
        {"OptionalPuncherNK7", "IDS_FEA_ENABLEPUNCHUNITNK7"},
        {"OptionalPuncherNP7", "IDS_FEA_ENABLEPUNCHUNITNP7"},
        {"OptionalPuncherNS7", "IDS_FEA_ENABLEPUNCHUNITNS7"},
        {"OptionalPuncherNV7", "IDS_FEA_ENABLEPUNCHUNITNV7"},
        {"OptionalPuncherNX7", "IDS_FEA_ENABLEPUNCHUNITNX7"},
        {"OptionalPuncherNY7", "IDS_FEA_ENABLEPUNCHUNITNY7"},
        {"OptionalPuncherNZ7", "IDS_FEA_ENABLEPUNCHUNITNZ7"},
        {"OptionalPuncherNH7", "IDS_FEA_ENABLEPUNCHUNITNH7"},
        {"OptionalPuncherMJ5", "IDS_FEA_ENABLEPUNCHUNITMJ5"},
        {"OptionalPuncherMF5", "IDS_FEA_ENABLEPUNCHUNITMF5"},
        {"OptionalPuncherMG5", "IDS_FEA_ENABLEPUNCHUNITMG5"},
        {"OptionalPuncherExt23H", "IDS_FEA_ENABLE_OPTIONALPUNCHER_L4_23"},
        {"OptionalPuncherExt2H", "IDS_FEA_ENABLE_OPTIONALPUNCHER_L4_2"},
        {"OptionalPuncherExtF24H", "IDS_FEA_ENABLE_OPTIONALPUNCHER_L4_24"},
        {"OptionalPuncherExtS4H", "IDS_FEA_ENABLE_OPTIONALPUNCHER_L4_4"},
        {"QMOptionalPuncher", "IDS_FEA_ENABLEQM_OPTIONALPUNCHER"},
        {"QMOptionalPuncherNK7", "IDS_FEA_ENABLEQM_OPTIONALPUNCHER_NK7"},
        {"QMOptionalPuncherNP7", "IDS_FEA_ENABLEQM_OPTIONALPUNCHER_NP7"},
        {"QMOptionalPuncherNS7", "IDS_FEA_ENABLEQM_OPTIONALPUNCHER_NS7"},
        {"QMOptionalPuncherNV7", "IDS_FEA_ENABLEQM_OPTIONALPUNCHER_NV7"},
        {"QMOptionalSaddleStitcherL4", "IDS_FEA_ENABLEQM_OPTIONALSADDLESTITCHER_L4"},
        {"StackerStaplerQM", "IDS_FEA_ENABLESTACKERSTAPLER_QM"},
        {"StackerStaplerQR", "IDS_FEA_ENABLESTACKERSTAPLER_QR1"},
        {"StackerStaplerQW", "IDS_FEA_ENABLESTACKERSTAPLER_QW"},
        {"StackerStaplerQZ", "IDS_FEA_ENABLESTACKERSTAPLER_QZ"},
        {"StackerStaplerZ3", "IDS_FEA_ENABLESTACKERSTAPLER_Z3"},
        {"SaddleStitcherQM", "IDS_FEA_ENABLESADDLESTITCHER_QM"},
        {"OptionalSaddleStitcher", "IDS_FEA_ENABLESADDLESTITCHER_QR2"},
        {"OptionalSaddleStitcherZ3", "IDS_FEA_ENABLE_OPTIONALSADDLESTITCHER_Z3"},
        {"FolderW8", "IDS_FEA_ENABLEFOLDERW8"},
        {"FolderY9", "IDS_FEA_ENABLEFOLDERY9"},
        {"TrimmerH6", "IDS_FEA_ENABLEBOOKLETTRIMMER_H6"},
        {"TrimmerQ7", "IDS_FEA_ENABLEBOOKLETTRIMMER_Q7"},
        {"StapleFinisherQ7", "IDS_FEA_ENABLESTAPLEFINISHER_Q7"},
        {"BookletFinisherQ7", "IDS_FEA_ENABLEBOOKLETFINISHER_Q7"},
        {"InnerBookletTrimmerQ7", "IDS_FEA_ENABLEINNERBOOKLETTRIMMER_Q7"},
        {"InserterW8", "IDS_FEA_ENABLEINSERTERW8"},
        {"InserterL4", "IDS_FEA_ENABLEINSERTERL4"},
        {"Enable", "IDS_ENABLE_ON"},
        {"Disable", "IDS_ENABLE_OFF"},
    };
    return table;
}

// Empty parts are kept: "A$" gives "A" and "", and an empty text gives one empty part, so the
// result has at least one entry.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // For "A$B" the first find returns 1, "A" is stored and start becomes 2; the next find fails
    // and ends the loop, which leaves "B" for the push after it.
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

TLQ550_ConfigurationModuleViewController::TLQ550_ConfigurationModuleViewController(
    const std::string& moduleName, const std::vector<std::string>& values, const TLQ550_Translation& translation)
    : m_moduleName(moduleName), m_translation(translation)
{
    // The unit counts "1", "2" and "3" are shown as they are, while other values go through the
    // table and the translation. A "4" would be looked up like a name. Order and duplicates are
    // kept, since the popup is filled straight from this list.
    for (const std::string& value : values)
        m_moduleData.emplace_back(value, value == "1" || value == "2" || value == "3" ? value : JoinedText(value));
}

// "Finisher$CopyTray" becomes the text of IDS_FEA_ENABLESETFINISHER, a "+", and the text of
// IDS_FEA_ENABLECOPYTRAY. An identifier without "$" is a single part and gets no "+".
std::string TLQ550_ConfigurationModuleViewController::JoinedText(const std::string& identifier) const
{
    std::string text;
    for (const std::string& part : Split(identifier, '$'))
    {
        // Tests the text built so far, not the part's position: an empty first text leaves no
        // leading "+", but an empty later one still leaves its "+" behind.
        if (!text.empty())
            text += "+";
        text += m_translation.getTranslationForStringId(returnIDSValueForDataModelKey(part));
    }
    return text;
}

std::string TLQ550_ConfigurationModuleViewController::returnIDSValueForDataModelKey(const std::string& identifier)
{
    // An identifier outside the table, such as a new module's name, is handed back unchanged, and
    // JoinedText then asks the translation for it under that name.
    auto found = IdTable().find(identifier);
    return found == IdTable().end() ? identifier : found->second;
}

// Creates the controls first, then names them, and last applies the state the setters stored while
// there was no view.
std::shared_ptr<ui::View> TLQ550_ConfigurationModuleViewController::loadView()
{
    ui::ViewBuilder builder(kSizes);
    auto root = builder.makeRoot("moduleView");
    auto label = builder.make<ui::TextField>("nameLabel", root.get());
    label->setEditable(false);
    auto popup = builder.make<ui::PopUpButton>("valuePopUpButton", root.get());
    for (const auto& entry : m_moduleData)
    {
        // The title is for display only; the represented object holds the value id, which
        // selectedValue() reports and setSelectedValue searches for.
        ui::PopUpButton::Item item;
        item.title = entry.second;
        item.representedObject = entry.first;
        popup->addItem(item);
    }
    // Writes the member directly, because the popup already shows the new choice. Without a
    // selected item the old value stays. The lambda holds this, so it must not run after the
    // controller is gone.
    popup->setAction([this](ui::Control& sender) {
        const ui::PopUpButton::Item* item = static_cast<ui::PopUpButton&>(sender).selectedItem();
        if (item)
            m_selectedValue = item->representedObject;
    });
    // Scripts reach each row's controls by the module's name.
    label->setIdentifier(m_moduleName + ".name");
    popup->setIdentifier(m_moduleName);
    root->setIdentifier(m_moduleName + ".row");
    // Later lookups use the builder's names, "nameLabel" and "valuePopUpButton", not the
    // module-based identifiers set just above.
    m_built = builder.finish();
    // Some families name a module by the modules it joins ("A$B"): its label
    // joins their texts as its choices do, instead of showing an unknown id.
    label->setStringValue(JoinedText(m_moduleName));
    // setEnabled may have been called before there was a popup, in which case it stored only the
    // flag.
    popup->setEnabled(m_enabled);
    setSelectedValue(m_selectedValue);
    return root;
}

std::shared_ptr<ui::TextField> TLQ550_ConfigurationModuleViewController::nameLabel()
{
    // Asks for the view first so that loadView has filled m_built; without this, a lookup on a
    // fresh row would find no controls.
    view();
    return m_built.outlet<ui::TextField>("nameLabel");
}

std::shared_ptr<ui::PopUpButton> TLQ550_ConfigurationModuleViewController::valuePopUpButton()
{
    // Loads the view for the same reason as nameLabel().
    view();
    return m_built.outlet<ui::PopUpButton>("valuePopUpButton");
}

void TLQ550_ConfigurationModuleViewController::setSelectedValue(const std::string& value)
{
    // Stored before any check, so the value survives until the view is loaded. It also stays when
    // no item matches: with items "1" and "2", setting "9" makes selectedValue() return "9" while
    // the popup keeps its selection.
    m_selectedValue = value;
    if (!isViewLoaded())
        return;
    auto popup = m_built.outlet<ui::PopUpButton>("valuePopUpButton");
    // Searches by id rather than title, since different ids can share one text.
    const int index = popup->indexOfItemWithRepresentedObject(value);
    if (index >= 0)
        popup->selectItemAtIndex(index);
}

void TLQ550_ConfigurationModuleViewController::setEnabled(bool on)
{
    // The flag is kept even without a view, and loadView reads it when it creates the popup.
    m_enabled = on;
    if (isViewLoaded())
        m_built.outlet<ui::PopUpButton>("valuePopUpButton")->setEnabled(on);
}
