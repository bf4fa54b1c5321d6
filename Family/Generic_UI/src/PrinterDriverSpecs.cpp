/*
 * Builds the single object that holds one printer product's fixed facts and default settings. The
 * constructor starts from built-in defaults, overlays the text pairs of the settings resource one
 * by one, and then uses the resulting model code to pick the product family and create the
 * capability objects and the constraint handler. Setting values are turned into codes by exact
 * lookup in small constant tables, and a value absent from its table is logged and leaves the
 * default in place. The model code must be final before the family objects are made, since nothing
 * chooses the family again afterwards.
 */
#include "PrinterDriverSpecs.h"

#include <map>
#include <memory>
#include <vector>

#include "INewConstraintHandler.h"
#include "ISystemCapabilities.h"
#include "LogToConsole.h"
#include "ModelCapabilities.h"
#include "ProductFamilies.h"
#include "StringServices.h"
#include "SystemUtils.h"

CPrinterDriverSpecs* CPrinterDriverSpecs::s_printerDriverSpec = nullptr;

namespace
{

const wchar_t kDefaultModelCode[] = L"QRNX";

// The logger is a local static, built on first use, so it is ready even if another file's static
// initialisation gets here first.
TLQ550_LogToConsole& Log()
{
    static TLQ550_LogToConsole logger("PrinterDriverSpecs");
    return logger;
}

// One row of a lookup table. The code type is a parameter so that the same search serves enums,
// plain integers and text pointers.
template <typename Code>
struct ValueCode
{
    // Must not be null, because the search compares it with a std::wstring by content.
    const wchar_t* value;
    Code code;
};

// Sets code and answers true when value is in the table.
template <typename Code, size_t N>
bool LookUp(const ValueCode<Code> (&table)[N], const std::wstring& value, Code& code)
{
    // Comparison is exact and case-sensitive. On a miss the code is not written, which lets
    // callers pass a member that already holds its default.
    for (const ValueCode<Code>& row : table)
    {
        if (value == row.value)
        {
            code = row.code;
            return true;
        }
    }
    return false;
}

const ValueCode<EEmulationType> kEmulations[] = {
    {L"POSTSCRIPT", EMULATION_POSTSCRIPT},
    {L"PCL", EMULATION_PCL},
    {L"XPS", EMULATION_XPS},
    {L"XPS_TO_PS", EMULATION_XPS_TO_PS},
};

const ValueCode<const wchar_t*> kTemporaryMedia[] = {
    {L"MEDIATYPE_TOPCOLOR", L"TopColor"},
    {L"MEDIATYPE_PLAIN", L"Plain paper"},
};

const ValueCode<int32_t> kResolutions[] = {
    {L"PSPEC_VALUE_ResolutionDefault", 0},   {L"PSPEC_VALUE_Resolution300x300", 1},
    {L"PSPEC_VALUE_Resolution600x600", 2},   {L"PSPEC_VALUE_Resolution600x1200", 3},
    {L"PSPEC_VALUE_Resolution1200x1200", 4}, {L"PSPEC_VALUE_Resolution600x2400", 5},
};

const ValueCode<int32_t> kHalftoneModes[] = {
    {L"PSPEC_VALUE_HalftoneModePro", 0},
    {L"PSPEC_VALUE_HalftoneMode3", 1},
    {L"PSPEC_VALUE_HalftoneMode5", 2},
    {L"PSPEC_VALUE_HalftoneModeJdfZLine", 3},
    {L"PSPEC_VALUE_HalftoneModeJdfTl3000Line", 4},
    {L"PSPEC_VALUE_HalftoneModeTextGraphics", 5},
};

// The numbers restart for each screening family.
const ValueCode<int32_t> kHalftones[] = {
    {L"PSPEC_VALUE_HALFTONESETTINGS_Halftone5Fine", 0},
    {L"PSPEC_VALUE_HALFTONESETTINGS_Halftone5MediumFine", 1},
    {L"PSPEC_VALUE_HALFTONESETTINGS_Halftone5Normal", 2},
    {L"PSPEC_VALUE_HALFTONESETTINGS_Halftone5MediumCoarse", 3},
    {L"PSPEC_VALUE_HALFTONESETTINGS_Halftone5Coarse", 4},
    {L"PSPEC_VALUE_HALFTONESETTINGS_Halftone3Fine", 0},
    {L"PSPEC_VALUE_HALFTONESETTINGS_Halftone3Normal", 1},
    {L"PSPEC_VALUE_HALFTONESETTINGS_Halftone3Coarse", 2},
    {L"PSPEC_VALUE_HALFTONESETTINGS_HalftonePro125lpi92values", 0},
    {L"PSPEC_VALUE_HALFTONESETTINGS_HalftonePro106lpi124values", 1},
    {L"PSPEC_VALUE_HALFTONESETTINGS_Halftone200lpiLines", 3},
    {L"PSPEC_VALUE_HALFTONESETTINGS_Halftone200lpiDots", 4},
    {L"PSPEC_VALUE_HALFTONESETTINGS_Halftone125lpiDots", 5},
    {L"PSPEC_VALUE_HALFTONESETTINGS_HalftoneCoarse", 6},
    {L"PSPEC_VALUE_HALFTONESETTINGS_HalftoneFine", 7},
    {L"PSPEC_VALUE_HALFTONESETTINGS_HalftoneVeryFine", 8},
    {L"PSPEC_VALUE_HALFTONESETTINGS_HalftonePrinterDefault", 9},
    {L"PSPEC_VALUE_HALFTONESETTINGS_Halftone85lpi", 10},
    {L"PSPEC_VALUE_HALFTONESETTINGS_Halftone106lpi", 11},
    {L"PSPEC_VALUE_HALFTONESETTINGS_Halftone125lpi", 12},
    {L"PSPEC_VALUE_HALFTONESETTINGS_Halftone141lpi", 13},
    {L"PSPEC_VALUE_HALFTONESETTINGS_Halftone180lpi", 14},
};

// Quotes the value because it comes from the resource, while the key has already matched a known
// name when this is called.
void LogUnknownValue(const std::string& key, const std::wstring& value)
{
    Log().error("unknown value %s for %s in DeviceSpecificSettings, keeping the default",
                LogQuoted(stringFromWString(value)).c_str(), key.c_str());
}

}  // namespace

CPrinterDriverSpecs* CPrinterDriverSpecs::GetInstance()
{
    // The pointer is assigned after the constructor has returned, so an exception leaves it null.
    if (s_printerDriverSpec == nullptr)
        s_printerDriverSpec = new CPrinterDriverSpecs();
    return s_printerDriverSpec;
}

void CPrinterDriverSpecs::DestroyInstance()
{
    // The shared pointer is cleared before the delete, so it never refers to an object that is
    // being destroyed.
    CPrinterDriverSpecs* instance = s_printerDriverSpec;
    s_printerDriverSpec = nullptr;
    delete instance;
}

// Members get their defaults here, so a setting missing from the resource needs no handling later.
// Resolution code 2 is 600 x 600 in the table above; texts without a default start empty.
CPrinterDriverSpecs::CPrinterDriverSpecs()
    : m_pSystemCapabilities(nullptr), m_pModelCapabilities(nullptr), m_pConstraintHandler(nullptr),
      m_eEmulationType(EMULATION_POSTSCRIPT), m_iLargeSheetQTV4909Version(3), m_iTemporaryMediaWeight(100),
      m_bIsTessaryEnabledByDefault(true), m_bIsColourPresetsEnabledByDefault(false),
      m_bIsBrightnessContrastEnabledByDefault(true), m_bIsImageSmoothingEnabledByDefault(false),
      m_bHasSameUpFlipped(false), m_eDefaultPrintResolution(2),
      m_eDefaultPSResolution(2), m_HalftoneSettings{1, 1, 1, 1}
{
    // A missing file throws out of here before anything is owned.
    std::map<std::string, std::wstring> settings;
    // After a failed read the map is emptied, so that no partly read settings are mixed with the
    // defaults.
    if (!TLQ550_SystemUtils::TryGetResource(TLQ550_SystemUtils::FEATURESUBITEM_DEVICESPECIFICSETTINGS, settings))
    {
        Log().error("DeviceSpecificSettings cannot be parsed or holds no settings, using the defaults");
        settings.clear();
    }
    for (const auto& setting : settings)
        ApplySetting(setting.first, setting.second);

    // Covers both an absent model setting and one with an empty value. It has to come before the
    // family lookup, which compares this name.
    if (m_csPrinterModelName.empty())
        m_csPrinterModelName = kDefaultModelCode;
    CreateFamilyObjects();
}

CPrinterDriverSpecs::~CPrinterDriverSpecs()
{
    // The handler may have been built over the capability object, so it goes first.
    delete m_pConstraintHandler;
    // For an unknown model this pointer is null, and deleting null does nothing.
    delete m_pSystemCapabilities;
    delete m_pModelCapabilities;
}

// Runs inside the constructor, where an exception would skip the destructor; anything stored in
// the raw members too early would then be lost.
void CPrinterDriverSpecs::CreateFamilyObjects()
{
    // Held locally until all three exist, so that nothing leaks if one of them
    // throws; the handler is released before the capabilities it may use.
    std::unique_ptr<IModelCapabilities> modelCapabilities;
    std::unique_ptr<ISystemCapabilities> systemCapabilities;
    for (const ProductFamily& family : ProductFamilies())
    {
        // The whole code must match, including case, and the first matching family wins.
        if (m_csPrinterModelName == family.modelCode)
        {
            modelCapabilities.reset(new ModelCapabilities(family.resolutions));
            systemCapabilities.reset(family.create());
            break;
        }
    }
    // Without a family the system capabilities stay null, and the handler below is still requested
    // with that null pointer.
    if (!modelCapabilities)
    {
        Log().error("unknown model code %s in DeviceSpecificSettings: the printer offers nothing",
                    LogQuoted(stringFromWString(m_csPrinterModelName)).c_str());
        modelCapabilities.reset(new ModelCapabilities());
    }
    std::unique_ptr<INewConstraintHandler> handler(
        INewConstraintHandler::GetConstraintHandler(systemCapabilities.get()));

    // Releasing cannot throw, so the three members take ownership together or not at all.
    m_pModelCapabilities = modelCapabilities.release();
    m_pSystemCapabilities = systemCapabilities.release();
    m_pConstraintHandler = handler.release();
}

// Sends one setting to the member it names: flags first, then coded values, then the rest. Keys
// match exactly, and a key that nothing here recognises is ignored without a log entry.
void CPrinterDriverSpecs::ApplySetting(const std::string& key, const std::wstring& value)
{
    struct Flag
    {
        const char* key;
        bool CPrinterDriverSpecs::*member;
    };
    static const Flag kFlags[] = {
        {"PSPEC_KEY_BISTESSARYENABLEDBYDEFAULT", &CPrinterDriverSpecs::m_bIsTessaryEnabledByDefault},
        {"PSPEC_KEY_BISCOLOURPRESETSENABLEDBYDEFAULT", &CPrinterDriverSpecs::m_bIsColourPresetsEnabledByDefault},
        {"PSPEC_KEY_BISBRIGHTNESSCONTRASTENABLEDBYDEFAULT",
         &CPrinterDriverSpecs::m_bIsBrightnessContrastEnabledByDefault},
        {"PSPEC_KEY_BISIMAGESMOOTHINGENABLEDBYDEFAULT", &CPrinterDriverSpecs::m_bIsImageSmoothingEnabledByDefault},
        {"PSPEC_KEY_BHASSAMEUPFLIPPED", &CPrinterDriverSpecs::m_bHasSameUpFlipped},
    };
    for (const Flag& flag : kFlags)
    {
        if (key == flag.key)
        {
            // Only the exact text "true" switches a flag on. Any other text, such as "True" or
            // "1", switches it off, even where the default is on.
            this->*flag.member = (value == L"true");
            return;
        }
    }

    // Each row fills exactly one of the two member pointers and leaves the other null, since the
    // halftone codes live inside a nested struct.
    struct Code
    {
        const char* key;
        bool (*convert)(const std::wstring&, int32_t&);
        int32_t CPrinterDriverSpecs::*member;
        int32_t SHalftoneSettings::*halftone;
    };
    static const Code kCodes[] = {
        {"PSPEC_KEY_DEFAULTPRINTRESOLUTION", PspecValueToResolutionEnum,
         &CPrinterDriverSpecs::m_eDefaultPrintResolution, nullptr},
        {"PSPEC_KEY_DEFAULTPSRESOLUTION", PspecValueToResolutionEnum, &CPrinterDriverSpecs::m_eDefaultPSResolution,
         nullptr},
        {"PSPEC_KEY_HALFTONESETTINGS__EHALFTONEMODE", PspecValueToHalftoneModeEnum, nullptr,
         &SHalftoneSettings::eHalftoneMode},
        {"PSPEC_KEY_HALFTONESETTINGS__EHALFTONEALL", PspecValueToHalftoneEnum, nullptr,
         &SHalftoneSettings::eHalftoneAll},
        {"PSPEC_KEY_HALFTONESETTINGS__EHALFTONETEXT", PspecValueToHalftoneEnum, nullptr,
         &SHalftoneSettings::eHalftoneText},
        {"PSPEC_KEY_HALFTONESETTINGS__EHALFTONEGRAPHICS", PspecValueToHalftoneEnum, nullptr,
         &SHalftoneSettings::eHalftoneGraphics},
    };
    for (const Code& code : kCodes)
    {
        if (key == code.key)
        {
            // Binds to the member itself, so the converter writes straight into it. For example,
            // the EHALFTONETEXT key with Halftone5Coarse has a null member, selects eHalftoneText
            // and stores 4. The halftone is not checked against the mode.
            int32_t& target = code.member ? this->*code.member : m_HalftoneSettings.*code.halftone;
            if (!code.convert(value, target))
                LogUnknownValue(key, value);
            return;
        }
    }

    if (key == "PSPEC_KEY_EMULATIONTYPE")
    {
        if (!LookUp(kEmulations, value, m_eEmulationType))
            LogUnknownValue(key, value);
    }
    else if (key == "PSPEC_KEY_CSPRINTERMODELNAME")
        m_csPrinterModelName = value;
    else if (key == "PSPEC_KEY_CSPRINTERABOUTDESCRIPTION")
        m_csPrinterAboutDescription = value;
    else if (key == "PSPEC_KEY_CSPRINTERVERSIONNUMBER")
        m_csPrinterVersionNumber = value;
    else if (key == "PSPEC_KEY_ILARGESHEETQTV4909VERSION")
        m_iLargeSheetQTV4909Version = TLQ550_SystemUtils::wstringToInt(value);
    else if (key == "PSPEC_KEY_ITEMPORARYMEDIAWEIGHT")
        m_iTemporaryMediaWeight = TLQ550_SystemUtils::wstringToInt(value);
    else if (key == "PSPEC_KEY_ITEMPORARYMEDIADESCRIPTION")
    {
        // The table yields a pointer while the member is a std::wstring, so the result passes
        // through a local and is copied only after a match.
        const wchar_t* description = nullptr;
        if (LookUp(kTemporaryMedia, value, description))
            m_csTemporaryMediaDescription = description;
        else
            LogUnknownValue(key, value);
    }
}

// Table order decides when several texts occur in the name: a text that contains another one must
// stand before it, or the shorter one matches first.
int32_t CPrinterDriverSpecs::GetPrinterModel(const std::wstring& modelName)
{
    for (const QueueModelName& row : QueueModelNames())
    {
        if (modelName.find(row.text) != std::wstring::npos)
            return row.printerType;
    }
    return 0;
}

bool CPrinterDriverSpecs::PspecValueToResolutionEnum(const std::wstring& value, int32_t& resolution)
{
    return LookUp(kResolutions, value, resolution);
}

bool CPrinterDriverSpecs::PspecValueToHalftoneModeEnum(const std::wstring& value, int32_t& mode)
{
    return LookUp(kHalftoneModes, value, mode);
}

// Names from different screening families can share a code: Halftone5Fine and Halftone3Fine both
// give 0. A code therefore cannot be turned back into a name without the mode.
bool CPrinterDriverSpecs::PspecValueToHalftoneEnum(const std::wstring& value, int32_t& halftone)
{
    return LookUp(kHalftones, value, halftone);
}
