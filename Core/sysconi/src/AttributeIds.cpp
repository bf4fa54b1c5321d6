/*
 * Numbers names in the order they first arrive, through one process-wide map whose accesses all
 * hold the same mutex.
 */
#include "AttributeIds.h"

#include <mutex>
#include <unordered_map>

namespace vek
{
namespace ctlrsvc
{
namespace fcat
{

namespace
{
std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

std::unordered_map<std::string, uint32_t>& Ids()
{
    static auto* ids = new std::unordered_map<std::string, uint32_t>;  // outlives every static predicate
    return *ids;
}
}  // namespace

uint32_t AttributeIdOf(const std::string& name)
{
    std::lock_guard<std::mutex> hold(Lock());
    auto& ids = Ids();
    // The size is taken before the insertion, so the third new name gets 2. A known name keeps its
    // number.
    return ids.emplace(name, static_cast<uint32_t>(ids.size())).first->second;
}

uint32_t AttributeIdCount()
{
    std::lock_guard<std::mutex> hold(Lock());
    return static_cast<uint32_t>(Ids().size());
}

}  // namespace fcat
}  // namespace ctlrsvc
}  // namespace vek
