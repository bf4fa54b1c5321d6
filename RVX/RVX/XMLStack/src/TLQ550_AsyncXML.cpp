/*
 * Supplies what the generic polling loop needs for HTTP: comparing and describing a task, and
 * fetching its URL.
 */
#include "TLQ550_AsyncXML.h"

#include "TLQ550_HttpGet.h"
#include "UIServices.h"

bool TLQ550_XMLClientData::isEqualToClientData(const TLQ550_XMLClientData& other) const
{
    // Neither pointer ordering before the other means both share one owner, a test that still
    // works once the client is gone.
    return tag == other.tag && URL == other.URL && repeat == other.repeat && !client.owner_before(other.client) &&
           !other.client.owner_before(client);
}

std::string TLQ550_XMLClientData::description() const
{
    return "XMLClientData tag: " + std::to_string(tag) + ", URL: " + URL + ", repeat: " + std::to_string(repeat.load());
}

void TLQ550_XMLRunloopTraits::Run(const Task& task, const std::atomic<bool>& cancelled, Result& result,
                                  std::optional<TLQ550_PollError>& error)
{
    // The flag's address is passed on so the request can watch for cancellation.
    result = TLQ550_HttpGet::Get(task.URL, error, &cancelled);
}

TLQ550_AsyncXML::TLQ550_AsyncXML(ui::IMainQueue* queue)
    : m_loop("XMLRunloop", queue ? queue : ui::CurrentUIServices().mainQueue)
{
}
