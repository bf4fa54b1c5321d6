// Layout preparation: sides, rotation, pages per sheet, booklet and folding
// order, the whole-job page cell and one partition per layout run.
#include "JDFTicket.h"

#include <cmath>

#include "StringServices.h"

namespace
{
using StepTag = SPageProgramStepDataTag;

// Converts millimetres to points, 72 to the inch of 25.4 mm, and formats them with precision 3. A
// shift of 12.7 mm becomes 36.
std::wstring ShiftText(double millimetres)
{
    return PrecisionStringOf(millimetres / 25.4 * 72.0, 3);
}

// The same conversion as ShiftText with the sign turned by the negative divisor, so 12.7 mm
// becomes -36.
std::wstring MirroredShiftText(double millimetres)
{
    return PrecisionStringOf(millimetres / -25.4 * 72.0, 3);
}

// True for the values 7 and 9 to 14, but not for 8. These layouts get a FitPolicy group and,
// unless the medium is a tab, a centred position instead of the user's alignment.
bool IsFitPolicyLayout(int pagesPerSheet)
{
    return pagesPerSheet == 7 || (pagesPerSheet >= 9 && pagesPerSheet <= 14);
}
}  // namespace

// Landscape swaps the two axes and keeps the signs; any other orientation keeps the axes and
// negates the vertical value. A front shift of 10 horizontal and 5 vertical becomes 5 and 10 in
// landscape, and 10 and -5 otherwise. The shift comes in by value, so the caller's record is not
// changed.
CDataTypeImageShift::SImageShift CJDFTicket::convertImageShiftFromDriverToJDFDomain(
    CDataTypeImageShift::SImageShift shift,
    TLQ550_CDataTypeProxyPrintSheetOrientation::EPrintSheetInfoOrientation eOrientation) const
{
    CDataTypeImageShift::SImageShift converted;
    if (eOrientation == TLQ550_CDataTypeProxyPrintSheetOrientation::PRINTSHEET_LANDSCAPE)
    {
        converted.m_dFrontHorizontal = shift.m_dFrontVertical;
        converted.m_dFrontVertical = shift.m_dFrontHorizontal;
        converted.m_dBackHorizontal = shift.m_dBackVertical;
        converted.m_dBackVertical = shift.m_dBackHorizontal;
    }
    else
    {
        converted.m_dFrontHorizontal = shift.m_dFrontHorizontal;
        converted.m_dFrontVertical = -shift.m_dFrontVertical;
        converted.m_dBackHorizontal = shift.m_dBackHorizontal;
        converted.m_dBackVertical = -shift.m_dBackVertical;
    }
    return converted;
}

// Writes the one PageCell that belongs to the whole resource. The shift texts are worked out
// first, then the position is chosen by the first case that fits: tab medium, fit policy, cover
// and body, and last the user's alignment. The shifts are written in each of these cases.
void CJDFTicket::insertPageCellImageScalingAndPosition(XMLMarkup* pMarkup)
{
    CDataTypePagesPerSheet pagesPerSheet;
    ReadItem(DT_PAGES_PER_SHEET, pagesPerSheet);
    const bool fitPolicy = IsFitPolicyLayout(pagesPerSheet.m_ePagesPerSheet);
    auto imageShift = std::make_unique<CDataTypeImageShift>();
    ReadItem(DT_IMAGE_SHIFT, *imageShift);
    TLQ550_CDataTypeProxyPrintSheetOrientation::EPrintSheetInfoOrientation eOrientation =
        TLQ550_CDataTypeProxyPrintSheetOrientation::PRINTSHEET_PORTRAIT;
    // Portrait is set beforehand and stays in force if the proxy leaves the variable alone,
    // because the result of the call is not checked.
    TLQ550_CDataTypeProxyPrintSheetOrientation().GetCurrentJobValue(eOrientation, std::string(),
                                                                    DataTypeBase::VALUETYPE_CURRENT);
    const CDataTypeImageShift::SImageShift shift =
        convertImageShiftFromDriverToJDFDomain(imageShift->m_dShift[0], eOrientation);

    // Both texts stay empty for a mode the switch does not list, and the ShiftFront and ShiftBack
    // attributes are then left out. A zero shift in a listed mode is still written.
    std::wstring front;
    std::wstring back;
    switch (imageShift->m_eImageShiftMode)
    {
        case CDataTypeImageShift::IMAGESHIFT_INDEPENDENT:
            front = ShiftText(shift.m_dFrontHorizontal) + L" " + ShiftText(shift.m_dFrontVertical);
            back = ShiftText(shift.m_dBackHorizontal) + L" " + ShiftText(shift.m_dBackVertical);
            break;
        case CDataTypeImageShift::IMAGESHIFT_BACK_AS_FRONT:
            front = ShiftText(shift.m_dFrontHorizontal) + L" " + ShiftText(shift.m_dFrontVertical);
            back = front;
            break;
        case CDataTypeImageShift::IMAGESHIFT_BACK_MIRRORS_FRONT:
        case CDataTypeImageShift::IMAGESHIFT_COVER_AND_BODY:
            front = ShiftText(shift.m_dFrontHorizontal) + L" " + ShiftText(shift.m_dFrontVertical);
            // The back takes the front values with both signs turned and ignores the back values
            // of the record. Converted front shifts of 25.4 mm and 12.7 mm give 72 and 36 on the
            // front, -72 and -36 on the back.
            back = MirroredShiftText(shift.m_dFrontHorizontal) + L" " + MirroredShiftText(shift.m_dFrontVertical);
            break;
        default: break;
    }

    pMarkup->AddGroup(L"PageCell");
    if (fitPolicy)
    {
        pMarkup->AddGroup(L"FitPolicy");
        pMarkup->AddAttrib(L"RotatePolicy", L"RotateOrthogonal");
        pMarkup->AddAttrib(L"SizePolicy", L"ReduceToFit");
        pMarkup->EndGroup();
    }
    pMarkup->AddGroup(L"ImageShift");
    auto catalog = std::make_unique<CDataTypeMediaCatalog>();
    ReadItem(DT_MEDIA_CATALOG, *catalog);
    // Tab kind 3 is tested first, so it overrules the fit policy as well as the alignment. The
    // partitions use the same kind and the same limit for their own tab cells; keep the two places
    // in step.
    if (catalog->m_jobMedia.m_iTabKind == 3)
    {
        int height = 0;
        TLQ550_CDataTypeMediaHeightProxy().ProxyGet(DataTypeBase::VALUETYPE_EFFECTIVE, height);
        // The limit itself does not count as tall: 3200 gives Spine and Center, 3201 gives Center
        // and Spine.
        const bool tall = std::floor(height / 10.0 * 10.0 + 0.5) > 3200.0;
        pMarkup->AddAttrib(L"PositionX", tall ? L"Center" : L"Spine");
        pMarkup->AddAttrib(L"PositionY", tall ? L"Spine" : L"Center");
    }
    else if (fitPolicy)
    {
        pMarkup->AddAttrib(L"PositionX", L"Center");
        pMarkup->AddAttrib(L"PositionY", L"Center");
    }
    else if (imageShift->m_eImageShiftMode == CDataTypeImageShift::IMAGESHIFT_COVER_AND_BODY)
    {
        pMarkup->AddAttrib(L"PositionX", L"Spine");
        pMarkup->AddAttrib(L"PositionY", L"Center");
    }
    else
    {
        // The user's alignment is read only when no earlier case has fixed the position. A value
        // outside the switch leaves its pointer null, and that one attribute is then omitted while
        // the other can still be written.
        CDataTypeImageAlignment alignment;
        ReadItem(DT_IMAGE_ALIGNMENT, alignment);
        const wchar_t* positionX = nullptr;
        switch (alignment.m_eHorizontalAlignment)
        {
            case CDataTypeImageAlignment::IMAGEALIGNMENT_CENTER: positionX = L"Center"; break;
            case CDataTypeImageAlignment::IMAGEALIGNMENT_LEFT: positionX = L"Left"; break;
            case CDataTypeImageAlignment::IMAGEALIGNMENT_RIGHT: positionX = L"Right"; break;
            case CDataTypeImageAlignment::IMAGEALIGNMENT_SPINE: positionX = L"Spine"; break;
            default: break;
        }
        const wchar_t* positionY = nullptr;
        switch (alignment.m_eVerticalAlignment)
        {
            case CDataTypeImageAlignment::IMAGEALIGNMENT_CENTER: positionY = L"Center"; break;
            case CDataTypeImageAlignment::IMAGEALIGNMENT_TOP: positionY = L"Top"; break;
            case CDataTypeImageAlignment::IMAGEALIGNMENT_BOTTOM: positionY = L"Bottom"; break;
            case CDataTypeImageAlignment::IMAGEALIGNMENT_SPINE: positionY = L"Spine"; break;
            default: break;
        }
        if (positionX != nullptr)
            pMarkup->AddAttrib(L"PositionX", positionX);
        if (positionY != nullptr)
            pMarkup->AddAttrib(L"PositionY", positionY);
    }
    if (!front.empty())
        pMarkup->AddAttrib(L"ShiftFront", front);
    if (!back.empty())
        pMarkup->AddAttrib(L"ShiftBack", back);
    pMarkup->EndGroup();
    pMarkup->EndGroup();
}

// The binding edge decides which flip is the normal one and which is the turned one. Changing the
// edge from long to short swaps FlipX and FlipY in the four texts that involve the back; the
// front-only text is the same for both. Long is the preset, so it also applies when the proxy
// leaves the variable alone.
CJDFTicket::SidesTexts CJDFTicket::GetSidesTexts()
{
    TLQ550_CDataTypeProxyMediaBindingEdge::EMediaBindingEdge edge =
        TLQ550_CDataTypeProxyMediaBindingEdge::MEDIABINDINGEDGE_LONG;
    TLQ550_CDataTypeProxyMediaBindingEdge().GetCurrentValue(edge, std::string(), DataTypeBase::VALUETYPE_CURRENT);
    if (edge == TLQ550_CDataTypeProxyMediaBindingEdge::MEDIABINDINGEDGE_SHORT)
        return {L"OneSidedFront", L"TwoSidedFlipX", L"OneSidedBackFlipX", L"TwoSidedFlipY", L"OneSidedBackFlipY"};
    return {L"OneSidedFront", L"TwoSidedFlipY", L"OneSidedBackFlipY", L"TwoSidedFlipX", L"OneSidedBackFlipX"};
}

namespace
{
// The first pair holds the NumberUp texts, the second pair the StepRepeat texts. A null portrait
// text switches the whole entry off, and a null repeatPortrait only drops StepRepeat, so the
// landscape text of a pair must be set whenever the portrait one is.
struct Layout
{
    const wchar_t* portrait;
    const wchar_t* landscape;
    const wchar_t* repeatPortrait;
    const wchar_t* repeatLandscape;
};

// Pages-per-sheet values 0 to 14; null where a value writes nothing.
const Layout kLayouts[] = {
    {nullptr, nullptr, nullptr, nullptr}, {L"2 1", L"1 2", nullptr, nullptr},   {L"2 2", L"2 2", nullptr, nullptr},
    {L"3 2", L"2 3", nullptr, nullptr},   {L"3 3", L"3 3", nullptr, nullptr},   {L"4 4", L"4 4", nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr}, {L"2 1", L"1 2", nullptr, nullptr},   {nullptr, nullptr, nullptr, nullptr},
    {L"2 1", L"1 2", L"2 1 1", L"1 2 1"}, {L"2 2", L"2 2", L"2 2 1", L"2 2 1"}, {L"3 2", L"2 3", L"3 2 1", L"2 3 1"},
    {L"3 3", L"3 3", L"3 3 1", L"3 3 1"}, {L"4 4", L"4 4", L"4 4 1", L"4 4 1"}, {L"2 1", L"1 2", L"2 1 1", L"1 2 1"},
};

// The order of folding and gathering a fold asks for; null where nothing is
// folded: no fold, as in the document, or a Z-fold whose large-sheets flag
// is neither 0 nor 1.
const wchar_t* FoldFinishingOrder(const CDataTypeFolding& folding)
{
    using Fold = CDataTypeFolding;
    switch (folding.m_eFoldType)
    {
        case Fold::FOLD_MULTI_HALF_FOLD:
        case Fold::FOLD_MULTI_TRI_FOLD: return L"GatherFold";
        case Fold::FOLD_GATE_FOLD:
        case Fold::FOLD_PARALLEL_FOLD:
        case Fold::FOLD_TRI_FOLD_OUT:
        case Fold::FOLD_TRI_FOLD:
        case Fold::FOLD_HALF_FOLD:
        case Fold::FOLD_SIMPLE_GATE_FOLD: return L"FoldGather";
        case Fold::FOLD_Z_FOLD:
            return folding.m_bLargeSheetsOnly == 0 || folding.m_bLargeSheetsOnly == 1 ? L"FoldGather" : nullptr;
        default: return nullptr;
    }
}
}  // namespace

// A null pMarkup is only the question whether the process is present, and the answer is always
// yes. Otherwise the resource's own attributes are written first, then the PageCell for the whole
// job, then the partitions as further children, and the last EndGroup closes the resource.
bool CJDFTicket::insertLayoutPreparationParams(XMLMarkup* pMarkup)
{
    if (pMarkup == nullptr)
        return true;
    OpenParameters(pMarkup, L"LayoutPreparationParams", ProcessId(PROCESS_LAYOUT_PREPARATION));
    const SidesTexts sides = GetSidesTexts();

    CDataTypeRotate180 rotate;
    ReadItem(DT_ROTATE_180, rotate);
    // The stored value 0 stands for the rotated case; every other value writes Rotate0.
    pMarkup->AddAttrib(L"Rotate", rotate.m_eRotate180 == 0 ? L"Rotate180" : L"Rotate0");

    CDataTypePagesPerSheet pagesPerSheetRecord;
    ReadItem(DT_PAGES_PER_SHEET, pagesPerSheetRecord);
    const int pagesPerSheet = pagesPerSheetRecord.m_ePagesPerSheet;
    CDataTypeDuplex duplexRecord;
    ReadItem(DT_DUPLEX, duplexRecord);
    const int duplex = duplexRecord.m_eDuplex;
    // A one-sided booklet, value 7, is still declared two-sided here. The one-sided wish is kept
    // in vek:SidesAfterFolding further down.
    if (duplex == 0)
        pMarkup->AddAttrib(L"Sides", pagesPerSheet == 7 ? sides.twoSided : sides.frontOnly);
    else if (duplex == 1)
        pMarkup->AddAttrib(L"Sides", sides.twoSided);
    else if (duplex == 2)
    {
        CDataTypeEnableAsInDocument asInDocument;
        // The result of ReadItem counts here: the exception is written only if the record could be
        // read and its flag is exactly 1. No Sides attribute is written for this duplex value.
        if (ReadItem(DT_ENABLE_AS_IN_DOCUMENT, asInDocument) && asInDocument.m_bEnableAsInDocument == 1)
            pMarkup->AddAttrib(L"vek:RawModeExceptions", L"Sides");
    }

    CDataTypeOrientation orientation;
    ReadItem(DT_ORIENTATION, orientation);
    const bool portrait = orientation.m_eOrientation == 0;
    if (pagesPerSheet == 7)
    {
        CDataTypeBookletTurnEdge turnEdge;
        ReadItem(DT_BOOKLET_TURN_EDGE, turnEdge);
        const int edge = turnEdge.m_eTurnEdge;
        // Which edge value means right depends on the orientation: 2 in portrait, 3 in landscape.
        // Everything else binds on the left, so value 3 in portrait gives Left.
        const bool right = portrait ? edge == 2 : edge == 3;
        pMarkup->AddAttrib(L"BindingEdge", right ? L"Right" : L"Left");
        pMarkup->AddAttrib(L"PresentationDirection", L"FoldCatalog");
        pMarkup->AddAttrib(L"FoldCatalog", L"F4-1");
        pMarkup->AddAttrib(L"PageDistributionScheme", L"Saddle");
        pMarkup->AddAttrib(L"PageOrder", L"Reader");
        pMarkup->AddAttrib(L"NumberUp", portrait ? L"2 1" : L"1 2");
        CDataTypeDuplex again;
        ReadItem(DT_DUPLEX, again);
        if (again.m_eDuplex == 0)
            pMarkup->AddAttrib(L"vek:SidesAfterFolding", L"OneSidedFront");
    }
    else if (pagesPerSheet >= 0 && pagesPerSheet <= 14 && kLayouts[pagesPerSheet].portrait != nullptr)
    {
        // The range test in the condition above must come before the table is indexed. Value 11 in
        // portrait gives NumberUp 3 2 and StepRepeat 3 2 1; in landscape it gives 2 3 and 2 3 1.
        // Value 3 gives the same NumberUp without StepRepeat.
        const Layout& layout = kLayouts[pagesPerSheet];
        pMarkup->AddAttrib(L"NumberUp", portrait ? layout.portrait : layout.landscape);
        if (layout.repeatPortrait != nullptr)
            pMarkup->AddAttrib(L"StepRepeat", portrait ? layout.repeatPortrait : layout.repeatLandscape);
        if (pagesPerSheet == 14)
            pMarkup->AddAttrib(L"vek:CellRotate", L"Rotate180 Rotate0");
    }

    // PartIDKeys announces the partitions that insertLayoutPreparationPartitions writes later, so
    // both must judge the first run by the same tests.
    if (LayoutPartitionsNeeded(duplex))
        pMarkup->AddAttrib(L"PartIDKeys", L"RunIndex");

    CDataTypeFolding folding;
    ReadItem(DT_FOLDING, folding);
    CDataTypePrintSide printSide;
    ReadItem(DT_PRINT_SIDE, printSide);
    if (const wchar_t* finishingOrder = FoldFinishingOrder(folding))
    {
        // A booklet has already written its PresentationDirection above; leaving out value 7 keeps
        // the attribute from being written twice.
        if (printSide.m_ePrintSide == CDataTypePrintSide::PRINTSIDE_FIRST_PAGE_NOT_INSIDE && pagesPerSheet != 7)
            pMarkup->AddAttrib(L"PresentationDirection", L"XyZ");
        pMarkup->AddAttrib(L"FinishingOrder", finishingOrder);
    }

    insertPageCellImageScalingAndPosition(pMarkup);
    insertLayoutPreparationPartitions(pMarkup, duplex, sides);
    pMarkup->EndGroup();
    return true;
}

// ---- layout runs and partitions ------------------------------------------------------------

bool CJDFTicket::LayoutStepsKeptSeparate() const
{
    // When this returns true, GetLayoutRunEnd makes every step a run of its own. Cover and body
    // needs that because the cover's shift is chosen per run by bJobMedia, and a joined run has
    // only one answer. With perfect binding and a front cover printed on both sides, step 0 must
    // stay alone to get its turned side text.
    auto imageShift = std::make_unique<CDataTypeImageShift>();
    ReadItem(DT_IMAGE_SHIFT, *imageShift);
    if (imageShift->m_eImageShiftMode == CDataTypeImageShift::IMAGESHIFT_COVER_AND_BODY)
        return true;
    auto binding = std::make_unique<CDataTypePerfectBinding>();
    ReadItem(DT_PERFECT_BINDING, *binding);
    auto covers = std::make_unique<CDataTypeCovers>();
    ReadItem(DT_COVERS, *covers);
    CDataTypeCoverType coverType;
    ReadItem(DT_COVER_TYPE, coverType);
    return binding->m_ePerfectBind == CDataTypePerfectBinding::PERFECTBIND_ON && covers->m_eFrontCoverUsed == 1 &&
           coverType.m_eFrontCoverType == CDataTypeCoverType::COVERTYPE_BOTH_SIDES;
}

// Returns the index of the last step that can share a partition with the given first step, which
// is at least that step itself. Steps join while process, tab state and length class stay the
// same; their page ranges are not compared. If steps 0 and 1 are two-sided on alike media and step
// 2 is one-sided, the run from 0 ends at 1. A sheet-after step always stands alone.
int CJDFTicket::GetLayoutRunEnd(int first, bool keptSeparate)
{
    const SPageProgramStepDataTag& f = Step(m_PageProgram, first);
    if (keptSeparate || f.eProcess == StepTag::PROCESS_SHEET_AFTER)
        return first;
    // One record for the run: a step whose medium does not resolve keeps
    // the length of the latest one that did.
    CDataTypeMediaAttributes facts;
    // These presets make a first step whose medium does not resolve count as neither tab nor long.
    facts.m_iTabKind = 0;
    facts.m_iLength = 0;
    const bool firstTab =
        TryGetMediaAttributes(GetMediaIdForPPMediaAtStep(m_PageProgram, first), facts) && facts.m_iTabKind == 3;
    const bool firstLong = facts.m_iLength > 3200;
    int last = first;
    for (int j = first + 1; isValidPageProgramStep(m_PageProgram, j); ++j)
    {
        // This call also refreshes the length in facts that the condition below compares, so it
        // has to come first.
        const bool tab =
            TryGetMediaAttributes(GetMediaIdForPPMediaAtStep(m_PageProgram, j), facts) && facts.m_iTabKind == 3;
        if (tab != firstTab || Step(m_PageProgram, j).eProcess != Step(m_PageProgram, last).eProcess ||
            (facts.m_iLength > 3200) != firstLong)
            break;
        last = j;
    }
    return last;
}

// A run can do without a partition if the resource itself already says everything about it: it
// covers page 1 to the open end, has no inserted sheet next to it, and its sides match the job's
// duplex value. A two-sided run from 1 to -1 with duplex 1 passes; with duplex 0 it does not.
bool CJDFTicket::LayoutRunNeedsNoPartition(int first, int last, int duplex) const
{
    const SPageProgramStepDataTag& f = Step(m_PageProgram, first);
    const SPageProgramStepDataTag& l = Step(m_PageProgram, last);
    if (f.sRangeMin != 1 || l.sRangeMax != -1)
        return false;
    // An inserted sheet on either side needs a partition to be written into, even if the pages
    // cover the whole job.
    if (isValidPageProgramStep(m_PageProgram, last + 1) &&
        Step(m_PageProgram, last + 1).eProcess == StepTag::PROCESS_SHEET_AFTER)
        return false;
    if (first >= 1 && isNotEndStep(m_PageProgram, first - 1) &&
        Step(m_PageProgram, first - 1).eProcess == StepTag::PROCESS_SHEET_BEFORE)
        return false;
    return (l.eProcess == StepTag::PROCESS_ONE_SIDED && duplex == 0) ||
           (l.eProcess == StepTag::PROCESS_TWO_SIDED && duplex == 1);
}

// Skips the leading sheet-before steps and judges the first run after them. That is enough,
// because the partition writer stops at a first run that needs no partition. A programme of
// nothing but sheet-before steps gives false, and the writer produces nothing for it either.
bool CJDFTicket::LayoutPartitionsNeeded(int duplex)
{
    if (hasNoPageProgram(m_PageProgram))
        return false;
    int i = 0;
    while (isValidPageProgramStep(m_PageProgram, i) && Step(m_PageProgram, i).eProcess == StepTag::PROCESS_SHEET_BEFORE)
        ++i;
    if (!isValidPageProgramStep(m_PageProgram, i))
        return false;
    const int last = GetLayoutRunEnd(i, LayoutStepsKeptSeparate());
    return !LayoutRunNeedsNoPartition(i, last, duplex);
}

// Writes the sheet into whichever element is open at the moment, so the caller decides whether it
// belongs to a partition or to the resource. A sheet-after step becomes a Trailer, any other step
// a Header.
void CJDFTicket::insertLayoutInsertSheet(XMLMarkup* pMarkup, int step)
{
    const bool trailer = Step(m_PageProgram, step).eProcess == StepTag::PROCESS_SHEET_AFTER;
    pMarkup->AddGroup(L"InsertSheet");
    pMarkup->AddAttrib(L"SheetFormat", L"Blank");
    pMarkup->AddAttrib(L"SheetType", L"InsertSheet");
    pMarkup->AddAttrib(L"SheetUsage", trailer ? L"Trailer" : L"Header");
    if (m_bBundlesNeeded)
    {
        const int bundle = GetBundleForStep(step);
        // Only the step directly before counts, and it must be an inserted sheet in the same
        // bundle. The page range tests below search for the nearest range in each direction
        // instead.
        const bool sheetBefore = step >= 1 && isNotEndStep(m_PageProgram, step - 1) &&
                                 isInsertedSheet(Step(m_PageProgram, step - 1)) && GetBundleForStep(step - 1) == bundle;
        const int previous = GetPreviousPageRangeStep(step);
        const bool previousInBundle = previous != -1 && GetBundleForStep(previous) == bundle;
        const int next = GetNextPageRangeStep(step);
        const bool nextInBundle = next != -1 && GetBundleForStep(next) == bundle;
        const wchar_t* include = nullptr;
        // The order of the tests matters. A trailer goes by the pages before it: if they share its
        // bundle, the answer is None even when the next pages share it too. Without them, a sheet
        // before it gives Before only if no pages of the bundle follow; if they do follow, the
        // answer is After. New remains for a sheet with no neighbour in its bundle.
        if (trailer)
            include = previousInBundle               ? L"None"
                      : sheetBefore && !nextInBundle ? L"Before"
                      : nextInBundle                 ? L"After"
                                                     : L"New";
        else
            include = nextInBundle ? L"None" : sheetBefore || previousInBundle ? L"Before" : L"New";
        pMarkup->AddAttrib(L"IncludeInBundleItem", include);
    }
    const int32_t id = GetMediaIdForPPMediaAtStep(m_PageProgram, step);
    TicketMedium medium;
    medium.m_eSize = TicketMedium::SIZE_FROM_CATALOG;
    // If the medium does not resolve, the InsertSheet is still written, only without its Layout
    // group and media reference.
    if (TryGetMediaAttributes(id, medium.m_attributes))
    {
        pMarkup->AddGroup(L"Layout");
        insertMediaRef(pMarkup, L"media_" + StringOf(id), medium);
        pMarkup->EndGroup();
    }
    pMarkup->EndGroup();
}

// Walks the programme run by run. Sheet-before steps are passed over and written later inside the
// partition of the run that follows them; a sheet-after step goes into the partition that the run
// before it left open. The order inside a partition is therefore attributes, tab cell, leading
// sheets, cover shift, trailing sheet.
void CJDFTicket::insertLayoutPreparationPartitions(XMLMarkup* pMarkup, int duplex, const SidesTexts& sides)
{
    if (hasNoPageProgram(m_PageProgram))
        return;
    const bool keptSeparate = LayoutStepsKeptSeparate();
    auto binding = std::make_unique<CDataTypePerfectBinding>();
    ReadItem(DT_PERFECT_BINDING, *binding);
    auto imageShift = std::make_unique<CDataTypeImageShift>();
    ReadItem(DT_IMAGE_SHIFT, *imageShift);

    bool headersPending = false;
    // Whether a partition element is open: a sheet-after step that meets
    // none (at step 0, or right after a sheet-before step) writes its sheet
    // into the resource itself and closes nothing.
    bool partitionOpen = false;
    int i = 0;
    while (isValidPageProgramStep(m_PageProgram, i))
    {
        if (Step(m_PageProgram, i).eProcess == StepTag::PROCESS_SHEET_BEFORE)
        {
            // Only remembers that sheets are waiting, since the partition they belong to is not
            // open yet. If no other step follows, they are not written.
            headersPending = true;
            ++i;
            continue;
        }
        const int first = i;
        const int last = GetLayoutRunEnd(first, keptSeparate);
        // A following sheet-after step keeps the partition open at the end of this pass, so that
        // the next pass can add its sheet as a child.
        const bool sheetAfterNext = isValidPageProgramStep(m_PageProgram, last + 1) &&
                                    Step(m_PageProgram, last + 1).eProcess == StepTag::PROCESS_SHEET_AFTER;
        // Leaving the loop loses nothing: such a run reaches the open end, and it has no
        // sheet-before step waiting and no sheet-after step behind it.
        if (LayoutRunNeedsNoPartition(first, last, duplex))
            break;
        const SPageProgramStepDataTag& f = Step(m_PageProgram, first);
        const SPageProgramStepDataTag& l = Step(m_PageProgram, last);
        // An inserted sheet opens no partition of its own and uses the one still open, if there is
        // one.
        if (!isInsertedSheet(f))
        {
            pMarkup->AddGroup(L"LayoutPreparationParams");
            partitionOpen = true;
        }
        const int process = l.eProcess;
        if ((process >= 0 && process <= 3) || process == 6)
        {
            const int sidesProcess = binding->m_ePerfectBind == CDataTypePerfectBinding::PERFECTBIND_ON && last == 0
                                         ? static_cast<int>(f.eProcess)
                                         : process;
            // last is 0 only if the run is step 0 alone, so with perfect binding that step gets
            // the side texts flipped about the other axis. A longer first run keeps the normal
            // texts.
            const bool turned = binding->m_ePerfectBind == CDataTypePerfectBinding::PERFECTBIND_ON && last == 0;
            const std::wstring* text = nullptr;
            if (sidesProcess == 0)
                text = &sides.frontOnly;
            else if (sidesProcess >= 1 && sidesProcess <= 3)
                text = turned ? &sides.turnedTwoSided : &sides.twoSided;
            else if (sidesProcess == 6)
                text = turned ? &sides.turnedBackOnly : &sides.backOnly;
            // The range spans the whole run: steps 1 to 4 and 5 to 8 joined into one run pass 1
            // and 8.
            pMarkup->AddAttrib(L"RunIndex", PageRangeText(f.sRangeMin, l.sRangeMax));
            if (text != nullptr)
                pMarkup->AddAttrib(L"Sides", *text);
            CDataTypeMediaAttributes facts;
            // The first step's medium can speak for the run, because GetLayoutRunEnd joins only
            // steps with the same tab state and length class.
            if (TryGetMediaAttributes(GetMediaIdForPPMediaAtStep(m_PageProgram, first), facts) && facts.m_iTabKind == 3)
            {
                const bool tall = facts.m_iLength > 3200;
                pMarkup->AddGroup(L"PageCell");
                pMarkup->AddGroup(L"ImageShift");
                pMarkup->AddAttrib(L"PositionX", tall ? L"Center" : L"Spine");
                pMarkup->AddAttrib(L"PositionY", tall ? L"Spine" : L"Center");
                pMarkup->EndGroup();
                pMarkup->EndGroup();
            }
        }
        else if (process == 5)
            insertLayoutInsertSheet(pMarkup, last);

        if (headersPending)
        {
            // Goes back to the earliest of the adjacent sheet-before steps, then writes forwards
            // to keep programme order. With first at 3 and such sheets at steps 1 and 2, k falls
            // to 1 and the sheets are written as 1, 2.
            int k = first;
            while (k >= 1 && isNotEndStep(m_PageProgram, k - 1) &&
                   Step(m_PageProgram, k - 1).eProcess == StepTag::PROCESS_SHEET_BEFORE)
                --k;
            for (; k < first; ++k)
                insertLayoutInsertSheet(pMarkup, k);
            headersPending = false;
        }
        // This mode keeps the steps separate, so l is the run's only step and its bJobMedia flag
        // holds for the whole partition.
        if (imageShift->m_eImageShiftMode == CDataTypeImageShift::IMAGESHIFT_COVER_AND_BODY && l.bJobMedia == 0)
        {
            // The cover carries the image shift the user set: the main set,
            // the one the "Cover and Body" keys write.
            const CDataTypeImageShift::SImageShift& shift = imageShift->m_dShift[0];
            pMarkup->AddGroup(L"PageCell");
            pMarkup->AddGroup(L"ImageShift");
            pMarkup->AddAttrib(L"PositionX", L"Center");
            pMarkup->AddAttrib(L"PositionY", L"Center");
            // Vertical comes before horizontal with the signs unchanged, which matches the
            // landscape case of convertImageShiftFromDriverToJDFDomain. The sheet orientation is
            // not asked for here.
            pMarkup->AddAttrib(L"ShiftFront",
                               ShiftText(shift.m_dFrontVertical) + L" " + ShiftText(shift.m_dFrontHorizontal));
            pMarkup->AddAttrib(L"ShiftBack",
                               ShiftText(shift.m_dBackVertical) + L" " + ShiftText(shift.m_dBackHorizontal));
            pMarkup->EndGroup();
            pMarkup->EndGroup();
        }
        // Closes the partition unless a sheet-after step is next. The flag also keeps a
        // sheet-after step that found no open partition from closing the resource itself.
        if (!sheetAfterNext && partitionOpen)
        {
            pMarkup->EndGroup();
            partitionOpen = false;
        }
        // last is never below first, so each pass moves on by at least one step and the loop ends.
        i = last + 1;
    }
    // A partition left open for a sheet-after step that never came.
    if (partitionOpen)
        pMarkup->EndGroup();
}
