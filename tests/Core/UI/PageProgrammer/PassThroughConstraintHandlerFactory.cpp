// The test program's constraint-handler factory: the filter's pass-through
// handler, so the store's family objects can be created.
#include "CRendererConstraintHandler.h"

INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    return CRendererConstraintHandler::GetConstraintHandler(pCapabilities);
}
