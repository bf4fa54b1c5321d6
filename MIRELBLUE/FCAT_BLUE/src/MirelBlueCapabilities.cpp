#include "MirelBlueCapabilities.h"

#include <utility>

namespace {

const char kEngineName[] = "MirelBlue";

// Catalog, module, tray and finishing tables are not filled in yet: every
// configuration, module and tray is unknown, so the answers are those for an
// unknown key.
const PaperSizeLimits kNoTrimLimits = {-1.0, -1.0, -1.0, -1.0, PAPERSIZEUNIT_MM};

}  // namespace

CMirelBlueCapabilities::CMirelBlueCapabilities() = default;

CMirelBlueCapabilities::~CMirelBlueCapabilities() = default;

const unsigned char* CMirelBlueCapabilities::GetConfiguration(std::string /*key*/)
{
    return nullptr;
}

int CMirelBlueCapabilities::GetBufferSize(std::string /*key*/)
{
    return 0;
}

void CMirelBlueCapabilities::InitConfigLUT()
{
}

std::string CMirelBlueCapabilities::GetDefaultConfiguration()
{
    return "BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNX7$PuncherL4";
}

PaperSizeLimits CMirelBlueCapabilities::GetEnginePaperSizeLimits()
{
    return PaperSizeLimits{1397.0, 3302.0, 1820.0, 4877.0, PAPERSIZEUNIT_TENTH_MM};
}

std::vector<CModuleSpecification> CMirelBlueCapabilities::GetOutputFinisherModules()
{
    return {};
}

CModuleSpecification CMirelBlueCapabilities::GetEngineModule()
{
    return CModuleSpecification("ENGINE", 100, kEngineName, kEngineName, false);
}

std::vector<CModuleSpecification> CMirelBlueCapabilities::GetPaperInputModules()
{
    return {};
}

std::string CMirelBlueCapabilities::GetModuleIdentifier(std::string /*deviceCode*/)
{
    return std::string();
}

std::string CMirelBlueCapabilities::GetSNMPIdentifier(std::string /*moduleName*/)
{
    return std::string();
}

CModuleSpecification CMirelBlueCapabilities::GetModuleSpec(std::string /*moduleName*/)
{
    return CModuleSpecification("", 0, "", "", false);
}

std::vector<COutputLocation> CMirelBlueCapabilities::GetOutputLocations(std::string /*configuration*/)
{
    return {};
}

bool CMirelBlueCapabilities::GetOffsetStack(std::string /*locationName*/)
{
    return false;
}

std::string CMirelBlueCapabilities::GetJDFNameForOutputLocation(std::string /*locationName*/)
{
    return std::string();
}

std::string CMirelBlueCapabilities::GetModuleTypeForOutputLocation(std::string /*locationName*/)
{
    return std::string();
}

std::vector<CStapleOption> CMirelBlueCapabilities::GetStapleOptions(std::string /*configuration*/)
{
    return {};
}

std::vector<CFoldOption> CMirelBlueCapabilities::GetFoldOptions(std::string /*configuration*/)
{
    return {};
}

std::vector<CPunchOption> CMirelBlueCapabilities::GetPunchOptions(std::string /*configuration*/)
{
    return {};
}

std::vector<CPerfectBindOption> CMirelBlueCapabilities::GetPerfectBindOptions(std::string /*configuration*/)
{
    return {};
}

TrimmingCapabilities CMirelBlueCapabilities::GetTrimmingCapabilities(std::string /*configuration*/)
{
    return TrimmingCapabilities{0, 0, kNoTrimLimits, kNoTrimLimits, kNoTrimLimits};
}

bool CMirelBlueCapabilities::IsTabDuplexAllowed()
{
    return false;
}

bool CMirelBlueCapabilities::IsOEMFinisher(std::string locationName)
{
    return GetModuleTypeForOutputLocation(std::move(locationName)) == "OEM";
}
