// Constraint runs through the real store over small catalogs.
#include <string>

#include "ConstraintTestSupport.h"

namespace
{
// Sends user changes through the constraint handler over a small hand-written catalog and checks
// three things: the answer, the values left in the store and the state of the transaction. A
// catalog rule forbids its terms holding together: SC_STAPLE_HCS hits when the output is
// HCS2_1_Tray and the staple is ONE or TWO. A change set is either committed, with other settings
// moved where a rule demands it, or rolled back whole. Expected answers follow from the symbols
// and rules listed here, so an edit to the catalog can shift several tests.
const char* const kDefaultConfiguration =
    "Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW$StackerStapler";

// "CatchTray_Tray" is offered by the catalog but declared by no attribute.
const char* const kCatalog = R"(
symbolic output_location HCS2_1_Tray CatchTray_Tray Finisher_BasicBin StackerStapler_MainTray
symbolic staple NONE ONE TWO !MIXED
symbolic staple_location NONE LEFT_TOP TOP_LEFT LEFT TOP !MIXED
symbolic perfect_bound NONE BOUND
symbolic trimming NONE ONE_SIDE THREE_SIDES
symbolic drv_enable_TrimmerQ7 DISABLED ENABLED
numeric drv_copy_count 1 9999
rule 2 SC_STAPLE_HCS : output_location HCS2_1_Tray ; staple ONE TWO
rule 1 SC_NO_BINDER : perfect_bound BOUND
rule 3 SC_COPIES : drv_copy_count 5000..
rule 2 SC_TRIMMER : trimming ONE_SIDE ; drv_enable_TrimmerQ7 DISABLED
)";

class HandlerStoreTest : public ConstraintStoreTest
{
protected:
    void SetUp() override
    {
        ConstraintStoreTest::SetUp();
        // Named before Open, which gets the catalog under this same identifier; the first test
        // expects the handler to have selected it.
        capabilities.defaultConfiguration = kDefaultConfiguration;
        Open({{kDefaultConfiguration, kCatalog}});
    }

    std::string OutputIdentifier() { return Item<CDataTypeOutputDevice>(DT_OUTPUT_DEVICE).m_szOutputIdentifier; }
};

TEST_F(HandlerStoreTest, ChangesTheCatalogsAllowCommitWithNothingElseChanged)
{
    ASSERT_TRUE(Handler().HasDetector());
    EXPECT_EQ(Handler().GetCurrentConfiguration(), kDefaultConfiguration);
    EXPECT_EQ(SetGated({{"NumberOfCopies", L"2"}}), RESOLVERRESULT_NOCONFLICTS);
    EXPECT_EQ(Get("NumberOfCopies"), L"2");
    EXPECT_EQ(OutputIdentifier(), "Automatic");
    EXPECT_TRUE(store->m_transaction.IsCompleted());
}

// The tray is set first without conflict, then a two-staple binding breaks SC_STAPLE_HCS. The
// binding is the user's latest change, so the resolver has to move the output instead.
TEST_F(HandlerStoreTest, AConflictMovesTheCheapestOtherSettingAndNeverToAnUndeclaredSymbol)
{
    ASSERT_EQ(SetGated({{"PrintDelivery", L"HCS2_1_Tray"}}), RESOLVERRESULT_NOCONFLICTS);
    ASSERT_EQ(OutputIdentifier(), "HCS2_1_Tray");
    // The user's staple stays; the output moves to the lightest declared tray.
    EXPECT_EQ(SetGated({{"Binding", L"StapleDualLeft"}}), RESOLVERRESULT_RESOLVED);
    // CatchTray_Tray stands earlier in the catalog and would satisfy the rule as well, but it is
    // passed over because no attribute declares it.
    EXPECT_EQ(OutputIdentifier(), "Finisher_BasicBin");
    const CDataTypeStaple staple = Item<CDataTypeStaple>(DT_STAPLE);
    EXPECT_EQ(staple.m_eStapleKind, 3);
    EXPECT_EQ(staple.m_eStaplePosition, 3);
    EXPECT_EQ(Get("Binding"), L"StapleDualLeft");
}

// The same binding as above, but the output was never chosen by the user. Replacing Automatic with
// a concrete tray is reported with its own result, so callers can tell it from a change to an
// explicit setting.
TEST_F(HandlerStoreTest, AnAutomaticOutputGetsAConcreteTrayAsResolvedOnlyAuto)
{
    ASSERT_EQ(OutputIdentifier(), "Automatic");
    EXPECT_EQ(SetGated({{"Binding", L"StapleDualLeft"}}), RESOLVERRESULT_RESOLVED_ONLY_AUTO);
    EXPECT_EQ(OutputIdentifier(), "Finisher_BasicBin");
}

// SC_NO_BINDER has the single term BOUND, so no other setting can cure it. The copies are harmless
// alone but share the change set, and must return to their earlier value too.
TEST_F(HandlerStoreTest, NoSolutionRollsTheWholeChangeSetBackAndRaisesTheDialog)
{
    struct Counting : IConstraint
    {
        int calls = 0;
        ResolverResultEnum Resolve(TLQ550_DataStorage*, ResolverResultEnum e) override
        {
            ++calls;
            return e;
        }
    } additional;
    Handler().SetAdditionalConstraint(&additional);
    const std::wstring copies = Get("NumberOfCopies");
    EXPECT_EQ(SetGated({{"NumberOfCopies", L"3"}, {"Binding", L"PerfectBindLocationLeft"}}),
              RESOLVERRESULT_NO_SOLUTION);
    EXPECT_EQ(Get("NumberOfCopies"), copies);
    EXPECT_EQ(Item<CDataTypePerfectBinding>(DT_PERFECT_BINDING).m_ePerfectBind,
              CDataTypePerfectBinding::PERFECTBIND_OFF);
    EXPECT_EQ(Get("GlobalConstraintDialog"), L"Active");
    // The additional constraint is not asked once the catalog run itself has refused.
    EXPECT_EQ(additional.calls, 0);
    // The constraint is a local object registered by address, so it is taken off before it goes
    // out of scope.
    Handler().RemoveAdditionalConstraint(&additional);
}

// 6000 lies in the range 5000.. of SC_COPIES, whose only term is the user's own setting; nothing
// else can move, so the count returns to 1.
TEST_F(HandlerStoreTest, ARuleOnTheUsersOwnChangeOnlyHasNoSolution)
{
    EXPECT_EQ(SetGated({{"NumberOfCopies", L"6000"}}), RESOLVERRESULT_NO_SOLUTION);
    EXPECT_EQ(Get("NumberOfCopies"), L"1");
}

// With the handler disabled, Resolve neither checks nor closes the change: 6000 stays readable in
// an open transaction. Enabling the handler then runs the postponed resolution, which refuses and
// restores 1.
TEST_F(HandlerStoreTest, WhileDisabledTheChangeStaysOpenForTheGate)
{
    store->DisableConstraintHandler();
    CDataTypeCopy copies;
    copies.m_iCopies = 6000;
    EXPECT_TRUE(store->setDataItem(DS_DIALOG, DT_COPY, copies));
    EXPECT_EQ(Handler().Resolve(store, DS_DIALOG, DT_COPY, ""), RESOLVERRESULT_DISABLED);
    EXPECT_TRUE(store->m_transaction.IsStarted());
    EXPECT_EQ(Item<CDataTypeCopy>(DT_COPY).m_iCopies, 6000);
    EXPECT_EQ(store->EnableConstraintHandler(DS_DIALOG, DT_COPY, false), RESOLVERRESULT_NO_SOLUTION);
    EXPECT_EQ(Item<CDataTypeCopy>(DT_COPY).m_iCopies, 1);
}

// The additional constraint is consulted after a successful run. Its RESOLVED leaves the run's own
// NOCONFLICTS standing, while either kind of refusal replaces the answer and rolls the copies back
// to 1.
TEST_F(HandlerStoreTest, AnAdditionalConstraintTakesOverOnlyARefusal)
{
    struct Answer : IConstraint
    {
        ResolverResultEnum answer;
        explicit Answer(ResolverResultEnum a) : answer(a) {}
        ResolverResultEnum Resolve(TLQ550_DataStorage*, ResolverResultEnum) override { return answer; }
    };
    struct Case
    {
        ResolverResultEnum additional;
        ResolverResultEnum want;
        const wchar_t* copiesAfter;
    };
    const Case kCases[] = {
        {RESOLVERRESULT_RESOLVED, RESOLVERRESULT_NOCONFLICTS, L"2"},
        {RESOLVERRESULT_NO_SOLUTION, RESOLVERRESULT_NO_SOLUTION, L"1"},
        {RESOLVERRESULT_NO_SOLUTION_MIXED_ARCHITECTURE, RESOLVERRESULT_NO_SOLUTION_MIXED_ARCHITECTURE, L"1"},
    };
    for (const Case& c : kCases)
    {
        Answer additional(c.additional);
        Handler().SetAdditionalConstraint(&additional);
        EXPECT_EQ(SetGated({{"NumberOfCopies", L"2"}}), c.want) << c.additional;
        EXPECT_EQ(Get("NumberOfCopies"), c.copiesAfter) << c.additional;
        Handler().RemoveAdditionalConstraint(&additional);
        // Back to 1 with no additional constraint, so that writing 2 is a real change in the next
        // row.
        ASSERT_EQ(SetGated({{"NumberOfCopies", L"1"}}), RESOLVERRESULT_NOCONFLICTS);
    }
}

TEST_F(HandlerStoreTest, AnUnknownConfigurationFallsBackToTheDefaultAndAMissingOneAnswersNotInitialised)
{
    Handler().SelectConfiguration("Dovrin$Nothing");
    EXPECT_EQ(Handler().GetCurrentConfiguration(), "DEFAULT");
    EXPECT_TRUE(Handler().HasDetector());
    Handler().SelectConfiguration("");
    EXPECT_EQ(Handler().GetCurrentConfiguration(), "DEFAULT");

    // A handler built over capabilities without catalogs has not even a default to fall back on.
    capabilities.blobs.clear();
    CNewConstraintHandler empty(&capabilities);
    EXPECT_EQ(empty.Resolve(store, DS_DIALOG, DT_COPY, "Dovrin"), RESOLVERRESULT_NOT_INITIALIZED);
    EXPECT_FALSE(empty.HasDetector());
}

// The change concerns only the copies, yet the run also turns the media size selection from 0 to
// 1.
TEST_F(HandlerStoreTest, AnExplicitMediaSizeBecomesOtherAfterARunWithoutBooklet)
{
    CDataTypeMediaSize size = Item<CDataTypeMediaSize>(DT_MEDIA_SIZE);
    size.m_eSelection = 0;
    Seed(DT_MEDIA_SIZE, size);
    ASSERT_EQ(Item<CDataTypeMediaSize>(DT_MEDIA_SIZE).m_eSelection, 0);
    EXPECT_EQ(SetGated({{"NumberOfCopies", L"2"}}), RESOLVERRESULT_NOCONFLICTS);
    EXPECT_EQ(Item<CDataTypeMediaSize>(DT_MEDIA_SIZE).m_eSelection, 1);
}

// SC_TRIMMER forbids a one-side trim while the TrimmerQ7 module is off, so the resolver must
// switch the module on by adding its name to the finisher identifier. If that write fails, the
// trim has to be undone as well.
TEST_F(HandlerStoreTest, AModuleSwitchThatCannotBeWrittenRollsTheChangeSetBack)
{
    const std::string finisher =
        Item<CDataTypeCurrentPrinterConfiguration>(DT_CURRENT_PRINTER_CONFIGURATION).m_szFinisherConfiguration;
    struct Case
    {
        const char* what;
        size_t padding;  // characters added to the finisher identifier
        ResolverResultEnum want;
        int32_t cutStyleAfter;
        bool trimmerAdded;
    };
    const Case kCases[] = {
        {"room for the module", 0, RESOLVERRESULT_RESOLVED, CDataTypeTrimming::CUTSTYLE_ONE, true},
        // Adding "$TrimmerQ7" would take the identifier beyond 256 characters.
        {"no room", 256 - finisher.size() - 1 - 4, RESOLVERRESULT_NO_SOLUTION, CDataTypeTrimming::CUTSTYLE_NONE, false},
    };
    for (const Case& c : kCases)
    {
        // The "$" counts as one padding character, hence padding - 1 letters. The padded
        // identifier is 251 characters long whatever the finisher's length, and "$TrimmerQ7" adds
        // 10, giving 261.
        const std::string padded = c.padding == 0 ? finisher : finisher + "$" + std::string(c.padding - 1, 'Z');
        SetFinisherConfiguration(padded);
        CDataTypeTrimming trimming = Item<CDataTypeTrimming>(DT_TRIMMING);
        trimming.m_eCutStyle = CDataTypeTrimming::CUTSTYLE_ONE;
        EXPECT_EQ(Gated(DT_TRIMMING, trimming), c.want) << c.what;
        EXPECT_EQ(Item<CDataTypeTrimming>(DT_TRIMMING).m_eCutStyle, c.cutStyleAfter) << c.what;
        const std::string after =
            Item<CDataTypeCurrentPrinterConfiguration>(DT_CURRENT_PRINTER_CONFIGURATION).m_szFinisherConfiguration;
        EXPECT_EQ(after.find("TrimmerQ7") != std::string::npos, c.trimmerAdded) << c.what << ": " << after;
        EXPECT_LE(after.size(), 256u);
        EXPECT_TRUE(store->m_transaction.IsCompleted()) << c.what;
        trimming.m_eCutStyle = CDataTypeTrimming::CUTSTYLE_NONE;
        Seed(DT_TRIMMING, trimming);
    }
}

}  // namespace
