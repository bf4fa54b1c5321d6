/*
 * Builds the default records that depend on the printer or the locale and hands them to the shared
 * data store. Most steps follow one pattern: take a local record, often filled first with what the
 * store holds under its key, overwrite some fields from the driver specifications or the
 * capability object, and pass it to modifyDefault under that key. The class has no state of its
 * own, so the steps influence each other only through the store and the media proxy. The covers
 * step relies on this, since it looks up the temporary media that the media catalog step sets.
 */
#include "DataStorageConfigurator.h"

#include <list>
#include <memory>

#include "DataStorage.h"
#include "ISystemCapabilities.h"
#include "PrinterConfigurationServices.h"
#include "PrinterDriverSpecs.h"
#include "SystemUtils.h"

// Forwards to the same check that the paper size and scale steps call directly, so callers of this
// function and those defaults agree on the locale.
bool IsMetricSystem()
{
    return TLQ550_SystemUtils::isMetricSystem();
}

namespace
{
// Keeps the model argument in one place, so every step asks for the store in the same way.
TLQ550_DataStorage* Store()
{
    return TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_NONE);
}

CPrinterDriverSpecs* Specs()
{
    return CPrinterDriverSpecs::GetInstance();
}
}  // namespace

void CDataStorageConfigurator::configureDataItemDefaults()
{
    configureDataTypeEnableColourPreSets();
    configureDataTypeEnableMailBox();
    configureDataTypeHalftone();
    configureDataTypeMediaCatalog();
    configureDataTypeCovers();
    configureDataTypePaperSize();
    configureDataTypeResolution();
    configureDataTypeImageSmoothing();
    configureDataTypeScale();
    configureDataTypeWatermark();
    configureDataTypeEnableBrightnessContrast();
    configureDataTypeEnginePaperLimits();
    configureDataTypeCurrentPrinterConfiguration();
    configureDataTypeSystemCapabilities();
    configureDataTypePaperSizesCollection();
    configureDataTypeDriverContext();
    configureDataTypeTemplateCollection();
}

void CDataStorageConfigurator::configureDataTypeEnableColourPreSets()
{
    CDataTypeEnableColourPreSets record;
    // The record has one value field, which is overwritten next, so the read matters here only for
    // the header it leaves in the record.
    Store()->getDataItem(DT_ENABLE_COLOUR_PRE_SETS, record);
    record.m_bEnabled = Specs()->m_bIsColourPresetsEnabledByDefault ? 1 : 0;
    Store()->modifyDefault(DT_ENABLE_COLOUR_PRE_SETS, record);
}

void CDataStorageConfigurator::configureDataTypeEnableMailBox()
{
    CDataTypeEnableMailbox record;
    Store()->getDataItem(DT_ENABLE_MAILBOX, record);
    // The field counts the other way round from the specification: enabled by default gives 0,
    // disabled gives 1.
    record.m_eTessaryDestinationsOff = Specs()->m_bIsTessaryEnabledByDefault ? 0 : 1;
    Store()->modifyDefault(DT_ENABLE_MAILBOX, record);
}

void CDataStorageConfigurator::configureDataTypeHalftone()
{
    const SHalftoneSettings& settings = Specs()->m_HalftoneSettings;
    TLQ550_CDataTypeHalftone record;
    // The casts check nothing. A screen outside its mode's range is corrected only when the record
    // is assigned to another one, by the halftone record's operator=.
    record.m_eHalftoneMode = static_cast<TLQ550_CDataTypeHalftone::EHalftoneMode>(settings.eHalftoneMode);
    record.m_eHalftone = static_cast<TLQ550_CDataTypeHalftone::EHalftone>(settings.eHalftoneAll);
    record.m_eHalftoneText = static_cast<TLQ550_CDataTypeHalftone::EHalftone>(settings.eHalftoneText);
    record.m_eHalftoneGraphics = static_cast<TLQ550_CDataTypeHalftone::EHalftone>(settings.eHalftoneGraphics);
    Store()->modifyDefault(DT_HALFTONE, record);
}

void CDataStorageConfigurator::configureDataTypeMediaCatalog()
{
    // These measurements are passed whatever the locale is, unlike the default paper size, which
    // follows isMetricSystem.
    const TLQ550_CMedia media(L"My media", Specs()->m_csTemporaryMediaDescription, L"White", 2100, 2970,
                              Specs()->m_iTemporaryMediaWeight, 0, 1, false, false);
    // The returned id is used below to fetch the attributes for the catalog. The covers step does
    // not get the id and finds the same media through TryGetTemporaryMedia.
    const int32_t id = TLQ550_CDataTypeProxyMediaCollection::SetTemporaryMedia(media, DS_INIT);

    auto collection = std::make_unique<CDataTypeMediaCollection>();
    // Reads the item and writes it back unchanged as the default, so the default collection equals
    // what the item holds once the temporary media has been set.
    Store()->getDataItem(DT_MEDIA_COLLECTION, *collection);
    Store()->modifyDefault(DT_MEDIA_COLLECTION, *collection);

    auto catalog = std::make_unique<CDataTypeMediaCatalog>();
    Store()->getDataItemDefault(DT_MEDIA_CATALOG, *catalog);
    // The attributes go straight into the catalog read from the default. If the id is not found,
    // nothing is written and the stored catalog default stays as it was.
    if (TLQ550_CDataTypeProxyMediaCollection::TryGetMediaAttributes(id, catalog->m_customMedia))
        Store()->modifyDefault(DT_MEDIA_CATALOG, *catalog);
}

void CDataStorageConfigurator::configureDataTypeCovers()
{
    auto covers = std::make_unique<CDataTypeCovers>();
    // Without a readable default there is nothing to complete, so the step ends and writes
    // nothing.
    if (!Store()->getDataItemDefault(DT_COVERS, *covers))
        return;
    // Pointers into the one covers record, so the same lookup fills front and back in place.
    CDataTypeMediaAttributes* targets[2] = {&covers->m_frontCoverMedia, &covers->m_backCoverMedia};
    for (CDataTypeMediaAttributes* pTarget : targets)
    {
        TLQ550_CMedia media;
        // Two lookups in a row: the temporary media gives an id, and the id gives the attributes.
        // If there is no temporary media, the cover keeps the attributes read from the default,
        // and the record is still written after the loop.
        if (TLQ550_CDataTypeProxyMediaCollection::TryGetTemporaryMedia(media))
            TLQ550_CDataTypeProxyMediaCollection::TryGetMediaAttributes(
                TLQ550_CDataTypeProxyMediaCollection::GetID(media), *pTarget);
    }
    Store()->modifyDefault(DT_COVERS, *covers);
}

void CDataStorageConfigurator::configureDataTypePaperSize()
{
    // Starts from the constructor's values and not from the stored item, so a field not set here
    // takes the record's own initial value.
    CDataTypePaperSize record;
    if (TLQ550_SystemUtils::isMetricSystem())
    {
        // Name and id describe the same size and must change together: 9 goes with A4 and 1 with
        // Letter, as in the Windows paper size constants.
        SetFixedText(record.m_strPaperSizeName, L"A4");
        record.m_iPaperSizeId = 9;
    }
    else
    {
        SetFixedText(record.m_strPaperSizeName, L"Letter 8.5x11");
        record.m_iPaperSizeId = 1;
    }
    Store()->modifyDefault(DT_PAPER_SIZE, record);
}

void CDataStorageConfigurator::configureDataTypeResolution()
{
    CDataTypeResolution record;
    Store()->getDataItem(DT_RESOLUTION, record);
    // The resolution record's assignment has no range correction, so the specification's numbers
    // must already be valid EResolution values.
    record.m_eResolution = static_cast<CDataTypeResolution::EResolution>(Specs()->m_eDefaultPrintResolution);
    record.m_ePSResolution = static_cast<CDataTypeResolution::EResolution>(Specs()->m_eDefaultPSResolution);
    Store()->modifyDefault(DT_RESOLUTION, record);
}

void CDataStorageConfigurator::configureDataTypeImageSmoothing()
{
    CDataTypeImageSmoothing record;
    Store()->getDataItem(DT_IMAGE_SMOOTHING, record);
    // False gives 0, which means printer default for this record; off would be 2.
    record.m_eImageSmoothing = Specs()->m_bIsImageSmoothingEnabledByDefault ? 1 : 0;
    Store()->modifyDefault(DT_IMAGE_SMOOTHING, record);
}

void CDataStorageConfigurator::configureDataTypeScale()
{
    CDataTypeScale record;
    // Uses the same two names as the paper size step; keep them equal, or the default scale names
    // another sheet than the default paper.
    SetFixedText(record.m_strScaleName, TLQ550_SystemUtils::isMetricSystem() ? L"A4" : L"Letter 8.5x11");
    // Despite its prefix this field takes a scale mode and not a yes or no; manual mode goes with
    // the factor set below.
    record.m_bFitToPaperSize = CDataTypeScale::SCALEMODE_MANUAL;
    record.m_eScaleKind = 1;
    record.m_iManualFactor = 100;
    Store()->modifyDefault(DT_SCALE, record);
}

void CDataStorageConfigurator::configureDataTypeWatermark()
{
    CDataTypeWatermark record;
    // Read first so that angle, font size, colour and the enabled state keep their stored values;
    // only the text is replaced.
    Store()->getDataItem(DT_WATERMARK, record);
    SetFixedText(record.m_strText, L"Watermark");
    Store()->modifyDefault(DT_WATERMARK, record);
}

void CDataStorageConfigurator::configureDataTypeEnableBrightnessContrast()
{
    CDataTypeEnableBrightnessContrast record;
    Store()->getDataItem(DT_ENABLE_BRIGHTNESS_CONTRAST, record);
    record.m_bEnabled = Specs()->m_bIsBrightnessContrastEnabledByDefault ? 1 : 0;
    Store()->modifyDefault(DT_ENABLE_BRIGHTNESS_CONTRAST, record);
}

// Without a capability object (a model code of no family) the engine limits,
// the configuration and the system capabilities keep their records' defaults.
void CDataStorageConfigurator::configureDataTypeEnginePaperLimits()
{
    ISystemCapabilities* pCapabilities = Specs()->m_pSystemCapabilities;
    if (pCapabilities == nullptr)
        return;
    CDataTypeEnginePaperLimits record;
    record.m_limits = pCapabilities->GetEnginePaperSizeLimits();
    // The unit set below is a tenth of a millimetre, so version 3 gives 3640.0, or 364 mm, and
    // version 2 gives 3900.0, or 390 mm.
    record.m_dLargeSheetLength = Specs()->m_iLargeSheetQTV4909Version > 2 ? 3640.0 : 3900.0;
    record.m_eLargeSheetUnit = PAPERSIZEUNIT_TENTH_MM;
    Store()->modifyDefault(DT_ENGINE_PAPER_LIMITS, record);
}

void CDataStorageConfigurator::configureDataTypeCurrentPrinterConfiguration()
{
    ISystemCapabilities* pCapabilities = Specs()->m_pSystemCapabilities;
    if (pCapabilities == nullptr)
        return;
    const std::string engine = pCapabilities->GetEngineModule().m_strModuleName;
    std::string inputs;
    // Joins the input module names in the order the capability object lists them; with no modules
    // the text stays empty.
    for (const CModuleSpecification& module : pCapabilities->GetPaperInputModules())
        PrinterConfigurationServices::AppendToConfigurationIdentifier(inputs, module.m_strModuleName);
    // The finisher part is found by subtraction: it is what remains of the default configuration
    // once the engine name and the joined input names are taken out. Both must therefore be
    // complete before this point.
    std::string finisher = pCapabilities->GetDefaultConfiguration();
    PrinterConfigurationServices::RemoveFromConfigurationIdentifier(finisher, engine);
    PrinterConfigurationServices::RemoveFromConfigurationIdentifier(finisher, inputs);

    CDataTypeCurrentPrinterConfiguration record;
    // The 256 is only an upper bound. SetFixedText also stops one short of the field's size, so a
    // longer identifier is cut and still ends in a terminator.
    SetFixedText(record.m_szFinisherConfiguration, finisher, 256);
    SetFixedText(record.m_szEngineConfiguration, engine, 256);
    SetFixedText(record.m_szPaperInputConfiguration, inputs, 256);
    Store()->modifyDefault(DT_CURRENT_PRINTER_CONFIGURATION, record);
}

void CDataStorageConfigurator::configureDataTypeSystemCapabilities()
{
    ISystemCapabilities* pCapabilities = Specs()->m_pSystemCapabilities;
    if (pCapabilities == nullptr)
        return;
    CDataTypePrinterModel printerModel;
    // The printer model is taken from the store, so it has to be there before this step runs for
    // the staple rule below to see it.
    Store()->getDataItem(DT_PRINTER_MODEL, printerModel);
    CDataTypeSystemCapabilities record;
    Store()->getDataItem(DT_SYSTEM_CAPABILITIES, record);
    record.m_eDuplexTab = pCapabilities->IsTabDuplexAllowed() ? CDataTypeSystemCapabilities::DUPLEXTAB_ALLOWED
                                                              : CDataTypeSystemCapabilities::DUPLEXTAB_NOT_ALLOWED;
    // Only the Tarnline type gets 0; any other type, PRINTERTYPE_NONE included, gets 1.
    record.m_bTabStapleAllowed = printerModel.m_ePrinterType == CDataTypePrinterModel::PRINTERTYPE_TARNLINE ? 0 : 1;
    Store()->modifyDefault(DT_SYSTEM_CAPABILITIES, record);
}

void CDataStorageConfigurator::configureDataTypePaperSizesCollection()
{
    CDataTypePaperSizesCollection record;
    Store()->getDataItem(DT_PAPER_SIZES_COLLECTION, record);
    for (const wchar_t* name : {L"A5", L"A4", L"A3"})
    {
        PaperSizeSpecification size;
        size.m_strName = name;
        // Adds to the list that was read, in this order: an empty list becomes A5, A4, A3, and a
        // filled one keeps its entries in front. Only the name is set on each size.
        record.m_offeredPaperSizes.push_back(size);
    }
    Store()->modifyDefault(DT_PAPER_SIZES_COLLECTION, record);
}

void CDataStorageConfigurator::configureDataTypeDriverContext()
{
    CDataTypeDriverContext record;
    Store()->getDataItem(DT_DRIVER_CONTEXT, record);
    const int32_t emulation = Specs()->m_eEmulationType;
    // Both ends are included. A number outside the range is ignored, and the emulation type read
    // from the store stays.
    if (emulation >= EMULATION_POSTSCRIPT && emulation <= EMULATION_XPS_TO_PS)
        record.m_eEmulationType = emulation;
    record.m_strProductName = L"Blah";
    record.m_strVersionNumber = Specs()->m_csPrinterVersionNumber;
    record.m_eConstraintMode = 0;
    record.m_strUiLanguage = L"US";
    Store()->modifyDefault(DT_DRIVER_CONTEXT, record);
}

void CDataStorageConfigurator::configureDataTypeTemplateCollection()
{
    CDataTypeTemplateCollection record;
    Store()->getDataItem(DT_TEMPLATE_COLLECTION, record);
    // Emptied first, so the default list holds exactly one template, a default-constructed one.
    // The current template is a separate value and is not added to the list.
    record.m_templates.clear();
    record.m_templates.push_back(TemplateSpecification());
    record.m_currentTemplate = TemplateSpecification(L"_CUSTOM_", L"Custom", L"", true, true);
    Store()->modifyDefault(DT_TEMPLATE_COLLECTION, record);
}
