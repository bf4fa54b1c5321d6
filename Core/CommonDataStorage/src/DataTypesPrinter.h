/*
 * Declares the records that hold what is known about the printer, its state and the driver's
 * surroundings. The classes written out here derive from DataTypeBase and pass it their own DT_
 * identifier, and their members start with usable defaults. They are plain data with public
 * members: the value rules apply on assignment from another record, not when a member is set
 * directly. A new member therefore has to be added in three places: the class, its
 * DATATYPE_VALUE_FIELDS list and its operator= in DataTypesPrinter.cpp.
 */
#pragma once

#include "DataTypesPageProgramme.h"

// ===========================================================================
// Printer, status and workflow records

class CDataTypePrinterModel : public DataTypeBase
{
public:
    // The printer families chosen by the driver specifications.
    enum EPrinterType : int32_t
    {
        // Assignment treats 0 as "no known printer" and clears m_bKnownPrinter for it.
        PRINTERTYPE_NONE = 0,
        PRINTERTYPE_TARNLINE = 1,
        PRINTERTYPE_CORVANE = 2,
        PRINTERTYPE_CORVANE_D = 3,
        PRINTERTYPE_BRISKLEN = 4,
        PRINTERTYPE_ZEMRA = 5
    };
    EPrinterType m_ePrinterType = PRINTERTYPE_NONE;
    // Starts at 1 although the type starts at PRINTERTYPE_NONE. Assigning such a fresh record to
    // another gives the target 0, because operator= derives the flag from the type.
    int32_t m_bKnownPrinter = 1;
    CDataTypePrinterModel() : DataTypeBase(DT_PRINTER_MODEL) {}
    // Provides the declaration of the operator= that DataTypesPrinter.cpp defines; the other
    // records use it in the same way.
    DATATYPE_RECORD_COPY(CDataTypePrinterModel)
    DATATYPE_VALUE_FIELDS(m_ePrinterType, m_bKnownPrinter)
};

class CDataTypeEnableSNMP : public DataTypeBase
{
public:
    enum EEnableSNMP : int32_t
    {
        // The values run from 0 without gaps because operator= checks them against a single upper
        // limit. A further value needs that limit raised.
        SNMP_OFF = 0,
        SNMP_ON = 1
    };
    EEnableSNMP m_eEnableSNMP = SNMP_ON;
    // Held as a plain integer; operator= admits values below 3 and otherwise uses 0.
    int32_t m_eConnectionStatus = 0;  // 0 not connected, 1 connecting, 2 connected
    // Room for 40 characters and the terminator. The length limit in operator= has to follow if
    // the size changes.
    wchar_t m_strHostName[41] = {};
    // "public" is the customary SNMP community name for read access. The array holds 20 characters
    // and the terminator.
    wchar_t m_strCommunity[21] = L"public";
    int32_t m_iReserved = 1;
    CDataTypeEnableSNMP() : DataTypeBase(DT_ENABLE_SNMP) {}
    DATATYPE_RECORD_COPY(CDataTypeEnableSNMP)
    DATATYPE_VALUE_FIELDS(m_eEnableSNMP, m_eConnectionStatus, m_strHostName, m_strCommunity, m_iReserved)
};

class CDataTypeDriverContext : public DataTypeBase
{
public:
    enum EWoW64Context : int32_t
    {
        WOW64_NONE = 0,
        WOW64_ACTIVE = 1
    };
    EWoW64Context m_eWoW64Context = WOW64_NONE;
    // Four kinds, matching the limit 4 in operator=; a fifth would be turned into 0, PostScript,
    // on assignment until that limit is raised.
    int32_t m_eEmulationType = 0;  // 0 PostScript, 1 PCL, 2 XPS, 3 XPS to PostScript
    std::wstring m_strProductName;
    std::wstring m_strVersionNumber;
    // Any value but 0 makes the transaction discard change sets unresolved.
    int32_t m_eConstraintMode = 2;
    std::wstring m_strComputerName;
    std::wstring m_strPrinterName;
    // A fresh context has a language before anyone sets one, while the product, version, computer
    // and printer names start empty.
    std::wstring m_strUiLanguage = L"US";
    CDataTypeDriverContext() : DataTypeBase(DT_DRIVER_CONTEXT) {}
    DATATYPE_RECORD_COPY(CDataTypeDriverContext)
    DATATYPE_VALUE_FIELDS(m_eWoW64Context, m_eEmulationType, m_strProductName, m_strVersionNumber, m_eConstraintMode,
                          m_strComputerName, m_strPrinterName, m_strUiLanguage)
};

class CDataTypeCurrentPrinterConfiguration : public DataTypeBase
{
public:
    // Narrow text, unlike the wide names in the other records, with room for 256 characters and
    // the terminator. The five arrays of this record share that size and the same limit in
    // operator=.
    char m_szFinisherConfiguration[257] = {};
    char m_szEngineConfiguration[257] = {};
    char m_szPaperInputConfiguration[257] = {};
    char m_szLastSwitchedModule[257] = {};  // the module the user switched last
    char m_szConfigurationAsSet[257] = {};  // the text last written as the configuration
    uint8_t m_bReserved = 0;
    CDataTypeCurrentPrinterConfiguration() : DataTypeBase(DT_CURRENT_PRINTER_CONFIGURATION) {}
    DATATYPE_RECORD_COPY(CDataTypeCurrentPrinterConfiguration)
    DATATYPE_VALUE_FIELDS(m_szFinisherConfiguration, m_szEngineConfiguration, m_szPaperInputConfiguration,
                          m_szLastSwitchedModule, m_szConfigurationAsSet, m_bReserved)
};

class CDataTypeAutoDetectedConfiguration : public DataTypeBase
{
public:
    enum EAutoDetectConfiguration : int32_t
    {
        AUTODETECT_OFF = 0,
        AUTODETECT_ON = 1
    };
    // On by default, and also the value operator= uses in place of one out of range.
    EAutoDetectConfiguration m_eAutoDetect = AUTODETECT_ON;
    // Kept apart from the texts in CDataTypeCurrentPrinterConfiguration, so storing a detected
    // configuration here does not overwrite the one that was set.
    char m_szDetectedConfiguration[257] = {};
    CDataTypeAutoDetectedConfiguration() : DataTypeBase(DT_AUTO_DETECTED_CONFIGURATION) {}
    DATATYPE_RECORD_COPY(CDataTypeAutoDetectedConfiguration)
    DATATYPE_VALUE_FIELDS(m_eAutoDetect, m_szDetectedConfiguration)
};

class CDataTypePrinterConfigurationDescription : public DataTypeBase
{
public:
    // Longer descriptions are cut to 256 characters on assignment.
    wchar_t m_strDescription[257] = {};
    CDataTypePrinterConfigurationDescription() : DataTypeBase(DT_PRINTER_CONFIGURATION_DESCRIPTION) {}
    DATATYPE_RECORD_COPY(CDataTypePrinterConfigurationDescription)
    DATATYPE_VALUE_FIELDS(m_strDescription)
};

class CDataTypeBidiPrinterInformation : public DataTypeBase
{
public:
    // Holds 100 characters and the terminator, a shorter limit than the 256 of the configuration
    // texts.
    wchar_t m_strPrinterLocation[101] = {};
    CDataTypeBidiPrinterInformation() : DataTypeBase(DT_BIDI_PRINTER_INFORMATION) {}
    DATATYPE_RECORD_COPY(CDataTypeBidiPrinterInformation)
    DATATYPE_VALUE_FIELDS(m_strPrinterLocation)
};

class CDataTypeSystemCapabilities : public DataTypeBase
{
public:
    enum EDuplexTab : int32_t
    {
        DUPLEXTAB_NOT_ALLOWED = 0,
        DUPLEXTAB_ALLOWED = 1
    };
    // A fresh record allows neither duplex tabs nor stapled tabs, so each capability has to be
    // switched on explicitly.
    EDuplexTab m_eDuplexTab = DUPLEXTAB_NOT_ALLOWED;
    // Used as a yes or no value; operator= replaces anything not below 2 with 0.
    int32_t m_bTabStapleAllowed = 0;
    int32_t m_iReserved = 0;
    CDataTypeSystemCapabilities() : DataTypeBase(DT_SYSTEM_CAPABILITIES) {}
    DATATYPE_RECORD_COPY(CDataTypeSystemCapabilities)
    DATATYPE_VALUE_FIELDS(m_eDuplexTab, m_bTabStapleAllowed, m_iReserved)
};

class CDataTypeEnginePaperLimits : public DataTypeBase
{
public:
    double m_dLargeSheetLength = 0.0;  // from this length on a sheet counts as large
    // Applies to m_dLargeSheetLength alone. The limits below have their own unit, so compare the
    // two only after converting them to the same one.
    EPaperSizeUnit m_eLargeSheetUnit = PAPERSIZEUNIT_TENTH_MM;
    // The order is minimum and maximum width, minimum and maximum height, then the unit. In tenths
    // of a millimetre, 9999.0 is 999.9 mm.
    PaperSizeLimits m_limits = {0.0, 9999.0, 0.0, 9999.0, PAPERSIZEUNIT_TENTH_MM};
    CDataTypeEnginePaperLimits() : DataTypeBase(DT_ENGINE_PAPER_LIMITS) {}
    DATATYPE_RECORD_COPY(CDataTypeEnginePaperLimits)
    DATATYPE_VALUE_FIELDS(m_dLargeSheetLength, m_eLargeSheetUnit, m_limits.m_dMinWidth, m_limits.m_dMaxWidth,
                          m_limits.m_dMinHeight, m_limits.m_dMaxHeight, m_limits.m_eUnit)
};

class CDataTypeTessaryDestinations : public DataTypeBase
{
public:
    // An empty list is the initial state, and assigning an empty record brings it back.
    std::vector<std::wstring> m_destinations;  // document-box destinations of the printer
    CDataTypeTessaryDestinations() : DataTypeBase(DT_TESSARY_DESTINATIONS) {}
    DATATYPE_RECORD_COPY(CDataTypeTessaryDestinations)
    DATATYPE_VALUE_FIELDS(m_destinations)
};

class CDataTypeStapleStatus : public DataTypeBase
{
public:
    struct CStaple
    {
        int32_t m_iStaplerId = 0;
        // Kept as an integer and not checked on assignment, so code that reads it should expect
        // values other than the three listed.
        int32_t m_eState = 0;  // 0 full, 1 low, 2 empty
        int32_t m_iReserved = 0;
        DATATYPE_VALUE_FIELDS(m_iStaplerId, m_eState, m_iReserved)
    };
    // One entry per stapler, told apart by m_iStaplerId; nothing here prevents two entries with
    // the same id.
    std::vector<CStaple> m_staples;
    CDataTypeStapleStatus() : DataTypeBase(DT_STAPLE_STATUS) {}
    DATATYPE_RECORD_COPY(CDataTypeStapleStatus)
    DATATYPE_VALUE_FIELDS(m_staples)
};

class CDataTypeTonerStatus : public DataTypeBase
{
public:
    // A level the printer did not report: the printer MIB's "unknown".
    static constexpr int32_t kLevelNotReported = -2;
    struct CToner
    {
        int32_t m_eColor = 0;  // 0 black, 1 cyan, 2 magenta, 3 yellow
        int32_t m_eState = 0;  // 0 full, 1 low, 2 empty
        // Test for kLevelNotReported before calculating with the level: -2 is a marker, not a
        // percentage. The initial 0 is different, since it reads as a reported level of zero per
        // cent.
        int32_t m_iLevel = 0;  // per cent, or kLevelNotReported
        DATATYPE_VALUE_FIELDS(m_eColor, m_eState, m_iLevel)
    };
    std::vector<CToner> m_toners;
    CDataTypeTonerStatus() : DataTypeBase(DT_TONER_STATUS) {}
    DATATYPE_RECORD_COPY(CDataTypeTonerStatus)
    DATATYPE_VALUE_FIELDS(m_toners)
};

class CDataTypeDeviceStatus : public DataTypeBase
{
public:
    struct CFailure
    {
        int32_t m_iFailureId = 0;
        // The numbers name kinds of trouble rather than a plain scale: 4, an unknown error, is not
        // necessarily worse than 3, power down.
        int32_t m_eLevel = 0;  // 0 OK, 1 "MRE", 2 "PE", 3 power down, 4 unknown error
        DATATYPE_VALUE_FIELDS(m_iFailureId, m_eLevel)
    };
    // Several failures can be held at once; a fresh record has none.
    std::vector<CFailure> m_failures;
    CDataTypeDeviceStatus() : DataTypeBase(DT_DEVICE_STATUS) {}
    DATATYPE_RECORD_COPY(CDataTypeDeviceStatus)
    DATATYPE_VALUE_FIELDS(m_failures)
};

// The dialog flags; 1 reads as active.
class CDataTypeGlobalActions : public DataTypeBase
{
public:
    // All flags start at 0, so no dialog is active in a fresh record. operator= copies them
    // without reducing them to 0 or 1.
    uint8_t m_bAccountingDialog = 0;
    uint8_t m_bReplaceMediaDialog = 0;
    uint8_t m_bConstraintDialog = 0;         // "GlobalConstraintDialog"
    uint8_t m_bUnicodeConstraintDialog = 0;  // "GlobalUnicodeConstraintDialog"
    uint8_t m_bTemplatePathWarningDialog = 0;
    CDataTypeGlobalActions() : DataTypeBase(DT_GLOBAL_ACTIONS) {}
    DATATYPE_RECORD_COPY(CDataTypeGlobalActions)
    DATATYPE_VALUE_FIELDS(m_bAccountingDialog, m_bReplaceMediaDialog, m_bConstraintDialog, m_bUnicodeConstraintDialog,
                          m_bTemplatePathWarningDialog)
};

class CDataTypeRendererContext : public DataTypeBase
{
public:
    // Twelve pairs, all zero at first. The loop in operator= has the 12 written out, so a change
    // of size must be made there as well.
    int32_t m_aiValues[12][2] = {};
    CDataTypeRendererContext() : DataTypeBase(DT_RENDERER_CONTEXT) {}
    DATATYPE_RECORD_COPY(CDataTypeRendererContext)
    DATATYPE_VALUE_FIELDS(m_aiValues)
};

// The macro declares the whole record with its single member m_iTonerState. The operator= is still
// written by hand in DataTypesPrinter.cpp.
DATATYPE_SIMPLE_RECORD(CDataTypeTonerState, DT_TONER_STATE, m_iTonerState, 0)
