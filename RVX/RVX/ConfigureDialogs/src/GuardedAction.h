// Runs a control's action so that no exception leaves it into the host's
// event handling (or a modal run, which would be left half ended).
#pragma once

#include <exception>

#include "LogToConsole.h"

template <class Action>
void RunGuarded(TLQ550_LogToConsole& logger, const char* what, Action action)
{
    try
    {
        action();
    }
    catch (const std::exception& e)
    {
        logger.error("%s failed: %s", what, e.what());
    }
    catch (...)
    {
        logger.error("%s failed: unknown exception", what);
    }
}
