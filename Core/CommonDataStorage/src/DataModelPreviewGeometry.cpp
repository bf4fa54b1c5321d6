// Preview geometry: what the dialog's sheet preview shows, derived from the
// text values of other keys, and the placement helpers of the colour and
// info bars.
#include "DataModel.h"
#include "DataStorage.h"

// The seven key texts that every preview calculation starts from. Gathering them first lets the
// Calculate methods work on plain strings, so they need no store and can be followed with values
// on paper.
struct DataModel::PreviewInputs
{
    std::wstring binding;
    std::wstring layout;
    std::wstring punchHole;
    std::wstring bookletOption;
    std::wstring bindingEdge;
    std::wstring pagesPerSheet;
    std::wstring orientation;
};

namespace
{
// Exact, case-sensitive comparison that stops at the first match. An empty text matches none of
// the lists used below, so an unfilled input falls through to the default of each decision.
bool IsOneOf(const std::wstring& text, std::initializer_list<const wchar_t*> texts)
{
    for (const wchar_t* candidate : texts)
        if (text == candidate)
            return true;
    return false;
}

// Direction of the line a sheet is bound along or turned around: X for a top or bottom edge of the
// sheet, Y for a left or right one. Middle is a binding value only; no turning edge maps to it.
enum class Axis
{
    None,
    X,
    Y,
    Middle
};
}  // namespace

// Only read converters are entered here, because each value is worked out afresh from other keys
// at every read and has no record of its own to write to.
void DataModel::RegisterPreviewKeys(ConverterTable& table)
{
    table.Read("PreviewBsideMediaVisible", &DataModel::GetPreviewBsideMediaVisible);
    table.Read("PreviewPagesSwapped", &DataModel::GetPreviewPagesSwapped);
    table.Read("PreviewPagesTumbled", &DataModel::GetPreviewPagesTumbled);
    table.Read("PreviewTilePaperLayout", &DataModel::GetPreviewTilePaperLayout);
    table.Read("PreviewScaleState", &DataModel::GetPreviewScaleState);
}

// Reads through the text keys rather than the records, so the calculations compare the same
// keywords the dialog uses. The key names must keep their exact spelling, including the lower-case
// "binding edge". Read results are not tested; a member that no read fills stays empty and matches
// no keyword later.
DataModel::PreviewInputs DataModel::ReadPreviewInputs() const
{
    PreviewInputs inputs;
    TryGetDataItem("Binding", inputs.binding);
    TryGetDataItem("Layout", inputs.layout);
    TryGetDataItem("Punchhole", inputs.punchHole);
    TryGetDataItem("Booklet option", inputs.bookletOption);
    TryGetDataItem("binding edge", inputs.bindingEdge);
    TryGetDataItem("Pages per sheet", inputs.pagesPerSheet);
    TryGetDataItem("Document orientation", inputs.orientation);
    return inputs;
}

// Page counts whose grid is not square turn the sheet against its pages: two portrait pages side
// by side fill a landscape sheet. Square grids such as 4-up or 9-up keep the page's orientation.
bool DataModel::CalculateIsPreviewFlipped(const std::wstring& pagesPerSheet) const
{
    return pagesPerSheet == L"2-up" || pagesPerSheet == L"6-up";
}

// Unflipped, the text passes through as it is, even when it is neither orientation. Flipped,
// "Portrait" becomes "Landscape" and every other text, an empty one included, becomes "Portrait".
std::wstring DataModel::CalculatePreviewOrientation(const std::wstring& orientation, bool flipped) const
{
    if (!flipped)
        return orientation;
    return orientation == L"Portrait" ? L"Landscape" : L"Portrait";
}

// Names the side of the sheet that is bound: Left, Right, Top, Bottom, Middle or None. The order
// of the tests is the order of precedence: booklet first, then the staple or perfect binding, and
// punch holes only when the binding is StapleOff.
std::wstring DataModel::CalculatePreviewBindingEdge(const std::wstring& bindingEdge, const std::wstring& pagesPerSheet,
                                                    const std::wstring& orientation, const std::wstring& binding,
                                                    const std::wstring& layout, const std::wstring& punchHole,
                                                    const std::wstring& bookletOption) const
{
    if (layout == L"Booklet")
    {
        if (IsOneOf(bookletOption, {L"Left", L"Right", L"Top"}))
            return bookletOption;
        // Any option other than the three above, including an empty one, counts as Bottom, so a
        // booklet never yields None or Middle.
        return L"Bottom";
    }
    if (IsOneOf(binding, {L"StapleSaddle", L"StapleSaddlePress", L"StapleSaddleTrim", L"StapleBooklet"}))
        return L"Middle";
    if (IsOneOf(binding, {L"StapleDualTop", L"PerfectBindLocationTop"}))
        return L"Top";
    // The last three keywords name no side, so they are shown at the left, the same choice made
    // for "As in document" holes further down.
    if (IsOneOf(binding, {L"StapleDualLeft", L"PerfectBindLocationLeft", L"StapleAsInDoc", L"StapleOne", L"StapleTwo"}))
        return L"Left";
    if (IsOneOf(binding, {L"StapleDualRight", L"PerfectBindLocationRight"}))
        return L"Right";
    if (IsOneOf(binding, {L"StapleDualBottom", L"PerfectBindLocationBottom"}))
        return L"Bottom";
    // A corner staple touches two edges. The binding edge setting decides which of the two is
    // meant, after allowing for how the long edge lies on the sheet.
    if (IsOneOf(binding, {L"StapleTopLeft", L"StapleTopRight", L"StapleBottomLeft", L"StapleBottomRight"}))
    {
        const bool portrait = orientation == L"Portrait";
        const bool squareCount = IsOneOf(pagesPerSheet, {L"1-up", L"4-up", L"9-up", L"16-up"});
        // True when the long edge does not run down the side of the sheet. With "Multiple up" both
        // orientation and page grid count: Portrait with 2-up gives true != false, so turned,
        // while Landscape with 2-up gives false != false, so not turned. Other layouts look at the
        // orientation alone.
        const bool turned = layout == L"Multiple up" ? portrait != squareCount : !portrait;
        const bool sideEdge = turned ? bindingEdge == L"Short edge" : bindingEdge == L"Long edge";
        const bool left = binding == L"StapleTopLeft" || binding == L"StapleBottomLeft";
        const bool top = binding == L"StapleTopLeft" || binding == L"StapleTopRight";
        // Example: StapleTopLeft, Portrait, 1-up and "Long edge" is not turned, so sideEdge holds
        // and the answer is Left. With "Short edge" the same staple answers Top.
        if (sideEdge)
            return left ? L"Left" : L"Right";
        return top ? L"Top" : L"Bottom";
    }
    if (binding == L"StapleOff")
    {
        if (IsOneOf(punchHole, {L"2 top", L"3 top", L"4 top", L"n top"}))
            return L"Top";
        if (IsOneOf(punchHole, {L"2 left", L"3 left", L"4 left", L"n left", L"As in document"}))
            return L"Left";
        if (IsOneOf(punchHole, {L"2 right", L"3 right", L"4 right", L"n right"}))
            return L"Right";
        if (IsOneOf(punchHole, {L"2 bottom", L"3 bottom", L"4 bottom", L"n bottom"}))
            return L"Bottom";
    }
    // Reached with no staple and no listed punch hole, and also for any binding keyword that none
    // of the lists above contains.
    return L"None";
}

// Tells whether the sheet is turned over its long or its short edge. The layout decides how far
// the binding edge setting counts: a booklet ignores it, the two "Same Up" layouts may exchange
// it, and other layouts return it unchanged.
std::wstring DataModel::CalculatePreviewTurningEdge(const std::wstring& layout, const std::wstring& bindingEdge,
                                                    const std::wstring& bookletOption, const std::wstring& orientation,
                                                    bool /*flipped*/, const std::wstring& pagesPerSheet) const
{
    const bool sideBooklet = bookletOption == L"Left" || bookletOption == L"Right";
    // Anything but "Long edge" is exchanged for "Long edge", so an empty setting does so too.
    std::wstring otherEdge = bindingEdge == L"Long edge" ? L"Short edge" : L"Long edge";
    if (layout == L"Booklet")
    {
        // A booklet turns around its fold. A fold at the left or right is the long edge of a
        // portrait sheet but the short edge of a landscape one; top and bottom folds are the
        // reverse. Any orientation other than "Landscape" is handled as portrait.
        if (orientation == L"Landscape")
            return sideBooklet ? L"Short edge" : L"Long edge";
        return sideBooklet ? L"Long edge" : L"Short edge";
    }
    // On a flipped sheet the page's long edge lies along the sheet's short one. "Long edge" with
    // 2-up therefore gives "Short edge", while with 4-up it stays "Long edge".
    if (layout == L"Same Up")
        return CalculateIsPreviewFlipped(pagesPerSheet) ? otherEdge : bindingEdge;
    if (layout == L"Same Up flipped")
        return otherEdge;
    return bindingEdge;
}

// Builds a tile code from the orientation of the sheet as previewed (P or L) and the edge it is
// bound or turned on (LE long, SE short). A named binding edge wins; the turning edge and the
// booklet option are consulted only when that edge is "None". P_LE is the answer for any text not
// recognised.
std::wstring DataModel::CalculatePreviewTilePageLayout(const std::wstring& layout, const std::wstring& bookletOption,
                                                       const std::wstring& previewBindingEdge,
                                                       const std::wstring& previewOrientation,
                                                       const std::wstring& turningEdge) const
{
    const bool portrait = previewOrientation == L"Portrait";
    if (!portrait && previewOrientation != L"Landscape")
        return L"P_LE";
    const wchar_t* longEdge = portrait ? L"P_LE" : L"L_LE";
    const wchar_t* shortEdge = portrait ? L"P_SE" : L"L_SE";
    // The sides of a portrait sheet are its long edges, those of a landscape sheet its short ones.
    // Middle runs in the same direction as the sides, so it shares their codes.
    if (IsOneOf(previewBindingEdge, {L"Left", L"Right", L"Middle"}))
        return portrait ? L"P_LE" : L"L_SE";
    if (IsOneOf(previewBindingEdge, {L"Top", L"Bottom"}))
        return portrait ? L"P_SE" : L"L_LE";
    if (previewBindingEdge != L"None")
        return L"P_LE";
    if (layout != L"Booklet")
    {
        if (turningEdge == L"Long edge")
            return longEdge;
        if (turningEdge == L"Short edge")
            return shortEdge;
        return L"P_LE";
    }
    if (bookletOption == L"Left" || bookletOption == L"Right")
        return portrait ? L"P_LE" : L"L_SE";
    if (bookletOption == L"Top" || bookletOption == L"Bottom")
        return portrait ? L"P_SE" : L"L_LE";
    return L"P_LE";
}

// Left and top are the normal places of the binding, so only the opposite sides need a swap. P_SE
// and L_LE are the codes of a top or bottom binding, where only Bottom matters; for the others
// only Right does. The result names the direction of the swap, not "Yes".
std::wstring DataModel::CalculateIsPreviewPagesSwapped(const std::wstring& tileLayout,
                                                       const std::wstring& previewBindingEdge) const
{
    if (tileLayout == L"P_SE" || tileLayout == L"L_LE")
        return previewBindingEdge == L"Bottom" ? L"Vertical" : L"No";
    return previewBindingEdge == L"Right" ? L"Horizontal" : L"No";
}

// The back appears upside down when the sheet is bound along one axis and turned around the other.
// Portrait bound at Top gives X; turning on the long edge gives Y, so the answer is "Yes". Turning
// on the short edge gives X as well, so "No".
std::wstring DataModel::CalculateIsPreviewBackTumbled(const std::wstring& previewBindingEdge,
                                                      const std::wstring& tileLayout,
                                                      const std::wstring& turningEdge) const
{
    Axis binding = Axis::None;
    if (previewBindingEdge == L"Top" || previewBindingEdge == L"Bottom")
        binding = Axis::X;
    else if (previewBindingEdge == L"Left" || previewBindingEdge == L"Right")
        binding = Axis::Y;
    else if (previewBindingEdge == L"Middle")
        binding = Axis::Middle;
    const bool shortEdge = turningEdge == L"Short edge";
    Axis turn;
    // A portrait sheet's long edge is vertical and a landscape sheet's is horizontal, so the same
    // turning edge means opposite axes. Every code but the two portrait ones is taken as
    // landscape.
    if (tileLayout == L"P_LE" || tileLayout == L"P_SE")
        turn = shortEdge ? Axis::X : Axis::Y;
    else
        turn = shortEdge ? Axis::Y : Axis::X;
    // Without a binding there is nothing to differ from, so the answer is "No". Middle equals
    // neither turning axis and so always answers "Yes".
    return binding != Axis::None && binding != turn ? L"Yes" : L"No";
}

std::wstring DataModel::CalculateIsPreviewBSideMediaVisible(const std::wstring& layout,
                                                            const std::wstring& previewBindingEdge) const
{
    return previewBindingEdge == L"Middle" && layout != L"Booklet" ? L"No" : L"Yes";
}

std::wstring DataModel::CalculatePreviewScaleState(const std::wstring&, const std::wstring&) const
{
    return L"Normal";
}

// ---- read converters --------------------------------------------------------

bool DataModel::GetPreviewBsideMediaVisible(TLQ550_DataStorage&, std::wstring& value) const
{
    const PreviewInputs in = ReadPreviewInputs();
    const std::wstring edge = CalculatePreviewBindingEdge(in.bindingEdge, in.pagesPerSheet, in.orientation, in.binding,
                                                          in.layout, in.punchHole, in.bookletOption);
    value = CalculateIsPreviewBSideMediaVisible(in.layout, edge);
    return true;
}

bool DataModel::GetPreviewTilePaperLayout(TLQ550_DataStorage&, std::wstring& value) const
{
    const PreviewInputs in = ReadPreviewInputs();
    const bool flipped = CalculateIsPreviewFlipped(in.pagesPerSheet);
    const std::wstring edge = CalculatePreviewBindingEdge(in.bindingEdge, in.pagesPerSheet, in.orientation, in.binding,
                                                          in.layout, in.punchHole, in.bookletOption);
    // Only the tile layout takes the turned orientation. The edge and turning calculations get the
    // document's orientation and allow for the page count themselves; passing them the turned one
    // would count the turn twice. Example: Portrait, 2-up, "Multiple up" and StapleDualLeft give
    // edge Left, orientation Landscape and tile L_SE.
    const std::wstring orientation = CalculatePreviewOrientation(in.orientation, flipped);
    const std::wstring turning = CalculatePreviewTurningEdge(in.layout, in.bindingEdge, in.bookletOption,
                                                             in.orientation, flipped, in.pagesPerSheet);
    value = CalculatePreviewTilePageLayout(in.layout, in.bookletOption, edge, orientation, turning);
    return true;
}

bool DataModel::GetPreviewPagesSwapped(TLQ550_DataStorage& store, std::wstring& value) const
{
    const PreviewInputs in = ReadPreviewInputs();
    const std::wstring edge = CalculatePreviewBindingEdge(in.bindingEdge, in.pagesPerSheet, in.orientation, in.binding,
                                                          in.layout, in.punchHole, in.bookletOption);
    std::wstring tile;
    // The tile converter gathers the inputs again from the same keys, so edge and tile describe
    // the same settings. It returns true on every path, hence no test here.
    GetPreviewTilePaperLayout(store, tile);
    value = CalculateIsPreviewPagesSwapped(tile, edge);
    return true;
}

bool DataModel::GetPreviewPagesTumbled(TLQ550_DataStorage& store, std::wstring& value) const
{
    const PreviewInputs in = ReadPreviewInputs();
    const bool flipped = CalculateIsPreviewFlipped(in.pagesPerSheet);
    const std::wstring edge = CalculatePreviewBindingEdge(in.bindingEdge, in.pagesPerSheet, in.orientation, in.binding,
                                                          in.layout, in.punchHole, in.bookletOption);
    const std::wstring turning = CalculatePreviewTurningEdge(in.layout, in.bindingEdge, in.bookletOption,
                                                             in.orientation, flipped, in.pagesPerSheet);
    std::wstring tile;
    GetPreviewTilePaperLayout(store, tile);
    value = CalculateIsPreviewBackTumbled(edge, tile, turning);
    return true;
}

bool DataModel::GetPreviewScaleState(TLQ550_DataStorage&, std::wstring& value) const
{
    std::wstring factor;
    std::wstring type;
    TryGetDataItem("ScaleFactor", factor);
    TryGetDataItem("ScaleType", type);
    value = CalculatePreviewScaleState(factor, type);
    return true;
}

// ---- colour and info bars ---------------------------------------------------

namespace
{
// Both axes share one numbering: 0 for left or bottom, 1 for centre, 2 for right or top. Any other
// text gives 0. The axis is lost here, and ViewAlignment recovers it from the bar's location.
int ModelAlignment(const std::wstring& alignment)
{
    if (alignment == L"TopAlignment" || alignment == L"RightAlignment")
        return 2;
    if (alignment == L"CenterAlignment")
        return 1;
    return 0;
}

// Reverse of ModelAlignment, with the location choosing the axis: 2 and 3 are vertical, 0 and 1
// horizontal. Alignment 2 reads "TopAlignment" at location 3 but "RightAlignment" at location 0.
std::wstring ViewAlignment(int32_t location, int32_t alignment)
{
    static const wchar_t* const kVertical[] = {L"BottomAlignment", L"CenterAlignment", L"TopAlignment"};
    static const wchar_t* const kHorizontal[] = {L"LeftAlignment", L"CenterAlignment", L"RightAlignment"};
    // Must come before the lookups, since the alignment is used directly as an index into
    // three-element tables.
    if (alignment < 0 || alignment > 2)
        return std::wstring();
    if (location == 2 || location == 3)
        return kVertical[alignment];
    if (location == 0 || location == 1)
        return kHorizontal[alignment];
    return std::wstring();
}

// Portrait and landscape positions of a bar; false for another orientation.
bool DefaultLocation(const TLQ550_DataStorage& store, int32_t portrait, int32_t landscape, int32_t& location)
{
    // The location is written only for the two known orientations. On false it keeps its value,
    // and the callers then leave the alignment alone too.
    CDataTypeOrientation orientation;
    store.getDataItem(DT_ORIENTATION, orientation);
    if (orientation.m_eOrientation == CDataTypeOrientation::ORIENTATION_PORTRAIT)
        location = portrait;
    else if (orientation.m_eOrientation == CDataTypeOrientation::ORIENTATION_LANDSCAPE)
        location = landscape;
    else
        return false;
    return true;
}
}  // namespace

int DataModel::CalculateInfoBarModelAlignment(const std::wstring& alignment) const
{
    return ModelAlignment(alignment);
}

int DataModel::CalculateColorBarModelAlignment(const std::wstring& alignment) const
{
    return ModelAlignment(alignment);
}

std::wstring DataModel::CalculateInfoBarViewAlignment(const CDataTypeCIBars& bars) const
{
    return ViewAlignment(bars.m_eInfoBarPosition, bars.m_eInfoBarAlignment);
}

std::wstring DataModel::CalculateColorBarViewAlignment(const CDataTypeCIBars& bars) const
{
    return ViewAlignment(bars.m_eColorBarPosition, bars.m_eColorBarAlignment);
}

// Changes only the record passed in; storing it is up to the caller. Location 3 serves portrait
// and 1 landscape, and alignment 1 is the centre on either axis.
void DataModel::CalculateDefaultInfoBarLocation(CDataTypeCIBars& bars) const
{
    if (DefaultLocation(*m_pDataStorage, 3, 1, bars.m_eInfoBarPosition))
        bars.m_eInfoBarAlignment = 1;
}

// Locations 2 and 0 differ from the info bar's 3 and 1 in the same orientation, so the two
// defaults never claim the same place.
void DataModel::CalculateDefaultColorBarLocation(CDataTypeCIBars& bars) const
{
    if (DefaultLocation(*m_pDataStorage, 2, 0, bars.m_eColorBarPosition))
        bars.m_eColorBarAlignment = 1;
}
