// Digital printing with its output bin and media references, the mailbox,
// interpreting and rendering.
#include "JDFTicket.h"

#include "StringServices.h"

namespace
{
using StepTag = SPageProgramStepDataTag;
}

// Writes the printing parameters, the job medium and, with a page program, one partition per run
// of pages that differs from the job. Every MediaRef made here also registers its medium for
// insertMedia. With a null markup it only answers that the resource exists, and registers nothing.
bool CJDFTicket::insertDigitalPrintingParams(XMLMarkup* pMarkup)
{
    if (pMarkup == nullptr)
        return true;

    OpenParameters(pMarkup, L"DigitalPrintingParams", ProcessId(PROCESS_DIGITAL_PRINTING));
    // The key announces the RunIndex partitions written further down, so both depend on the same
    // flag.
    const bool pageProgram = hasPageProgram(m_PageProgram);
    if (pageProgram)
        pMarkup->AddAttrib(L"PartIDKeys", L"RunIndex");

    CDataTypeCollate collate;
    ReadItem(DT_COLLATE, collate);
    CDataTypeCopy copies;
    ReadItem(DT_COPY, copies);
    // A single copy counts as collated whatever the collate setting says.
    pMarkup->AddAttrib(L"Collate", collate.m_eCollate == 1 || copies.m_iCopies == 1 ? L"Sheet" : L"None");
    // The exception needs both the flag of the collate record and the separate enabling record,
    // which also has to be readable.
    if (collate.m_bAsInDocument == 1)
    {
        CDataTypeEnableAsInDocument asInDocument;
        if (ReadItem(DT_ENABLE_AS_IN_DOCUMENT, asInDocument) && asInDocument.m_bEnableAsInDocument == 1)
            pMarkup->AddAttrib(L"vek:RawModeExceptions", L"Collate");
    }
    insertOutputBin(pMarkup);

    CDataTypeFaceDirection face;
    ReadItem(DT_FACE_DIRECTION, face);
    CDataTypeSheetOrder order;
    ReadItem(DT_SHEET_ORDER, order);
    // An automatic face direction is face down, except with an automatic
    // sheet order, which then writes nothing.
    bool faceDown = false;
    bool faceUp = false;
    switch (face.m_eFaceDirection)
    {
        case CDataTypeFaceDirection::FACEDIRECTION_AUTOMATIC:
            faceDown = order.m_eSheetOrder != CDataTypeSheetOrder::SHEETORDER_AUTOMATIC;
            break;
        case CDataTypeFaceDirection::FACEDIRECTION_DOWN: faceDown = true; break;
        case CDataTypeFaceDirection::FACEDIRECTION_UP: faceUp = true; break;
        default: break;
    }
    // An automatic order counts as the normal one: face up with automatic order gives
    // SameOrderFaceUp. Without a face there is no value, and the attribute is left out.
    const wchar_t* delivery = nullptr;
    switch (order.m_eSheetOrder)
    {
        case CDataTypeSheetOrder::SHEETORDER_AUTOMATIC:
        case CDataTypeSheetOrder::SHEETORDER_NORMAL:
            delivery = faceDown ? L"SameOrderFaceDown" : faceUp ? L"SameOrderFaceUp" : nullptr;
            break;
        case CDataTypeSheetOrder::SHEETORDER_REVERSED:
            delivery = faceDown ? L"ReverseOrderFaceDown" : faceUp ? L"ReverseOrderFaceUp" : nullptr;
            break;
        default: break;
    }
    if (delivery != nullptr)
        pMarkup->AddAttrib(L"PageDelivery", delivery);

    // The group is written even without offset stacking, then with the direction None.
    pMarkup->AddGroup(L"Disjointing");
    CDataTypeOffsetStack offset;
    ReadItem(DT_OFFSET_STACK, offset);
    pMarkup->AddAttrib(L"OffsetDirection", offset.m_eJogging == 1 ? L"Alternate" : L"None");
    if (offset.m_bSeparatorSheets == 1)
    {
        pMarkup->AddGroup(L"InsertSheet");
        pMarkup->AddAttrib(L"SheetFormat", L"Blank");
        pMarkup->AddAttrib(L"SheetType", L"SeparatorSheet");
        pMarkup->AddAttrib(L"SheetUsage", L"Header");
        pMarkup->EndGroup();
    }
    pMarkup->EndGroup();

    CDataTypePagesPerSheet pagesPerSheet;
    ReadItem(DT_PAGES_PER_SHEET, pagesPerSheet);
    // One valid step with the flag is enough to count the job medium as used.
    bool jobMediumUsed = false;
    for (int i = 0; isValidPageProgramStep(m_PageProgram, i); ++i)
        if (Step(m_PageProgram, i).bJobMedia != 0)
            jobMediumUsed = true;
    auto catalog = std::make_unique<CDataTypeMediaCatalog>();
    ReadItem(DT_MEDIA_CATALOG, *catalog);
    CDataTypeMediaSizePolicy sizePolicy;
    ReadItem(DT_MEDIA_SIZE_POLICY, sizePolicy);
    CDataTypeFeedEdge feedEdge;
    ReadItem(DT_FEED_EDGE, feedEdge);
    // Serves two decisions: whether the job needs a MediaRef and whether a change of the job flag
    // breaks a run. It is false only if some step uses the job medium and the catalog has a type
    // for it.
    const bool compareJobFlags = !jobMediumUsed || catalog->m_eMediaTypeUsed == 0;

    // Each of the three can demand the reference alone. A feed edge of 1 is enough, since the
    // orientation is written on the Media resource and needs one to stand on.
    if (!(pagesPerSheet.m_ePagesPerSheet == 0 && feedEdge.m_eFeedEdge == 0 && compareJobFlags))
    {
        TicketMedium medium;
        medium.m_attributes = catalog->m_jobMedia;
        // Steps use the job medium but the catalog has no type for it, so insertMediaItem leaves
        // the details out.
        medium.m_bDefault = jobMediumUsed && catalog->m_eMediaTypeUsed == 0;
        // The catalog size goes before the impositioned one: with a media type, policy 1 and
        // several pages per sheet the id is media_job_size_from_catalog.
        if (catalog->m_eMediaTypeUsed != 0 && sizePolicy.m_ePolicy == 1)
            medium.m_eSize = TicketMedium::SIZE_FROM_CATALOG;
        else if (pagesPerSheet.m_ePagesPerSheet != 0)
            medium.m_eSize = TicketMedium::SIZE_IMPOSITIONED;
        insertMediaRef(pMarkup, L"media_job", medium);
    }

    if (pageProgram)
    {
        // Runs of steps printed one after another on one medium; inserted
        // sheets neither start nor break a run.
        int i = 0;
        // i is the first step of the run, j its last so far and n the next printed step. With
        // medium A in step 0, an inserted sheet in step 1, A in step 2 and B in step 3, j moves
        // from 0 to 2, the run covers 0 to 2 and the next starts at 3.
        while (isValidPageProgramStep(m_PageProgram, i))
        {
            if (isInsertedSheet(Step(m_PageProgram, i)))
            {
                ++i;
                continue;
            }
            const SPageProgramStepDataTag& first = Step(m_PageProgram, i);
            int j = i;
            for (;;)
            {
                if (!isValidPageProgramStep(m_PageProgram, j + 1))
                    break;
                int n = j + 1;
                // Looks past inserted sheets for the next printed step. If none follows, the run
                // ends at j and the outer loop skips the sheets left over.
                while (isValidPageProgramStep(m_PageProgram, n) && isInsertedSheet(Step(m_PageProgram, n)))
                    ++n;
                if (!isValidPageProgramStep(m_PageProgram, n))
                    break;
                // Comparing with the last member is enough, because all members of the run already
                // share one medium id.
                if (GetMediaIdForPPMediaAtStep(m_PageProgram, j) != GetMediaIdForPPMediaAtStep(m_PageProgram, n))
                    break;
                if (compareJobFlags && Step(m_PageProgram, j).bJobMedia != Step(m_PageProgram, n).bJobMedia)
                    break;
                j = n;
            }
            const SPageProgramStepDataTag& last = Step(m_PageProgram, j);
            // A run on the job medium needs no partition of its own unless its first step starts
            // an offset stack. The last step decides about the medium, the first about the offset.
            if (!(last.bJobMedia != 0 && first.eOffsetStacked != StepTag::OFFSETSTACKED_START))
            {
                pMarkup->AddGroup(L"DigitalPrintingParams");
                // The range spans the whole run: a first step from 1 to 4 and a last one from 5 to
                // 9 give 1 to 9.
                pMarkup->AddAttrib(L"RunIndex", PageRangeText(first.sRangeMin, last.sRangeMax));
                // A run on the job medium gets here only for its offset and carries no MediaRef.
                if (last.bJobMedia == 0)
                {
                    const int32_t id = GetMediaIdForPPMediaAtStep(m_PageProgram, j);
                    TicketMedium medium;
                    // Without attributes for the id the partition stays, but refers to no medium.
                    if (TryGetMediaAttributes(id, medium.m_attributes))
                    {
                        // Precut tabs take the catalog size whatever the policy; id 12 then
                        // becomes media_12_size_from_catalog. Other media without policy 1 are
                        // written without a dimension.
                        if (medium.m_attributes.m_iTabKind == 3 || sizePolicy.m_ePolicy == 1)
                            medium.m_eSize = TicketMedium::SIZE_FROM_CATALOG;
                        insertMediaRef(pMarkup, L"media_" + StringOf(id), medium);
                    }
                }
                pMarkup->EndGroup();
            }
            // j is never below i, so the loop moves on by at least one step.
            i = j + 1;
        }
    }

    pMarkup->EndGroup();
    // Added after the group is closed, so the component stands beside the parameters and not
    // inside them.
    insertComponent(pMarkup, ProcessId(PROCESS_DIGITAL_PRINTING, L"Product_"), L"PartialProduct");
    return true;
}

// Adds an attribute only, so the caller must have the parameter group open.
void CJDFTicket::insertOutputBin(XMLMarkup* pMarkup)
{
    auto device = std::make_unique<CDataTypeOutputDevice>();
    ReadItem(DT_OUTPUT_DEVICE, *device);
    pMarkup->AddAttrib(L"OutputBin", GetFixedText(device->m_strOutputBin));
}

// The resource is written for every print method; an unknown one just leaves UseMailbox out.
bool CJDFTicket::insertMailBoxParams(XMLMarkup* pMarkup)
{
    if (pMarkup == nullptr)
        return true;
    CDataTypeMailbox mailbox;
    ReadItem(DT_MAILBOX, mailbox);
    OpenParameters(pMarkup, L"vek:MailboxDetails", ProcessId(PROCESS_MAILBOX));
    switch (mailbox.m_ePrintMethod)
    {
        case CDataTypeMailbox::PRINTMETHOD_DIRECT: pMarkup->AddAttrib(L"UseMailbox", L"false"); break;
        case CDataTypeMailbox::PRINTMETHOD_MAILBOX: pMarkup->AddAttrib(L"UseMailbox", L"true"); break;
        // Only the document box names its destination; the plain mailbox method writes no BoxName.
        case CDataTypeMailbox::PRINTMETHOD_DOCUMENT_BOX:
            pMarkup->AddAttrib(L"UseMailbox", L"true");
            pMarkup->AddAttrib(L"BoxName", GetFixedText(mailbox.m_strDestination));
            break;
        default: break;
    }
    pMarkup->EndGroup();
    insertComponent(pMarkup, ProcessId(PROCESS_MAILBOX, L"Product_"), L"PartialProduct");
    return true;
}

bool CJDFTicket::insertInterpretingParams(XMLMarkup* pMarkup)
{
    if (pMarkup == nullptr)
        return true;
    pMarkup->AddGroup(L"InterpretingParams");
    pMarkup->AddAttrib(L"ID", ProcessId(PROCESS_INTERPRETING));
    pMarkup->AddAttrib(L"Class", L"Parameter");
    CDataTypeMinLineWidthAdjustment adjustment;
    ReadItem(DT_MIN_LINE_WIDTH_ADJUSTMENT, adjustment);
    // Indexed by the setting. The empty slot 0 stands for no adjustment and is kept out by the
    // range check, so a new value needs both a table entry and a wider check.
    static const wchar_t* const kAdjustments[] = {nullptr, L"On", L"Normal", L"Light", L"Off"};
    if (adjustment.m_eAdjustment >= 1 && adjustment.m_eAdjustment <= 4)
        pMarkup->AddAttrib(L"vek:MinLineWidthAdjustment", kAdjustments[adjustment.m_eAdjustment]);
    pMarkup->AddAttrib(L"Status", L"Available");
    pMarkup->EndGroup();
    return true;
}

bool CJDFTicket::insertRenderingParams(XMLMarkup* pMarkup)
{
    if (pMarkup == nullptr)
        return true;
    pMarkup->AddGroup(L"RenderingParams");
    pMarkup->AddAttrib(L"ID", ProcessId(PROCESS_RENDERING));
    pMarkup->AddAttrib(L"Class", L"Parameter");
    CDataTypeFattening fattening;
    ReadItem(DT_FATTENING, fattening);
    // 1 is on and 2 is off; any other value leaves the attribute out.
    if (fattening.m_eFattening == 1 || fattening.m_eFattening == 2)
        pMarkup->AddAttrib(L"vek:LineTextFatteningAdjustment", fattening.m_eFattening == 1 ? L"On" : L"Off");
    pMarkup->AddAttrib(L"Status", L"Available");

    CDataTypeResolution resolution;
    ReadItem(DT_RESOLUTION, resolution);
    CDataTypeImageSmoothing smoothing;
    ReadItem(DT_IMAGE_SMOOTHING, smoothing);
    // One of the two settings is enough for the group. Resolution 3 without smoothing gives 600
    // 1200 and no AntiAliasing attribute.
    if (resolution.m_eResolution != 0 || smoothing.m_eImageSmoothing != 0)
    {
        pMarkup->AddGroup(L"ObjectResolution");
        if (smoothing.m_eImageSmoothing == 2)
            pMarkup->AddAttrib(L"AntiAliasing", L"None");
        else if (smoothing.m_eImageSmoothing == 1)
            pMarkup->AddAttrib(L"AntiAliasing", L"AntiAlias");
        static const wchar_t* const kResolutions[] = {nullptr,     L"300 300",   L"600 600",
                                                      L"600 1200", L"1200 1200", L"600 2400"};
        // The bounds match the table, whose slot 0 is empty; a resolution beyond 5 is left out
        // instead of reading past the end.
        if (resolution.m_eResolution >= 1 && resolution.m_eResolution <= 5)
            pMarkup->AddAttrib(L"Resolution", kResolutions[resolution.m_eResolution]);
        pMarkup->EndGroup();
    }
    pMarkup->EndGroup();
    return true;
}
