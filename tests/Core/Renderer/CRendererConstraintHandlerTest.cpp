/*
 * Checks the constraint handler that the filter links in place of a real resolver: while enabled
 * it reports no conflicts whatever it is asked, and it holds no configuration. The tests obtain it
 * through the static factory of the interface with null capabilities, so they also cover which
 * class the program was linked with. Except for the last test, each one has handlers of its own
 * and shares nothing with the others. The last goes through the CPrinterDriverSpecs singleton and
 * the global bundle path, and therefore tears both down again.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "CRendererConstraintHandler.h"
#include "PrinterDriverSpecs.h"
#include "SystemUtils.h"

namespace
{

// Answers "no solution" and counts its calls, so a run that consulted it
// would show in both the count and the result.
class CountingConstraint : public IConstraint
{
public:
    ResolverResultEnum Resolve(TLQ550_DataStorage*, ResolverResultEnum) override
    {
        ++calls;
        return RESOLVERRESULT_NO_SOLUTION;
    }
    int calls = 0;
};

// The factory returns a raw pointer that the caller owns; wrapping it at once means a failed
// assertion cannot leak it.
std::unique_ptr<INewConstraintHandler> MakeFilterHandler()
{
    return std::unique_ptr<INewConstraintHandler>(INewConstraintHandler::GetConstraintHandler(nullptr));
}

TEST(RendererConstraintHandler, FactoryGivesEnabledPassThroughHandler)
{
    std::unique_ptr<INewConstraintHandler> handler = MakeFilterHandler();
    // Fatal on null, because the lines after it dereference the handler.
    ASSERT_NE(handler, nullptr);
    EXPECT_NE(dynamic_cast<CRendererConstraintHandler*>(handler.get()), nullptr);
    EXPECT_TRUE(handler->IsEnabled());

    std::unique_ptr<INewConstraintHandler> own(CRendererConstraintHandler::GetConstraintHandler(nullptr));
    EXPECT_TRUE(own->IsEnabled());
}

TEST(RendererConstraintHandler, FreshHandlerReportsNoConflictsForAnyChange)
{
    struct Case
    {
        int source;
        int key;
        const char* configuration;
    };
    const Case kCases[] = {
        {0, 1, ""},                      // constraint write, whole settings
        {1, 64, "Quarn$StackerHCS3_1"},  // a dialog write of the staple
        {12, 131, "DEFAULT"},
        {5, 0, "no$such$configuration"},
    };
    for (const Case& c : kCases)
    {
        // A new handler for each case, so no answer can depend on an earlier Resolve. The null
        // store shows that the answer is given without reading any settings.
        std::unique_ptr<INewConstraintHandler> handler = MakeFilterHandler();
        EXPECT_EQ(
            handler->Resolve(nullptr, static_cast<DATASRC>(c.source), static_cast<DATATYPE>(c.key), c.configuration),
            RESOLVERRESULT_NOCONFLICTS)
            << "source " << c.source << " key " << c.key << " configuration " << c.configuration;
    }
}

// The enabled state is a flag and not a counter: after two Disable calls a single Enable is
// enough. A counter would stand at 2 - 1 = 1 here and still report disabled.
TEST(RendererConstraintHandler, EnableAndDisableDoNotNest)
{
    std::unique_ptr<INewConstraintHandler> handler = MakeFilterHandler();
    const auto resolve = [&handler] {
        return handler->Resolve(nullptr, static_cast<DATASRC>(1), static_cast<DATATYPE>(64), "");
    };

    handler->Disable();
    EXPECT_FALSE(handler->IsEnabled());
    EXPECT_EQ(resolve(), RESOLVERRESULT_DISABLED);

    handler->Disable();
    handler->Enable();
    EXPECT_TRUE(handler->IsEnabled());
    EXPECT_EQ(resolve(), RESOLVERRESULT_NOCONFLICTS);

    handler->Enable();  // an unmatched Enable leaves it enabled
    EXPECT_TRUE(handler->IsEnabled());
}

TEST(RendererConstraintHandler, AdditionalConstraintNeverRuns)
{
    std::unique_ptr<INewConstraintHandler> handler = MakeFilterHandler();
    CountingConstraint constraint;
    // The handler gets the address of a local object. The constraint is declared after the handler
    // and so is destroyed before it, which is why the test removes it again before the scope ends.
    handler->SetAdditionalConstraint(&constraint);

    EXPECT_EQ(handler->Resolve(nullptr, static_cast<DATASRC>(1), static_cast<DATATYPE>(64), ""),
              RESOLVERRESULT_NOCONFLICTS);
    EXPECT_EQ(constraint.calls, 0);

    handler->RemoveAdditionalConstraint(&constraint);
    EXPECT_EQ(constraint.calls, 0);
}

TEST(RendererConstraintHandler, SelectsNoConfiguration)
{
    std::unique_ptr<INewConstraintHandler> handler = MakeFilterHandler();
    // Success is reported although nothing gets selected: both configuration names still read as
    // empty afterwards, even after an explicit selection by name.
    EXPECT_TRUE(handler->SelectDefaultConfiguration());
    handler->SelectConfiguration("MirelBlue$StapleFinisherQ7");
    EXPECT_EQ(handler->GetCurrentConfiguration(), "");
    EXPECT_EQ(handler->GetDefaultConfiguration(), "");

    // Loading, saving and the debug hooks touch no store; a null one is fine.
    handler->LoadAttributesFromDataStorage(RESOLVERRUNREASON_FIRST_PASS, nullptr, static_cast<DATATYPE>(1));
    handler->SaveAttributesToDataStorage(nullptr);
    handler->Debug_DumpSettings();
    handler->Debug_UseCase(3);
    EXPECT_TRUE(handler->IsEnabled());
}

// The filter links this factory: the driver specifications then own an
// enabled pass-through handler.
TEST(RendererConstraintHandler, DriverSpecificationsOfTheFilterHoldIt)
{
    // Drops an instance that an earlier test may have created, so that GetInstance builds a new
    // one after the bundle path has been set.
    CPrinterDriverSpecs::DestroyInstance();
    TLQ550_SystemUtils::appBundlePath = std::string(OSPREL_BINARY_DIR) + "/Quarn.bundle";
    CPrinterDriverSpecs* specs = CPrinterDriverSpecs::GetInstance();
    EXPECT_NE(dynamic_cast<CRendererConstraintHandler*>(specs->m_pConstraintHandler), nullptr);
    EXPECT_EQ(specs->m_pConstraintHandler->Resolve(nullptr, static_cast<DATASRC>(1), static_cast<DATATYPE>(1), ""),
              RESOLVERRESULT_NOCONFLICTS);
    CPrinterDriverSpecs::DestroyInstance();
    TLQ550_SystemUtils::appBundlePath.clear();
}

}  // namespace
