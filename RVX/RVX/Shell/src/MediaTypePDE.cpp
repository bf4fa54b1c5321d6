#include "MediaTypePDE.h"

#include "Controls.h"
#include "Image.h"
#include "MacDataModelInterface.h"
#include "MediaUtils.h"
#include "PlatformBundle.h"
#include "PrintSettings.h"
#include "Translation.h"
#include "UIServices.h"

const PaneDescription TLQ550_MediaTypePDE::kDescription = {"Media type",
                                                           "IDS_MEDIA_TYPE",
                                                           "IDS_MEDIA_TYPE",
                                                           "com.vek.rvx.pde.MediaTypeKind",
                                                           "MediaType",
                                                           "MediaTypePDE",
                                                           "mediatypes.html",
                                                           true,
                                                           "",
                                                           true};

namespace
{

const char kMediaTypeUsed[] = "Media type used";
const char kSelectedMedia[] = "SelectedMediaJsonString";
const char kMediaSizePolicy[] = "MediaSizePolicy";
const char kFrontCoverEnabled[] = "Front cover enabled";
const char kBackCoverEnabled[] = "Back cover enabled";
const char kFrontCoverMedia[] = "SelectedFrontCoverMediaJsonString";
const char kBackCoverMedia[] = "SelectedBackCoverMediaJsonString";
const char kFrontPrintOn[] = "Front cover print on";
const char kBackPrintOn[] = "Back cover print on";
const char kPolicyAsDocument[] = "Media Size Policy As Document Size";
const char kPolicyAsCatalog[] = "Media Size Policy As MediaCatalog Size";

enum MediaTypeTag
{
    kPrinterDefaultTag = 100,
    kMediaCatalogTag = 200,
    kCustomMediaTag = 300
};

// Points, y up.
const ui::SizeEntry kSizes[] = {
    {"mediaTypeView", {0, 0, 540, 300}},           {"enableMediaSizePolicyView", {0, 0, 500, 30}},
    {"mediaSizePolicyCheckBox", {20, 6, 400, 18}}, {"mediaCatalogView", {0, 0, 500, 96}},
    {"mediaTypeUsedMatrix", {20, 8, 200, 80}},     {"mediaCatalogPopup", {230, 34, 250, 26}},
    {"tempMediaButton", {230, 4, 200, 28}},        {"coversView", {0, 0, 500, 110}},
    {"frontCoverCheckBox", {20, 80, 220, 18}},     {"frontCoverMediaPopup", {20, 50, 220, 26}},
    {"frontPrintOnLabel", {20, 24, 80, 17}},       {"frontPrintOnPopup", {100, 20, 140, 26}},
    {"backCoverCheckBox", {250, 80, 160, 18}},     {"backCoverMediaPopup", {250, 50, 160, 26}},
    {"backPrintOnLabel", {250, 24, 80, 17}},       {"backPrintOnPopup", {330, 20, 80, 26}},
    {"coverPreview", {420, 20, 64, 80}},           {"pageProgrammerView", {0, 0, 500, 40}},
    {"pageProgrammerButton", {20, 6, 200, 28}},
};

bool IsPerfectBinding(const std::string& binding)
{
    return binding == "PerfectBindLocationLeft" || binding == "PerfectBindLocationTop" ||
           binding == "PerfectBindLocationRight" || binding == "PerfectBindLocationBottom";
}

}  // namespace

// The controls and keys of one cover; the two covers differ only in these.
struct TLQ550_MediaTypePDE::CoverSide
{
    const char* checkBox;
    const char* mediaPopup;
    const char* printOnPopup;
    const char* printOnLabel;
    const char* enabledKey;
    const char* enabledValue;
    const char* mediaKey;
    const char* printOnKey;
};

const TLQ550_MediaTypePDE::CoverSide TLQ550_MediaTypePDE::kFront = {
    "frontCoverCheckBox", "frontCoverMediaPopup", "frontPrintOnPopup", "frontPrintOnLabel",
    kFrontCoverEnabled,   "Front: Yes",           kFrontCoverMedia,    kFrontPrintOn};
const TLQ550_MediaTypePDE::CoverSide TLQ550_MediaTypePDE::kBack = {
    "backCoverCheckBox", "backCoverMediaPopup", "backPrintOnPopup", "backPrintOnLabel",
    kBackCoverEnabled,   "Back: Yes",           kBackCoverMedia,    kBackPrintOn};

TLQ550_MediaTypePDE::TLQ550_MediaTypePDE(PDEPluginCallback* callback) : TLQ550_PDEPane(kDescription, callback)
{
    logger().info("Init");
}

TLQ550_MediaTypePDE::~TLQ550_MediaTypePDE()
{
    logger().info("%s unsubscribing from printsetting", kDescription.clientName);
}

std::string TLQ550_MediaTypePDE::clientName() const
{
    return const_cast<TLQ550_MediaTypePDE*>(this)->panelName();
}

std::string TLQ550_MediaTypePDE::Text(const char* id)
{
    return pdePrintSettings().translation().getTranslationForStringId(id);
}

std::string TLQ550_MediaTypePDE::Value(const std::string& key)
{
    return pdePrintSettings().printSettingsFromDataModelForKey(key).value_or(std::string());
}

void TLQ550_MediaTypePDE::Write(const std::string& value, const std::string& key)
{
    pdePrintSettings().updatePrintSettingsToDataModel(value, key);
}

std::string TLQ550_MediaTypePDE::SelectedJson(const char* popupName) const
{
    auto popup = Outlet<ui::PopUpButton>(popupName);
    const ui::PopUpButton::Item* item = popup ? popup->selectedItem() : nullptr;
    return item ? item->representedObject : std::string();
}

ui::BuiltView TLQ550_MediaTypePDE::loadInterface()
{
    ui::ViewBuilder b(kSizes);
    b.makeRoot("mediaTypeView");

    auto policyView = b.make<ui::View>("enableMediaSizePolicyView", nullptr);
    b.make<ui::CheckBox>("mediaSizePolicyCheckBox", policyView.get(), "IDS_MEDIAPANE_SIZE_AS_DOCUMENT")
        ->setAction([this](ui::Control&) { OnSelectEnableMediaSizePolicyCheckboxButton(); });

    auto catalogView = b.make<ui::View>("mediaCatalogView", nullptr);
    auto matrix = b.make<ui::Matrix>("mediaTypeUsedMatrix", catalogView.get(), 3, 1);
    matrix->addCell({"IDS_MEDIAPANE_PRINTER_DEFAULT", kPrinterDefaultTag, true});
    matrix->addCell({"IDS_MEDIAPANE_MEDIA_CATALOG", kMediaCatalogTag, true});
    matrix->addCell({"IDS_MEDIAPANE_CUSTOM_MEDIA", kCustomMediaTag, true});
    matrix->setAction([this](ui::Control&) { OnSelectChangeMediaTypeUsed(); });
    b.make<ui::PopUpButton>("mediaCatalogPopup", catalogView.get());
    b.make<ui::Button>("tempMediaButton", catalogView.get(), "IDS_DEFINE_TEMP_MEDIA")->setAction([this](ui::Control&) {
        OnClickTempMediaButton();
    });

    auto coversView = b.make<ui::View>("coversView", nullptr);
    ui::View* c = coversView.get();
    b.make<ui::CheckBox>("frontCoverCheckBox", c)->setAction([this](ui::Control&) { OnSelectEnableFrontCover(); });
    b.make<ui::PopUpButton>("frontCoverMediaPopup", c);
    auto frontLabel = b.make<ui::TextField>("frontPrintOnLabel", c);
    frontLabel->setEditable(false);
    frontLabel->setStringValue("IDS_MEDIAPANE_PRINT_ON");
    b.make<ui::PopUpButton>("frontPrintOnPopup", c)->setAction([this](ui::Control&) {
        OnSelectChangePrintOnFrontOption();
    });
    b.make<ui::CheckBox>("backCoverCheckBox", c, "IDS_TAB_BACK")->setAction([this](ui::Control&) {
        OnSelectEnableBackCover();
    });
    b.make<ui::PopUpButton>("backCoverMediaPopup", c);
    auto backLabel = b.make<ui::TextField>("backPrintOnLabel", c);
    backLabel->setEditable(false);
    backLabel->setStringValue("IDS_MEDIAPANE_PRINT_ON");
    b.make<ui::PopUpButton>("backPrintOnPopup", c)->setAction([this](ui::Control&) {
        OnSelectChangePrintOnBackOption();
    });
    b.make<ui::ImageView>("coverPreview", c);

    auto programmerView = b.make<ui::View>("pageProgrammerView", nullptr);
    b.make<ui::Button>("pageProgrammerButton", programmerView.get(), "IDS_PAGEPROGRAMMER")
        ->setAction([this](ui::Control&) { OnClickPageProgrammerButton(); });
    return b.finish();
}

std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> TLQ550_MediaTypePDE::featureSubViews()
{
    return {{"IDD_FEA_ENABLEMEDIASIZEPOLICY", Outlet<ui::View>("enableMediaSizePolicyView")},
            {"IDD_FEA_MEDIACATALOG", Outlet<ui::View>("mediaCatalogView")},
            {"IDD_FEA_COVERS", Outlet<ui::View>("coversView")},
            {"IDD_FEA_PAGEPROGRAMMER", Outlet<ui::View>("pageProgrammerView")}};
}

void TLQ550_MediaTypePDE::fillPrintOnFrontOptions()
{
    m_printOnFrontOptions = genericFill(kFrontPrintOn);
}
void TLQ550_MediaTypePDE::fillPrintOnBackOptions()
{
    m_printOnBackOptions = genericFill(kBackPrintOn);
}

void TLQ550_MediaTypePDE::fillUIValues()
{
    fillPrintOnFrontOptions();
    fillPrintOnBackOptions();
    FillMediaPopups();
}

// The fills run one after the other on this thread: the controls are not
// thread-safe, and both lists are fetched before the fills anyway.
void TLQ550_MediaTypePDE::FillMediaPopups()
{
    if (!interface().root)
        return;
    MacDataModelInterface* bridge = pdePrintSettings().dataModelInterface();
    if (!bridge)
        return;
    const MediaList filtered = bridge->TryGetDynamicItemsforGroupKey("filteredMediaCatalog").value_or(MediaList());
    const MediaList all = bridge->TryGetDynamicItemsforGroupKey("mediaCatalog").value_or(MediaList());
    MediaUtils::fillPopupButton(
        *Outlet<ui::PopUpButton>("mediaCatalogPopup"), filtered, [this] { mediaCatalogPopupButtonAction(); }, this);
    FillCoverPopup(kFront, all);
    FillCoverPopup(kBack, all);
}

void TLQ550_MediaTypePDE::FillCoverPopup(const CoverSide& side, const MediaList& media)
{
    MediaUtils::fillPopupButton(
        *Outlet<ui::PopUpButton>(side.mediaPopup), media, [this, &side] { coverPopupButtonAction(side); }, this);
}

void TLQ550_MediaTypePDE::settingsDataModelDidupdate()
{
    try
    {
        if (!interface().root || !isShown())
            return;
        if (pdePrintSettings().isDoneLoadingPresets())
            FillMediaPopups();
        syncDataModelValues();
        syncUI();
    }
    catch (const std::exception& e)
    {
        logger().error("settingsDataModelDidupdate failed: %s", e.what());
    }
}

void TLQ550_MediaTypePDE::updateUIValues()
{
    if (!interface().root)
        return;
    // The values that could be read are shown; the dialog goes on.
    if (!syncDataModelValues())
        logger().error("Syncing from Datamodel failed");
}

void TLQ550_MediaTypePDE::updateUIState()
{
    if (interface().root)
        syncUI();
}

bool TLQ550_MediaTypePDE::syncDataModelValues()
{
    return initEnableMediaSizePolicyDatamodelValue() && initMediaCatalogDatamodelValue() &&
           initFrontCoverDatamodelValue() && initBackCoverDatamodelValue();
}

bool TLQ550_MediaTypePDE::initEnableMediaSizePolicyDatamodelValue()
{
    try
    {
        const std::string value = Value(kMediaSizePolicy);
        m_enableMediaSizePolicyDatamodelValue = value.empty() ? kPolicyAsCatalog : value;
        return true;
    }
    catch (const std::exception& e)
    {
        logger().error("%s", e.what());
        return false;
    }
}

bool TLQ550_MediaTypePDE::initMediaCatalogDatamodelValue()
{
    auto popup = Outlet<ui::PopUpButton>("mediaCatalogPopup");
    const int index = popup->indexOfItemWithRepresentedObject(Value(kSelectedMedia));
    // A stored medium that is not listed shows the first entry; nothing is written.
    popup->selectItemAtIndex(index >= 0 ? index : (popup->numberOfItems() > 0 ? 0 : -1));
    if (popup->selectedItem())
        m_selMediaCatalogReceived = true;
    return true;
}

void TLQ550_MediaTypePDE::SelectCoverMedium(const CoverSide& side, const std::string& json)
{
    auto popup = Outlet<ui::PopUpButton>(side.mediaPopup);
    popup->selectItemAtIndex(popup->indexOfItemWithRepresentedObject(json));
}

// A stored cover medium that is not listed leaves the popup without selection.
bool TLQ550_MediaTypePDE::initCoverDatamodelValue(const CoverSide& side)
{
    SelectCoverMedium(side, Value(side.mediaKey));
    return true;
}

bool TLQ550_MediaTypePDE::initFrontCoverDatamodelValue()
{
    return initCoverDatamodelValue(kFront);
}
bool TLQ550_MediaTypePDE::initBackCoverDatamodelValue()
{
    return initCoverDatamodelValue(kBack);
}

void TLQ550_MediaTypePDE::syncUI()
{
    updateUIEnableMediaSizePolicy();
    initAndUpdateUIPrintOnFrontFromDatamodelValue();
    initAndUpdateUIPrintOnBackFromDatamodelValue();
    initAndUpdateUIMediaTypeUsed();
    updateEnableFrontCover();
    updateEnableBackCover();
    updateCoverImagePreview();
    updatePageProgrammerUIState();
}

void TLQ550_MediaTypePDE::updateUIEnableMediaSizePolicy()
{
    Outlet<ui::CheckBox>("mediaSizePolicyCheckBox")
        ->setState(m_enableMediaSizePolicyDatamodelValue == kPolicyAsDocument);
}

void TLQ550_MediaTypePDE::FillPrintOnPopup(const char* outletName, const std::map<std::string, std::string>& options,
                                           const std::string& selected)
{
    auto popup = Outlet<ui::PopUpButton>(outletName);
    popup->removeAllItems();
    for (const auto& option : options)
    {
        ui::PopUpButton::Item item;
        item.title = option.second;
        item.representedObject = option.first;
        popup->addItem(std::move(item));
    }
    popup->selectItemAtIndex(popup->indexOfItemWithRepresentedObject(selected));
}

void TLQ550_MediaTypePDE::initAndUpdateUIPrintOn(const CoverSide& side,
                                                 const std::map<std::string, std::string>& options,
                                                 std::string& selected)
{
    const std::string value = Value(side.printOnKey);
    if (options.count(value))
        selected = value;
    if (selected.empty())
        selected = "None";
    FillPrintOnPopup(side.printOnPopup, options, selected);
}

void TLQ550_MediaTypePDE::initAndUpdateUIPrintOnFrontFromDatamodelValue()
{
    initAndUpdateUIPrintOn(kFront, m_printOnFrontOptions, selPrintOnFrontOptionString);
}

void TLQ550_MediaTypePDE::initAndUpdateUIPrintOnBackFromDatamodelValue()
{
    initAndUpdateUIPrintOn(kBack, m_printOnBackOptions, selPrintOnBackOptionString);
}

void TLQ550_MediaTypePDE::initAndUpdateUIMediaTypeUsed()
{
    const std::string used = Value(kMediaTypeUsed);
    const bool programmed = Value("Page programmer used") == "Yes";
    auto matrix = Outlet<ui::Matrix>("mediaTypeUsedMatrix");
    auto catalog = Outlet<ui::PopUpButton>("mediaCatalogPopup");
    auto tempButton = Outlet<ui::Button>("tempMediaButton");
    matrix->selectCellAtIndex(-1);
    matrix->setEnabled(true);
    tempButton->setEnabled(true);
    catalog->setEnabled(true);
    if (used == "Printer default media")
    {
        matrix->selectCellWithTag(kPrinterDefaultTag);
        catalog->setEnabled(false);
    }
    else if (used == "Media catalog")
    {
        matrix->selectCellWithTag(kMediaCatalogTag);
    }
    else if (used == "Custom media")
    {
        matrix->selectCellWithTag(kCustomMediaTag);
        catalog->setEnabled(false);
    }
    if (programmed)
    {
        matrix->setEnabled(false);
        tempButton->setEnabled(false);
        catalog->setEnabled(false);
    }
}

// What both covers show alike; answers whether the cover is on.
bool TLQ550_MediaTypePDE::updateEnableCover(const CoverSide& side)
{
    const bool on = Value(side.enabledKey) == side.enabledValue;
    auto check = Outlet<ui::CheckBox>(side.checkBox);
    check->setState(on ? 1 : 0);
    check->setEnabled(true);
    Outlet<ui::PopUpButton>(side.mediaPopup)->setEnabled(on);
    Outlet<ui::PopUpButton>(side.printOnPopup)->setEnabled(on);
    Outlet<ui::TextField>(side.printOnLabel)
        ->setTextColorRole(on ? ui::TextColorRole::Normal : ui::TextColorRole::Disabled);
    return on;
}

// A page programme in use locks the cover's controls.
void TLQ550_MediaTypePDE::LockCoverForPageProgramme(const CoverSide& side)
{
    if (Value("Page programmer used") != "Yes")
        return;
    Outlet<ui::CheckBox>(side.checkBox)->setEnabled(false);
    Outlet<ui::PopUpButton>(side.mediaPopup)->setEnabled(false);
    Outlet<ui::TextField>(side.printOnLabel)->setTextColorRole(ui::TextColorRole::Disabled);
    Outlet<ui::PopUpButton>(side.printOnPopup)->setEnabled(false);
}

void TLQ550_MediaTypePDE::updateEnableFrontCover()
{
    m_selFrontCoverEnabled = updateEnableCover(kFront);
    std::string title = Text("IDS_TAB_FRONT");
    if (Value("Layout") == "Booklet")
    {
        title = Text("IDC_BOOKLET_COVER");
        Outlet<ui::PopUpButton>(kFront.printOnPopup)->setEnabled(false);
        Outlet<ui::TextField>(kFront.printOnLabel)->setTextColorRole(ui::TextColorRole::Disabled);
    }
    else if (IsPerfectBinding(Value("Binding")))
    {
        title = Text("IDC_PERFECTBINDING_COVER");
    }
    LockCoverForPageProgramme(kFront);
    Outlet<ui::CheckBox>(kFront.checkBox)->setTitle(title);
}

void TLQ550_MediaTypePDE::updateEnableBackCover()
{
    m_selBackCoverEnabled = updateEnableCover(kBack);
    auto check = Outlet<ui::CheckBox>(kBack.checkBox);
    auto media = Outlet<ui::PopUpButton>(kBack.mediaPopup);
    auto printOn = Outlet<ui::PopUpButton>(kBack.printOnPopup);
    auto label = Outlet<ui::TextField>(kBack.printOnLabel);
    label->setHidden(false);
    check->setTransparent(false);
    media->setTransparent(false);
    printOn->setTransparent(false);
    // A booklet or a perfect binding has no back cover of its own.
    if (Value("Layout") == "Booklet" || IsPerfectBinding(Value("Binding")))
    {
        check->setTransparent(true);
        check->setEnabled(false);
        label->setHidden(true);
        media->setTransparent(true);
        printOn->setTransparent(true);
    }
    LockCoverForPageProgramme(kBack);
}

void TLQ550_MediaTypePDE::updateCoverImagePreview()
{
    const char* name = m_selFrontCoverEnabled ? (m_selBackCoverEnabled ? "coverfb" : "coverfr")
                                              : (m_selBackCoverEnabled ? "coverba" : "coverno");
    auto preview = Outlet<ui::ImageView>("coverPreview");
    preview->setImage(
        ui::BundleImageNamed(PlatformBundle(pdePrintSettings().bundleForDriver()), std::string(name) + ".png"));
    preview->setImageName(name);
}

void TLQ550_MediaTypePDE::updatePageProgrammerUIState()
{
    Outlet<ui::Button>("pageProgrammerButton")
        ->setEnabled(Value(kFrontCoverEnabled) != "Front: Yes" && Value(kBackCoverEnabled) != "Back: Yes");
}

void TLQ550_MediaTypePDE::OnSelectChangeMediaTypeUsed()
{
    const int tag = Outlet<ui::Matrix>("mediaTypeUsedMatrix")->selectedTag();
    std::string value;
    if (tag == kPrinterDefaultTag)
    {
        value = "Printer default media";
    }
    else if (tag == kCustomMediaTag)
    {
        value = "Custom media";
    }
    else if (tag == kMediaCatalogTag)
    {
        const std::string json = SelectedJson("mediaCatalogPopup");
        if (!json.empty())
            Write(json, kSelectedMedia);
        value = "Media catalog";
    }
    else
    {
        return;
    }
    if (!pdePrintSettings().updatePrintSettingsToDataModel(value, kMediaTypeUsed))
        initAndUpdateUIMediaTypeUsed();
}

void TLQ550_MediaTypePDE::mediaCatalogPopupButtonAction()
{
    Write(SelectedJson("mediaCatalogPopup"), kSelectedMedia);
}
void TLQ550_MediaTypePDE::frontCoverPopupButtonAction()
{
    coverPopupButtonAction(kFront);
}
void TLQ550_MediaTypePDE::backCoverPopupButtonAction()
{
    coverPopupButtonAction(kBack);
}
void TLQ550_MediaTypePDE::coverPopupButtonAction(const CoverSide& side)
{
    Write(SelectedJson(side.mediaPopup), side.mediaKey);
}

void TLQ550_MediaTypePDE::OnSelectEnableMediaSizePolicyCheckboxButton()
{
    m_enableMediaSizePolicyDatamodelValue =
        Outlet<ui::CheckBox>("mediaSizePolicyCheckBox")->state() ? kPolicyAsDocument : kPolicyAsCatalog;
    Write(m_enableMediaSizePolicyDatamodelValue, kMediaSizePolicy);
}

void TLQ550_MediaTypePDE::OnSelectEnableFrontCover()
{
    PlatformDictionary values;
    if (Outlet<ui::CheckBox>("frontCoverCheckBox")->state())
    {
        values.setString(kFrontCoverEnabled, "Front: Yes");
        const std::string json = SelectedJson("frontCoverMediaPopup");
        if (!json.empty())
        {
            values.setString(kFrontCoverMedia, json);
            values.setString(kFrontPrintOn, selPrintOnFrontOptionString);
        }
    }
    else
    {
        values.setString(kFrontCoverEnabled, "Front: No");
    }
    pdePrintSettings().updatePrintSettingsToDataModel(values);
}

void TLQ550_MediaTypePDE::OnSelectEnableBackCover()
{
    if (Outlet<ui::CheckBox>("backCoverCheckBox")->state())
    {
        const std::string json = SelectedJson("backCoverMediaPopup");
        if (!json.empty())
            Write(json, kBackCoverMedia);
        Write("Back: Yes", kBackCoverEnabled);
    }
    else
    {
        Write("Back: No", kBackCoverEnabled);
    }
}

void TLQ550_MediaTypePDE::OnSelectChangePrintOnFrontOption()
{
    const std::string keyword = SelectedJson("frontPrintOnPopup");
    if (!keyword.empty())
        selPrintOnFrontOptionString = keyword;
    Write(selPrintOnFrontOptionString, kFrontPrintOn);
}

void TLQ550_MediaTypePDE::OnSelectChangePrintOnBackOption()
{
    const std::string keyword = SelectedJson("backPrintOnPopup");
    if (!keyword.empty())
        selPrintOnBackOptionString = keyword;
    Write(selPrintOnBackOptionString, kBackPrintOn);
}

void TLQ550_MediaTypePDE::OnClickTempMediaButton()
{
    ui::IModalRunner* modal = ui::CurrentUIServices().modal;
    MacDataModelInterface* bridge = pdePrintSettings().dataModelInterface();
    if (!modal || !bridge)
        return;
    TempMediaDialogContext context;
    context.bridge = bridge;
    context.translation = &pdePrintSettings().translation();
    context.genericFill = [this](const std::string& key) { return genericFill(key); };
    _tempMediaViewController.reset(new TLQ550_TempMediaViewController(this, context));
    modal->runModalForWindow(_tempMediaViewController->window());
    _tempMediaViewController->window().close();
    _tempMediaViewController.reset();
}

void TLQ550_MediaTypePDE::tempMediaControllerDidPressCancel(TLQ550_TempMediaViewController&)
{
    if (ui::IModalRunner* modal = ui::CurrentUIServices().modal)
        modal->stopModal();
}

void TLQ550_MediaTypePDE::tempMediaControllerDidPressOK(TLQ550_TempMediaViewController&)
{
    if (ui::IModalRunner* modal = ui::CurrentUIServices().modal)
        modal->stopModal();
    Write("Custom media", kMediaTypeUsed);
    MacDataModelInterface* bridge = pdePrintSettings().dataModelInterface();
    if (!bridge || !interface().root)
        return;
    const MediaList all = bridge->TryGetDynamicItemsforGroupKey("mediaCatalog").value_or(MediaList());
    // Each cover popup keeps the medium it showed, when that is still listed.
    for (const CoverSide* side : {&kFront, &kBack})
    {
        const std::string shown = SelectedJson(side->mediaPopup);
        FillCoverPopup(*side, all);
        SelectCoverMedium(*side, shown);
    }
}

void TLQ550_MediaTypePDE::OnClickPageProgrammerButton()
{
    ui::IModalRunner* modal = ui::CurrentUIServices().modal;
    MacDataModelInterface* bridge = pdePrintSettings().dataModelInterface();
    if (!modal || !bridge)
        return;
    logger().info("In %s Before start modal", "OnClickPageProgrammerButton:");
    PageProgrammerDialogContext context;
    context.bridge = bridge;
    context.translation = &pdePrintSettings().translation();
    context.bundlePath = pdePrintSettings().bundleForDriver();
    if (auto session = pdePrintSettings().printSettings())
        context.printSettings = *session;
    _pageProgrammerViewController.reset(new TLQ550_PageProgrammerViewController(this, context));
    modal->runModalForWindow(_pageProgrammerViewController->window());
    logger().info("In %s After stop modal", "OnClickPageProgrammerButton:");
    _pageProgrammerViewController.reset();
    syncUI();
}

void TLQ550_MediaTypePDE::pageProgrammerDidPressOK(TLQ550_PageProgrammerViewController& controller)
{
    logger().info("In method pageProgrammerDidPressOK");
    if (ui::IModalRunner* modal = ui::CurrentUIServices().modal)
        modal->stopModal();
    controller.window().close();
}

void TLQ550_MediaTypePDE::pageProgrammerDidPressCancel(TLQ550_PageProgrammerViewController& controller)
{
    logger().info("In method pageProgrammerDidPressCancel");
    if (ui::IModalRunner* modal = ui::CurrentUIServices().modal)
        modal->stopModal();
    controller.window().close();
}
