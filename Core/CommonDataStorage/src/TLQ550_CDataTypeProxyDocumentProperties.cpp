// Facts about the job as a whole: tab media, page programme.
#include <memory>

#include "ProxySupport.h"

int32_t TLQ550_CDataTypeProxyDocumentProperties::DetermineJobMediaHasTabs()
{
    auto catalog = std::make_unique<CDataTypeMediaCatalog>();
    ProxySupport::Store()->getDataItem(DT_MEDIA_CATALOG, *catalog);
    if (catalog->m_eMediaTypeUsed == 1)
        return catalog->m_jobMedia.m_iTabKind != 0 ? 0 : 1;
    if (catalog->m_eMediaTypeUsed == 2)
        return catalog->m_customMedia.m_iTabKind != 0 ? 0 : 1;
    return 1;
}

int32_t TLQ550_CDataTypeProxyDocumentProperties::DetermineJobHasPageProgram()
{
    auto program = std::make_unique<CDataTypePageProgrammer>();
    ProxySupport::Store()->getDataItem(DT_PAGE_PROGRAMMER, *program);
    if (program->getNumberOfSteps() >= 2)
        return 0;
    const SPageProgramStepDataTag& first = program->m_sPageProgram.aPageProgramStepDataVector[0];
    if ((first.eProcess >= 2 && first.eProcess <= 5) || first.sRepeatEnabled != 0)
        return 0;
    auto captions = std::make_unique<CDataTypeTabCaption>();
    ProxySupport::Store()->getDataItem(DT_TAB_CAPTION, *captions);
    if (captions->m_iCaptions > 0 && DetermineJobMediaHasTabs() == 0)
        return 0;
    return 1;
}
