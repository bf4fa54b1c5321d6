// The filter's definition of the interface's factory, in a file of its own so
// that programs that link this library but bring their own factory (the
// plug-in, tests) do not pull it in. Being a static library member, it is
// found only when this library comes after the driver specifications
// (Family_Generic_UI) on the link line: list it after them.
#include "CRendererConstraintHandler.h"

INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    return CRendererConstraintHandler::GetConstraintHandler(pCapabilities);
}
