/*
 * Keeps one catalog for the whole program, made on the first request. A read stream takes the
 * detector the catalog holds when it is opened. Write streams and builders each start from a fresh
 * rule store that knows this catalog, and committing that store hands it back.
 */
#include "TLQ550_ACatalog.h"

#include "AReadStream.h"
#include "AWriteStream.h"

using namespace vek::iface::fcat;

namespace vek
{
namespace iface
{
namespace fcat
{

std::shared_ptr<TLQ550_ICatalog> TLQ550_ICatalog::GetCatalog()
{
    return vek::ctlrsvc::fcat::TLQ550_ACatalog::CreateOnce();
}

}  // namespace fcat
}  // namespace iface

namespace ctlrsvc
{
namespace fcat
{

std::shared_ptr<TLQ550_ACatalog> TLQ550_ACatalog::smCatalog;
bool TLQ550_ACatalog::smCreateOnce = false;

std::shared_ptr<TLQ550_ICatalog> TLQ550_ACatalog::CreateOnce()
{
    if (!smCreateOnce)
    {
        smCatalog.reset(new TLQ550_ACatalog);
        // Set before the catalog is handed out, because each new rule store gets its catalog by
        // locking this pointer.
        smCatalog->m_self = smCatalog;
        smCreateOnce = true;
    }
    return smCatalog;
}

std::shared_ptr<TLQ550_IReadStream> TLQ550_ACatalog::openReadStream(bool withDescriptions)
{
    return std::make_shared<AReadStream>(m_detector, withDescriptions);
}

std::shared_ptr<TLQ550_IWriteStream> TLQ550_ACatalog::openWriteStream()
{
    return std::make_shared<AWriteStream>(TLQ550_ADetector::Create(m_self.lock()));
}

std::shared_ptr<TLQ550_IBuilder> TLQ550_ACatalog::openBuilder()
{
    return TLQ550_ADetector::Create(m_self.lock());
}

}  // namespace fcat
}  // namespace ctlrsvc
}  // namespace vek
