// The filter's constraint handler: job settings were resolved in the print
// dialog, so the filter passes them through.
#include "CRendererConstraintHandler.h"

INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    return CRendererConstraintHandler::GetConstraintHandler(pCapabilities);
}
