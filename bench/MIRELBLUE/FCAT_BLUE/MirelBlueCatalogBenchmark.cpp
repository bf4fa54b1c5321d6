// Times the catalog work of a settings change and of a configuration change
// on the Mirel Blue configuration whose catalogs weigh the most. The
// correction case asks for two staples at the centre, which no Mirel Blue
// configuration offers.
#include <iterator>

#include "FamilyCatalogBenchmark.h"
#include "MirelBlueCapabilities.h"
#include "MirelBlueConfigurations.h"

namespace
{

struct MirelBlue
{
    typedef CMirelBlueCapabilities Caps;
    static const FamilyConfiguration* Begin() { return std::begin(MirelBlueConfigurations); }
    static const FamilyConfiguration* End() { return std::end(MirelBlueConfigurations); }
    static constexpr const char* kOutputLocation = "BookletFinisherQ7_LowerTray";
};

const bool kRegistered = familybench::RegisterCatalogBenchmarks<MirelBlue>();

}  // namespace
