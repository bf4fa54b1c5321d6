// The injectors' log: one message to the filter's log.
#pragma once

// A text beginning with a CUPS level word ("ERROR: ") is logged at that
// level; any other text is a debug message.
void WLogging(const char* text);
// Whether debug messages are written; lets a caller skip building one.
bool WLoggingDebugEnabled();
