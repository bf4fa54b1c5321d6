// Validity checks: would a set of data-model values be acceptable to the
// configured printer? Nothing is written.
#include <algorithm>
#include <iterator>

#include "DataModel.h"
#include "DataModelFinishingKeywords.h"
#include "DataStorage.h"
#include "ISystemCapabilities.h"
#include "ModelCapabilities.h"
#include "PrinterDriverSpecs.h"

using namespace FinishingKeywords;

namespace
{
// Null for a model code without a family: every check that needs it then
// refuses its keyword.
ISystemCapabilities* Capabilities()
{
    return CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities;
}

// Asked anew on each call, so a check uses the configuration current at the time it runs.
std::string CurrentConfiguration()
{
    return TLQ550_CDataTypeProxyPrinterConfiguration::GetCurrentPrinterConfigurationId();
}

// Matches the whole text exactly, including case and spaces. On a miss the output keeps its former
// content, so callers must test the result before using it.
template <class T>
bool Lookup(const std::map<std::wstring, T>& table, const std::wstring& text, T& value)
{
    auto it = table.find(text);
    if (it == table.end())
        return false;
    value = it->second;
    return true;
}

// The spaces around the x belong to the keyword: "600 x 600" is found, "600x600" is not and is
// therefore refused.
const std::map<std::wstring, int32_t> kResolutionCodes = {
    {L"300 x 300", ResolutionOptions::RESOLUTION_300X300},   {L"600 x 600", ResolutionOptions::RESOLUTION_600X600},
    {L"600 x 1200", ResolutionOptions::RESOLUTION_600X1200}, {L"1200 x 1200", ResolutionOptions::RESOLUTION_1200X1200},
    {L"600 x 2400", ResolutionOptions::RESOLUTION_600X2400},
};

// The number is compared directly with m_eHalftoneMode of the stored halftone record, so it must
// stay equal to the mode codes used there. A keyword that is missing here is refused in whatever
// mode the store is.
const std::map<std::wstring, int32_t> kHalftoneFamilies = {
    {L"HalftonePro106lpi124values", 0},
    {L"HalftonePro125lpi92values", 0},
    {L"HalftonePro85lpi196values", 0},
    {L"Halftone3Coarse", 1},
    {L"Halftone3Fine", 1},
    {L"Halftone3Normal", 1},
    {L"Halftone5Coarse", 2},
    {L"Halftone5Fine", 2},
    {L"Halftone5MediumCoarse", 2},
    {L"Halftone5MediumFine", 2},
    {L"Halftone5Normal", 2},
    {L"Halftone125lpiDots", 3},
    {L"Halftone200lpiDots", 3},
    {L"Halftone200lpiLines", 3},
    {L"HalftonePrinterDefault", 4},
    {L"Halftone85lpi", 4},
    {L"Halftone106lpi", 4},
    {L"Halftone125lpi", 4},
    {L"Halftone141lpi", 4},
    {L"Halftone180lpi", 4},
    {L"HalftoneCoarse", 5},
    {L"HalftoneFine", 5},
    {L"HalftoneVeryFine", 5},
};

// Null means that the key is absent, which differs from a key present with empty text. The pointer
// refers into the caller's map, so it is good only as long as that entry stays.
const std::wstring* Find(const DataModelValues& values, const char* key)
{
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}
}  // namespace

// Stops at the first check that refuses. The checks below accept a set without their key, so a
// partial set is judged only on the keys it carries.
bool DataModel::IsValidSetting(const DataModelValues& values) const
{
    for (const auto& check : m_validators)
        if (!check(values))
            return false;
    return true;
}

bool DataModel::IsValidFoldOption(const DataModelValues& values) const
{
    const std::wstring* pValue = Find(values, "Folding");
    // Nothing to ask of the printer when the document decides. The comparison is case-sensitive,
    // and this keyword begins in lower case, unlike the one of the punch check.
    if (pValue == nullptr || *pValue == L"as in document")
        return true;
    const FoldRow* pRow =
        std::find_if(std::begin(kFolds), std::end(kFolds), [&](const FoldRow& row) { return *pValue == row.keyword; });
    ISystemCapabilities* pCapabilities = Capabilities();
    // Both tests must come before the row is read: an unknown keyword leaves pRow at the end of
    // the table, where there is no foldType.
    if (pRow == std::end(kFolds) || pCapabilities == nullptr)
        return false;
    const int32_t fold = pRow->foldType;
    const std::vector<CFoldOption> options = pCapabilities->GetFoldOptions(CurrentConfiguration());
    return std::any_of(options.begin(), options.end(), [&](const CFoldOption& o) { return o.fold == fold; });
}

// One keyword stands for a hole kind and a position together. SetCurrentValue fills those two
// fields of a scratch record from the combined code, and the store is not involved.
bool DataModel::IsValidPunchOption(const DataModelValues& values) const
{
    const std::wstring* pValue = Find(values, "Punchhole");
    if (pValue == nullptr || *pValue == L"As in document")
        return true;
    int32_t combined = 0;
    ISystemCapabilities* pCapabilities = Capabilities();
    if (!CodeOfKeyword(kPunches, *pValue, combined) || pCapabilities == nullptr)
        return false;
    CDataTypePunchhole punch;
    punch.SetCurrentValue(static_cast<CDataTypePunchhole::EPunch>(combined));
    const std::vector<CPunchOption> options = pCapabilities->GetPunchOptions(CurrentConfiguration());
    // Kind and position must match within one option. A kind offered only at the left and a
    // position offered only for another kind do not add up to a match.
    return std::any_of(options.begin(), options.end(), [&](const CPunchOption& o) {
        return o.holes == punch.m_ePunchKind && o.position == punch.m_ePunchPosition;
    });
}

bool DataModel::IsValidResolutionOption(const DataModelValues& values) const
{
    const std::wstring* pValue = Find(values, "Resolution");
    if (pValue == nullptr || *pValue == L"Default")
        return true;
    int32_t code = 0;
    if (!Lookup(kResolutionCodes, *pValue, code))
        return false;
    // Resolutions depend on the model, not on the current configuration, so the model capabilities
    // are asked here.
    const IModelCapabilities* pModel = CPrinterDriverSpecs::GetInstance()->m_pModelCapabilities;
    if (pModel == nullptr)
        return false;
    const auto options = pModel->GetResolutionOptions();
    // For example, "600 x 1200" becomes RESOLUTION_600X1200 and passes only if the model lists
    // that code.
    return std::find(options.begin(), options.end(), code) != options.end();
}

// The key is a parameter, so one check can serve several halftone keys; only "Halftone" itself has
// an extra rule.
bool DataModel::IsValidHalftoneOption(const DataModelValues& values, const std::string& key) const
{
    const std::wstring* pValue = Find(values, key.c_str());
    if (pValue == nullptr)
        return true;
    int32_t family = 0;
    if (!Lookup(kHalftoneFamilies, *pValue, family))
        return false;
    // Text and graphics screens are no whole-page screen: the store keeps
    // only the text and graphics values in their mode, so "Halftone" would be
    // written and dropped.
    if (key == "Halftone" && family == TLQ550_CDataTypeHalftone::HALFTONEMODE_TEXT_GRAPHICS)
        return false;
    TLQ550_CDataTypeHalftone halftone;
    m_pDataStorage->getDataItem(DT_HALFTONE, halftone);
    // Judged against the mode the store holds now, not against anything else in the values.
    // "Halftone3Fine" has family 1, so it can pass only while the stored mode is 1.
    return halftone.m_eHalftoneMode == family;
}

// The strength itself is not examined. The key's presence is enough to require a staple option
// with saddle press in the current configuration.
bool DataModel::IsValidSaddlePressStrengthOption(const DataModelValues& values) const
{
    if (Find(values, "SaddlePressStrength") == nullptr)
        return true;
    ISystemCapabilities* pCapabilities = Capabilities();
    if (pCapabilities == nullptr)
        return false;
    const std::vector<CStapleOption> options = pCapabilities->GetStapleOptions(CurrentConfiguration());
    return std::any_of(options.begin(), options.end(), [](const CStapleOption& o) { return o.saddlePress == 1; });
}

bool DataModel::IsValidStapleOption(const DataModelValues& values) const
{
    const std::wstring* pValue = Find(values, "Binding");
    int32_t code = 0;
    // "Binding" carries staple and perfect binding keywords alike. Those of perfect binding pass
    // here because IsValidPerfectBindOption judges them; code is only a place for the unused
    // lookup result.
    if (pValue == nullptr || *pValue == L"StapleAsInDoc" || CodeOfKeyword(kPerfectBindLocations, *pValue, code))
        return true;
    int32_t combined = 0;
    ISystemCapabilities* pCapabilities = Capabilities();
    if (!CodeOfKeyword(kStaples, *pValue, combined) || pCapabilities == nullptr)
        return false;
    CDataTypeStaple staple;
    staple.SetCurrentValue(static_cast<CDataTypeStaple::EStaple>(combined));
    const std::vector<CStapleOption> options = pCapabilities->GetStapleOptions(CurrentConfiguration());
    // All three fields must match in the same option, so a saddle press staple is not accepted on
    // the strength of an equal staple without it.
    return std::any_of(options.begin(), options.end(), [&](const CStapleOption& o) {
        return o.kind == staple.m_eStapleKind && o.position == staple.m_eStaplePosition &&
               o.saddlePress == staple.m_bSaddlePress;
    });
}

bool DataModel::IsValidPerfectBindOption(const DataModelValues& values) const
{
    const std::wstring* pValue = Find(values, "Binding");
    int32_t code = 0;
    // The mirror of the staple check: staple keywords pass here and are judged there. A text found
    // in neither table gets past both early exits and is refused by both checks.
    if (pValue == nullptr || *pValue == L"StapleAsInDoc" || CodeOfKeyword(kStaples, *pValue, code))
        return true;
    int32_t location = 0;
    ISystemCapabilities* pCapabilities = Capabilities();
    if (!CodeOfKeyword(kPerfectBindLocations, *pValue, location) || pCapabilities == nullptr)
        return false;
    const std::vector<CPerfectBindOption> options = pCapabilities->GetPerfectBindOptions(CurrentConfiguration());
    return std::any_of(options.begin(), options.end(),
                       [&](const CPerfectBindOption& o) { return o.location == location; });
}

bool DataModel::IsValidTrimmingOption(const DataModelValues& values) const
{
    const std::wstring* pValue = Find(values, "TrimmingMethod");
    if (pValue == nullptr || *pValue == L"None")
        return true;
    ISystemCapabilities* pCapabilities = Capabilities();
    if (pCapabilities == nullptr)
        return false;
    // Trimming is looked up by the finisher configuration, whereas the fold, punch and binding
    // checks use the printer configuration.
    const TrimmingCapabilities trimming = pCapabilities->GetTrimmingCapabilities(
        TLQ550_CDataTypeProxyPrinterConfiguration::GetCurrentFinisherConfigurationId());
    if (*pValue == L"TrimSize")
        return trimming.m_iTrimSizeAllowed == 1;
    // A finished size needs both permissions: with m_iTrimSizeAllowed 1 and m_iFinishedSizeAllowed
    // 0, "TrimSize" passes and "FinishedSize" is refused.
    if (*pValue == L"FinishedSize")
        return trimming.m_iTrimSizeAllowed == 1 && trimming.m_iFinishedSizeAllowed == 1;
    return false;
}

bool DataModel::IsValidLayoutOption(const DataModelValues& values) const
{
    const std::wstring* pValue = Find(values, "Layout");
    if (pValue == nullptr)
        return true;
    const std::wstring& value = *pValue;
    // These four layouts are accepted without asking about the printer; only the flipped variant
    // below depends on the model.
    if (value == L"Normal" || value == L"Booklet" || value == L"Multiple up" || value == L"Same Up")
        return true;
    if (value == L"Same Up flipped")
        return CPrinterDriverSpecs::GetInstance()->m_bHasSameUpFlipped;
    return false;
}
