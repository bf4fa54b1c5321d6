// The handler over the Dovrin family's real catalogs, through the store.
#include "ConstraintTestSupport.h"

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
    EXPECT_EQ(SetGated({{"NumberOfCopies", L"4"}, {"Binding", L"PerfectBindLocationLeft"}}), RESOLVERRESULT_NO_SOLUTION);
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

}  // namespace
