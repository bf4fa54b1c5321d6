// The document and its marks: run list, layout element and layout.
#include "JDFTicket.h"

#include "DataStorage.h"
#include "StringServices.h"

namespace
{
using StepTag = SPageProgramStepDataTag;
}

// Writes one partition for each step that needs its own entry, then the reference to the document.
// Steps get entries when bundles are needed or when they force a side; otherwise the list holds
// just the reference. Unlike insertLayout it has no null check, so pMarkup must be valid.
void CJDFTicket::insertRunList(XMLMarkup* pMarkup)
{
    OpenParameters(pMarkup, L"RunList", L"runlist_id");
    int run = 1;
    for (int j = 0; isValidPageProgramStep(m_PageProgram, j); ++j)
    {
        const SPageProgramStepDataTag& step = Step(m_PageProgram, j);
        if (isInsertedSheet(step))
            continue;
        const bool forced = step.eProcess == StepTag::PROCESS_TWO_SIDED_FROM_FRONT ||
                            step.eProcess == StepTag::PROCESS_TWO_SIDED_FROM_BACK;
        if (!m_bBundlesNeeded && !forced)
            continue;
        // run stays at 1 until the first entry is written, so PartIDKeys is added once and while
        // the outer RunList is still the open group; after AddGroup it would land on the entry.
        // Skipped steps do not raise run, so the numbers have no gaps.
        if (run == 1)
            pMarkup->AddAttrib(L"PartIDKeys", L"Run");
        pMarkup->AddGroup(L"RunList");
        pMarkup->AddAttrib(L"Run", StringOf(run++));
        pMarkup->AddAttrib(L"Pages", PageRangeText(step.sRangeMin, step.sRangeMax));
        if (m_bBundlesNeeded)
        {
            const int bundle = GetBundleForStep(j);
            // A negative bundle means there is none for this step. Only a step that reaches the
            // bundle's last page is marked: in a bundle ending at page 8, of the steps 1-4 and 5-8
            // only the second is.
            if (bundle >= 0 && step.sRangeMax == m_Bundles[static_cast<std::size_t>(bundle)].m_iLastPage)
                pMarkup->AddAttrib(L"EndOfBundleItem", L"true");
        }
        if (forced)
        {
            pMarkup->AddGroup(L"InsertSheet");
            pMarkup->AddAttrib(L"Class", L"Parameter");
            pMarkup->AddAttrib(L"IsWaste", L"false");
            pMarkup->AddAttrib(L"SheetFormat", L"Blank");
            pMarkup->AddAttrib(L"SheetType", L"FillSheet");
            pMarkup->AddAttrib(L"SheetUsage", step.eProcess == StepTag::PROCESS_TWO_SIDED_FROM_FRONT
                                                  ? L"FillForceFront"
                                                  : L"FillForceBack");
            pMarkup->EndGroup();
        }
        pMarkup->EndGroup();
    }
    pMarkup->AddGroup(L"LayoutElementRef");
    // Must match the ID that insertLayoutElement gives its element.
    pMarkup->AddAttrib(L"rRef", L"file_1");
    pMarkup->EndGroup();
    pMarkup->EndGroup();
}

void CJDFTicket::insertLayoutElement(XMLMarkup* pMarkup)
{
    OpenParameters(pMarkup, L"LayoutElement", L"file_1");
    pMarkup->AddGroup(L"FileSpec");
    pMarkup->AddAttrib(L"URL", kDocumentUrl);
    // An unlisted PDL type leaves the FileSpec with its URL alone.
    switch (GetPdlType())
    {
        case PdlPostScript:
        case PdlPostScript2: pMarkup->AddAttrib(L"MimeType", L"application/postscript"); break;
        case PdlPCL:
            pMarkup->AddAttrib(L"MimeType", L"application/vnd.hp-PCL");
            pMarkup->AddAttrib(L"MimeTypeVersion", L"PCL/6");
            break;
        case PdlXPS: pMarkup->AddAttrib(L"MimeType", L"application/vnd.ms-xpsdocument"); break;
        case PdlPDF: pMarkup->AddAttrib(L"MimeType", L"application/pdf"); break;
        default: break;
    }
    pMarkup->EndGroup();
    pMarkup->EndGroup();
}

namespace
{
const wchar_t* const kNoBar = L"None";

const wchar_t* MarkPosition(int position)
{
    static const wchar_t* const kPositions[] = {L"Top", L"Bottom", L"Left", L"Right"};
    // An out-of-range position gives nullptr, on which InsertMark leaves the attribute out: 1 is
    // "Bottom", 4 is nullptr. MarkJustification does the same with its three entries.
    return position >= 0 && position < 4 ? kPositions[position] : nullptr;
}

const wchar_t* MarkJustification(int justification)
{
    static const wchar_t* const kJustifications[] = {L"Left", L"Center", L"Right"};
    return justification >= 0 && justification < 3 ? kJustifications[justification] : nullptr;
}

void InsertMark(XMLMarkup* pMarkup, const wchar_t* markName, const std::wstring& name, int position, int justification)
{
    pMarkup->AddGroup(L"MarkObject");
    pMarkup->AddGroup(markName);
    pMarkup->AddAttrib(L"DescriptiveName", name);
    pMarkup->EndGroup();
    pMarkup->AddGroup(L"DeviceMark");
    if (const wchar_t* text = MarkPosition(position))
        pMarkup->AddAttrib(L"MarkPosition", text);
    if (const wchar_t* text = MarkJustification(justification))
        pMarkup->AddAttrib(L"MarkJustification", text);
    pMarkup->EndGroup();
    pMarkup->EndGroup();
}
}  // namespace

bool CJDFTicket::insertLayout(XMLMarkup* pMarkup)
{
    CDataTypeCIBars bars;
    ReadItem(DT_CI_BARS, bars);
    const std::wstring colorBar = GetFixedText(bars.m_strColorBar);
    const std::wstring infoBar = GetFixedText(bars.m_strInfoBar);
    // One bar is enough to need the layout. Each name is tested again below, so that a bar set to
    // "None" gets no mark.
    const bool needed = colorBar != kNoBar || infoBar != kNoBar;
    if (pMarkup == nullptr || !needed)
        return needed;

    OpenParameters(pMarkup, L"Layout", L"layout_1");
    if (colorBar != kNoBar)
        InsertMark(pMarkup, L"ColorControlStrip", colorBar, bars.m_eColorBarPosition, bars.m_eColorBarAlignment);
    if (infoBar != kNoBar)
        InsertMark(pMarkup, L"JobField", infoBar, bars.m_eInfoBarPosition, bars.m_eInfoBarAlignment);
    pMarkup->EndGroup();
    return true;
}
