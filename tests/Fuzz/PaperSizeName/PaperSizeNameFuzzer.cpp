// A paper-size name from a job option, as UTF-8 text: the operations that
// read a size or a paper number from a name.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "PaperSizeServices.h"
#include "StringServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring name = stringToWString(std::string(reinterpret_cast<const char*>(data), size));
    // Every unit, and one value outside the enumeration as a damaged setting gives.
    for (int unit = PAPERSIZEUNIT_INCH; unit <= PAPERSIZEUNIT_POINT + 1; ++unit)
    {
        double width = -1.0;
        double height = -1.0;
        const bool found = PaperSizeServices::GetPaperSize(width, height, static_cast<EPaperSizeUnit>(unit), name);
        // A found size has its shorter side first.
        if (found && unit <= PAPERSIZEUNIT_POINT && width > height)
            __builtin_trap();
        if (std::isnan(width) || std::isnan(height))
            __builtin_trap();
    }
    PaperSizeServices::GetPaperSizeID(name);
    return 0;
}
