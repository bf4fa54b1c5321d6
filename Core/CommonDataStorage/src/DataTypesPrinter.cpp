/*
 * Defines how the printer, status and workflow records are assigned to one another. Small
 * enumerated values go through the range rules, with a fallback equal to the member's initial
 * value in the header. Texts in fixed arrays are copied with a limit one below the array length,
 * and lists are replaced whole. None of the operators assigns the DataTypeBase part, so the target
 * keeps what its own constructor passed to the base. A member added to a record is not copied
 * until its operator here names it.
 */
#include "DataTypesPrinter.h"

#include <cstring>

#include "RecordValueRules.h"

using namespace record_value_rules;

// ---------------------------------------------------------------------------
// Printer, status and workflow records

CDataTypePrinterModel& CDataTypePrinterModel::operator=(const CDataTypePrinterModel& other)
{
    // The flag is worked out from the type, and the source's own flag is ignored: type 3 sets it
    // to 1 and type 0 sets it to 0. A type that meets neither test, such as -1, is still copied
    // but leaves the flag the target had.
    m_ePrinterType = other.m_ePrinterType;
    if (m_ePrinterType >= 1 && m_ePrinterType <= 6)
        m_bKnownPrinter = 1;
    else if (m_ePrinterType == PRINTERTYPE_NONE)
        m_bKnownPrinter = 0;
    return *this;
}

CDataTypeEnableSNMP& CDataTypeEnableSNMP::operator=(const CDataTypeEnableSNMP& other)
{
    if (this == &other)
        return *this;
    // The limit 2 is the number of enum values, and the fallback is SNMP on, as in a fresh record.
    m_eEnableSNMP = KeepEnumBelow(other.m_eEnableSNMP, 2, SNMP_ON);
    // The limit 3 admits the states 0 to 2; the fallback 0 is "not connected".
    m_eConnectionStatus = KeepBelow(other.m_eConnectionStatus, 3, 0);
    m_iReserved = KeepBelow(other.m_iReserved, 2, 1);
    SetFixedText(m_strHostName, other.m_strHostName, 40);
    SetFixedText(m_strCommunity, other.m_strCommunity, 20);
    return *this;
}

CDataTypeDriverContext& CDataTypeDriverContext::operator=(const CDataTypeDriverContext& other)
{
    if (this == &other)
        return *this;
    m_eWoW64Context = KeepEnumBelow(other.m_eWoW64Context, 2, WOW64_NONE);
    m_eEmulationType = KeepBelow(other.m_eEmulationType, 4, 0);
    // The fallback is 2 and not 0, so a value out of range does not switch off the discarding of
    // unresolved change sets.
    m_eConstraintMode = KeepBelow(other.m_eConstraintMode, 3, 2);
    // These are std::wstring members, so unlike the fixed arrays elsewhere they are copied at full
    // length.
    m_strProductName = other.m_strProductName;
    m_strVersionNumber = other.m_strVersionNumber;
    m_strComputerName = other.m_strComputerName;
    m_strPrinterName = other.m_strPrinterName;
    m_strUiLanguage = other.m_strUiLanguage;
    return *this;
}

CDataTypeCurrentPrinterConfiguration& CDataTypeCurrentPrinterConfiguration::operator=(
    const CDataTypeCurrentPrinterConfiguration& other)
{
    if (this == &other)
        return *this;
    // The configuration texts are narrow strings of up to 256 characters in arrays of 257.
    SetFixedText(m_szFinisherConfiguration, other.m_szFinisherConfiguration, 256);
    SetFixedText(m_szEngineConfiguration, other.m_szEngineConfiguration, 256);
    SetFixedText(m_szPaperInputConfiguration, other.m_szPaperInputConfiguration, 256);
    SetFixedText(m_szLastSwitchedModule, other.m_szLastSwitchedModule, 256);
    SetFixedText(m_szConfigurationAsSet, other.m_szConfigurationAsSet, 256);
    m_bReserved = other.m_bReserved;
    return *this;
}

CDataTypeAutoDetectedConfiguration& CDataTypeAutoDetectedConfiguration::operator=(
    const CDataTypeAutoDetectedConfiguration& other)
{
    if (this == &other)
        return *this;
    SetFixedText(m_szDetectedConfiguration, other.m_szDetectedConfiguration, 256);
    // The fallback leaves automatic detection on, the same as in a fresh record.
    m_eAutoDetect = KeepEnumBelow(other.m_eAutoDetect, 2, AUTODETECT_ON);
    return *this;
}

CDataTypePrinterConfigurationDescription& CDataTypePrinterConfigurationDescription::operator=(
    const CDataTypePrinterConfigurationDescription& other)
{
    if (this == &other)
        return *this;
    SetFixedText(m_strDescription, other.m_strDescription, 256);
    return *this;
}

CDataTypeBidiPrinterInformation& CDataTypeBidiPrinterInformation::operator=(
    const CDataTypeBidiPrinterInformation& other)
{
    if (this == &other)
        return *this;
    // The array holds 101 characters, so a location of 100 still has its terminator.
    SetFixedText(m_strPrinterLocation, other.m_strPrinterLocation, 100);
    return *this;
}

CDataTypeSystemCapabilities& CDataTypeSystemCapabilities::operator=(const CDataTypeSystemCapabilities& other)
{
    // Both capabilities fall back to "not allowed", so a bad value cannot enable a feature.
    m_eDuplexTab = KeepEnumBelow(other.m_eDuplexTab, 2, DUPLEXTAB_NOT_ALLOWED);
    m_bTabStapleAllowed = KeepBelow(other.m_bTabStapleAllowed, 2, 0);
    m_iReserved = other.m_iReserved;
    return *this;
}

CDataTypeEnginePaperLimits& CDataTypeEnginePaperLimits::operator=(const CDataTypeEnginePaperLimits& other)
{
    // The length means nothing without its unit, so the two must be copied together. m_limits
    // carries a unit of its own.
    m_dLargeSheetLength = other.m_dLargeSheetLength;
    m_eLargeSheetUnit = other.m_eLargeSheetUnit;
    m_limits = other.m_limits;
    return *this;
}

CDataTypeTessaryDestinations& CDataTypeTessaryDestinations::operator=(const CDataTypeTessaryDestinations& other)
{
    // Vector assignment replaces the old list rather than adding to it, so an empty source empties
    // the target. It also copes with self-assignment, which is why there is no guard.
    m_destinations = other.m_destinations;
    return *this;
}

CDataTypeStapleStatus& CDataTypeStapleStatus::operator=(const CDataTypeStapleStatus& other)
{
    // The entries are copied as they are; stapler states are not checked against 0 to 2.
    m_staples = other.m_staples;
    return *this;
}

CDataTypeTonerStatus& CDataTypeTonerStatus::operator=(const CDataTypeTonerStatus& other)
{
    // Levels get no range check, so kLevelNotReported (-2) survives the copy.
    m_toners = other.m_toners;
    return *this;
}

CDataTypeDeviceStatus& CDataTypeDeviceStatus::operator=(const CDataTypeDeviceStatus& other)
{
    m_failures = other.m_failures;
    return *this;
}

CDataTypeGlobalActions& CDataTypeGlobalActions::operator=(const CDataTypeGlobalActions& other)
{
    m_bAccountingDialog = other.m_bAccountingDialog;
    m_bReplaceMediaDialog = other.m_bReplaceMediaDialog;
    m_bConstraintDialog = other.m_bConstraintDialog;
    m_bUnicodeConstraintDialog = other.m_bUnicodeConstraintDialog;
    m_bTemplatePathWarningDialog = other.m_bTemplatePathWarningDialog;
    return *this;
}

CDataTypeRendererContext& CDataTypeRendererContext::operator=(const CDataTypeRendererContext& other)
{
    if (this == &other)
        return *this;
    // The 12 must match the first dimension of m_aiValues in the header; each row has two values.
    for (std::size_t i = 0; i < 12; ++i)
    {
        m_aiValues[i][0] = other.m_aiValues[i][0];
        m_aiValues[i][1] = other.m_aiValues[i][1];
    }
    return *this;
}

CDataTypeTonerState& CDataTypeTonerState::operator=(const CDataTypeTonerState& other)
{
    m_iTonerState = other.m_iTonerState;
    return *this;
}
