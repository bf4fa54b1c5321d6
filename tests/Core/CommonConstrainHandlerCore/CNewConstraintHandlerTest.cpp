/*
 * Checks what the handler can do without a settings store: the nested enable switch, the early
 * answers of Resolve, the default configuration and the list of additional constraints. Each test
 * builds its own handlers on the stack, so no count or list passes from one test to the next.
 */
#include "CNewConstraintHandler.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DovrinCapabilities.h"

namespace
{

TEST(CNewConstraintHandler, DisableAndEnableNestAndNeverGoBelowZero)
{
    // 'D' disables, 'E' enables; the flag after each step.
    struct Case
    {
        const char* calls;
        const char* enabledAfterEach;
    };
    const Case kCases[] = {
        {"DE", "01"},         {"DDEE", "0001"}, {"DEDE", "0101"}, {"E", "1"},  // unmatched Enable: still enabled
        {"EEDE", "1101"},                                                      // and one Disable still disables
        {"DDDEEE", "000001"},
    };
    // "DDDEEE" expects 000001: three Disables need three Enables, and only the last one turns the
    // flag back on. A plain on/off flag would already fail at the fourth step.
    for (const Case& c : kCases)
    {
        CNewConstraintHandler handler(nullptr);
        ASSERT_TRUE(handler.IsEnabled());
        const std::string calls = c.calls;
        for (size_t i = 0; i < calls.size(); ++i)
        {
            if (calls[i] == 'D')
                handler.Disable();
            else
                handler.Enable();
            EXPECT_EQ(handler.IsEnabled(), c.enabledAfterEach[i] == '1') << c.calls << " step " << i;
        }
    }
}

TEST(CNewConstraintHandler, ResolveAnswersDisabledOrNotInitialisedWithoutTouchingTheStore)
{
    CNewConstraintHandler handler(nullptr);
    // A null store proves nothing is read or written.
    EXPECT_EQ(handler.Resolve(nullptr, static_cast<DATASRC>(1), static_cast<DATATYPE>(1), ""),
              RESOLVERRESULT_NOT_INITIALIZED);
    EXPECT_EQ(handler.Resolve(nullptr, static_cast<DATASRC>(1), static_cast<DATATYPE>(1), "Dovrin"),
              RESOLVERRESULT_NOT_INITIALIZED);
    // The handler still has no detector here, so the changed answer shows that the disabled state
    // is checked before the missing detector.
    handler.Disable();
    EXPECT_EQ(handler.Resolve(nullptr, static_cast<DATASRC>(1), static_cast<DATATYPE>(1), "Dovrin"),
              RESOLVERRESULT_DISABLED);
}

TEST(CNewConstraintHandler, DefaultConfigurationComesFromTheCapabilities)
{
    CDovrinCapabilities dovrin;
    EXPECT_EQ(CNewConstraintHandler(&dovrin).GetDefaultConfiguration(), dovrin.GetDefaultConfiguration());
    EXPECT_EQ(CNewConstraintHandler(nullptr).GetDefaultConfiguration(), "");
}

TEST(CNewConstraintHandler, AdditionalConstraintsKeepOrderAndRemoveTheFirstEntry)
{
    struct Constraint : IConstraint
    {
        ResolverResultEnum Resolve(TLQ550_DataStorage*, ResolverResultEnum e) override { return e; }
    } a, b;
    CNewConstraintHandler handler(nullptr);
    handler.SetAdditionalConstraint(&a);
    handler.SetAdditionalConstraint(&b);
    handler.SetAdditionalConstraint(&a);
    handler.RemoveAdditionalConstraint(&a);
    // From a, b, a the removal takes the entry at the front and leaves the later duplicate, hence
    // b, a. Entries are told apart by address, as both objects have the same type.
    EXPECT_EQ(handler.GetAdditionalConstraints(), (std::vector<IConstraint*>{&b, &a}));
    Constraint absent;
    handler.RemoveAdditionalConstraint(&absent);
    EXPECT_EQ(handler.GetAdditionalConstraints(), (std::vector<IConstraint*>{&b, &a}));
}

}  // namespace
