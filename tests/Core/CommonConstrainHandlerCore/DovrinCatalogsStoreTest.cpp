// The handler over the Dovrin family's real catalogs, through the store.
#include "ConstraintTestSupport.h"
#include "LogToConsole.h"
#include "StringServices.h"

namespace
{
struct Answer : IConstraint
{
    ResolverResultEnum answer;
    int calls = 0;
    explicit Answer(ResolverResultEnum a) : answer(a) {}
    ResolverResultEnum Resolve(TLQ550_DataStorage*, ResolverResultEnum) override
    {
        ++calls;
        return answer;
    }
};

class DovrinCatalogsStoreTest : public ConstraintStoreTest
{
protected:
    void SetUp() override
    {
        ConstraintStoreTest::SetUp();
        OpenWithFamilyCatalogs();
        ASSERT_TRUE(Handler().HasDetector());
    }
};

TEST_F(DovrinCatalogsStoreTest, WhileDisabledTheChangeWaitsForTheGate)
{
    store->DisableConstraintHandler();
    ASSERT_TRUE(Set({{"Binding", L"PerfectBindLocationLeft"}}));
    EXPECT_EQ(Handler().Resolve(store, DS_DIALOG, DT_PERFECT_BINDING, ""), RESOLVERRESULT_DISABLED);
    EXPECT_TRUE(store->m_transaction.IsStarted());
    EXPECT_EQ(Get("Binding"), L"PerfectBindLocationLeft");
    EXPECT_EQ(store->EnableConstraintHandler(DS_DIALOG, DT_PERFECT_BINDING, false), RESOLVERRESULT_NO_SOLUTION);
    EXPECT_EQ(Get("Binding"), L"StapleOff");
}

TEST_F(DovrinCatalogsStoreTest, ARefusedBindingRollsBothItemsBackAndRunsNoAdditionalConstraint)
{
    Answer additional(RESOLVERRESULT_NOCONFLICTS);
    Handler().SetAdditionalConstraint(&additional);
    EXPECT_EQ(SetGated({{"NumberOfCopies", L"4"}, {"Binding", L"PerfectBindLocationLeft"}}),
              RESOLVERRESULT_NO_SOLUTION);
    EXPECT_EQ(Get("NumberOfCopies"), L"1");
    EXPECT_EQ(Get("Binding"), L"StapleOff");
    EXPECT_EQ(Get("GlobalConstraintDialog"), L"Active");
    EXPECT_EQ(additional.calls, 0);
    Handler().RemoveAdditionalConstraint(&additional);
}

TEST_F(DovrinCatalogsStoreTest, AnAdditionalConstraintRefusesAChangeTheCatalogsAllow)
{
    Answer additional(RESOLVERRESULT_NO_SOLUTION);
    Handler().SetAdditionalConstraint(&additional);
    EXPECT_EQ(SetGated({{"NumberOfCopies", L"2"}}), RESOLVERRESULT_NO_SOLUTION);
    EXPECT_EQ(additional.calls, 1);
    EXPECT_EQ(Get("NumberOfCopies"), L"1");
    Handler().RemoveAdditionalConstraint(&additional);
    EXPECT_EQ(SetGated({{"NumberOfCopies", L"2"}}), RESOLVERRESULT_NOCONFLICTS);
    EXPECT_EQ(Get("NumberOfCopies"), L"2");
}

// A printer configuration that names none of the family's modules, or known
// modules in a combination that is no configuration of the family, has no
// catalog: the model keeps the configuration it has and says so once,
// however often the printer reports it.
TEST_F(DovrinCatalogsStoreTest, AnUnusableReportedConfigurationIsRefusedAndLoggedOnce)
{
    ASSERT_TRUE(Set({{"CurrentPrinterConfiguration", L"OEM$HCS_1$PF$PFKU"}}));
    const std::string usable = TLQ550_CDataTypeProxyPrinterConfiguration::GetCurrentPrinterConfigurationId();
    EXPECT_EQ(usable, "Dovrin$ExternalFinisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_US");
    // Warnings are shown, as in the print dialog.
    const int32_t level = TLQ550_LogToConsole::defaultLoggingLevel();
    TLQ550_LogToConsole::setDefaultLoggingLevel(TLQ550_LogToConsole::LEVEL_WARNING);
    // Unknown names, separators and a format, the engine's name; then known
    // modules without a stacker, and an external finisher with the stapler.
    // An empty or blank text names no module either.
    for (const wchar_t* reported : {L"MODA$MODB$MODC", L"$$$$$$$$%s", L"$$$", L"Dovrin", L"FIN", L"OEM$SS",
                                    L"SS$HM$PKU", L"OEM$SS$HCS_1", L"", L" ", L" $ "})
    {
        SCOPED_TRACE(stringFromWString(reported));
        ::testing::internal::CaptureStderr();
        // The key reports success whatever its write does.
        Set({{"CurrentPrinterConfiguration", reported}});
        Set({{"CurrentPrinterConfiguration", reported}});
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(TLQ550_CDataTypeProxyPrinterConfiguration::GetCurrentPrinterConfigurationId(), usable);
        EXPECT_EQ(Get("CurrentPrinterConfiguration"), L"OEM$HCS_1$PF$PFKU");
        const std::string warning = "WARNING: ";
        EXPECT_EQ(logged.find(warning), logged.rfind(warning)) << logged;
        EXPECT_NE(logged.find(warning), std::string::npos) << logged;
        EXPECT_NE(logged.find("\"" + stringFromWString(reported) + "\""), std::string::npos) << logged;
    }
    TLQ550_LogToConsole::setDefaultLoggingLevel(level);
}

// A refused text is logged again once a configuration was taken in between;
// codes that name no module are skipped from a taken text with a warning
// that names them, once per text.
TEST_F(DovrinCatalogsStoreTest, WarningsOfReportedConfigurationsComeOncePerTextUntilOneIsTaken)
{
    const struct
    {
        const wchar_t* reported;
        const char* configuration;  // the configuration afterwards
        const char* warning;        // what the one warning quotes; none when null
    } kReports[] = {
        {L"SS$HCS_1$HM$PKU", "Dovrin$HCS2_1$Holmire$Puncher_Punchkit_US$StackerStapler", nullptr},
        {L"OEM$SS", "Dovrin$HCS2_1$Holmire$Puncher_Punchkit_US$StackerStapler", "\"OEM$SS\""},
        {L"OEM$SS", "Dovrin$HCS2_1$Holmire$Puncher_Punchkit_US$StackerStapler", nullptr},
        {L"OEM$HCS_1$PF$PFKU", "Dovrin$ExternalFinisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_US", nullptr},
        {L"OEM$SS", "Dovrin$ExternalFinisher$HCS2_1$PuncherFolder$PuncherFolder_Punchkit_US", "\"OEM$SS\""},
        // A blank after the comma hides the stacker-stapler.
        {L"HCS_1$ SS", "Dovrin$HCS2_1", "(\" SS\")"},
        {L"HCS_1$ SS", "Dovrin$HCS2_1", nullptr},
        {L"SS$HCS_1$HM$PKU", "Dovrin$HCS2_1$Holmire$Puncher_Punchkit_US$StackerStapler", nullptr},
        {L"HCS_1$ SS", "Dovrin$HCS2_1", "(\" SS\")"},
        {L"NOSUCH$HCS_1$$OEM$X", "Dovrin$ExternalFinisher$HCS2_1", "(\"NOSUCH\", \"X\")"},
        {L"", "Dovrin$ExternalFinisher$HCS2_1", "\"\" names no module"},
        {L"", "Dovrin$ExternalFinisher$HCS2_1", nullptr},
    };
    const int32_t level = TLQ550_LogToConsole::defaultLoggingLevel();
    TLQ550_LogToConsole::setDefaultLoggingLevel(TLQ550_LogToConsole::LEVEL_WARNING);
    for (const auto& report : kReports)
    {
        SCOPED_TRACE(stringFromWString(report.reported));
        ::testing::internal::CaptureStderr();
        Set({{"CurrentPrinterConfiguration", report.reported}});
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(TLQ550_CDataTypeProxyPrinterConfiguration::GetCurrentPrinterConfigurationId(), report.configuration);
        const std::string warning = "WARNING: ";
        if (report.warning == nullptr)
        {
            EXPECT_EQ(logged.find(warning), std::string::npos) << logged;
            continue;
        }
        EXPECT_NE(logged.find(warning), std::string::npos) << logged;
        EXPECT_EQ(logged.find(warning), logged.rfind(warning)) << logged;
        EXPECT_NE(logged.find(report.warning), std::string::npos) << logged;
    }
    TLQ550_LogToConsole::setDefaultLoggingLevel(level);
}

}  // namespace
