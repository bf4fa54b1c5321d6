// The test program's constraint handler: the filter's pass-through handler.
#include "CRendererConstraintHandler.h"

INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    return new CRendererConstraintHandler(pCapabilities);
}
