/*
 * Defines how the job and layout records take over each other's values, field by field, and how a
 * template specification gets its name. Some fields with few legal values pass through a rule from
 * record_value_rules on assignment, while the rest are copied as they are. Texts go through
 * SetFixedText with a limit one below the array length, which leaves room for the terminator. No
 * operator here assigns the DataTypeBase part, so the target keeps its own base state. A field
 * added to a record has to be added to its operator too, or copies lose it.
 */
#include "DataTypesJob.h"

#include <cstring>

#include "RecordValueRules.h"

using namespace record_value_rules;

// ---------------------------------------------------------------------------
// Job and layout records

CDataTypeCopy& CDataTypeCopy::operator=(const CDataTypeCopy& other)
{
    m_iCopies = other.m_iCopies;
    return *this;
}

CDataTypeDuplex& CDataTypeDuplex::operator=(const CDataTypeDuplex& other)
{
    // Taken over unchanged, whereas orientation and page order below go through KeepEnumBelow.
    m_eDuplex = other.m_eDuplex;
    return *this;
}

CDataTypeOrientation& CDataTypeOrientation::operator=(const CDataTypeOrientation& other)
{
    // The 2 is the number of EOrientation values and the 0 is portrait, the record's default. A
    // third orientation needs the 2 raised.
    m_eOrientation = KeepEnumBelow(other.m_eOrientation, 2, 0);
    return *this;
}

CDataTypePageOrder& CDataTypePageOrder::operator=(const CDataTypePageOrder& other)
{
    m_ePageOrder = KeepEnumBelow(other.m_ePageOrder, 2, 0);
    return *this;
}

CDataTypeEnableAsInDocument& CDataTypeEnableAsInDocument::operator=(const CDataTypeEnableAsInDocument& other)
{
    m_bEnableAsInDocument = KeepBelow(other.m_bEnableAsInDocument, 2, 0);
    return *this;
}

CDataTypeEnablePageProgrammer& CDataTypeEnablePageProgrammer::operator=(const CDataTypeEnablePageProgrammer& other)
{
    // The last argument is 1 here, not 0 as for m_bEnableAsInDocument, in step with the 1 in the
    // header's record declaration.
    m_bEnablePageProgrammer = KeepBelow(other.m_bEnablePageProgrammer, 2, 1);
    return *this;
}

CDataTypeRotate180& CDataTypeRotate180::operator=(const CDataTypeRotate180& other)
{
    m_eRotate180 = KeepBelow(other.m_eRotate180, 2, 1);
    return *this;
}

CDataTypeMarginShift& CDataTypeMarginShift::operator=(const CDataTypeMarginShift& other)
{
    m_iMarginShift1 = other.m_iMarginShift1;
    m_iMarginShift2 = other.m_iMarginShift2;
    m_iMarginShift3 = other.m_iMarginShift3;
    return *this;
}

// Accepts 0 to 5, 7 and 9 to 14. A single upper bound would not do, because 6 and 8 lie inside the
// range without being layouts: 6 fails all three tests, 7 passes the second.
bool CDataTypePagesPerSheet::IsValidValue(int32_t value)
{
    return (value >= 0 && value <= 5) || value == 7 || (value >= 9 && value <= 14);
}

CDataTypePagesPerSheet& CDataTypePagesPerSheet::operator=(const CDataTypePagesPerSheet& other)
{
    // An unlisted value falls back to one-up: 8 becomes 0, while 13 stays 13.
    m_ePagesPerSheet = IsValidValue(other.m_ePagesPerSheet) ? other.m_ePagesPerSheet : 0;
    return *this;
}

CDataTypeScale& CDataTypeScale::operator=(const CDataTypeScale& other)
{
    // With the same object on both sides, SetFixedText would read and write one buffer, so the
    // operator returns early. The other records with text fields do the same.
    if (this == &other)
        return *this;
    m_bFitToPaperSize = KeepEnumBelow(other.m_bFitToPaperSize, 2, 0);
    m_eScaleKind = KeepBelow(other.m_eScaleKind, 2, 1);
    SetFixedText(m_strScaleName, other.m_strScaleName, 32);
    m_iManualFactor = other.m_iManualFactor;
    return *this;
}

CDataTypeJobName& CDataTypeJobName::operator=(const CDataTypeJobName& other)
{
    if (this == &other)
        return *this;
    SetFixedText(m_strJobName, other.m_strJobName, 100);
    return *this;
}

CDataTypeOperatorMessage& CDataTypeOperatorMessage::operator=(const CDataTypeOperatorMessage& other)
{
    if (this == &other)
        return *this;
    SetFixedText(m_strOperatorMessage, other.m_strOperatorMessage, 200);
    return *this;
}

CDataTypeRecipientName& CDataTypeRecipientName::operator=(const CDataTypeRecipientName& other)
{
    if (this == &other)
        return *this;
    SetFixedText(m_strRecipientName, other.m_strRecipientName, 200);
    return *this;
}

CDataTypeMultipleQueues& CDataTypeMultipleQueues::operator=(const CDataTypeMultipleQueues& other)
{
    if (this == &other)
        return *this;
    SetFixedText(m_strQueueLabel, other.m_strQueueLabel, 25);
    return *this;
}

CDataTypeAccounting& CDataTypeAccounting::operator=(const CDataTypeAccounting& other)
{
    if (this == &other)
        return *this;
    m_iAccountingMode = other.m_iAccountingMode;
    // Each limit belongs to its own array: 12 for 13 elements, 255 for 256. Change the two
    // together, since a limit equal to the array length leaves no room for the terminator.
    SetFixedText(m_strAccountingId, other.m_strAccountingId, 12);
    SetFixedText(m_strCostCentre, other.m_strCostCentre, 40);
    SetFixedText(m_strCustom, other.m_strCustom, 255);
    SetFixedText(m_strExtra1, other.m_strExtra1, 8);
    SetFixedText(m_strExtra2, other.m_strExtra2, 8);
    return *this;
}

CDataTypeEnableAccounting& CDataTypeEnableAccounting::operator=(const CDataTypeEnableAccounting& other)
{
    m_bEnableAccounting = KeepBelow(other.m_bEnableAccounting, 2, 0);
    return *this;
}

CDataTypeMailbox& CDataTypeMailbox::operator=(const CDataTypeMailbox& other)
{
    if (this == &other)
        return *this;
    m_ePrintMethod = other.m_ePrintMethod;
    SetFixedText(m_strMailboxNumber, other.m_strMailboxNumber, 7);
    SetFixedText(m_strComputerName, other.m_strComputerName, 100);
    SetFixedText(m_strMailboxName, other.m_strMailboxName, 100);
    SetFixedText(m_strDestination, other.m_strDestination, 100);
    return *this;
}

CDataTypeEnableMailbox& CDataTypeEnableMailbox::operator=(const CDataTypeEnableMailbox& other)
{
    // The limit is 3 because the mailbox setting uses 0, 1 and 2; the on/off records pass 2.
    m_eMailboxDisabled = KeepBelow(other.m_eMailboxDisabled, 3, 0);
    m_eTessaryDestinationsOff = KeepBelow(other.m_eTessaryDestinationsOff, 3, 0);
    return *this;
}

CDataTypePath& CDataTypePath::operator=(const CDataTypePath& other)
{
    if (this == &other)
        return *this;
    m_bFlag2 = KeepBelow(other.m_bFlag2, 2, 0);
    m_bFlag1 = KeepBelow(other.m_bFlag1, 2, 0);
    SetFixedText(m_strPath1, other.m_strPath1, 256);
    SetFixedText(m_strPath2, other.m_strPath2, 256);
    return *this;
}

CDataTypeTemplate& CDataTypeTemplate::operator=(const CDataTypeTemplate& other)
{
    if (this == &other)
        return *this;
    SetFixedText(m_strTemplate, other.m_strTemplate, 30000);
    SetFixedText(m_strTemplatePath, other.m_strTemplatePath, 256);
    return *this;
}

// m_bCustom is not listed and so keeps the header's initialiser, true.
TemplateSpecification::TemplateSpecification() : m_strPath(L"<Empty>"), m_strName(L"Empty") {}

TemplateSpecification::TemplateSpecification(const std::wstring& path, const std::wstring& name,
                                             const std::wstring& description, bool readOnly, bool custom)
    : m_strPath(path), m_strName(name), m_strDescription(description), m_bReadOnly(readOnly), m_bCustom(custom)
{
}

// The name comes from the parameter, not from m_strPath, so it does not depend on the order in
// which members are initialised. The explicit false overrides the header's default of true.
TemplateSpecification::TemplateSpecification(const std::wstring& path, const std::wstring& description, bool readOnly)
    : m_strPath(path), m_strName(NameFromPath(path)), m_strDescription(description), m_bReadOnly(readOnly),
      m_bCustom(false)
{
}

// Takes the part after the last slash or backslash and cuts it at its first dot, so
// "jobs/Booklet.v2.xml" gives "Booklet". Without a separator the whole path counts as the file,
// and without a dot nothing is cut. A path ending in a separator, or a file starting with a dot,
// gives an empty name.
std::wstring TemplateSpecification::NameFromPath(const std::wstring& path)
{
    const std::size_t separator = path.find_last_of(L"/\\");
    const std::wstring file = separator == std::wstring::npos ? path : path.substr(separator + 1);
    return file.substr(0, file.find(L'.'));
}

CDataTypeTemplateCollection& CDataTypeTemplateCollection::operator=(const CDataTypeTemplateCollection& other)
{
    if (this == &other)
        return *this;
    m_templates = other.m_templates;
    m_currentTemplate = other.m_currentTemplate;
    m_reserved = other.m_reserved;
    return *this;
}

// Holds plain integers only, so assigning a record to itself changes nothing and needs no early
// return.
CDataTypeAdvanced& CDataTypeAdvanced::operator=(const CDataTypeAdvanced& other)
{
    m_eTrueTypeOption = other.m_eTrueTypeOption;
    m_ePsOutputOption = other.m_ePsOutputOption;
    m_eTrueTypeDownload = other.m_eTrueTypeDownload;
    m_iPsLanguageLevel = other.m_iPsLanguageLevel;
    m_ePrintOptimizations = other.m_ePrintOptimizations;
    return *this;
}
