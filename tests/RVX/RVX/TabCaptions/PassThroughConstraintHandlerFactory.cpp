// The test program's constraint-handler factory: the filter's pass-through
// handler, so the bridge can open the store.
#include "CRendererConstraintHandler.h"

INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    return CRendererConstraintHandler::GetConstraintHandler(pCapabilities);
}
