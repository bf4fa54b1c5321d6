// The test program's constraint handler: the filter's pass-through one (the
// handlers here write into a recording model, never the store).
#include "CRendererConstraintHandler.h"

INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    return new CRendererConstraintHandler(pCapabilities);
}
