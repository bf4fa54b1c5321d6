// Links, components, customer info and contact: fixed-shape pieces of the
// ticket. Outside text passes the XML writer, which drops the characters
// XML 1.0 forbids.
#include "JDFTicket.h"

#include "DataStorage.h"

// Leaves the group open so that the caller can add more attributes and child groups. Each call
// therefore needs a matching EndGroup later, as insertCustomerInfo and insertContact have on their
// last line.
void CJDFTicket::OpenParameters(XMLMarkup* pMarkup, const wchar_t* element, const std::wstring& id,
                                const wchar_t* partIdKeys)
{
    pMarkup->AddGroup(element);
    pMarkup->AddAttrib(L"ID", id);
    pMarkup->AddAttrib(L"Class", L"Parameter");
    pMarkup->AddAttrib(L"Status", L"Available");
    // Null leaves the attribute out; an empty string is not null and would still be handed to the
    // writer.
    if (partIdKeys != nullptr)
        pMarkup->AddAttrib(L"PartIDKeys", partIdKeys);
}

// Writes a complete element and closes it, so the group that was open before the call is open
// again afterwards. A null dataType leaves out DataType.
void CJDFTicket::insertGeneralID(XMLMarkup* pMarkup, const wchar_t* usage, const std::wstring& value,
                                 const wchar_t* dataType)
{
    pMarkup->AddGroup(L"GeneralID");
    pMarkup->AddAttrib(L"IDUsage", usage);
    if (dataType != nullptr)
        pMarkup->AddAttrib(L"DataType", dataType);
    pMarkup->AddAttrib(L"IDValue", value);
    pMarkup->EndGroup();
}

// The rRef must equal the ID given to the resource it points to; it is written as passed, without
// a check that such a resource exists.
void CJDFTicket::insertParamsLink(XMLMarkup* pMarkup, const std::wstring& elementName, const std::wstring& rRef)
{
    pMarkup->AddGroup(elementName);
    pMarkup->AddAttrib(L"rRef", rRef);
    pMarkup->AddAttrib(L"Usage", L"Input");
    pMarkup->EndGroup();
}

// Unlike insertParamsLink, the usage comes from the caller, so the same routine can link a
// component as input or as output.
void CJDFTicket::insertProductOrientation(XMLMarkup* pMarkup, const std::wstring& usage,
                                          const std::wstring& orientation, const std::wstring& rRef,
                                          const std::wstring& combinedProcessIndex)
{
    pMarkup->AddGroup(L"ComponentLink");
    pMarkup->AddAttrib(L"rRef", rRef);
    pMarkup->AddAttrib(L"Usage", usage);
    pMarkup->AddAttrib(L"Orientation", orientation);
    pMarkup->AddAttrib(L"CombinedProcessIndex", combinedProcessIndex);
    pMarkup->EndGroup();
}

// The id is what a later ComponentLink names in its rRef, so both must be given the same text.
void CJDFTicket::insertComponent(XMLMarkup* pMarkup, const std::wstring& id, const std::wstring& componentType)
{
    pMarkup->AddGroup(L"Component");
    pMarkup->AddAttrib(L"ID", id);
    pMarkup->AddAttrib(L"Class", L"Quantity");
    pMarkup->AddAttrib(L"Status", L"Unavailable");
    pMarkup->AddAttrib(L"ComponentType", componentType);
    pMarkup->EndGroup();
}

void CJDFTicket::insertCustomerInfo(XMLMarkup* pMarkup)
{
    OpenParameters(pMarkup, L"CustomerInfo", L"info_1");

    CDataTypeJobName jobName;
    ReadItem(DT_JOB_NAME, jobName);
    // An empty name leaves the attribute out instead of writing it blank.
    if (jobName.m_strJobName[0] != 0)
        pMarkup->AddAttrib(L"CustomerJobName", GetFixedText(jobName.m_strJobName));

    CDataTypeEnableAccounting enable;
    ReadItem(DT_ENABLE_ACCOUNTING, enable);
    // Only the value 1 writes the accounting attributes; with any other value the accounting item
    // is not even read.
    if (enable.m_bEnableAccounting == 1)
    {
        CDataTypeAccounting accounting;
        ReadItem(DT_ACCOUNTING, accounting);
        const std::wstring id = GetFixedText(accounting.m_strAccountingId);
        // With accounting on, BillingCode is always present: an empty account id becomes "0",
        // while an empty cost centre or custom text is left out.
        pMarkup->AddAttrib(L"BillingCode", id.empty() ? std::wstring(L"0") : id);
        if (accounting.m_strCostCentre[0] != 0)
            pMarkup->AddAttrib(L"vek:AccountingCostCenter", GetFixedText(accounting.m_strCostCentre));
        if (accounting.m_strCustom[0] != 0)
            pMarkup->AddAttrib(L"vek:AccountingCustomInformation", GetFixedText(accounting.m_strCustom));
    }

    // All CustomerInfo attributes must be added before this point, because a new group takes the
    // attributes that follow. The reference has to stay equal to the ID that insertContact writes.
    pMarkup->AddGroup(L"ContactRef");
    pMarkup->AddAttrib(L"rRef", L"contact_1");
    pMarkup->EndGroup();
    // Closes the CustomerInfo group that OpenParameters left open.
    pMarkup->EndGroup();
}

void CJDFTicket::insertContact(XMLMarkup* pMarkup)
{
    OpenParameters(pMarkup, L"Contact", L"contact_1");
    pMarkup->AddAttrib(L"ContactTypes", L"Owner Delivery");

    CDataTypeMailbox mailbox;
    ReadItem(DT_MAILBOX, mailbox);
    // Written before any child group is opened, so that the attribute lands on Contact itself.
    if (mailbox.m_strMailboxName[0] != 0)
        pMarkup->AddAttrib(L"vek:UserID", GetFixedText(mailbox.m_strMailboxName));
    if (mailbox.m_strComputerName[0] != 0)
    {
        pMarkup->AddGroup(L"vek:ComChannel");
        pMarkup->AddAttrib(L"ChannelType", L"ComputerName");
        pMarkup->AddAttrib(L"Locator", GetFixedText(mailbox.m_strComputerName));
        pMarkup->EndGroup();
    }

    CDataTypeRecipientName recipient;
    ReadItem(DT_RECIPIENT_NAME, recipient);
    // Without a recipient name there is no Person element at all.
    if (recipient.m_strRecipientName[0] != 0)
    {
        pMarkup->AddGroup(L"Person");
        pMarkup->AddAttrib(L"FamilyName", GetFixedText(recipient.m_strRecipientName));
        pMarkup->EndGroup();
    }
    pMarkup->EndGroup();
}
