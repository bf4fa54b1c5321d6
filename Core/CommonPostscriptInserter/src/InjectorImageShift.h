// First member of the filter's injector chain. It writes no PostScript: the
// image shift reaches the printer through the job ticket's layout
// preparation parameters. It keeps its place in the chain and follows the
// page count.
#pragma once

#include "IDataModel.h"
#include "IPostscriptInject.h"

class InjectorImageShift : public IPostscriptInject
{
public:
    // The settings interface is neither owned nor read.
    explicit InjectorImageShift(const IDataModel& dataModel);
    ~InjectorImageShift() override = default;

    // Always two empty texts; remembers the page.
    InjectData GetInjectString(PSInjectionPointEnum ePoint, int iPage) override;

    int Page() const { return m_iPage; }

private:
    int m_eState;
    int m_iPage;
    const IDataModel* m_pDataModel;
};
