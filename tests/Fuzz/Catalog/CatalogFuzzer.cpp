// Bytes read as "FCAT 2.1" catalogs (one after another, merged into one rule
// store), whole and in small chunks. Both must build the same store, and what
// the store writes must read back. The written form is canonical only from the
// second writing on (a store lists its labels in the order its rules first
// named them, the writer in rule order), so that one must read back unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "TLQ550_ICatalog.h"

using namespace vek::iface::fcat;

namespace
{

const int kMaxModules = 4;

// The committed store, or empty when the bytes are refused.
std::shared_ptr<TLQ550_IDetector> Load(const std::string& bytes, size_t chunk)
{
    auto catalog = TLQ550_ICatalog::GetCatalog();
    auto stream = catalog->openWriteStream();
    int modules = 1;
    for (size_t at = 0; at < bytes.size();)
    {
        int length = static_cast<int>(std::min(chunk, bytes.size() - at));
        int consumed = 0;
        if (!stream->addChunk(bytes.data() + at, length, consumed))
            return {};
        if (consumed < 0 || consumed > length)
            __builtin_trap();
        at += static_cast<size_t>(consumed);
        // A catalog ended inside the chunk: the rest starts the next one.
        if (consumed < length)
        {
            if (++modules > kMaxModules)
                return {};
            stream->mergeNextModule();
        }
    }
    if (!stream->commit())
        return {};
    return catalog->getDetector();
}

std::string Save()
{
    auto stream = TLQ550_ICatalog::GetCatalog()->openReadStream(true);
    std::string out;
    const void* data = nullptr;
    int length = 0;
    while (stream->getChunk(data, length))
    {
        if (length < 1 || length > 4096)
            __builtin_trap();
        out.append(static_cast<const char*>(data), static_cast<size_t>(length));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const bool chunked = Load(bytes, 1 + size % 13) != nullptr;
    const std::string chunkedSaved = chunked ? Save() : std::string();
    const bool whole = Load(bytes, bytes.size()) != nullptr;
    if (whole != chunked)
        __builtin_trap();
    if (!whole)
        return 0;
    const std::string saved = Save();
    if (saved != chunkedSaved)
        __builtin_trap();

    if (!Load(saved, saved.size()))
        __builtin_trap();
    const std::string canonical = Save();
    if (!Load(canonical, canonical.size()))
        __builtin_trap();
    if (Save() != canonical)
        __builtin_trap();
    return 0;
}
