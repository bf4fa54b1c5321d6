// A job option value of a compressed setting: percent-decoded, then inflated;
// raw bytes are inflated as well. Failures must be the documented
// std::runtime_error, and both codecs must give back what they were given.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "SystemUtils.h"

namespace
{

// About the ceiling of the job options' compressed values.
const size_t kMaxInflated = 1024 * 1024;

void Inflate(const std::string& bytes)
{
    try
    {
        const std::string inflated = TLQ550_SystemUtils::DecompressString(bytes, kMaxInflated);
        if (inflated.size() > kMaxInflated)
            __builtin_trap();
    }
    catch (const std::runtime_error&)
    {
        // Refused: not a zlib stream, truncated, or too large.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);

    const std::string decoded = TLQ550_SystemUtils::DecodeString(input);
    Inflate(decoded);
    Inflate(input);

    if (TLQ550_SystemUtils::DecodeString(TLQ550_SystemUtils::EncodeString(input)) != input)
        __builtin_trap();
    if (TLQ550_SystemUtils::DecompressString(TLQ550_SystemUtils::CompressString(input, 9), size) != input)
        __builtin_trap();
    return 0;
}
