/*
 * Builds and runs a modal-style dialog for individual colour settings, whose controls are a view
 * of the settings model reached through the host's bridge. loadWindow makes every group of
 * controls, and windowDidLoad places the groups the model supports, then fills, reads and shows in
 * that order. A user action travels from the control into its m_sel member and through Write to
 * the model. The host's change notice brings the values back through updateUIValues and
 * updateUIStates. The choice maps must be filled before values are read, since most selections are
 * checked against them.
 */
#include "TLQ550_CustomColorPresetController.h"

#include "Controls.h"
#include "HelpExtension.h"
#include "MacDataModelInterface.h"
#include "TranslateExtension.h"
#include "Translation.h"
#include "UIServices.h"
#include "ViewExtension.h"

namespace
{

const char kColorTicketKey[] = "colorTicket";
// Keyword of the entry that ListChoices puts in each of its lists. As a source profile it also
// means that the matching intent popup is disabled.
const char kNone[] = "None";

// Points, y up.
const ui::SizeEntry kSizes[] = {
    {"customColorPresetWindow", {0, 0, 460, 60}},
    {"customColorPresetView", {0, 0, 460, 60}},
    {"presetNameView", {0, 0, 420, 24}},
    {"colorPresetNameLabel", {20, 2, 380, 20}},
    {"presetDescView", {0, 0, 420, 24}},
    {"colorPresetDescLabel", {20, 2, 380, 20}},
    {"colorTicket", {0, 0, 420, 50}},
    {"colorTicketLabel", {20, 26, 160, 20}},
    {"colorTicketMatrix", {190, 2, 200, 44}},
    {"ICCWorkflow", {0, 0, 420, 210}},
    {"rgbSourceProfileLabel", {20, 184, 160, 20}},
    {"rgbSourceProfileButton", {190, 182, 200, 24}},
    {"rgbRenderIntentLabel", {20, 156, 160, 20}},
    {"rgbRenderIntentButton", {190, 154, 200, 24}},
    {"rgbOverruleMatrix", {190, 108, 200, 44}},
    {"cmykSourceProfileLabel", {20, 80, 160, 20}},
    {"cmykSourceProfileButton", {190, 78, 200, 24}},
    {"cmykRenderIntentLabel", {20, 52, 160, 20}},
    {"cmykRenderIntentButton", {190, 50, 200, 24}},
    {"cmykOverruleMatrix", {190, 2, 200, 44}},
    {"spotColorMatching", {0, 0, 420, 24}},
    {"spotColorCheckbox", {20, 2, 370, 20}},
    {"colorMappingGroupView", {0, 0, 420, 28}},
    {"colorMappingLabel", {20, 4, 160, 20}},
    {"colorMappingButton", {190, 2, 200, 24}},
    {"halftoneText", {0, 0, 420, 28}},
    {"halftoneTextLabel", {20, 4, 160, 20}},
    {"halftoneTextButton", {190, 2, 200, 24}},
    {"halftoneGraphics", {0, 0, 420, 28}},
    {"halftoneGraphicsLabel", {20, 4, 160, 20}},
    {"halftoneGraphicsButton", {190, 2, 200, 24}},
    {"okCancelView", {0, 0, 420, 36}},
    {"helpButton", {20, 4, 30, 28}},
    {"cancelButton", {210, 4, 90, 28}},
    {"okButton", {310, 4, 90, 28}},
};

// A caption may be passed as a string id, because the translate call in windowDidLoad later goes
// over the content that holds these labels.
std::shared_ptr<ui::TextField> Label(ui::ViewBuilder& builder, const std::string& name, ui::View* parent,
                                     const std::string& text)
{
    auto label = builder.make<ui::TextField>(name, parent);
    label->setEditable(false);
    label->setStringValue(text);
    return label;
}

// Row 0 is the first text and row 1 the second. The select handlers and updateUIStates turn these
// indexes into keywords, so swapping the texts at a call would swap the meaning of the setting.
std::shared_ptr<ui::Matrix> TwoRows(ui::ViewBuilder& builder, const std::string& name, ui::View* parent,
                                    const char* first, const char* second)
{
    auto matrix = builder.make<ui::Matrix>(name, parent, 0, 1);
    matrix->addCell({first, 0, true});
    matrix->addCell({second, 1, true});
    return matrix;
}

// A text shorter than four characters, even an empty one, simply compares unequal: compare clips
// the length to what is there, and position 0 is valid for every string.
bool BeginsWithIds(const std::string& text)
{
    return text.compare(0, 4, "IDS_") == 0;
}

}  // namespace

TLQ550_CustomColorPresetController::TLQ550_CustomColorPresetController(CustomColorPresetControllerDelegate* delegate,
                                                                       ICustomColorPresetHost& host)
    : m_delegate(delegate), m_host(host)
{
    // Notices can come from here on, long before the window is loaded; settingsDataModelDidupdate
    // therefore checks for the window first.
    m_subscribed = m_host.subscribe(*this);
}

TLQ550_CustomColorPresetController::~TLQ550_CustomColorPresetController()
{
    // Only a subscription that the host accepted is taken back. After this the host must not call
    // the dialog, whose members are about to go.
    if (m_subscribed)
        m_host.unSubscribe(*this);
}

// Makes each group without a parent, so that none is in the window yet; windowDidLoad picks the
// groups to show. All of them stay reachable through m_built, including those never placed, which
// lets updateUIStates set every control without asking whether it is shown.
std::unique_ptr<ui::Window> TLQ550_CustomColorPresetController::loadWindow()
{
    ui::ViewBuilder builder(kSizes);
    auto window = std::make_unique<ui::Window>(builder.frameOf("customColorPresetWindow"));
    auto content = builder.makeRoot("customColorPresetView");

    auto name = builder.make<ui::View>("presetNameView", nullptr);
    Label(builder, "colorPresetNameLabel", name.get(), "");
    auto desc = builder.make<ui::View>("presetDescView", nullptr);
    Label(builder, "colorPresetDescLabel", desc.get(), "");

    auto ticket = builder.make<ui::View>("colorTicket", nullptr);
    Label(builder, "colorTicketLabel", ticket.get(), "IDS_FEA_COLOURTICKET");
    // The actions capture this, so the controls must not send them once the dialog is gone.
    TwoRows(builder, "colorTicketMatrix", ticket.get(), "IDS_COLOR", "IDS_BW")->setAction([this](ui::Control&) {
        onSelectChangeColorTicket();
    });

    auto icc = builder.make<ui::View>("ICCWorkflow", nullptr);
    Label(builder, "rgbSourceProfileLabel", icc.get(), "IDS_RGBEMBEDDED_PROFILE");
    builder.make<ui::PopUpButton>("rgbSourceProfileButton", icc.get());
    Label(builder, "rgbRenderIntentLabel", icc.get(), "IDS_RENDER_INTENT");
    builder.make<ui::PopUpButton>("rgbRenderIntentButton", icc.get());
    TwoRows(builder, "rgbOverruleMatrix", icc.get(), "IDS_USE_RGBEMBEDDED", "IDS_OVERRULE_EMBEDDEDRGB")
        ->setAction([this](ui::Control&) { onSelectChangeRGBOverrule(); });
    Label(builder, "cmykSourceProfileLabel", icc.get(), "IDS_CMYKEMBEDDED_PROFILE");
    builder.make<ui::PopUpButton>("cmykSourceProfileButton", icc.get());
    Label(builder, "cmykRenderIntentLabel", icc.get(), "IDS_RENDER_INTENT");
    builder.make<ui::PopUpButton>("cmykRenderIntentButton", icc.get());
    TwoRows(builder, "cmykOverruleMatrix", icc.get(), "IDS_USE_CMYKEMBEDDED", "IDS_OVERRULE_EMBEDDEDCMYK")
        ->setAction([this](ui::Control&) { onSelectChangeCMYKOverrule(); });

    auto spot = builder.make<ui::View>("spotColorMatching", nullptr);
    builder.make<ui::CheckBox>("spotColorCheckbox", spot.get(), "IDS_SPOTCOLOR_MATCHING")
        ->setAction([this](ui::Control&) { onSelectChangeSpotColor(); });

    auto mapping = builder.make<ui::View>("colorMappingGroupView", nullptr);
    Label(builder, "colorMappingLabel", mapping.get(), "IDS_COLORMAPPINGGROUP");
    builder.make<ui::PopUpButton>("colorMappingButton", mapping.get());

    auto text = builder.make<ui::View>("halftoneText", nullptr);
    Label(builder, "halftoneTextLabel", text.get(), "IDS_FEA_HALFTONETEXT");
    builder.make<ui::PopUpButton>("halftoneTextButton", text.get());
    auto graphics = builder.make<ui::View>("halftoneGraphics", nullptr);
    Label(builder, "halftoneGraphicsLabel", graphics.get(), "IDS_FEA_HALFTONEGRAPHICS");
    builder.make<ui::PopUpButton>("halftoneGraphicsButton", graphics.get());

    auto buttons = builder.make<ui::View>("okCancelView", nullptr);
    builder.make<ui::Button>("helpButton", buttons.get(), "IDS_TEXT_HELP")->setAction([this](ui::Control&) {
        onClickHelp();
    });
    auto cancel = builder.make<ui::Button>("cancelButton", buttons.get(), "IDS_CANCEL");
    cancel->setAction([this](ui::Control&) { onClickCancel(); });
    auto ok = builder.make<ui::Button>("okButton", buttons.get(), "IDS_OK");
    ok->setAction([this](ui::Control&) { onClickOk(); });

    // BindPopup looks its popups up in m_built, so the builder has to be finished before the
    // bindings below.
    m_built = builder.finish();
    window->setContentView(content);
    window->setDefaultButton(ok);
    window->setCancelButton(cancel);

    // Each popup is tied to the member that holds its keyword and to the handler that writes this
    // member. A wrong pairing would store one setting under the key of another.
    BindPopup("rgbSourceProfileButton", m_selRGBSourceProfile,
              &TLQ550_CustomColorPresetController::onSelectChangeRGBSourceProfile);
    BindPopup("rgbRenderIntentButton", m_selRGBIntent,
              &TLQ550_CustomColorPresetController::onSelectChangeRGBRenderIntent);
    BindPopup("cmykSourceProfileButton", m_selCMYKSourceProfile,
              &TLQ550_CustomColorPresetController::onSelectChangeCMYKSourceProfile);
    BindPopup("cmykRenderIntentButton", m_selCMYKIntent,
              &TLQ550_CustomColorPresetController::onSelectChangeCMYKRenderIntent);
    BindPopup("colorMappingButton", m_selColorMappingGroup,
              &TLQ550_CustomColorPresetController::onSelectChangeColorMappingGroup);
    BindPopup("halftoneTextButton", m_selHalftoneText, &TLQ550_CustomColorPresetController::onSelectChangeHalftoneText);
    BindPopup("halftoneGraphicsButton", m_selHalftoneGraphics,
              &TLQ550_CustomColorPresetController::onSelectChangeHalftoneGraphics);
    return window;
}

// Gives the popups one shared action: it copies the chosen item's keyword into selection and then
// runs the handler. The lambda keeps a reference to selection, so only a member of this dialog may
// be passed, never a local string.
void TLQ550_CustomColorPresetController::BindPopup(const std::string& name, std::string& selection,
                                                   void (TLQ550_CustomColorPresetController::*action)())
{
    auto popup = m_built.outlet<ui::PopUpButton>(name);
    popup->setAction([this, &selection, action](ui::Control& sender) {
        const ui::PopUpButton::Item* item = static_cast<ui::PopUpButton&>(sender).selectedItem();
        // With no item selected the old keyword stays and nothing is written.
        if (!item)
            return;
        // The keyword is copied before the handler runs. The handler's write can lead to a change
        // notice, and updateUIStates then removes the popup's items, after which item must not be
        // used.
        selection = item->representedObject;
        (this->*action)();
    });
}

// Fits the dialog to the features the model supports and gives it its first content. The steps
// depend on each other: groups are placed before translation, lists are filled before values are
// read, and values are read before they are shown.
void TLQ550_CustomColorPresetController::windowDidLoad()
{
    ui::Window& win = window();
    ui::View& content = *win.contentView();
    // Both sizes are taken before any group is added, as the window later grows by the difference.
    const ui::Rect oldContent = content.frame();
    const ui::Rect oldWindow = win.frame();

    MacDataModelInterface* bridge = m_host.dataModelInterface();
    for (const auto& feature : featureMapping())
    {
        // Without a bridge no feature counts as valid, and the dialog holds only the button row.
        if (bridge && bridge->IsValidFeature(feature.first, "ColorPDESecDialog"))
            addSubViewVertically(&content, feature.second, false);
    }
    // The buttons do not depend on a feature, so the dialog can be left whatever the model
    // supports.
    addSubViewVertically(&content, m_built.outlets.at("okCancelView"), false);

    const ui::Rect newContent = content.frame();
    // The window changes by as much as the content did, which keeps any difference between the
    // two. With both at 460 by 60 and content grown to 460 by 400, the height becomes 60 + 400 -
    // 60 = 400.
    win.setFrame({oldWindow.x, oldWindow.y, oldWindow.width + newContent.width - oldContent.width,
                  oldWindow.height + newContent.height - oldContent.height});

    win.setTitle(Text("IDS_CUSTOMSETTINGS"));
    // Done while the captions still hold string ids. The preset name and the popup items come
    // later and are already final texts, so they do not pass through this step.
    translate(content, m_host.translation());

    fillUIValues();
    updateUIValues();
    updateUIStates();
    // Written last, after the first values are on show.
    Write("ColorPresetFollowSettings", "ColorPresetFollow");
}

// Pairs each feature id with its group of controls, in the order in which windowDidLoad adds them.
// Moving an entry moves the group in the dialog.
std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> TLQ550_CustomColorPresetController::featureMapping()
{
    const auto& o = m_built.outlets;
    std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> list = {
        {"IDD_FEA_COLORPRESET_NAME", o.at("presetNameView")},
        {"IDD_FEA_COLORPRESET_DESC", o.at("presetDescView")},
        {"IDD_FEA_COLOURTICKET", o.at("colorTicket")},
        {"IDD_FEA_ICCWORKFLOW", o.at("ICCWorkflow")},
        {"IDD_FEA_SPOTCOLOUR", o.at("spotColorMatching")}};
    // The colour mapping group needs two consents: this value must be exactly "true", and the
    // feature must also pass the check in windowDidLoad. A missing value counts as not present.
    if (Value("ColorMappingGroupPresent").value_or("") == "true")
        list.emplace_back("IDD_FEA_COLORMAPPINGGROUP", o.at("colorMappingGroupView"));
    list.emplace_back("IDD_FEA_HALFTONETEXT", o.at("halftoneText"));
    list.emplace_back("IDD_FEA_HALFTONEGRAPHICS", o.at("halftoneGraphics"));
    return list;
}

void TLQ550_CustomColorPresetController::settingsDataModelDidupdate()
{
    // Before loading there are no controls to set, and nothing is lost by returning, since
    // windowDidLoad reads the model itself.
    if (!isWindowLoaded())
        return;
    // Only values and states are refreshed; the choice lists stay as fillUIValues left them when
    // the window loaded.
    updateUIValues();
    updateUIStates();
}

// ---- reading, writing, texts -------------------------------------------------------

std::optional<std::string> TLQ550_CustomColorPresetController::Value(const std::string& key)
{
    // A missing bridge looks to the callers like a missing value, so their defaults cover both
    // cases.
    MacDataModelInterface* bridge = m_host.dataModelInterface();
    return bridge ? bridge->TryGetDataItemforKey(key) : std::nullopt;
}

void TLQ550_CustomColorPresetController::Write(const std::string& value, const std::string& key)
{
    // Sends a dictionary with this single entry, so each change in the dialog is a write of its
    // own.
    if (MacDataModelInterface* bridge = m_host.dataModelInterface())
        bridge->TrySetDataItems(PlatformDictionary({{key, PlatformValue::String(value)}}));
}

std::string TLQ550_CustomColorPresetController::Text(const std::string& stringId)
{
    return m_host.translation().getTranslationForStringId(stringId);
}

// Builds the choices from the rows the model lists under groupKey. The result is never empty:
// without a bridge or without rows it still offers the None entry. As a map it is ordered by
// keyword, and that is the order in the popup.
TLQ550_CustomColorPresetController::Choices TLQ550_CustomColorPresetController::ListChoices(const std::string& groupKey)
{
    Choices choices = {{kNone, Text("IDS_NONE")}};
    MacDataModelInterface* bridge = m_host.dataModelInterface();
    if (!bridge)
        return choices;
    const auto rows = bridge->TryGetDynamicItemsforGroupKey(groupKey);
    if (!rows)
        return choices;
    // A title may be a string id or a plain name such as that of a profile; only an id is
    // translated. A row whose keyword is "None" replaces the title set above instead of adding a
    // second entry.
    for (const auto& row : *rows)
        choices[row.first] = BeginsWithIds(row.second.title) ? Text(row.second.title) : row.second.title;
    return choices;
}

// Builds the choices from the values the model knows for a key. Unlike ListChoices it adds no None
// entry, so the result is empty when there is no bridge or no value is accepted.
TLQ550_CustomColorPresetController::Choices TLQ550_CustomColorPresetController::GenericFill(const std::string& key)
{
    Choices choices;
    MacDataModelInterface* bridge = m_host.dataModelInterface();
    if (!bridge)
        return choices;
    const PlatformDictionary values = bridge->ReturnValuesForDataModelKey(key);
    for (const auto& entry : values.entries())
    {
        // Values the model does not accept at present are left out, so the popup cannot offer
        // them. The test for a string comes first because the title is read as one below.
        if (!entry.second.isString() || !bridge->IsValidSettingValue(entry.first, key))
            continue;
        choices[entry.first] = Text(entry.second.string().UTF8String());
    }
    return choices;
}

// ---- lists, values, states ---------------------------------------------------------

void TLQ550_CustomColorPresetController::fillUIValues()
{
    m_rgbSourceProfileDict = ListChoices("RgbSourceProfiles");
    // Both intent popups offer what the model accepts for the RGB intent, and
    // both halftone popups what it accepts for text.
    m_rgbIntentDict = GenericFill("RgbRenderingIntent");
    m_cmykSourceProfileDict = ListChoices("CmykSourceProfiles");
    m_cmykIntentDict = GenericFill("RgbRenderingIntent");
    m_colorMappingGroupDict = ListChoices("ColorMappingGroup");
    m_halftoneTextDict = GenericFill("Halftone text");
    m_halftoneGraphicsDict = GenericFill("Halftone text");
}

namespace
{

// The model's value when the choices offer it, else the previous selection,
// else the fallback.
std::string Select(const std::optional<std::string>& value, const std::map<std::string, std::string>& choices,
                   const std::string& previous, const std::string& fallback)
{
    // For example, with choices None and A and previous A, a model value B that is not offered
    // keeps A. On the first run previous is empty, and the fallback None is taken.
    if (value && choices.count(*value))
        return *value;
    return previous.empty() ? fallback : previous;
}

}  // namespace

// Reads the whole state anew from the model into the members and touches no control. Since Select
// may fall back on the old selection, the result can depend on what was selected before, not on
// the model alone.
void TLQ550_CustomColorPresetController::updateUIValues()
{
    const std::optional<std::string> name = Value("ColorPresetName");
    // A missing name and an empty one are treated alike: both show the text for custom settings.
    m_colorPresetName = name && !name->empty() ? *name : Text("IDS_CUSTOM");
    const std::optional<std::string> desc = Value("ColorPresetDescription");
    if (desc)
    {
        m_colorPresetDesc = *desc;
    }
    else
    {
        // Reached only when there is no description at all; an empty one is shown as it is. A
        // named preset without a description gets an empty line, and the general text appears only
        // if the name is missing or empty too.
        const std::optional<std::string> again = Value("ColorPresetName");
        m_colorPresetDesc = !again || again->empty() ? Text("IDS_CUSTOMSETTINGS") : std::string();
    }
    m_selColorTicket = Value(kColorTicketKey).value_or("BlackAndWhite");
    m_selRGBSourceProfile = Select(Value("RgbSourceProfile"), m_rgbSourceProfileDict, m_selRGBSourceProfile, kNone);
    const std::optional<std::string> rgbIntent = Value("RgbRenderingIntent");
    // The intents do not keep an earlier selection: a value that is missing or not offered gives
    // Perceptual each time. The CMYK intent below follows the same rule.
    m_selRGBIntent = rgbIntent && m_rgbIntentDict.count(*rgbIntent) ? *rgbIntent : "Perceptual";
    m_selRGBOverrule = Value("RgbOverrule").value_or("false");
    m_selCMYKSourceProfile = Select(Value("CmykSourceProfile"), m_cmykSourceProfileDict, m_selCMYKSourceProfile, kNone);
    const std::optional<std::string> cmykIntent = Value("CmykRenderingIntent");
    m_selCMYKIntent = cmykIntent && m_cmykIntentDict.count(*cmykIntent) ? *cmykIntent : "Perceptual";
    m_selCMYKOverrule = Value("CmykOverrule").value_or("false");
    m_selSpotColor = Value("SpotColourMatching").value_or("On");
    m_selColorMappingGroup =
        Select(Value("ColorMappingGroupName"), m_colorMappingGroupDict, m_selColorMappingGroup, kNone);
    m_selHalftoneText = Select(Value("Halftone text"), m_halftoneTextDict, m_selHalftoneText, "");
    m_selHalftoneGraphics = Select(Value("Halftone graphics"), m_halftoneGraphicsDict, m_selHalftoneGraphics, "");
}

// Rebuilds the popup from scratch. The keyword travels in representedObject and the title is for
// show only, so two choices with the same title can still be told apart.
void TLQ550_CustomColorPresetController::ShowPopup(const std::string& name, const Choices& choices,
                                                   const std::string& selection)
{
    auto popup = m_built.outlet<ui::PopUpButton>(name);
    popup->removeAllItems();
    for (const auto& choice : choices)
    {
        ui::PopUpButton::Item item;
        item.title = choice.second;
        item.representedObject = choice.first;
        popup->addItem(item);
    }
    // Removing the items took the selection with them, so it is set again, found by keyword and
    // not by title.
    popup->selectItemAtIndex(popup->indexOfItemWithRepresentedObject(selection));
}

// Carries the members to the controls and writes nothing to the model. Run it after
// updateUIValues, otherwise the controls show the values of the previous reading.
void TLQ550_CustomColorPresetController::updateUIStates()
{
    m_built.outlet<ui::TextField>("colorPresetNameLabel")->setStringValue(m_colorPresetName);
    m_built.outlet<ui::TextField>("colorPresetDescLabel")->setStringValue(m_colorPresetDesc);
    // Every keyword other than "Color" selects the black and white row.
    m_built.outlet<ui::Matrix>("colorTicketMatrix")->selectCellAtIndex(m_selColorTicket == "Color" ? 0 : 1);

    ShowPopup("rgbSourceProfileButton", m_rgbSourceProfileDict, m_selRGBSourceProfile);
    ShowPopup("rgbRenderIntentButton", m_rgbIntentDict, m_selRGBIntent);
    // An intent has no use without a source profile. The selection is still shown while the popup
    // is disabled.
    m_built.outlet<ui::PopUpButton>("rgbRenderIntentButton")->setEnabled(m_selRGBSourceProfile != kNone);
    // Row 0 stands for "false" and any other text selects row 1, in line with
    // onSelectChangeRGBOverrule.
    m_built.outlet<ui::Matrix>("rgbOverruleMatrix")->selectCellAtIndex(m_selRGBOverrule == "false" ? 0 : 1);

    ShowPopup("cmykSourceProfileButton", m_cmykSourceProfileDict, m_selCMYKSourceProfile);
    ShowPopup("cmykRenderIntentButton", m_cmykIntentDict, m_selCMYKIntent);
    m_built.outlet<ui::PopUpButton>("cmykRenderIntentButton")->setEnabled(m_selCMYKSourceProfile != kNone);
    m_built.outlet<ui::Matrix>("cmykOverruleMatrix")->selectCellAtIndex(m_selCMYKOverrule == "false" ? 0 : 1);

    m_built.outlet<ui::CheckBox>("spotColorCheckbox")->setState(m_selSpotColor == "On" ? 1 : 0);
    ShowPopup("colorMappingButton", m_colorMappingGroupDict, m_selColorMappingGroup);
    // A colour mapping group can be chosen only while spot colour matching is on. If the group is
    // not present, its popup is not in the dialog and its enabled state is left alone.
    if (Value("ColorMappingGroupPresent").value_or("") == "true")
        m_built.outlet<ui::PopUpButton>("colorMappingButton")->setEnabled(m_selSpotColor == "On");

    ShowPopup("halftoneTextButton", m_halftoneTextDict, m_selHalftoneText);
    ShowPopup("halftoneGraphicsButton", m_halftoneGraphicsDict, m_selHalftoneGraphics);
}

// ---- actions -----------------------------------------------------------------------

void TLQ550_CustomColorPresetController::onSelectChangeColorTicket()
{
    const int row = m_built.outlet<ui::Matrix>("colorTicketMatrix")->selectedIndex();
    // Any other index, such as one for no selection, leaves both the member and the model as they
    // were.
    if (row != 0 && row != 1)
        return;
    m_selColorTicket = row == 0 ? "Color" : "BlackAndWhite";
    Write(m_selColorTicket, kColorTicketKey);
}

void TLQ550_CustomColorPresetController::onSelectChangeRGBSourceProfile()
{
    // BindPopup has already stored the new keyword. The intent popup is not enabled or disabled
    // here; that follows when the change notice runs updateUIStates.
    Write(m_selRGBSourceProfile, "RgbSourceProfile");
}

void TLQ550_CustomColorPresetController::onSelectChangeRGBRenderIntent()
{
    Write(m_selRGBIntent, "RgbRenderingIntent");
}

void TLQ550_CustomColorPresetController::onSelectChangeRGBOverrule()
{
    const int row = m_built.outlet<ui::Matrix>("rgbOverruleMatrix")->selectedIndex();
    if (row != 0 && row != 1)
        return;
    // The first row, which uses the embedded profile, means that nothing is overruled, hence
    // "false".
    m_selRGBOverrule = row == 0 ? "false" : "true";
    Write(m_selRGBOverrule, "RgbOverrule");
}

void TLQ550_CustomColorPresetController::onSelectChangeCMYKSourceProfile()
{
    Write(m_selCMYKSourceProfile, "CmykSourceProfile");
}

void TLQ550_CustomColorPresetController::onSelectChangeCMYKRenderIntent()
{
    Write(m_selCMYKIntent, "CmykRenderingIntent");
}

void TLQ550_CustomColorPresetController::onSelectChangeCMYKOverrule()
{
    const int row = m_built.outlet<ui::Matrix>("cmykOverruleMatrix")->selectedIndex();
    if (row != 0 && row != 1)
        return;
    m_selCMYKOverrule = row == 0 ? "false" : "true";
    Write(m_selCMYKOverrule, "CmykOverrule");
}

void TLQ550_CustomColorPresetController::onSelectChangeSpotColor()
{
    // Only state 1 counts as on. The colour mapping popup depends on this value and is adjusted
    // with the next change notice.
    m_selSpotColor = m_built.outlet<ui::CheckBox>("spotColorCheckbox")->state() == 1 ? "On" : "Off";
    Write(m_selSpotColor, "SpotColourMatching");
}

void TLQ550_CustomColorPresetController::onSelectChangeColorMappingGroup()
{
    Write(m_selColorMappingGroup, "ColorMappingGroupName");
}

void TLQ550_CustomColorPresetController::onSelectChangeHalftoneText()
{
    Write(m_selHalftoneText, "Halftone text");
}

void TLQ550_CustomColorPresetController::onSelectChangeHalftoneGraphics()
{
    Write(m_selHalftoneGraphics, "Halftone graphics");
}

void TLQ550_CustomColorPresetController::onClickOk()
{
    // The delegate may release the dialog during this call, so it has to stay the last statement
    // here and in onClickCancel.
    if (m_delegate)
        m_delegate->onCustomColorPresetOkClicked(*this);
}

void TLQ550_CustomColorPresetController::onClickCancel()
{
    if (m_delegate)
        m_delegate->onCustomColorPresetCancelClicked(*this);
}

void TLQ550_CustomColorPresetController::onClickHelp()
{
    ui::OpenURL(createHelpURL("Color.html", m_host.bundleForDriver()));
}
