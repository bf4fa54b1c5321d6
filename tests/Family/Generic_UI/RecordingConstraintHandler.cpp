/*
 * Supplies a stub constraint handler and records its creation and destruction for tests. The
 * factory call stores its argument in one shared record; the handler's destructor adds whether the
 * watched block was already freed. That answer comes from the replaced operator delete, which
 * compares pointers with the watched address, so WatchDeletion must be called before the
 * capability object is deleted.
 */
#include "RecordingConstraintHandler.h"

#include <cstdlib>
#include <new>
#include <string>

namespace
{

const void* g_watched = nullptr;
bool g_watchedFreed = false;

void NoteFree(void* block)
{
    // Without the null test, deleting a null pointer while nothing is watched would set the flag.
    if (block != nullptr && block == g_watched)
        g_watchedFreed = true;
}

class RecordingHandler : public INewConstraintHandler
{
public:
    explicit RecordingHandler(ISystemCapabilities* capabilities) : m_capabilities(capabilities) {}
    ~RecordingHandler() override
    {
        Factory().handlerDeleted = true;
        // Reads only the pointer value, as the object may be gone; the flag concerns whichever
        // block was watched last.
        Factory().capabilitiesFreedBeforeHandler = m_capabilities != nullptr && WatchedBlockFreed();
    }

    bool SelectDefaultConfiguration() override { return true; }
    void SelectConfiguration(std::string) override {}
    std::string GetCurrentConfiguration() override { return std::string(); }
    std::string GetDefaultConfiguration() override { return std::string(); }
    void LoadAttributesFromDataStorage(ResolverRunReasonEnum, TLQ550_DataStorage*, DATATYPE) override {}
    void SaveAttributesToDataStorage(TLQ550_DataStorage*) override {}
    void Enable() override { m_enabled = true; }
    void Disable() override { m_enabled = false; }
    bool IsEnabled() override { return m_enabled; }
    ResolverResultEnum Resolve(TLQ550_DataStorage*, DATASRC, DATATYPE, std::string) override
    {
        return m_enabled ? RESOLVERRESULT_NOCONFLICTS : RESOLVERRESULT_DISABLED;
    }
    void SetAdditionalConstraint(IConstraint*) override {}
    void RemoveAdditionalConstraint(IConstraint*) override {}
    void Debug_DumpSettings() override {}
    void Debug_UseCase(int) override {}

private:
    ISystemCapabilities* m_capabilities;
    bool m_enabled = true;
};

}  // namespace

FactoryRecord& Factory()
{
    static FactoryRecord record;
    return record;
}

void WatchDeletion(const void* block)
{
    g_watched = block;
    g_watchedFreed = false;
}

bool WatchedBlockFreed()
{
    return g_watchedFreed;
}

INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    ++Factory().calls;
    Factory().lastCapabilities = pCapabilities;
    return new RecordingHandler(pCapabilities);
}

// Replaced so that a test can tell whether a given object was freed without
// touching its memory afterwards.
void* operator new(std::size_t size)
{
    // malloc(0) may return null, which would look like exhaustion, so zero asks for one byte.
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    NoteFree(block);
    std::free(block);
}

// Compilers may choose this sized form, so it must report the block too.
void operator delete(void* block, std::size_t) noexcept
{
    NoteFree(block);
    std::free(block);
}
