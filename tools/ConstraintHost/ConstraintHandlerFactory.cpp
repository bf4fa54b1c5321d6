// The host checks changes with the print dialog's catalog-based handler.
#include "CNewConstraintHandler.h"

INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    return new CNewConstraintHandler(pCapabilities);
}
