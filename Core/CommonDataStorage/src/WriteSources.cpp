/*
 * Sorts write sources into the groups that decide how a write is recorded, ordered and committed.
 * The groups overlap without being equal, so a new source has to be placed in each switch; left
 * out, it falls to false.
 */
#include "WriteSources.h"

// ---------------------------------------------------------------------------
// Write sources

bool IsRecordTrigger(DATASRC eSource)
{
    // DS_ROLLBACK and DS_REGISTRY are not listed, so such writes leave no trace in the change set.
    switch (eSource)
    {
        case DS_CONSTRAINT:
        case DS_DEVMODE:
        case DS_DIALOG:
        case DS_INIT:
        case DS_PROTOCOL:
        case DS_AUTOMATE:
        case DS_COINITIATOR:
        case DS_NOINITIATOR:
        case DS_TEMPLATE: return true;
        default: return false;
    }
}

bool IsUserTrigger(DATASRC eSource)
{
    return eSource == DS_DIALOG;
}

bool IsCoInitiatorTrigger(DATASRC eSource)
{
    return eSource == DS_COINITIATOR;
}

bool IsInitiatorTrigger(DATASRC eSource)
{
    switch (eSource)
    {
        case DS_DIALOG:
        case DS_INIT:
        case DS_PROTOCOL:
        case DS_COINITIATOR: return true;
        default: return false;
    }
}

bool IsStartTrigger(DATASRC eSource)
{
    // DS_CONSTRAINT and DS_AUTOMATE are recorded but do not open a set.
    switch (eSource)
    {
        case DS_DEVMODE:
        case DS_DIALOG:
        case DS_INIT:
        case DS_PROTOCOL:
        case DS_COINITIATOR:
        case DS_NOINITIATOR:
        case DS_TEMPLATE: return true;
        default: return false;
    }
}

bool IsTryCommitTrigger(DATASRC eSource)
{
    // DS_COINITIATOR opens a set without committing it, so further writes can join before one
    // commits. DS_AUTOMATE is the reverse.
    switch (eSource)
    {
        case DS_DEVMODE:
        case DS_DIALOG:
        case DS_INIT:
        case DS_PROTOCOL:
        case DS_AUTOMATE:
        case DS_NOINITIATOR:
        case DS_TEMPLATE: return true;
        default: return false;
    }
}

bool IsStartTriggerDependent(DATASRC eSource)
{
    return eSource == DS_CONSTRAINT || eSource == DS_ROLLBACK;
}

bool IsAlwaysValidChange(DATASRC eSource)
{
    switch (eSource)
    {
        case DS_DEVMODE:
        case DS_INIT:
        case DS_PROTOCOL:
        case DS_REGISTRY: return true;
        default: return false;
    }
}
