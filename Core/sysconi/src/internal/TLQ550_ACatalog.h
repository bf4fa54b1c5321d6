#pragma once

#include <memory>

#include "TLQ550_ADetector.h"
#include "TLQ550_ICatalog.h"

namespace vek
{
namespace ctlrsvc
{
namespace fcat
{

// The process-wide catalog; used from one thread at a time.
class TLQ550_ACatalog : public iface::fcat::TLQ550_ICatalog
{
public:
    static std::shared_ptr<iface::fcat::TLQ550_ICatalog> CreateOnce();

    // Before any commit the stream writes nothing.
    std::shared_ptr<iface::fcat::TLQ550_IReadStream> openReadStream(bool withDescriptions) override;
    std::shared_ptr<iface::fcat::TLQ550_IWriteStream> openWriteStream() override;
    std::shared_ptr<iface::fcat::TLQ550_IBuilder> openBuilder() override;
    std::shared_ptr<iface::fcat::TLQ550_IDetector> getDetector() override { return m_detector; }

    // Called by a rule store's commit: the most recent commit wins.
    void setDetector(const std::shared_ptr<TLQ550_ADetector>& detector) { m_detector = detector; }

private:
    TLQ550_ACatalog() = default;

    static std::shared_ptr<TLQ550_ACatalog> smCatalog;
    static bool smCreateOnce;

    std::weak_ptr<TLQ550_ACatalog> m_self;
    std::shared_ptr<TLQ550_ADetector> m_detector;
};

}  // namespace fcat
}  // namespace ctlrsvc
}  // namespace vek
