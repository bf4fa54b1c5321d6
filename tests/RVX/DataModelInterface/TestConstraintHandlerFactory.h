/*
 * Records constraints in one static list, so entries outlive the handler that added them until
 * they are removed.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "CRendererConstraintHandler.h"

class RecordingPassThroughHandler : public CRendererConstraintHandler
{
public:
    using CRendererConstraintHandler::CRendererConstraintHandler;
    void SetAdditionalConstraint(IConstraint* pConstraint) override { registered.push_back(pConstraint); }
    void RemoveAdditionalConstraint(IConstraint* pConstraint) override
    {
        // A pointer registered twice loses both entries here, and one that was never registered
        // changes nothing.
        registered.erase(std::remove(registered.begin(), registered.end(), pConstraint), registered.end());
    }
    // Constraints registered and not yet removed, across handlers.
    static std::vector<IConstraint*> registered;
};
