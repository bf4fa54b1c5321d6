// Builds the rule detector of a printer configuration: the configuration's
// catalog, each of its modules' catalogs and the two driver catalogs, merged
// into one rule store of the process-wide catalog. Each catalog blob is read
// once into a recording, which later loads merge without reading it again;
// catalogs that read only after others go through one write stream instead.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CatalogRecording.h"
#include "TLQ550_ICatalog.h"

class ISystemCapabilities;

class CDetector
{
public:
    static const std::string DEFAULT_CONFIGURATION;  // "DEFAULT"

    // pCapabilities may be null and is not owned.
    explicit CDetector(ISystemCapabilities* pCapabilities);
    virtual ~CDetector();

    // An unknown identifier loads the default configuration. Empty when
    // neither has a catalog, or when any catalog is refused by the parser
    // (the parser's error is logged): a refused catalog never hands on a
    // half-merged rule set or an earlier detector.
    std::shared_ptr<vek::iface::fcat::TLQ550_IDetector> CreateDetector(const std::string& identifier);
    // Whether the identifier itself (no fallback) has a catalog.
    bool HasConfiguration(const std::string& identifier);
    std::string GetDefaultConfigurationString();
    void DumpDetector(const std::shared_ptr<vek::iface::fcat::TLQ550_IDetector>& detector);

private:
    // One catalog blob as read once: its bytes, to tell it is still the same,
    // and its recording, empty when it reads only after other catalogs.
    struct Recorded
    {
        std::string bytes;
        std::shared_ptr<const vek::ctlrsvc::fcat::CatalogRecording> recording;
        uint64_t lastUse = 0;
    };
    struct Blob
    {
        std::string key;
        const unsigned char* pData;
        int size;
    };

    // The recording of a blob, made when it is new; empty when it has none.
    std::shared_ptr<const vek::ctlrsvc::fcat::CatalogRecording> Recording(const Blob& blob);
    // The load by replaying recordings; empty when some blob has none or a
    // replay is refused, and nothing was committed then.
    std::shared_ptr<vek::iface::fcat::TLQ550_IDetector> Replay(const std::vector<Blob>& blobs);
    std::shared_ptr<vek::iface::fcat::TLQ550_IDetector> Read(const std::vector<Blob>& blobs);

    std::shared_ptr<vek::iface::fcat::TLQ550_ICatalog> m_catalog;
    ISystemCapabilities* m_pCapabilities;
    // By address and size; a configuration change reads its modules' and the
    // driver catalogs again, so they are kept for the loader's life (the
    // least recently used go beyond a bound).
    std::map<std::pair<const unsigned char*, int>, Recorded> m_recorded;
    uint64_t m_uses = 0;
    // One of each predicate and declaration of the recordings.
    std::unique_ptr<vek::ctlrsvc::fcat::CatalogRecording::Pool> m_pPool;
};
