// The test program's constraint handler: the filter's pass-through handler
// that also records the additional constraints registered with it.
#include "TestConstraintHandlerFactory.h"

std::vector<IConstraint*> RecordingPassThroughHandler::registered;

INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    return new RecordingPassThroughHandler(pCapabilities);
}
