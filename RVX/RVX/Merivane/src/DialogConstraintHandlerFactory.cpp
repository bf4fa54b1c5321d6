// The print dialog checks every change with the catalog-based handler.
#include "CNewConstraintHandler.h"

INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    return new CNewConstraintHandler(pCapabilities);
}
