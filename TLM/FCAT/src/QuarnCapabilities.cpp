#include "QuarnCapabilities.h"

#include <utility>

namespace {

const char kEngineName[] = "Quarn";

// Catalog, module, tray and finishing tables are not filled in yet: every
// configuration, module and tray is unknown, so the answers are those for an
// unknown key.
const PaperSizeLimits kNoTrimLimits = {-1.0, -1.0, -1.0, -1.0, PAPERSIZEUNIT_MM};

}  // namespace

CQuarnCapabilities::CQuarnCapabilities() = default;

CQuarnCapabilities::~CQuarnCapabilities() = default;

const unsigned char* CQuarnCapabilities::GetConfiguration(std::string /*key*/)
{
    return nullptr;
}

int CQuarnCapabilities::GetBufferSize(std::string /*key*/)
{
    return 0;
}

void CQuarnCapabilities::InitConfigLUT()
{
}

std::string CQuarnCapabilities::GetDefaultConfiguration()
{
    return "ExternalFinisher$FolderW8$PerfectBinderL4$PuncherN3$QMOptionalPuncher$QMOptionalPuncherNK7$QMOptionalSaddleStitcherL4$Quarn$StackerHCS3_1$StackerHCS3_2$StackerStaplerQM$TrimmerH6$TrimmerQ7";
}

PaperSizeLimits CQuarnCapabilities::GetEnginePaperSizeLimits()
{
    return PaperSizeLimits{1397.0, 3200.0, 1820.0, 4877.0, PAPERSIZEUNIT_TENTH_MM};
}

std::vector<CModuleSpecification> CQuarnCapabilities::GetOutputFinisherModules()
{
    return {};
}

CModuleSpecification CQuarnCapabilities::GetEngineModule()
{
    return CModuleSpecification("ENGINE", 100, kEngineName, kEngineName, false);
}

std::vector<CModuleSpecification> CQuarnCapabilities::GetPaperInputModules()
{
    return {};
}

std::string CQuarnCapabilities::GetModuleIdentifier(std::string /*deviceCode*/)
{
    return std::string();
}

std::string CQuarnCapabilities::GetSNMPIdentifier(std::string /*moduleName*/)
{
    return std::string();
}

CModuleSpecification CQuarnCapabilities::GetModuleSpec(std::string /*moduleName*/)
{
    return CModuleSpecification("", 0, "", "", false);
}

std::vector<COutputLocation> CQuarnCapabilities::GetOutputLocations(std::string /*configuration*/)
{
    return {};
}

bool CQuarnCapabilities::GetOffsetStack(std::string /*locationName*/)
{
    return false;
}

std::string CQuarnCapabilities::GetJDFNameForOutputLocation(std::string /*locationName*/)
{
    return std::string();
}

std::string CQuarnCapabilities::GetModuleTypeForOutputLocation(std::string /*locationName*/)
{
    return std::string();
}

std::vector<CStapleOption> CQuarnCapabilities::GetStapleOptions(std::string /*configuration*/)
{
    return {};
}

std::vector<CFoldOption> CQuarnCapabilities::GetFoldOptions(std::string /*configuration*/)
{
    return {};
}

std::vector<CPunchOption> CQuarnCapabilities::GetPunchOptions(std::string /*configuration*/)
{
    return {};
}

std::vector<CPerfectBindOption> CQuarnCapabilities::GetPerfectBindOptions(std::string /*configuration*/)
{
    return {};
}

TrimmingCapabilities CQuarnCapabilities::GetTrimmingCapabilities(std::string /*configuration*/)
{
    return TrimmingCapabilities{0, 0, kNoTrimLimits, kNoTrimLimits, kNoTrimLimits};
}

bool CQuarnCapabilities::IsTabDuplexAllowed()
{
    return false;
}

bool CQuarnCapabilities::IsOEMFinisher(std::string locationName)
{
    return GetModuleTypeForOutputLocation(std::move(locationName)) == "OEM";
}
