/*
 * Records the page number passed with each injection point and answers every point with empty
 * texts.
 */
#include "InjectorImageShift.h"

InjectorImageShift::InjectorImageShift(const IDataModel& dataModel) : m_eState(0), m_iPage(0), m_pDataModel(&dataModel)
{
    (void)m_eState;
    (void)m_pDataModel;
}

InjectData InjectorImageShift::GetInjectString(PSInjectionPointEnum /*ePoint*/, int iPage)
{
    m_iPage = iPage;
    return InjectData();
}
