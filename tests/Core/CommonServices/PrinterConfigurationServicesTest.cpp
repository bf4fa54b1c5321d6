/*
 * Checks the functions that handle printer configuration identifiers, texts in which module names
 * are joined by "$". Normalising, building, appending and removing lead to one canonical form:
 * pieces trimmed, empty ones dropped, duplicates merged and the rest sorted by byte value. The
 * membership tests and the counts read the text as it stands, so blanks and duplicates matter to
 * them. The tests share no state; most walk a table of inputs and expected results.
 */
#include "PrinterConfigurationServices.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

namespace
{

using PCS = PrinterConfigurationServices;

TEST(PrinterConfigurationServicesTest, NormalizeConfigurationIdentifier)
{
    struct Case
    {
        const char* identifier;
        const char* want;
    };
    // Trimming comes before merging, which is why "X$ X $X\n" shrinks to one "X". Sorting goes by
    // byte, so capitals precede small letters: "b$A$a" becomes "A$a$b".
    const Case kCases[] = {
        {" StackerJ2_2$FolderW8\r\n$$StackerJ2_1 ", "FolderW8$StackerJ2_1$StackerJ2_2"},
        {"b$A$a", "A$a$b"},
        {"Puncher2$Puncher", "Puncher$Puncher2"},
        {"X$X$Y", "X$Y"},
        {"X$ X $X\n", "X"},
        // Tabs are no blanks here.
        {"B$\tA", "\tA$B"},
        {"$ $\r\n$", ""},
        {"", ""},
        {"\xc3\xa9$z", "z$\xc3\xa9"},  // bytes compare unsigned
    };
    for (const Case& c : kCases)
        EXPECT_EQ(PCS::NormalizeConfigurationIdentifier(std::string(c.identifier)), c.want)
            << "identifier \"" << c.identifier << "\"";
}

TEST(PrinterConfigurationServicesTest, CreateFromList)
{
    EXPECT_EQ(PCS::CreateConfigurationIdentifier({"StackerJ2_2", " FolderW8", "", "StackerJ2_2", "HCS3"}),
              "FolderW8$HCS3$StackerJ2_2");
    EXPECT_EQ(PCS::NormalizeConfigurationIdentifier(std::list<std::string>{"B", "A"}), "A$B");
    EXPECT_EQ(PCS::CreateConfigurationIdentifier({}), "");
}

TEST(PrinterConfigurationServicesTest, AppendAndRemove)
{
    enum Op
    {
        kAppend,
        kRemove
    };
    struct Case
    {
        Op op;
        const char* configuration;
        const char* modules;
        const char* want;
    };
    // Removing takes out every copy of a module, so "A$B$B$C" without "B" is "A$C". An empty
    // module list still normalises: "B$A" becomes "A$B" for both operations.
    const Case kCases[] = {
        {kAppend, "B", "C$A", "A$B$C"},
        {kAppend, "X$Y", "X", "X$Y"},
        {kAppend, "", "B$A", "A$B"},
        {kAppend, "Y$X", "", "X$Y"},
        {kRemove, "A$B$B$C", "B", "A$C"},
        {kRemove, "", "A", ""},
        {kRemove, "A$B", "Z", "A$B"},
        {kRemove, "C$A$B", "A$C", "B"},
        // Compared before trimming: " A" stays, trimmed.
        {kRemove, " A$B", "A", "A$B"},
        {kRemove, "B$A", "", "A$B"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << (c.op == kAppend ? "append \"" : "remove \"") << c.modules << "\" to \""
                                        << c.configuration << "\"");
        // The functions change their argument in place and also return the text, so a local copy
        // is passed and both results are compared.
        std::string configuration = c.configuration;
        std::string result = c.op == kAppend ? PCS::AppendToConfigurationIdentifier(configuration, c.modules)
                                             : PCS::RemoveFromConfigurationIdentifier(configuration, c.modules);
        EXPECT_EQ(result, c.want);
        EXPECT_EQ(configuration, c.want);
    }
}

TEST(PrinterConfigurationServicesTest, Contains)
{
    struct Case
    {
        const char* configuration;
        const char* modules;
        bool containsModule;
        bool containsAll;
    };
    // ConfigurationContainsModule takes its second argument as one name, so "C$A" is not found,
    // while ConfigurationContainsAllModules splits it and finds both. An empty request counts as
    // not contained.
    const Case kCases[] = {
        {"A$B$C", "C$A", false, true},
        {"A$B$C", "B", true, true},
        {"A$B", "A$D", false, false},
        {"A$B", "", false, false},
        {"", "A", false, false},
        {"A$B", "A$A", false, true},
        // Exact pieces, no trimming and no substring match.
        {"A $B", "A", false, false},
        {"StackerJ2_1", "StackerJ2", false, false},
        {"a$B", "A", false, false},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "\"" << c.configuration << "\" and \"" << c.modules << "\"");
        EXPECT_EQ(PCS::ConfigurationContainsModule(c.configuration, c.modules), c.containsModule);
        EXPECT_EQ(PCS::ConfigurationContainsAllModules(c.configuration, c.modules), c.containsAll);
    }
}

TEST(PrinterConfigurationServicesTest, Counts)
{
    struct Case
    {
        const char* identifier;
        int modules;
        int stackers;
    };
    // Empty pieces are skipped but a blank one counts, as nothing is trimmed: "A$$B$" has 2
    // modules and " $A" has 2 as well.
    const Case kCases[] = {
        {"A$$B$", 2, 0},
        {"", 0, 0},
        {" $A", 2, 0},
        {"StackerJ2_1$StackerJ2_2$StackerHCS3_1$FolderW8", 4, 3},
        {"StackerL4$HCS2_1", 2, 2},
        // One piece with two stacker name parts counts twice.
        {"HCS2HCS3", 1, 2},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.identifier);
        EXPECT_EQ(PCS::CountNumberOfModules(c.identifier), c.modules);
        EXPECT_EQ(PCS::CountNumberOfStackerModules(c.identifier), c.stackers);
    }
}

}  // namespace
