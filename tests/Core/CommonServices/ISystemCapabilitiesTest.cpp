/*
 * Checks the module records and the resolution list of a printer model as plain values. A
 * CModuleSpecification can hold further records in its instance and option lists, so the tests
 * build such nesting with AddInstance and push_back and then change one copy to see that the
 * others stay as they were. The ModelCapabilities test does the same with the vector passed in and
 * the vector handed out.
 */
#include <gtest/gtest.h>

#include "ISystemCapabilities.h"
#include "ModelCapabilities.h"

namespace
{

// Uses one name for both name fields and requires no option, so records built here differ only in
// name and order.
CModuleSpecification Stacker(const char* name, int order)
{
    return CModuleSpecification("STACKER", order, name, name, false);
}

TEST(CModuleSpecificationTest, NewRecordIsSingleWithEmptyLists)
{
    CModuleSpecification spec("PUNCHER", 500, "Holmire", "Holmire", true);
    EXPECT_EQ(spec.m_iModuleKind, CModuleSpecification::MODULEKIND_SINGLE);
    EXPECT_EQ(spec.m_iOrder, 500);
    EXPECT_EQ(spec.m_strModuleType, "PUNCHER");
    EXPECT_EQ(spec.m_strModuleName, "Holmire");
    EXPECT_EQ(spec.m_strSecondName, "Holmire");
    EXPECT_TRUE(spec.m_bRequiresOption);
    EXPECT_TRUE(spec.m_vInstances.empty());
    EXPECT_TRUE(spec.m_vOptions.empty());
}

TEST(CModuleSpecificationTest, AddInstanceTwiceListsTheRecordItselfFirst)
{
    // The first AddInstance puts a copy of the record itself at the front before the new one, so
    // two calls give three entries, with orders 700, 701 and 702.
    CModuleSpecification spec = Stacker("StackerJ2_1", 700);
    EXPECT_TRUE(spec.AddInstance(Stacker("StackerJ2_2", 701)));
    EXPECT_TRUE(spec.AddInstance(Stacker("StackerJ2_3", 702)));

    EXPECT_EQ(spec.m_iModuleKind, CModuleSpecification::MODULEKIND_INSTANCES);
    ASSERT_EQ(spec.m_vInstances.size(), 3u);
    const char* const names[] = {"StackerJ2_1", "StackerJ2_2", "StackerJ2_3"};
    const int orders[] = {700, 701, 702};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(spec.m_vInstances[i].m_strModuleName, names[i]);
        EXPECT_EQ(spec.m_vInstances[i].m_iOrder, orders[i]);
        // The copy of the record itself was taken before it changed.
        EXPECT_EQ(spec.m_vInstances[i].m_iModuleKind, CModuleSpecification::MODULEKIND_SINGLE);
        EXPECT_TRUE(spec.m_vInstances[i].m_vInstances.empty());
    }
}

TEST(CModuleSpecificationTest, AddingAnElementOfTheOwnListIsSafe)
{
    CModuleSpecification spec = Stacker("HCS2_1", 700);
    spec.AddInstance(Stacker("HCS2_2", 701));
    // The argument refers into the very vector that grows, and growth can move its elements, so
    // AddInstance has to cope with a reference that its own insertion may invalidate. Two entries
    // exist before the loop and eight more follow, which makes ten.
    for (int i = 0; i < 8; ++i)
        spec.AddInstance(spec.m_vInstances.back());
    ASSERT_EQ(spec.m_vInstances.size(), 10u);
    EXPECT_EQ(spec.m_vInstances.back().m_strModuleName, "HCS2_2");
}

TEST(CModuleSpecificationTest, CopiesAreDeepAndIndependent)
{
    CModuleSpecification original("PUNCHERFOLDER", 600, "PuncherFolder", "PuncherFolder", true);
    original.m_vOptions.push_back(
        CModuleSpecification("PUNCHKIT", 401, "PuncherFolder_Punchkit_ROW", "PuncherFolder_Punchkit_ROW", false));
    original.m_iModuleKind = CModuleSpecification::MODULEKIND_OPTIONS;
    // The list was empty, so the record's own copy takes index 0 and X lands at index 1, the entry
    // that is changed in the copy below.
    original.AddInstance(Stacker("X", 1));

    CModuleSpecification copy(original);
    CModuleSpecification assigned = Stacker("Other", 9);
    assigned = original;
    // Each change goes to a nested list of one object; a list shared between copies would show the
    // change in the original too.
    copy.m_vOptions[0].m_strModuleName = "changed";
    copy.m_vInstances[1].m_iOrder = 99;
    assigned.m_vOptions.clear();

    EXPECT_EQ(original.m_vOptions.size(), 1u);
    EXPECT_EQ(original.m_vOptions[0].m_strModuleName, "PuncherFolder_Punchkit_ROW");
    EXPECT_EQ(original.m_vInstances[1].m_iOrder, 1);
    EXPECT_EQ(assigned.m_strModuleName, "PuncherFolder");
    EXPECT_EQ(assigned.m_vInstances.size(), 2u);
}

TEST(ModelCapabilitiesTest, ResolutionsAreThoseGivenAndReturnedAsCopies)
{
    EXPECT_TRUE(ModelCapabilities().GetResolutionOptions().empty());

    std::vector<ResolutionOptions::ResolutionOptionsEnum> given = {ResolutionOptions::RESOLUTION_600X600,
                                                                   ResolutionOptions::RESOLUTION_1200X1200};
    ModelCapabilities model(given);
    // Emptying the source vector shows that the model holds its own list, and emptying the answer
    // further down shows that a caller cannot reach that list.
    given.clear();
    const IModelCapabilities& asInterface = model;
    std::vector<ResolutionOptions::ResolutionOptionsEnum> answer = asInterface.GetResolutionOptions();
    answer.clear();
    EXPECT_EQ(asInterface.GetResolutionOptions(),
              (std::vector<ResolutionOptions::ResolutionOptionsEnum>{ResolutionOptions::RESOLUTION_600X600,
                                                                     ResolutionOptions::RESOLUTION_1200X1200}));
}

}  // namespace
