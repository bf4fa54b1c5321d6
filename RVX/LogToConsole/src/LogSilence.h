// Silencing every logger of the process at once, whatever its level (one
// made with a fixed level included): while silenced, levelEnabled answers
// false and nothing is written. For a program whose standard error must
// carry only its own lines.
#pragma once

namespace TLQ550_LogSilence
{
bool Silenced();
void SetSilenced(bool silenced);
}  // namespace TLQ550_LogSilence
