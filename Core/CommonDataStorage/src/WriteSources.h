// What a write does besides replacing the value, by its source: store policy.
#pragma once

#include "DataKeys.h"

// Back up the old value and record the change in the transaction.
bool IsRecordTrigger(DATASRC eSource);
// The change goes to the end of the transaction's changed-item list.
bool IsUserTrigger(DATASRC eSource);
bool IsCoInitiatorTrigger(DATASRC eSource);
// The key of the change counts as the caller's own choice.
bool IsInitiatorTrigger(DATASRC eSource);
// Start a transaction when none is open.
bool IsStartTrigger(DATASRC eSource);
// Resolve and commit or roll back after the write.
bool IsTryCommitTrigger(DATASRC eSource);
bool IsStartTriggerDependent(DATASRC eSource);
// Refresh the item's session copy before the write.
bool IsAlwaysValidChange(DATASRC eSource);
