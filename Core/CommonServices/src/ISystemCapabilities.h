#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FinishingCodes.h"
#include "PaperSizeServices.h"

// One staple choice, in the codes of CDataTypeStaple, so a staple setting is
// valid when one option equals it in all three fields.
struct CStapleOption
{
    int32_t kind;         // a CStapleCodes::EStapleKind
    int32_t position;     // a CStapleCodes::EStaplePosition
    int32_t saddlePress;  // 1 the saddle-stitched set is pressed flat
};

// One fold choice, a CFoldCodes::EFoldType as in CDataTypeFolding::m_eFoldType.
struct CFoldOption
{
    int32_t fold;
};

// One punch choice, in the codes of CDataTypePunchhole. No punching is
// (PUNCHKIND_NONE, PUNCHPOSITION_NONE).
struct CPunchOption
{
    int32_t holes;     // a CPunchCodes::EPunchKind: none, the unit's own hole count ("n"), 2, 3 or 4 holes
    int32_t position;  // a CPunchCodes::EPunchPosition
};

// One perfect-binding choice, in the codes of CDataTypePerfectBinding. No
// binding is (PERFECTBIND_OFF, PERFECTBINDLOCATION_NONE).
struct CPerfectBindOption
{
    int32_t kind;      // a CPerfectBindCodes::EPerfectBind
    int32_t location;  // a CPerfectBindCodes::EPerfectBindLocation
};

// What the trimmer of a configuration allows. Only the two flags are read;
// the limit blocks are in millimetres, -1.0 where a value does not apply.
struct TrimmingCapabilities
{
    int32_t m_iTrimSizeAllowed;      // 1: "TrimSize" is available
    int32_t m_iFinishedSizeAllowed;  // 1: "FinishedSize" is available too
    PaperSizeLimits m_FirstLimits;
    PaperSizeLimits m_SecondLimits;
    PaperSizeLimits m_ThirdLimits;
};

// One output tray: module name, "_", tray name ("HCS2_1_Tray").
class COutputLocation
{
public:
    COutputLocation(std::string strLocationName, bool bOffsetStack);

    std::string m_strLocationName;
    bool m_bOffsetStack;  // the tray can offset-stack
};

// One module of a configuration, or one choice of the configuration pane.
// A value: copies copy both lists deeply.
class CModuleSpecification
{
public:
    enum EModuleKind : int32_t
    {
        MODULEKIND_SINGLE = 0,     // switched on or off
        MODULEKIND_INSTANCES = 1,  // numbered instances in m_vInstances
        MODULEKIND_OPTIONS = 2     // installed with one of m_vOptions (punch kits)
    };

    // Kind 0, both lists empty.
    CModuleSpecification(std::string strModuleType, int32_t iOrder, std::string strModuleName,
                         std::string strSecondName, bool bRequiresOption);

    // Appends another instance of this module. The first call first appends a
    // copy of this record as it is before the call, so the list starts with
    // the module itself. Sets the kind to 1; always true.
    bool AddInstance(const CModuleSpecification& instance);

    int32_t m_iModuleKind;
    int32_t m_iOrder;             // 100 for the engine, 0 for combination entries
    std::string m_strModuleType;  // "ENGINE", "OEM", "STACKER", "PUNCHKIT", ...; empty when unknown
    std::string m_strModuleName;  // as in configuration identifiers
    std::string m_strSecondName;
    std::vector<CModuleSpecification> m_vInstances;
    // Filled directly by the capability tables, which then set kind 2.
    std::vector<CModuleSpecification> m_vOptions;
    // Kind 2 only: offered solely together with one of m_vOptions, never as a
    // plain "Enable" (a punch unit that needs a punch kit).
    bool m_bRequiresOption;
};

// What one printer family can do with each of its configurations. A
// configuration is a printer configuration identifier in normal form
// (installed module names, engine included, sorted and joined with "$");
// tables match it byte for byte, and an identifier a family does not know
// gives empty answers. Results are new values owned by the caller; nothing
// reports an error. Implemented by the family classes; the driver
// specifications own the one instance and delete it through this interface.
class ISystemCapabilities
{
public:
    virtual ~ISystemCapabilities();

    // The feature catalog blob under the key (a configuration identifier, a
    // module name, "DRIVER_FAMILY", "DRIVER_GENERAL" or "DEFAULT"); null when
    // the key is absent or InitConfigLUT never ran. Constant data that stays
    // valid for the life of the process.
    virtual const unsigned char* GetConfiguration(std::string key) = 0;
    // Exact byte length of that blob; 0 in the same cases.
    virtual int GetBufferSize(std::string key) = 0;
    // Fills the catalog lookup tables on the first call; later calls do
    // nothing. Not thread-safe: the first call must not race any lookup.
    virtual void InitConfigLUT() = 0;
    // Whether the identifier is one of the family's configurations. Answers
    // from the family's tables, so it holds before InitConfigLUT and in the
    // filter, which never fills the catalog lookup.
    virtual bool IsKnownConfiguration(std::string identifier) = 0;
    virtual std::string GetDefaultConfiguration() = 0;
    // In tenths of a millimetre.
    virtual PaperSizeLimits GetEnginePaperSizeLimits() = 0;
    virtual std::vector<CModuleSpecification> GetOutputFinisherModules() = 0;
    // Type "ENGINE", order code 100.
    virtual CModuleSpecification GetEngineModule() = 0;
    virtual std::vector<CModuleSpecification> GetPaperInputModules() = 0;
    // Module name of a device code the printer reports; empty when unknown.
    virtual std::string GetModuleIdentifier(std::string deviceCode) = 0;
    // Device code of a module name; empty when unknown.
    virtual std::string GetSNMPIdentifier(std::string moduleName) = 0;
    // An unknown name gives a record with empty type and names, order code 0.
    virtual CModuleSpecification GetModuleSpec(std::string moduleName) = 0;
    // In the family's fixed tray order.
    virtual std::vector<COutputLocation> GetOutputLocations(std::string configuration) = 0;
    virtual bool GetOffsetStack(std::string locationName) = 0;
    // The output bin name the job ticket uses; empty when unknown.
    virtual std::string GetJDFNameForOutputLocation(std::string locationName) = 0;
    virtual std::string GetModuleTypeForOutputLocation(std::string locationName) = 0;
    virtual std::vector<CStapleOption> GetStapleOptions(std::string configuration) = 0;
    virtual std::vector<CFoldOption> GetFoldOptions(std::string configuration) = 0;
    virtual std::vector<CPunchOption> GetPunchOptions(std::string configuration) = 0;
    virtual std::vector<CPerfectBindOption> GetPerfectBindOptions(std::string configuration) = 0;
    // Always a complete record; without a trimmer or binder both flags are 0
    // and every limit is -1.0.
    virtual TrimmingCapabilities GetTrimmingCapabilities(std::string configuration) = 0;
    // Whether tab sheets may be printed on both sides.
    virtual bool IsTabDuplexAllowed() = 0;
    // True exactly when the location belongs to a module of type "OEM".
    virtual bool IsOEMFinisher(std::string locationName) = 0;
};
