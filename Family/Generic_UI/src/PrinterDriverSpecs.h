#pragma once

#include <cstdint>
#include <string>

class INewConstraintHandler;
class IModelCapabilities;
class ISystemCapabilities;

enum EEmulationType : int32_t
{
    EMULATION_POSTSCRIPT = 0,
    EMULATION_PCL = 1,
    EMULATION_XPS = 2,
    EMULATION_XPS_TO_PS = 3
};

// Default halftone screening. eHalftoneMode holds a
// TLQ550_CDataTypeHalftone::EHalftoneMode code (0 Pro, 1 Mode3, 2 Mode5,
// 3 JDF Z-line, 4 JDF TL3000 line, 5 text/graphics); the other three hold
// TLQ550_CDataTypeHalftone::EHalftone codes, which mean something only
// together with the mode.
struct SHalftoneSettings
{
    int32_t eHalftoneMode;
    int32_t eHalftoneAll;
    int32_t eHalftoneText;
    int32_t eHalftoneGraphics;
};

// The fixed facts of the product this driver build serves, read once from the
// bundle resource "DeviceSpecificSettings". Owns the capability object of the
// model's family, the model capabilities and the constraint handler. Clients
// read the members directly. Not thread-safe: create, use and destroy it on
// one thread.
class CPrinterDriverSpecs
{
public:
    // The one instance, created (and the resource read) on the first call.
    // A missing or unreadable resource file raises the PlatformException of
    // the resource reader; no instance is kept then, so a later call tries
    // again.
    static CPrinterDriverSpecs* GetInstance();
    // Destroys the instance, if any; the next GetInstance reads the resource again.
    static void DestroyInstance();

    virtual ~CPrinterDriverSpecs();
    CPrinterDriverSpecs(const CPrinterDriverSpecs&) = delete;
    CPrinterDriverSpecs& operator=(const CPrinterDriverSpecs&) = delete;

    // The CDataTypePrinterModel::EPrinterType code (0 unknown, 1 to 5) of a
    // print queue's model name, found by case-sensitive substring search.
    int32_t GetPrinterModel(const std::wstring& modelName);

    // Each converter sets the code and answers true for a value of its table,
    // and answers false leaving the code untouched otherwise. Resolution codes
    // are those of CDataTypeResolution::EResolution (0 the printer's default,
    // 1 300 x 300 ... 5 600 x 2400 dpi).
    static bool PspecValueToResolutionEnum(const std::wstring& value, int32_t& resolution);
    static bool PspecValueToHalftoneModeEnum(const std::wstring& value, int32_t& mode);
    static bool PspecValueToHalftoneEnum(const std::wstring& value, int32_t& halftone);

    // Null for an unknown model code: every caller must treat that as a
    // printer that offers nothing.
    ISystemCapabilities* m_pSystemCapabilities;
    IModelCapabilities* m_pModelCapabilities;
    INewConstraintHandler* m_pConstraintHandler;
    EEmulationType m_eEmulationType;
    std::wstring m_csPrinterModelName;  // model code; "QRNX" when the resource names none
    std::wstring m_csPrinterAboutDescription;
    std::wstring m_csPrinterVersionNumber;
    int32_t m_iLargeSheetQTV4909Version;
    std::wstring m_csTemporaryMediaDescription;  // media type name of the temporary medium
    int32_t m_iTemporaryMediaWeight;
    bool m_bIsTessaryEnabledByDefault;
    bool m_bIsColourPresetsEnabledByDefault;
    bool m_bIsBrightnessContrastEnabledByDefault;
    bool m_bIsImageSmoothingEnabledByDefault;
    bool m_bHasSameUpFlipped;
    int32_t m_eDefaultPrintResolution;  // CDataTypeResolution::EResolution code
    int32_t m_eDefaultPSResolution;     // CDataTypeResolution::EResolution code
    // Mode 3 with Halftone3Normal everywhere (a new halftone value's own
    // defaults) unless the resource names them.
    SHalftoneSettings m_HalftoneSettings;

private:
    CPrinterDriverSpecs();

    void ApplySetting(const std::string& key, const std::wstring& value);
    void CreateFamilyObjects();

    static CPrinterDriverSpecs* s_printerDriverSpec;
};
