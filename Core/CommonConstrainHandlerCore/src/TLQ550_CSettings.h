// The constraint engine's view of the settings: one attribute container per
// constrained attribute, keyed by its catalog name, read by the detector and
// the resolver and loaded from and saved to the settings store.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "CAttributeContainerBase.h"
#include "TLQ550_APredicate.h"
#include "TLQ550_ISettingsResolver.h"

class TLQ550_CSettings : public vek::iface::fcat::TLQ550_ISettings,
                         public TLQ550_ISettingsResolver,
                         public vek::ctlrsvc::fcat::IOwnSettings
{
public:
    // Declares the 87 attributes.
    TLQ550_CSettings();
    ~TLQ550_CSettings() override;
    TLQ550_CSettings(const TLQ550_CSettings&) = delete;
    TLQ550_CSettings& operator=(const TLQ550_CSettings&) = delete;

    // 0 unknown attribute, 1 a value, 2 automatic (the value is set all the same).
    int getSymbolicValue(const std::string& name, const std::string*& value) override;
    int getNumericValue(const std::string& name, int& value) override;
    // What checkSetting answers, with the attribute found by its number.
    bool holds(const vek::ctlrsvc::fcat::TLQ550_APredicate& predicate) override;

    int GetAttributeWeight(std::string name) override;
    int GetPredicateWeight(std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate> predicate) override;
    int CanChange(std::string name) override;
    int SelectResolveValue(std::shared_ptr<vek::iface::fcat::TLQ550_IPredicate> predicate) override;
    // Symbols the declarations do not define and excluded symbols are never offered.
    std::shared_ptr<vek::iface::fcat::TLQ550_ISymbolicPredicate> GetResolveOptionsPredicate(
        std::shared_ptr<vek::iface::fcat::TLQ550_ISymbolicAttribute> attribute) override;
    std::shared_ptr<vek::iface::fcat::TLQ550_INumericPredicate> GetResolveOptionsPredicate(
        std::shared_ptr<vek::iface::fcat::TLQ550_INumericAttribute> attribute) override;

    bool IsValueChanged(std::string name);
    void Reset();
    void LoadAttributesFromDataStorage(ResolverRunReasonEnum eReason, TLQ550_DataStorage* pStore, DATATYPE eChanged);
    // Containers without the save-last flag first, then those with it, each
    // group in name order. False when the store refused a write-back; the
    // remaining containers are then not saved.
    bool SaveAttributesToDataStorage(TLQ550_DataStorage* pStore);
    // Appends a dump of every attribute when the debug switch is on.
    void DumpSettingsMAC(std::string title);
    void DumpSettings(std::string title);

    void Debug_SetSymbolicValue(std::string name, const std::string& symbol);
    void Debug_SetNumericValue(std::string name, int value);
    void Debug_UseCase1();
    void Debug_UseCase2();
    void Debug_UseCase3();

    void CreateAttributeContainers();
    void CreateAttributeContainersForBaseWeight0();
    void CreateAttributeContainersForBaseWeightN();

    // Null for an unknown name.
    CAttributeContainerBase* FindContainer(const std::string& name) const;
    const std::map<std::string, std::unique_ptr<CAttributeContainerBase>>& GetContainers() const
    {
        return m_containers;
    }

private:
    void Add(const std::string& name, CAttributeContainerBase* pContainer);
    int ApplyMediaRule(const std::shared_ptr<vek::iface::fcat::TLQ550_INumericPredicate>& predicate);

    std::map<std::string, std::unique_ptr<CAttributeContainerBase>> m_containers;
    // The same containers by name: the detector and the resolver look names up
    // many thousand times per change.
    std::unordered_map<std::string, CAttributeContainerBase*> m_byName;
    // And by attribute number (AttributeIdOf), null where no container has it.
    std::vector<CAttributeContainerBase*> m_byAttributeId;
    // The store of the last load; the media rule reads the default paper size from it.
    TLQ550_DataStorage* m_pStore = nullptr;
};
