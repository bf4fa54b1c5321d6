// The test program's constraint handler: the filter's pass-through one, or,
// while a test asks for it, the dialog's catalog-based one, under which the
// colour-set validator the bridge registers runs as in the plug-in.
#include "CNewConstraintHandler.h"
#include "CRendererConstraintHandler.h"
#include "TestConstraintHandler.h"

bool g_dialogConstraintHandler = false;

INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    if (g_dialogConstraintHandler)
        return new CNewConstraintHandler(pCapabilities);
    return new CRendererConstraintHandler(pCapabilities);
}
