/*
 * Fetches the job name from the settings store and saves the markup to a file.
 */
#include "Ticket.h"

#include <memory>

#include "DataStorage.h"

std::wstring CTicket::GetJobName() const
{
    CDataTypeJobName jobName;
    TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_NONE)->getDataItem(DT_JOB_NAME, jobName);
    return GetFixedText(jobName.m_strJobName);
}

bool CTicket::Save(const std::wstring& path)
{
    // Any exception from the writer becomes false.
    try
    {
        return m_Markup.Save(path);
    }
    catch (...)
    {
        return false;
    }
}
