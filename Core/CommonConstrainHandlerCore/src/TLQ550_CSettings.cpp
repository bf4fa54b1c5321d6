/*
 * Keeps one container per attribute and serves both sides of a constraint run with it. The
 * detector asks for values or calls holds; the resolver asks what may change, at what weight and
 * to which values, then has SelectResolveValue put the choice into the container.
 * LoadAttributesFromDataStorage has to come first, since it fills the containers and keeps the
 * store that the media rule reads; SaveAttributesToDataStorage ends the run. m_containers owns the
 * objects, while m_byName and m_byAttributeId point at the same ones.
 */
#include "TLQ550_CSettings.h"

#include <cstdlib>
#include <vector>

#include "DataStorage.h"
#include "PaperSizeServices.h"
#include "SettingsDump.h"

using namespace vek::iface::fcat;

TLQ550_CSettings::TLQ550_CSettings()
{
    CreateAttributeContainers();
}

TLQ550_CSettings::~TLQ550_CSettings()
{
    m_byName.clear();
    m_containers.clear();
}

void TLQ550_CSettings::CreateAttributeContainers()
{
    CreateAttributeContainersForBaseWeight0();
    CreateAttributeContainersForBaseWeightN();
}

// Takes ownership of pContainer and enters it under its name and its attribute id, which lets
// holds skip the name lookup. Ids may leave gaps: with 3 slots, id 7 grows the vector to 8, and
// slots 3 to 6 stay null, which holds reads as unknown, until their attributes are added.
void TLQ550_CSettings::Add(const std::string& name, CAttributeContainerBase* pContainer)
{
    m_containers[name].reset(pContainer);
    m_byName[name] = pContainer;
    const uint32_t id = vek::ctlrsvc::fcat::AttributeIdOf(name);
    if (id >= m_byAttributeId.size())
        m_byAttributeId.resize(id + 1, nullptr);
    m_byAttributeId[id] = pContainer;
}

CAttributeContainerBase* TLQ550_CSettings::FindContainer(const std::string& name) const
{
    auto found = m_byName.find(name);
    return found != m_byName.end() ? found->second : nullptr;
}

// Answers 0 for an unknown name, leaving value untouched, 1 for a set value and 2 for an automatic
// one. value points at the container's own string, so it must not be used beyond the container's
// life.
int TLQ550_CSettings::getSymbolicValue(const std::string& name, const std::string*& value)
{
    CAttributeContainerBase* pContainer = FindContainer(name);
    if (pContainer == nullptr)
        return 0;
    value = &pContainer->GetSymbolicValue();
    return pContainer->IsAutomatic() ? 2 : 1;
}

bool TLQ550_CSettings::holds(const vek::ctlrsvc::fcat::TLQ550_APredicate& predicate)
{
    using vek::ctlrsvc::fcat::TLQ550_APredicate;
    const uint32_t id = predicate.attributeId();
    CAttributeContainerBase* pContainer = id < m_byAttributeId.size() ? m_byAttributeId[id] : nullptr;
    if (pContainer == nullptr)
        return false;
    // An automatic attribute satisfies every predicate on it, so its present value is not looked
    // at.
    if (pContainer->IsAutomatic())
        return true;
    if (predicate.kind() == TLQ550_APredicate::Symbolic)
    {
        return static_cast<const vek::ctlrsvc::fcat::TLQ550_ASymbolicPredicate&>(predicate).matchSymbol(
            pContainer->GetSymbolicValue());
    }
    // A kind other than Symbolic is taken as numeric; the static_cast relies on kind() matching
    // the real type.
    return static_cast<const vek::ctlrsvc::fcat::TLQ550_ANumericPredicate&>(predicate).matchNumber(
        pContainer->GetNumericValue());
}

int TLQ550_CSettings::getNumericValue(const std::string& name, int& value)
{
    CAttributeContainerBase* pContainer = FindContainer(name);
    if (pContainer == nullptr)
        return 0;
    value = pContainer->GetNumericValue();
    return pContainer->IsAutomatic() ? 2 : 1;
}

int TLQ550_CSettings::GetAttributeWeight(std::string name)
{
    CAttributeContainerBase* pContainer = FindContainer(name);
    return pContainer != nullptr ? pContainer->AttributeWeight() : kNoWeight;
}

// The cost of moving an attribute into the predicate. The order of the tests matters: a numeric
// predicate costs the attribute weight even when the attribute is automatic, while a symbolic one
// is then free. If the current symbol already matches, only the attribute weight counts; otherwise
// the lightest symbol is added, so an attribute weight of 100 with symbols of 5 and 3 gives 103.
int TLQ550_CSettings::GetPredicateWeight(std::shared_ptr<TLQ550_IPredicate> predicate)
{
    if (!predicate)
        return kNoWeight;
    const int attributeWeight = GetAttributeWeight(predicate->getName());
    CAttributeContainerBase* pContainer = FindContainer(predicate->getName());
    auto symbolic = predicate->toSymbolicPredicate();
    if (pContainer == nullptr || !symbolic)
        return attributeWeight;
    if (pContainer->IsAutomatic())
        return 0;
    if (symbolic->matchSymbol(pContainer->GetSymbolicValue()))
        return attributeWeight;
    int lowest = kNoWeight;
    const std::string* symbol = nullptr;
    for (bool more = symbolic->getFirstSymbol(symbol); more; more = symbolic->getNextSymbol(symbol))
    {
        const int weight = pContainer->GetWeightForValue(*symbol);
        if (weight < lowest)
            lowest = weight;
    }
    return attributeWeight + lowest;
}

// 0 lets the search change the attribute, 1 marks one that started the change, 2 an unknown name;
// TLQ550_CResolver takes only 0.
int TLQ550_CSettings::CanChange(std::string name)
{
    CAttributeContainerBase* pContainer = FindContainer(name);
    if (pContainer == nullptr)
        return 2;
    return pContainer->IsInitiator() ? 1 : 0;
}

std::shared_ptr<TLQ550_ISymbolicPredicate> TLQ550_CSettings::GetResolveOptionsPredicate(
    std::shared_ptr<TLQ550_ISymbolicAttribute> attribute)
{
    if (!attribute)
        return {};
    CAttributeContainerBase* pContainer = FindContainer(attribute->getName());
    if (pContainer == nullptr)
        return {};
    std::shared_ptr<TLQ550_ISymbolicPredicate> options;
    // The resolve space sets the starting values: the previous solution, the container's include
    // list, or what fromSet(true) gives. A previous space without a symbolic predicate leaves the
    // options without symbols.
    switch (pContainer->GetCurrentResolveSpace())
    {
        case RESOLVESPACE_PREVIOUS: {
            // A copy: the options are cut down below, the remembered solution is not.
            options = attribute->fromSet(false);
            auto previous = pContainer->GetResolverSpacePredicate();
            auto symbolic = previous ? previous->toSymbolicPredicate() : nullptr;
            const std::string* symbol = nullptr;
            if (symbolic)
                for (bool more = symbolic->getFirstSymbol(symbol); more; more = symbolic->getNextSymbol(symbol))
                    options->addSymbol(*symbol);
            break;
        }
        case RESOLVESPACE_INCLUDED:
            options = attribute->fromSet(false);
            for (const std::string& symbol : pContainer->GetIncludeSymbols())
                options->addSymbol(symbol);
            break;
        default: options = attribute->fromSet(true); break;
    }
    if (!options)
        return {};
    // Names are gathered first and removed afterwards, so the set does not change during its own
    // walk. With A, B and C included, B excluded and C not defined by the container, only A is
    // left.
    std::vector<std::string> removed = pContainer->GetExcludeSymbols();
    const std::string* symbol = nullptr;
    for (bool more = options->getFirstSymbol(symbol); more; more = options->getNextSymbol(symbol))
        if (!pContainer->DefinesSymbol(*symbol))
            removed.push_back(*symbol);
    for (const std::string& name : removed)
        options->removeSymbol(name);
    return options;
}

std::shared_ptr<TLQ550_INumericPredicate> TLQ550_CSettings::GetResolveOptionsPredicate(
    std::shared_ptr<TLQ550_INumericAttribute> attribute)
{
    if (!attribute)
        return {};
    CAttributeContainerBase* pContainer = FindContainer(attribute->getName());
    if (pContainer == nullptr)
        return {};
    // Ranges of the previous solution are taken over whole; unlike symbols, nothing is cut out
    // afterwards.
    switch (pContainer->GetCurrentResolveSpace())
    {
        case RESOLVESPACE_PREVIOUS: {
            auto options = attribute->fromRange(false);
            auto previous = pContainer->GetResolverSpacePredicate();
            auto numeric = previous ? previous->toNumericPredicate() : nullptr;
            if (numeric && options)
            {
                for (int i = 0; i < numeric->numberOfRanges(); ++i)
                {
                    int lower = 0;
                    int upper = 0;
                    numeric->getRange(i, lower, upper);
                    options->addRange(lower, upper);
                }
            }
            return options;
        }
        case RESOLVESPACE_INCLUDED: return attribute->fromRange(false);
        default: return attribute->fromRange(true);
    }
}

// Puts a value that meets the predicate into the container. 2 means there was nothing to change or
// no container or value to work with, 3 that no value fits; otherwise the container's own answer
// is passed on.
int TLQ550_CSettings::SelectResolveValue(std::shared_ptr<TLQ550_IPredicate> predicate)
{
    if (!predicate)
        return 2;
    CAttributeContainerBase* pContainer = FindContainer(predicate->getName());
    if (pContainer == nullptr)
        return 2;
    // Remembered before the early returns below, so a predicate the current value already meets is
    // also there for a later pass in RESOLVESPACE_PREVIOUS.
    pContainer->SetResolverSpacePredicate(predicate);

    if (auto symbolic = predicate->toSymbolicPredicate())
    {
        if (symbolic->matchSymbol(pContainer->GetSymbolicValue()))
            return 2;
        // The lightest defined symbol; the first in byte order among equals.
        const std::string* candidate = nullptr;
        int best = kNoWeight;
        const std::string* symbol = nullptr;
        for (bool more = symbolic->getFirstSymbol(symbol); more; more = symbolic->getNextSymbol(symbol))
        {
            if (!pContainer->DefinesSymbol(*symbol))
                continue;
            const int weight = pContainer->GetWeightForValue(*symbol);
            // The null test lets the first defined symbol be taken even if its weight is not below
            // kNoWeight.
            if (candidate == nullptr || weight < best)
            {
                candidate = symbol;
                best = weight;
            }
        }
        if (candidate == nullptr)
            return 3;
        return pContainer->SetResolverValue(std::string(*candidate));
    }

    auto numeric = predicate->toNumericPredicate();
    if (!numeric)
        return 2;
    const int current = pContainer->GetNumericValue();
    if (numeric->matchNumber(current))
        return 2;
    // Width and height describe one sheet, so they are changed as a pair instead of each to its
    // nearest number.
    if (predicate->getName() == "media_width" || predicate->getName() == "media_height")
        return ApplyMediaRule(numeric);
    if (numeric->numberOfRanges() == 0)
        return 2;
    // Widened first, as the difference of two ints may not fit an int.
    auto distance = [current](int value) { return std::llabs(static_cast<long long>(value) - current); };
    int lower = 0;
    int upper = 0;
    numeric->getRange(0, lower, upper);
    // The current value lies in no range, so the nearest allowed number is an end of some range.
    // With 50 and the ranges 10 to 20, 60 to 70 and 80 to 90, pick starts at 20, becomes 60 and
    // stays there. A tie keeps the earlier pick because the comparison is strict.
    int pick = current > upper ? upper : lower;
    for (int i = 1; i < numeric->numberOfRanges(); ++i)
    {
        numeric->getRange(i, lower, upper);
        if (distance(lower) < distance(pick))
            pick = lower;
        if (distance(upper) < distance(pick))
            pick = upper;
    }
    return pContainer->SetResolverValue(pick);
}

// A sheet that fits: the default size, or two of the current or of the
// default sheets side by side, turned. A width predicate is tested with
// widths and a height predicate with heights.
int TLQ550_CSettings::ApplyMediaRule(const std::shared_ptr<TLQ550_INumericPredicate>& predicate)
{
    CAttributeContainerBase* pWidth = FindContainer("media_width");
    CAttributeContainerBase* pHeight = FindContainer("media_height");
    if (pWidth == nullptr || pHeight == nullptr || m_pStore == nullptr)
        return 3;
    CDataTypePaperSize paperSize;
    m_pStore->getDataItemDefault(DT_PAPER_SIZE, paperSize);
    double defaultWidth = 0.0;
    double defaultLength = 0.0;
    PaperSizeServices::GetPaperSize(defaultWidth, defaultLength, PAPERSIZEUNIT_TENTH_MM,
                                    GetFixedText(paperSize.m_strPaperSizeName));
    const int W = static_cast<int>(defaultWidth);
    const int L = static_cast<int>(defaultLength);
    const int w = pWidth->GetNumericValue();
    const int h = pHeight->GetNumericValue();
    struct Sheet
    {
        int width;
        int height;
    };
    // For a default of 2100 by 2970 and a current sheet of 1480 by 2100, in tenths of a
    // millimetre, the candidates are 2100 by 2970, 2100 by 2960 and 2970 by 4200, tried in that
    // order.
    const Sheet kSheets[] = {{W, L}, {h, 2 * w}, {L, 2 * W}};
    const bool isWidth = predicate->getName() == "media_width";
    for (const Sheet& sheet : kSheets)
    {
        // Only the predicate's own side is tested, but both sides are set, so width and height
        // keep describing one sheet.
        if (predicate->matchNumber(isWidth ? sheet.width : sheet.height))
        {
            pWidth->SetResolverValue(sheet.width);
            return pHeight->SetResolverValue(sheet.height);
        }
    }
    return 3;
}

bool TLQ550_CSettings::IsValueChanged(std::string name)
{
    CAttributeContainerBase* pContainer = FindContainer(name);
    return pContainer != nullptr && pContainer->IsChanged();
}

void TLQ550_CSettings::Reset()
{
    for (auto& entry : m_containers)
        entry.second->Reset();
}

void TLQ550_CSettings::LoadAttributesFromDataStorage(ResolverRunReasonEnum eReason, TLQ550_DataStorage* pStore,
                                                     DATATYPE eChanged)
{
    // Kept for ApplyMediaRule and not owned; the store has to live through the resolving that
    // follows.
    m_pStore = pStore;
    for (auto& entry : m_containers)
        entry.second->LoadValueFromDataStorage(eReason, pStore, eChanged);
}

bool TLQ550_CSettings::SaveAttributesToDataStorage(TLQ550_DataStorage* pStore)
{
    // Containers marked IsSaveLast are written in a second round, after the rest. The first
    // refused write ends the save and leaves earlier writes in the store, so the caller has to
    // treat false as a failed run.
    for (bool last : {false, true})
    {
        for (auto& entry : m_containers)
        {
            CAttributeContainerBase& container = *entry.second;
            if (container.IsSaveLast() != last)
                continue;
            if (container.SaveValueToDataStorage(pStore) && container.WriteRefused())
                return false;
        }
    }
    return true;
}

void TLQ550_CSettings::DumpSettingsMAC(std::string title)
{
    if (!SettingsDump::IsEnabled())
        return;
    std::string text = "\n\n" + title + "\n";
    for (auto& entry : m_containers)
    {
        CAttributeContainerBase& container = *entry.second;
        const std::string value = container.IsSymbolicAttribute() ? container.GetSymbolicValue()
                                                                  : std::to_string(container.GetNumericValue());
        text += "    Settings - " + entry.first + " = " + value + " " + (container.IsInitiator() ? "[INIT]" : "") +
                " " + (container.IsAutomatic() ? "[AUTO]" : "") + " " + container.GetValueStatus() + "\n";
    }
    SettingsDump::Append(text);
}

void TLQ550_CSettings::DumpSettings(std::string) {}

// Sets the container only, not the store, and ignores an unknown name.
void TLQ550_CSettings::Debug_SetSymbolicValue(std::string name, const std::string& symbol)
{
    if (CAttributeContainerBase* pContainer = FindContainer(name))
        pContainer->SetUserValue(symbol);
}

void TLQ550_CSettings::Debug_SetNumericValue(std::string name, int value)
{
    if (CAttributeContainerBase* pContainer = FindContainer(name))
        pContainer->SetUserValue(value);
}

// A first-pass load resets the containers; the Resolve without arguments checks these values as
// they stand.
void TLQ550_CSettings::Debug_UseCase1()
{
    Debug_SetNumericValue("drv_copy_count", 3);
    Debug_SetSymbolicValue("drv_booklet", "FALSE");
    Debug_SetSymbolicValue("drv_collate", "FALSE");
}

void TLQ550_CSettings::Debug_UseCase2()
{
    Debug_SetSymbolicValue("drv_collate", "FALSE");
}

void TLQ550_CSettings::Debug_UseCase3()
{
    Debug_SetNumericValue("drv_copy_count", 1);
}
