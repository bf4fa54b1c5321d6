#include "MirelOrangeCapabilities.h"

#include <utility>

namespace {

const char kEngineName[] = "MirelOrange";

// Catalog, module, tray and finishing tables are not filled in yet: every
// configuration, module and tray is unknown, so the answers are those for an
// unknown key.
const PaperSizeLimits kNoTrimLimits = {-1.0, -1.0, -1.0, -1.0, PAPERSIZEUNIT_MM};

}  // namespace

CMirelOrangeCapabilities::CMirelOrangeCapabilities() = default;

CMirelOrangeCapabilities::~CMirelOrangeCapabilities() = default;

const unsigned char* CMirelOrangeCapabilities::GetConfiguration(std::string /*key*/)
{
    return nullptr;
}

int CMirelOrangeCapabilities::GetBufferSize(std::string /*key*/)
{
    return 0;
}

void CMirelOrangeCapabilities::InitConfigLUT()
{
}

std::string CMirelOrangeCapabilities::GetDefaultConfiguration()
{
    return "MirelOrange$OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher$PerfectBinderN3$PuncherN3$StackerL4_1$StackerL4_2$StackerStaplerQR$TrimmerH6$TrimmerQ7";
}

PaperSizeLimits CMirelOrangeCapabilities::GetEnginePaperSizeLimits()
{
    return PaperSizeLimits{1397.0, 3302.0, 1820.0, 4877.0, PAPERSIZEUNIT_TENTH_MM};
}

std::vector<CModuleSpecification> CMirelOrangeCapabilities::GetOutputFinisherModules()
{
    return {};
}

CModuleSpecification CMirelOrangeCapabilities::GetEngineModule()
{
    return CModuleSpecification("ENGINE", 100, kEngineName, kEngineName, false);
}

std::vector<CModuleSpecification> CMirelOrangeCapabilities::GetPaperInputModules()
{
    return {};
}

std::string CMirelOrangeCapabilities::GetModuleIdentifier(std::string /*deviceCode*/)
{
    return std::string();
}

std::string CMirelOrangeCapabilities::GetSNMPIdentifier(std::string /*moduleName*/)
{
    return std::string();
}

CModuleSpecification CMirelOrangeCapabilities::GetModuleSpec(std::string /*moduleName*/)
{
    return CModuleSpecification("", 0, "", "", false);
}

std::vector<COutputLocation> CMirelOrangeCapabilities::GetOutputLocations(std::string /*configuration*/)
{
    return {};
}

bool CMirelOrangeCapabilities::GetOffsetStack(std::string /*locationName*/)
{
    return false;
}

std::string CMirelOrangeCapabilities::GetJDFNameForOutputLocation(std::string /*locationName*/)
{
    return std::string();
}

std::string CMirelOrangeCapabilities::GetModuleTypeForOutputLocation(std::string /*locationName*/)
{
    return std::string();
}

std::vector<CStapleOption> CMirelOrangeCapabilities::GetStapleOptions(std::string /*configuration*/)
{
    return {};
}

std::vector<CFoldOption> CMirelOrangeCapabilities::GetFoldOptions(std::string /*configuration*/)
{
    return {};
}

std::vector<CPunchOption> CMirelOrangeCapabilities::GetPunchOptions(std::string /*configuration*/)
{
    return {};
}

std::vector<CPerfectBindOption> CMirelOrangeCapabilities::GetPerfectBindOptions(std::string /*configuration*/)
{
    return {};
}

TrimmingCapabilities CMirelOrangeCapabilities::GetTrimmingCapabilities(std::string /*configuration*/)
{
    return TrimmingCapabilities{0, 0, kNoTrimLimits, kNoTrimLimits, kNoTrimLimits};
}

bool CMirelOrangeCapabilities::IsTabDuplexAllowed()
{
    return false;
}

bool CMirelOrangeCapabilities::IsOEMFinisher(std::string locationName)
{
    return GetModuleTypeForOutputLocation(std::move(locationName)) == "OEM";
}
