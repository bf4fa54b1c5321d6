#include "CDetector.h"

#include <vector>

#include "AWriteStream.h"
#include "ISystemCapabilities.h"
#include "LogToConsole.h"
#include "StringServices.h"

using namespace vek::iface::fcat;

const std::string CDetector::DEFAULT_CONFIGURATION = "DEFAULT";

CDetector::CDetector(ISystemCapabilities* pCapabilities) : m_pCapabilities(pCapabilities)
{
}

bool CDetector::HasConfiguration(const std::string& identifier)
{
    if (m_pCapabilities == nullptr)
        return false;
    m_pCapabilities->InitConfigLUT();
    return m_pCapabilities->GetConfiguration(identifier) != nullptr;
}

std::string CDetector::GetDefaultConfigurationString()
{
    return m_pCapabilities != nullptr ? m_pCapabilities->GetDefaultConfiguration() : std::string();
}

void CDetector::DumpDetector(const std::shared_ptr<TLQ550_IDetector>&)
{
}

namespace
{
// Feeds one whole catalog; false (with the parser's error logged) when the
// stream refuses it or does not take all of it.
bool Feed(TLQ550_IWriteStream& stream, const unsigned char* pBlob, int size, const std::string& key)
{
    int consumed = 0;
    const bool accepted = stream.addChunk(pBlob, size, consumed) && consumed >= size;
    // The parser takes a catalog cut short as the first chunk of more to come.
    auto* pParser = dynamic_cast<vek::ctlrsvc::fcat::AWriteStream*>(&stream);
    if (accepted && (pParser == nullptr || pParser->isComplete()))
        return true;
    TLQ550_LogToConsole("ConstraintHandler")
        .error("feature catalog \"%s\" refused after %d of %d bytes: %s", key.c_str(), consumed, size,
               stream.getError().c_str());
    return false;
}
}  // namespace

std::shared_ptr<TLQ550_IDetector> CDetector::CreateDetector(const std::string& identifier)
{
    if (m_pCapabilities == nullptr)
        return {};
    m_pCapabilities->InitConfigLUT();
    std::string key = identifier == DEFAULT_CONFIGURATION ? m_pCapabilities->GetDefaultConfiguration() : identifier;
    const unsigned char* pBlob = m_pCapabilities->GetConfiguration(key);
    if (pBlob == nullptr)
    {
        key = m_pCapabilities->GetDefaultConfiguration();
        pBlob = m_pCapabilities->GetConfiguration(key);
        if (pBlob == nullptr)
            return {};
    }
    if (!m_catalog)
        m_catalog = TLQ550_ICatalog::GetCatalog();
    std::shared_ptr<TLQ550_IWriteStream> stream = m_catalog->openWriteStream();
    if (!stream || !Feed(*stream, pBlob, m_pCapabilities->GetBufferSize(key), key))
        return {};

    std::vector<std::string> keys;
    StringServices<std::string>::SplitString(key, std::string("$"), keys, false);
    keys.push_back("DRIVER_GENERAL");
    keys.push_back("DRIVER_FAMILY");
    for (const std::string& module : keys)
    {
        const unsigned char* pModule = m_pCapabilities->GetConfiguration(module);
        if (pModule == nullptr)
            continue;
        if (!stream->mergeNextModule())
        {
            TLQ550_LogToConsole("ConstraintHandler")
                .error("feature catalog \"%s\" not merged: %s", module.c_str(), stream->getError().c_str());
            return {};
        }
        if (!Feed(*stream, pModule, m_pCapabilities->GetBufferSize(module), module))
            return {};
    }
    if (!stream->commit())
    {
        TLQ550_LogToConsole("ConstraintHandler")
            .error("feature catalogs of \"%s\" not committed: %s", key.c_str(), stream->getError().c_str());
        return {};
    }
    return m_catalog->getDetector();
}
