// Times the catalog work of a settings change and of a configuration change
// on the Mirel Orange configuration whose catalogs weigh the most (a punch kit
// and its unit: two 168,076-byte catalogs). The correction case asks for two
// staples at the saddle tray's position.
#include <iterator>

#include "FamilyCatalogBenchmark.h"
#include "MirelOrangeCapabilities.h"
#include "MirelOrangeConfigurations.h"

namespace
{

struct MirelOrange
{
    typedef CMirelOrangeCapabilities Caps;
    static const FamilyConfiguration* Begin() { return std::begin(MirelOrangeConfigurations); }
    static const FamilyConfiguration* End() { return std::end(MirelOrangeConfigurations); }
    static constexpr const char* kOutputLocation = "StackerStaplerQR_LowerTray";
};

const bool kRegistered = familybench::RegisterCatalogBenchmarks<MirelOrange>();

}  // namespace
