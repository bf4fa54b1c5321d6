// Builds the rule detector of a printer configuration: the configuration's
// catalog, each of its modules' catalogs and the two driver catalogs, merged
// through one write stream of the process-wide catalog.
#ifndef CDETECTOR_H
#define CDETECTOR_H

#include <memory>
#include <string>

#include "TLQ550_ICatalog.h"

class ISystemCapabilities;

class CDetector
{
public:
    static const std::string DEFAULT_CONFIGURATION;  // "DEFAULT"

    // pCapabilities may be null and is not owned.
    explicit CDetector(ISystemCapabilities* pCapabilities);
    virtual ~CDetector() = default;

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
    std::shared_ptr<vek::iface::fcat::TLQ550_ICatalog> m_catalog;
    ISystemCapabilities* m_pCapabilities;
};

#endif
