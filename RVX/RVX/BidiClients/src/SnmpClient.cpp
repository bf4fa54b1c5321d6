/*
 * Builds a polling task from each SNMP request, hands it to the wrapper and relays data or a
 * time-out to the handler.
 */
#include "SnmpClient.h"

#include "LogToConsole.h"
#include "Utf8.h"

SnmpClient::SnmpClient(IBidiHandler& handler, ui::IMainQueue* queue)
    : m_handler(handler), m_wrapper(TLQ550_MacSnmpWrapper::Create(queue))
{
}

SnmpClient::~SnmpClient()
{
    // The wrapper calls back through a raw pointer to this object, so it must be stopped while the
    // object still exists.
    m_wrapper->stop();
    m_wrapper.reset();
}

// The last argument is ignored; the repeat interval is always kRepeatSeconds.
void SnmpClient::GetData(const std::list<std::string>& oids, const std::wstring& host, const std::string& community,
                         bool walk, unsigned int)
{
    std::shared_ptr<TLQ550_SnmpClientData> task = std::make_shared<TLQ550_SnmpClientData>();
    task->tag = 0;
    AppendUtf8(host, task->host);
    task->communityName = community;
    task->oidList.assign(oids.begin(), oids.end());
    task->walkTree = walk;
    task->repeat = kRepeatSeconds;
    // The description leaves the community out.
    TLQ550_LogToConsole("SnmpClient").debug("request %s", task->description().c_str());
    m_wrapper->fetchSnmpData(task, this);
}

void SnmpClient::ReceivedSnmpData(const std::map<std::string, std::wstring>& data)
{
    m_handler.OnDataReceived(data);
}

void SnmpClient::ConnectionTimeOut()
{
    m_handler.OnTimeOut();
}
