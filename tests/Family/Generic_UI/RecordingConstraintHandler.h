#pragma once

#include "INewConstraintHandler.h"

// What this program's factory saw. The driver specifications create their
// handler through it, as the filter and the plug-in do through theirs.
struct FactoryRecord
{
    int calls = 0;
    ISystemCapabilities* lastCapabilities = nullptr;
    // Set when a handler is deleted: whether the capability object it was
    // built over had already been freed by then.
    bool handlerDeleted = false;
    bool capabilitiesFreedBeforeHandler = false;
};

FactoryRecord& Factory();

// Watches one heap block; true once operator delete has freed it.
void WatchDeletion(const void* block);
bool WatchedBlockFreed();
