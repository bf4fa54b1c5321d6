// The root element with its process list, the comments and the audit pool.
#include "JDFTicket.h"

#include <cstdio>

#include "DataStorage.h"
#include "StringServices.h"

namespace
{
const wchar_t* const kJdfNamespace = L"http://www.CIP4.org/JDFSchema_1_1";
}

// The JDF group opened here is still open on return, so whatever is written next becomes its child
// until someone calls EndGroup. On the way it fills m_iProcessIndex.
void CJDFTicket::insertJdfHeader(XMLMarkup* pMarkup)
{
    pMarkup->AddGroup(L"JDF");
    pMarkup->AddAttrib(L"ID", L"jdf_1");
    pMarkup->AddAttrib(L"Type", L"Combined");
    pMarkup->AddAttrib(L"Category", L"DigitalPrinting");

    // Every process takes the next index, so the indices have no gaps.
    std::wstring types;
    int next = 0;
    for (const ProcessEntry& entry : kProcesses)
    {
        bool present = entry.always;
        if (entry.writer != nullptr)
        {
            // With nullptr a writer only answers whether its process is present and writes
            // nothing, as insertLayoutPreparationParams does. It is asked even when entry.always
            // is set; the answer can add a process but not remove one.
            const bool answer = (this->*entry.writer)(nullptr);
            present = present || answer;
        }
        if (!present)
            continue;
        // Absent entries were skipped above and take no index. If the first and third of three
        // entries are present, they get 0 and 1, and Types lists their tokens in that same order.
        m_iProcessIndex[entry.eProcess] = next++;
        if (!types.empty())
            types += L' ';
        types += entry.token;
    }
    pMarkup->AddAttrib(L"Types", types);
    pMarkup->AddAttrib(L"Activation", L"Active");
    pMarkup->AddAttrib(L"Status", L"Waiting");
    pMarkup->AddAttrib(L"Version", L"1.3");
    pMarkup->AddAttrib(L"xmlns", kJdfNamespace);
    pMarkup->AddAttrib(L"xmlns:vek", kExtensionNamespace);

    CDataTypeJobName jobName;
    ReadItem(DT_JOB_NAME, jobName);
    if (jobName.m_strJobName[0] != 0)
        pMarkup->AddAttrib(L"DescriptiveName", GetFixedText(jobName.m_strJobName));

    CDataTypeMultipleQueues queues;
    ReadItem(DT_MULTIPLE_QUEUES, queues);
    if (queues.m_strQueueLabel[0] != 0)
        pMarkup->AddAttrib(L"vek:LabelName", GetFixedText(queues.m_strQueueLabel));

    // A repeating programme repeats after the last page of the step before
    // the first open-ended one.
    if (Step(m_PageProgram, 0).sRepeatEnabled != 0)
    {
        for (int j = 0; isValidPageProgramStep(m_PageProgram, j); ++j)
        {
            // A negative sRangeMax marks an open-ended step. Step 0 is passed over because it has
            // no step before it.
            if (j == 0 || Step(m_PageProgram, j).sRangeMax >= 0)
                continue;
            // With steps 1 to 4 and 5 to open end, the modulus is 4. The search ends here even if
            // the value is not positive, and then no attribute is written.
            const int modulus = Step(m_PageProgram, j - 1).sRangeMax;
            if (modulus > 0)
                pMarkup->AddAttrib(L"vek:RunIndexModulus", StringOf(modulus));
            break;
        }
    }
}

void CJDFTicket::insertCommentFields(XMLMarkup* pMarkup)
{
    const auto comment = [pMarkup](const wchar_t* name, const std::wstring& text) {
        pMarkup->AddChildElem(L"Comment", text);
        pMarkup->AddAttrib(L"Name", name);
        pMarkup->EndChildElem();
    };
    comment(L"vek:TicketVersion", L"4.00");

    CDataTypeOperatorMessage message;
    ReadItem(DT_OPERATOR_MESSAGE, message);
    if (message.m_strOperatorMessage[0] != 0)
        comment(L"Instruction", GetFixedText(message.m_strOperatorMessage));

    auto covers = std::make_unique<CDataTypeCovers>();
    ReadItem(DT_COVERS, *covers);
    const bool front = covers->m_eFrontCoverUsed == 1;
    const bool back = covers->m_eBackCoverUsed == 1;
    // When neither cover is used, no comment is written.
    if (front || back)
        comment(L"vek:Covers", front && back ? L"FrontBack" : front ? L"Front" : L"Back");
}

// Builds the text in UTC, hence the closing Z. tm_year counts from 1900 and tm_mon from 0, so time
// 0 gives 1970-01-01T00:00:00Z.
std::wstring CJDFTicket::FormatTimeStamp(std::time_t time)
{
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return stringToWString(text);
}

void CJDFTicket::insertAuditPool(XMLMarkup* pMarkup)
{
    const std::wstring timeStamp = FormatTimeStamp(std::time(nullptr));
    CDataTypeDriverContext context;
    ReadItem(DT_DRIVER_CONTEXT, context);

    pMarkup->AddGroup(L"AuditPool");
    pMarkup->AddGroup(L"Created");
    pMarkup->AddAttrib(L"ID", L"audit_1");
    pMarkup->AddAttrib(L"AgentName", context.m_strProductName);
    pMarkup->AddAttrib(L"AgentVersion", context.m_strVersionNumber);
    pMarkup->AddAttrib(L"TimeStamp", timeStamp);
    pMarkup->EndGroup();
    pMarkup->EndGroup();
}
