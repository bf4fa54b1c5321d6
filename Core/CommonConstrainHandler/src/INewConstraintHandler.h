#pragma once

#include <cstdint>
#include <string>

class ISystemCapabilities;
class TLQ550_DataStorage;

// Settings keys and write sources of the settings store; DataDefinitions.h
// defines both with this underlying type.
enum DATATYPE : int32_t;
enum DATASRC : int32_t;

// Result of one resolution. The settings store commits on 1 to 3, rolls back
// on 4 and 5 and leaves the change set open on 0 and 6: do not renumber.
enum ResolverResultEnum : int32_t
{
    RESOLVERRESULT_DISABLED = 0,  // nothing was read or written
    RESOLVERRESULT_NOCONFLICTS = 1,
    RESOLVERRESULT_RESOLVED = 2,            // a setting the user chose was changed
    RESOLVERRESULT_RESOLVED_ONLY_AUTO = 3,  // only automatic settings were changed
    RESOLVERRESULT_NO_SOLUTION = 4,
    RESOLVERRESULT_NO_SOLUTION_MIXED_ARCHITECTURE = 5,
    RESOLVERRESULT_NOT_INITIALIZED = 6  // no configuration selected
};

// Why the attributes are loaded; 0 means no further pass follows.
enum ResolverRunReasonEnum : int32_t
{
    RESOLVERRUNREASON_NONE = 0,
    RESOLVERRUNREASON_FIRST_PASS = 1,         // every container reset and reloaded
    RESOLVERRUNREASON_LARGE_SHEET_ZFOLD = 2,  // the folding holds a Z-fold for large sheets only
    RESOLVERRUNREASON_MEDIA_SIZE_CHANGED = 3  // media size follows the catalog and changed
};

// A check that runs after a successful resolution; answering 4 or 5 becomes
// the result of the whole resolution.
class IConstraint
{
public:
    virtual ~IConstraint() = default;
    virtual ResolverResultEnum Resolve(TLQ550_DataStorage* pDataStorage, ResolverResultEnum eResult) = 0;
};

// Checks every committed change of the settings store. Each deliverable links
// its own implementation behind GetConstraintHandler. Called on the thread that
// writes the settings store only.
class INewConstraintHandler
{
public:
    virtual ~INewConstraintHandler() = default;

    virtual bool SelectDefaultConfiguration() = 0;
    virtual void SelectConfiguration(std::string configuration) = 0;
    virtual std::string GetCurrentConfiguration() = 0;
    virtual std::string GetDefaultConfiguration() = 0;
    virtual void LoadAttributesFromDataStorage(ResolverRunReasonEnum eReason, TLQ550_DataStorage* pDataStorage,
                                               DATATYPE eDataType) = 0;
    virtual void SaveAttributesToDataStorage(TLQ550_DataStorage* pDataStorage) = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual bool IsEnabled() = 0;
    // eDataType is the changed key, DT_ALL for whole-settings runs; an empty
    // configuration keeps the current selection. Corrections are written with
    // DS_CONSTRAINT into the store's open change set; the caller commits.
    virtual ResolverResultEnum Resolve(TLQ550_DataStorage* pDataStorage, DATASRC eSource, DATATYPE eDataType,
                                       std::string configuration) = 0;
    // The handler does not own the constraint; remove it before deleting it.
    virtual void SetAdditionalConstraint(IConstraint* pConstraint) = 0;
    virtual void RemoveAdditionalConstraint(IConstraint* pConstraint) = 0;
    virtual void Debug_DumpSettings() = 0;
    virtual void Debug_UseCase(int iUseCase) = 0;

    // Defined once per deliverable. pCapabilities may be null (unknown model);
    // the caller owns the new handler and deletes it before pCapabilities.
    static INewConstraintHandler* GetConstraintHandler(ISystemCapabilities* pCapabilities);
};
