#include "X7Q3Capabilities.h"

#include <utility>

namespace {

const char kEngineName[] = "X7Q3";

// Catalog, module, tray and finishing tables are not filled in yet: every
// configuration, module and tray is unknown, so the answers are those for an
// unknown key.
const PaperSizeLimits kNoTrimLimits = {-1.0, -1.0, -1.0, -1.0, PAPERSIZEUNIT_MM};

}  // namespace

CX7Q3Capabilities::CX7Q3Capabilities() = default;

CX7Q3Capabilities::~CX7Q3Capabilities() = default;

const unsigned char* CX7Q3Capabilities::GetConfiguration(std::string /*key*/)
{
    return nullptr;
}

int CX7Q3Capabilities::GetBufferSize(std::string /*key*/)
{
    return 0;
}

void CX7Q3Capabilities::InitConfigLUT()
{
}

std::string CX7Q3Capabilities::GetDefaultConfiguration()
{
    return "FolderW8$OptionalPuncher$OptionalPuncherMJ5$OptionalSaddleStitcher$PerfectBinderH6$PuncherN3$StackerHCS3_1$StackerStaplerQZ$TrimmerH6$TrimmerQ7$X7Q3";
}

PaperSizeLimits CX7Q3Capabilities::GetEnginePaperSizeLimits()
{
    return PaperSizeLimits{1000.0, 3302.0, 1480.0, 6300.0, PAPERSIZEUNIT_TENTH_MM};
}

std::vector<CModuleSpecification> CX7Q3Capabilities::GetOutputFinisherModules()
{
    return {};
}

CModuleSpecification CX7Q3Capabilities::GetEngineModule()
{
    return CModuleSpecification("ENGINE", 100, kEngineName, kEngineName, false);
}

std::vector<CModuleSpecification> CX7Q3Capabilities::GetPaperInputModules()
{
    return {};
}

std::string CX7Q3Capabilities::GetModuleIdentifier(std::string /*deviceCode*/)
{
    return std::string();
}

std::string CX7Q3Capabilities::GetSNMPIdentifier(std::string /*moduleName*/)
{
    return std::string();
}

CModuleSpecification CX7Q3Capabilities::GetModuleSpec(std::string /*moduleName*/)
{
    return CModuleSpecification("", 0, "", "", false);
}

std::vector<COutputLocation> CX7Q3Capabilities::GetOutputLocations(std::string /*configuration*/)
{
    return {};
}

bool CX7Q3Capabilities::GetOffsetStack(std::string /*locationName*/)
{
    return false;
}

std::string CX7Q3Capabilities::GetJDFNameForOutputLocation(std::string /*locationName*/)
{
    return std::string();
}

std::string CX7Q3Capabilities::GetModuleTypeForOutputLocation(std::string /*locationName*/)
{
    return std::string();
}

std::vector<CStapleOption> CX7Q3Capabilities::GetStapleOptions(std::string /*configuration*/)
{
    return {};
}

std::vector<CFoldOption> CX7Q3Capabilities::GetFoldOptions(std::string /*configuration*/)
{
    return {};
}

std::vector<CPunchOption> CX7Q3Capabilities::GetPunchOptions(std::string /*configuration*/)
{
    return {};
}

std::vector<CPerfectBindOption> CX7Q3Capabilities::GetPerfectBindOptions(std::string /*configuration*/)
{
    return {};
}

TrimmingCapabilities CX7Q3Capabilities::GetTrimmingCapabilities(std::string /*configuration*/)
{
    return TrimmingCapabilities{0, 0, kNoTrimLimits, kNoTrimLimits, kNoTrimLimits};
}

bool CX7Q3Capabilities::IsTabDuplexAllowed()
{
    return false;
}

bool CX7Q3Capabilities::IsOEMFinisher(std::string locationName)
{
    return GetModuleTypeForOutputLocation(std::move(locationName)) == "OEM";
}
