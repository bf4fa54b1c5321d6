/*
 * Turns catalog bytes supplied by the system capabilities into a committed detector.
 * CreateDetector collects the configuration's catalog and then its module catalogs, first tries to
 * merge cached recordings of them, and otherwise parses all the bytes through one write stream.
 * The recordings are cached by address and size and share one pool, so building a configuration
 * again can skip the parsing. A build that fails returns an empty pointer.
 */
#include "CDetector.h"

#include <cstring>
#include <vector>

#include "AWriteStream.h"
#include "CatalogRecording.h"
#include "ISystemCapabilities.h"
#include "LogToConsole.h"
#include "StringServices.h"
#include "TLQ550_ADetector.h"

using namespace vek::iface::fcat;

// An alias that CreateDetector replaces with the default name from the capabilities;
// HasConfiguration looks it up as it stands.
const std::string CDetector::DEFAULT_CONFIGURATION = "DEFAULT";

CDetector::CDetector(ISystemCapabilities* pCapabilities)
    : m_pCapabilities(pCapabilities), m_pPool(new vek::ctlrsvc::fcat::CatalogRecording::Pool)
{
}

CDetector::~CDetector() = default;

bool CDetector::HasConfiguration(const std::string& identifier)
{
    if (m_pCapabilities == nullptr)
        return false;
    // Has to run before GetConfiguration is asked; CreateDetector keeps the same order.
    m_pCapabilities->InitConfigLUT();
    return m_pCapabilities->GetConfiguration(identifier) != nullptr;
}

std::string CDetector::GetDefaultConfigurationString()
{
    return m_pCapabilities != nullptr ? m_pCapabilities->GetDefaultConfiguration() : std::string();
}

void CDetector::DumpDetector(const std::shared_ptr<TLQ550_IDetector>&) {}

namespace
{
// Feeds one whole catalog; false (with the parser's error logged) when the
// stream refuses it or does not take all of it.
bool Feed(TLQ550_IWriteStream& stream, const unsigned char* pBlob, int size, const std::string& key)
{
    int consumed = 0;
    // Acceptance alone is not enough: a stream that accepts the chunk but takes 900 of 1000 bytes
    // counts as having refused the catalog.
    const bool accepted = stream.addChunk(pBlob, size, consumed) && consumed >= size;
    // The parser takes a catalog cut short as the first chunk of more to come.
    auto* pParser = dynamic_cast<vek::ctlrsvc::fcat::AWriteStream*>(&stream);
    // A stream of another class cannot be asked whether the catalog is complete; there, having
    // taken all the bytes decides.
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
        // An unknown identifier falls back to the default configuration. The key is replaced along
        // with the data, so that the size, the modules and the log texts belong to the catalog in
        // use.
        key = m_pCapabilities->GetDefaultConfiguration();
        pBlob = m_pCapabilities->GetConfiguration(key);
        if (pBlob == nullptr)
            return {};
    }
    // Fetched on first need and kept for later calls; Replay and Read both use it without a check,
    // so it must be set before them.
    if (!m_catalog)
        m_catalog = TLQ550_ICatalog::GetCatalog();

    // The configuration's own catalog has to stay first: Read feeds entry 0 directly and merges
    // the others into it.
    std::vector<Blob> blobs = {{key, pBlob, m_pCapabilities->GetBufferSize(key)}};
    std::vector<std::string> keys;
    // The parts of the key between dollar signs name the modules, and the two driver-wide modules
    // follow them. A name without a catalog is skipped and is no error.
    StringServices<std::string>::SplitString(key, std::string("$"), keys, false);
    keys.push_back("DRIVER_GENERAL");
    keys.push_back("DRIVER_FAMILY");
    for (const std::string& module : keys)
    {
        const unsigned char* pModule = m_pCapabilities->GetConfiguration(module);
        if (pModule != nullptr)
            blobs.push_back({module, pModule, m_pCapabilities->GetBufferSize(module)});
    }
    // An empty result from the recordings is not final: the same blobs are then parsed in full,
    // and that path logs what was refused.
    if (auto detector = Replay(blobs))
        return detector;
    return Read(blobs);
}

namespace
{
// Recordings kept at most: a few configurations' worth of module catalogs.
const size_t kMaxRecorded = 64;
}  // namespace

std::shared_ptr<const vek::ctlrsvc::fcat::CatalogRecording> CDetector::Recording(const Blob& blob)
{
    if (blob.size <= 0)
        return {};
    const auto address = std::make_pair(blob.pData, blob.size);
    auto found = m_recorded.find(address);
    // An address can hold other bytes later, so the saved copy is compared before its recording is
    // reused. The size is part of the key, which keeps the comparison within both buffers.
    if (found != m_recorded.end() &&
        std::memcmp(found->second.bytes.data(), blob.pData, static_cast<size_t>(blob.size)) != 0)
    {
        m_recorded.erase(found);
        found = m_recorded.end();
    }
    if (found == m_recorded.end())
    {
        if (m_recorded.size() >= kMaxRecorded)
        {
            // Drops the entry with the lowest use number. A linear search is enough for at most 64
            // entries, and the pool is pruned only once the entry has gone.
            auto oldest = m_recorded.begin();
            for (auto it = m_recorded.begin(); it != m_recorded.end(); ++it)
            {
                if (it->second.lastUse < oldest->second.lastUse)
                    oldest = it;
            }
            m_recorded.erase(oldest);
            m_pPool->prune();
        }
        Recorded recorded;
        recorded.bytes.assign(reinterpret_cast<const char*>(blob.pData), static_cast<size_t>(blob.size));
        // Modules of one kind often share one catalog under several keys: one
        // recording serves them all, and a merge then takes its rules once.
        for (const auto& other : m_recorded)
        {
            if (other.second.bytes == recorded.bytes)
            {
                recorded.recording = other.second.recording;
                break;
            }
        }
        if (!recorded.recording)
            recorded.recording = vek::ctlrsvc::fcat::CatalogRecording::Record(blob.pData, blob.size, m_pPool.get());
        // The entry is stored even when there is no recording, so unchanged bytes at this address
        // are not tried again while it stays cached.
        found = m_recorded.emplace(address, std::move(recorded)).first;
    }
    // A running number and not a clock: the higher it is, the more recent the use. Hits and new
    // entries both get one, so a new entry is not the next to be dropped.
    found->second.lastUse = ++m_uses;
    return found->second.recording;
}

// Merges the recordings in the order of the list. One missing recording ends the attempt before a
// builder is opened.
std::shared_ptr<TLQ550_IDetector> CDetector::Replay(const std::vector<Blob>& blobs)
{
    std::vector<std::shared_ptr<const vek::ctlrsvc::fcat::CatalogRecording>> recordings;
    for (const Blob& blob : blobs)
    {
        recordings.push_back(Recording(blob));
        if (!recordings.back())
            return {};
    }
    // Merge writes into the concrete detector class, so a builder of another kind ends the replay
    // and leaves the work to Read.
    auto store = std::dynamic_pointer_cast<vek::ctlrsvc::fcat::TLQ550_ADetector>(m_catalog->openBuilder());
    if (!store)
        return {};
    if (!vek::ctlrsvc::fcat::CatalogRecording::Merge(recordings, *store))
        return {};
    // Reached only after a full merge; the detector is asked for after the commit, to get the
    // merged result.
    store->commit();
    return m_catalog->getDetector();
}

// The catalogs read from their bytes through one write stream.
std::shared_ptr<TLQ550_IDetector> CDetector::Read(const std::vector<Blob>& blobs)
{
    std::shared_ptr<TLQ550_IWriteStream> stream = m_catalog->openWriteStream();
    if (!stream)
        return {};
    // Each catalog after the first needs mergeNextModule before its bytes. Three blobs run as
    // feed, merge, feed, merge, feed and then one commit for all; a failure on the way returns
    // before that commit.
    for (size_t i = 0; i < blobs.size(); ++i)
    {
        if (i > 0 && !stream->mergeNextModule())
        {
            TLQ550_LogToConsole("ConstraintHandler")
                .error("feature catalog \"%s\" not merged: %s", blobs[i].key.c_str(), stream->getError().c_str());
            return {};
        }
        if (!Feed(*stream, blobs[i].pData, blobs[i].size, blobs[i].key))
            return {};
    }
    if (!stream->commit())
    {
        TLQ550_LogToConsole("ConstraintHandler")
            .error("feature catalogs of \"%s\" not committed: %s", blobs[0].key.c_str(), stream->getError().c_str());
        return {};
    }
    return m_catalog->getDetector();
}
