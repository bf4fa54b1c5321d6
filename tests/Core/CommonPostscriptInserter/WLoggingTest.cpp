// The injectors' log lines.
#include "WLogging.h"

#include <string>

#include <gtest/gtest.h>

#include "LogToConsole.h"

namespace
{
TEST(WLoggingTest, LogLinesKeepTheirLevelWord)
{
    const int32_t saved = TLQ550_LogToConsole::defaultLoggingLevel();
    // The checks below expect a DEBUG line, so the threshold is lowered first. It is a
    // process-wide default and goes back to the saved value before any check runs.
    TLQ550_LogToConsole::setDefaultLoggingLevel(TLQ550_LogToConsole::LEVEL_DEBUG);
    testing::internal::CaptureStderr();
    WLogging("ERROR: caption lost");
    WLogging("captionindex 3");
    const std::string log = testing::internal::GetCapturedStderr();
    TLQ550_LogToConsole::setDefaultLoggingLevel(saved);
    EXPECT_NE(log.find("ERROR: cupsfilter - caption lost\n"), std::string::npos) << log;
    // A leading ERROR: replaces DEBUG: as the line's level and must not appear twice.
    EXPECT_EQ(log.find("ERROR: ERROR"), std::string::npos) << log;
    EXPECT_NE(log.find("DEBUG: cupsfilter - captionindex 3\n"), std::string::npos) << log;
}
}  // namespace
