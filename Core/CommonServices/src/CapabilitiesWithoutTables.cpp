/*
 * Answers the capability interface from four values fixed at construction. The lookups by key,
 * name or configuration ignore their argument and return a null, zero, empty or false result, so
 * even the default configuration's own identifier finds no catalog or options. Nothing changes
 * after construction, so calls may come in any order.
 */
#include "CapabilitiesWithoutTables.h"

#include <utility>

namespace {

// Used for all three limit sets of the trimming answer; a negative bound cannot be mistaken for a
// real paper size.
const PaperSizeLimits kNoTrimLimits = {-1.0, -1.0, -1.0, -1.0, PAPERSIZEUNIT_MM};

}  // namespace

CCapabilitiesWithoutTables::CCapabilitiesWithoutTables(std::string engineName, std::string defaultConfiguration,
                                                       PaperSizeLimits engineLimits, bool tabDuplexAllowed)
    : m_strEngineName(std::move(engineName)),
      m_strDefaultConfiguration(std::move(defaultConfiguration)),
      m_EngineLimits(engineLimits),
      m_bTabDuplexAllowed(tabDuplexAllowed)
{
}

CCapabilitiesWithoutTables::~CCapabilitiesWithoutTables() = default;

// Null goes together with the length 0 from GetBufferSize, so a caller has to test the pointer
// before reading a catalog.
const unsigned char* CCapabilitiesWithoutTables::GetConfiguration(std::string /*key*/)
{
    return nullptr;
}

int CCapabilitiesWithoutTables::GetBufferSize(std::string /*key*/)
{
    return 0;
}

// There is no table to fill, so calling this once, repeatedly or not at all changes no answer.
void CCapabilitiesWithoutTables::InitConfigLUT()
{
}

std::string CCapabilitiesWithoutTables::GetDefaultConfiguration()
{
    return m_strDefaultConfiguration;
}

PaperSizeLimits CCapabilitiesWithoutTables::GetEnginePaperSizeLimits()
{
    return m_EngineLimits;
}

std::vector<CModuleSpecification> CCapabilitiesWithoutTables::GetOutputFinisherModules()
{
    return {};
}

CModuleSpecification CCapabilitiesWithoutTables::GetEngineModule()
{
    // The one filled-in module record of this class. GetModuleSpec does not know it: asked for the
    // engine's name, it still returns the blank record.
    return CModuleSpecification("ENGINE", 100, m_strEngineName, m_strEngineName, false);
}

std::vector<CModuleSpecification> CCapabilitiesWithoutTables::GetPaperInputModules()
{
    return {};
}

std::string CCapabilitiesWithoutTables::GetModuleIdentifier(std::string /*deviceCode*/)
{
    return std::string();
}

std::string CCapabilitiesWithoutTables::GetSNMPIdentifier(std::string /*moduleName*/)
{
    return std::string();
}

CModuleSpecification CCapabilitiesWithoutTables::GetModuleSpec(std::string /*moduleName*/)
{
    return CModuleSpecification("", 0, "", "", false);
}

std::vector<COutputLocation> CCapabilitiesWithoutTables::GetOutputLocations(std::string /*configuration*/)
{
    return {};
}

bool CCapabilitiesWithoutTables::GetOffsetStack(std::string /*locationName*/)
{
    return false;
}

std::string CCapabilitiesWithoutTables::GetJDFNameForOutputLocation(std::string /*locationName*/)
{
    return std::string();
}

std::string CCapabilitiesWithoutTables::GetModuleTypeForOutputLocation(std::string /*locationName*/)
{
    return std::string();
}

std::vector<CStapleOption> CCapabilitiesWithoutTables::GetStapleOptions(std::string /*configuration*/)
{
    return {};
}

std::vector<CFoldOption> CCapabilitiesWithoutTables::GetFoldOptions(std::string /*configuration*/)
{
    return {};
}

std::vector<CPunchOption> CCapabilitiesWithoutTables::GetPunchOptions(std::string /*configuration*/)
{
    return {};
}

std::vector<CPerfectBindOption> CCapabilitiesWithoutTables::GetPerfectBindOptions(std::string /*configuration*/)
{
    return {};
}

TrimmingCapabilities CCapabilitiesWithoutTables::GetTrimmingCapabilities(std::string /*configuration*/)
{
    return TrimmingCapabilities{0, 0, kNoTrimLimits, kNoTrimLimits, kNoTrimLimits};
}

bool CCapabilitiesWithoutTables::IsTabDuplexAllowed()
{
    return m_bTabDuplexAllowed;
}

// The type comes from a virtual call. Here it is an empty string, so the answer is false for each
// tray, but a derived class that overrides the type lookup changes this answer with it.
bool CCapabilitiesWithoutTables::IsOEMFinisher(std::string locationName)
{
    return GetModuleTypeForOutputLocation(std::move(locationName)) == "OEM";
}
