// Attribute containers over scripted bindings: statuses, loads, saves,
// symbols and resolve spaces.
#include <string>

#include "ConstraintTestSupport.h"
#include "FcatTestSupport.h"
#include "TLQ550_CNumericAttributeContainer.h"

namespace
{
typedef TLQ550_CSymbolicAttributeContainer<int32_t> Symbolic;

// A binding whose getter answers the scripted value and status; every
// write is recorded.
struct Script
{
    int32_t value = 0;
    int32_t status = ValueIsValid;
    bool accept = true;
    std::vector<int32_t> writes;

    TLQ550_CAttributeBinding<int32_t> Binding()
    {
        TLQ550_CAttributeBinding<int32_t> binding;
        // Reads value and status when called, not when bound, so one container can be loaded
        // repeatedly with different answers. The store, type and name arguments are ignored.
        binding.get = [this](TLQ550_DataStorage&, DataTypeBase::EValueType, const std::string&, int32_t& v) {
            v = value;
            return status;
        };
        binding.set = [this](TLQ550_DataStorage&, const std::string&, const int32_t& v) {
            // Recorded before the answer is given, so a refused write appears in writes as well.
            writes.push_back(v);
            return accept;
        };
        return binding;
    }
};

// Fixture that opens the store with nothing preset, then supplies a three-symbol container and a
// scripted load. What a container holds therefore comes from the Script and not from the store's
// content.
class AttributeContainerTest : public ConstraintStoreTest
{
protected:
    void SetUp() override
    {
        ConstraintStoreTest::SetUp();
        Open({});
    }

    std::unique_ptr<Symbolic> Container(Script& script)
    {
        auto container = std::make_unique<Symbolic>(DT_STAPLE, 7, "", script.Binding());
        // The second argument is the stored value and the third the weight. The stored values skip
        // 1, so loading 2 gives ONE, and resolving to TWO writes 3.
        container->AddDefinition("NONE", 0, 1);
        container->AddDefinition("ONE", 2, 2);
        container->AddDefinition("TWO", 3, 3);
        container->SetInitialResolveSpace(RESOLVESPACE_ALL);
        return container;
    }
    void Load(CAttributeContainerBase& container, Script& script, int32_t value, int32_t status,
              ResolverRunReasonEnum reason)
    {
        // Both fields must be set before the load, because the getter reads them during the call.
        script.value = value;
        script.status = status;
        container.LoadValueFromDataStorage(reason, store, DT_STAPLE);
    }
};

// The status text is the name of the latest load's status followed, in brackets, by that of the
// first-pass load. Full 4 then re-run 10 gives "ValueUseResolved (ValueIsAuto)"; without a re-run
// the same name stands twice.
TEST_F(AttributeContainerTest, TheThreeStatusQuestions)
{
    struct Case
    {
        int32_t full;
        int32_t rerun;  // -1: no re-run load
        bool automatic;
        bool readOnly;
        bool alwaysUpdate;
        bool initiator;
        const char* text;
    };
    const Case kCases[] = {
        {4, 10, true, false, false, false, "ValueUseResolved (ValueIsAuto)"},
        {2, 12, false, true, false, false, "ValueIsTemporarily (ValueIsValidReadOnly)"},
        {6, -1, true, true, false, false, "ValueIsAutoReadOnly (ValueIsAutoReadOnly)"},
        {6, 11, false, false, false, false, "ValueUseResolvedInitiator (ValueIsAutoReadOnly)"},
        {8, -1, false, false, true, false, "ValueIsValidAlwaysUpdate (ValueIsValidAlwaysUpdate)"},
        {9, -1, false, false, false, true, "ValueIsValidAlwaysUpdateInitiator (ValueIsValidAlwaysUpdateInitiator)"},
        {7, -1, false, false, false, true, "ValueIsAutoReadOnlyInitiator (ValueIsAutoReadOnlyInitiator)"},
        {14, -1, false, false, false, false, " ()"},
    };
    for (const Case& c : kCases)
    {
        Script script;
        auto container = Container(script);
        Load(*container, script, 2, c.full, RESOLVERRUNREASON_FIRST_PASS);
        if (c.rerun >= 0)
            Load(*container, script, 2, c.rerun, RESOLVERRUNREASON_LARGE_SHEET_ZFOLD);
        EXPECT_EQ(container->IsAutomatic(), c.automatic) << c.text;
        EXPECT_EQ(container->IsReadOnly(), c.readOnly) << c.text;
        EXPECT_EQ(container->IsAlwaysUpdate(), c.alwaysUpdate) << c.text;
        EXPECT_EQ(container->IsInitiator(), c.initiator) << c.text;
        EXPECT_EQ(container->GetValueStatus(), c.text);
    }
}

// Each row loads 0 on the first pass, may re-run with the value 2, and may then resolve to TWO
// (stored as 3). The value written therefore tells its source: 0 is the first pass, 2 the re-run
// and 3 the resolver.
TEST_F(AttributeContainerTest, SavingWritesWhatTheStatusSays)
{
    struct Case
    {
        const char* what;
        int32_t full;
        int32_t rerun;  // -1: none
        bool change;
        bool saved;
        std::vector<int32_t> writes;
    };
    const Case kCases[] = {
        {"unchanged", 0, -1, false, false, {}},
        {"changed", 0, -1, true, true, {3}},
        {"always update", 8, -1, false, true, {0}},
        {"always update, initiator", 9, -1, false, false, {}},
        {"read-only", 2, -1, true, false, {}},
        {"automatic read-only", 6, -1, true, false, {}},
        {"temporary: the previous value", 0, 12, true, true, {0}},
        {"temporary initiator: the value", 0, 13, false, false, {}},
    };
    for (const Case& c : kCases)
    {
        Script script;
        auto container = Container(script);
        Load(*container, script, 0, c.full, RESOLVERRUNREASON_FIRST_PASS);
        if (c.rerun >= 0)
            Load(*container, script, 2, c.rerun, RESOLVERRUNREASON_LARGE_SHEET_ZFOLD);
        if (c.change)
            container->SetResolverValue("TWO");
        EXPECT_EQ(container->SaveValueToDataStorage(store), c.saved) << c.what;
        EXPECT_EQ(script.writes, c.writes) << c.what;
        // Without a store the save answers false, even in the rows that have just saved.
        EXPECT_FALSE(container->SaveValueToDataStorage(nullptr)) << c.what;
    }
    // Status 13 saved nothing in the table, where nothing had changed. Once the value is resolved
    // to TWO, the 3 itself is written, unlike status 12, which restores the earlier value.
    Script temporary;
    auto container = Container(temporary);
    Load(*container, temporary, 0, 0, RESOLVERRUNREASON_FIRST_PASS);
    Load(*container, temporary, 2, 13, RESOLVERRUNREASON_LARGE_SHEET_ZFOLD);
    container->SetResolverValue("TWO");
    EXPECT_TRUE(container->SaveValueToDataStorage(store));
    EXPECT_EQ(temporary.writes, std::vector<int32_t>{3});
}

TEST_F(AttributeContainerTest, ARefusedWriteIsReported)
{
    Script script;
    script.accept = false;
    auto container = Container(script);
    Load(*container, script, 0, 0, RESOLVERRUNREASON_FIRST_PASS);
    container->SetResolverValue("ONE");
    // The save still answers true when the binding refuses the write, so a caller has to ask
    // WriteRefused() to learn of it. The next first-pass load clears that flag.
    EXPECT_TRUE(container->SaveValueToDataStorage(store));
    EXPECT_TRUE(container->WriteRefused());
    Load(*container, script, 0, 0, RESOLVERRUNREASON_FIRST_PASS);
    EXPECT_FALSE(container->WriteRefused());
}

TEST_F(AttributeContainerTest, TheFirstDefinitionWinsAndUndefinedSymbolsAreNeverTaken)
{
    Script script;
    Symbolic container(DT_STAPLE, 1, "", script.Binding());
    container.AddDefinition("A", 1, 5);
    // A repeated symbol is ignored: A keeps value 1 and weight 5. B is a different symbol sharing
    // the value 1, so it is accepted, but loading 1 still reads back as A, the earlier definition.
    container.AddDefinition("A", 2, 7);
    container.AddDefinition("B", 1, 9);
    Load(container, script, 1, 0, RESOLVERRUNREASON_FIRST_PASS);
    EXPECT_EQ(container.GetSymbolicValue(), "A");
    EXPECT_EQ(container.GetWeightForValue("A"), 5);
    EXPECT_EQ(container.SetResolverValue("B"), 0);
    EXPECT_EQ(container.GetValue(), 1);

    // A symbol no declaration defines: no weight, never written, nothing added.
    EXPECT_EQ(container.GetWeightForValue("CatchTray_Tray"), kNoWeight);
    // Answer 2 means the symbol was not taken, where 0 above meant it was; the value stays 1. The
    // user's route gives no answer, so the value is checked after it.
    EXPECT_EQ(container.SetResolverValue("CatchTray_Tray"), 2);
    container.SetUserValue("CatchTray_Tray");
    EXPECT_EQ(container.GetValue(), 1);
    EXPECT_FALSE(container.DefinesSymbol("CatchTray_Tray"));
    // No definition has the value 42, so the symbol reads as empty, and that empty name is not
    // added as a definition.
    Load(container, script, 42, 0, RESOLVERRUNREASON_FIRST_PASS);
    EXPECT_EQ(container.GetSymbolicValue(), "");
    EXPECT_FALSE(container.DefinesSymbol(""));
}

TEST_F(AttributeContainerTest, ReRunLoadsAndResolveSpaces)
{
    auto predicate = fcattest::FromSource(
                         "symbolic staple NONE ONE TWO\nnumeric media_width 1 9999\n"
                         "rule 1 X : staple ONE ; media_width 5\n")
                         ->getNamedAttribute("staple")
                         ->toSymbolicAtrribute()
                         ->fromSet(true);
    Script script;
    auto container = Container(script);
    // Status 10 without a remembered solution: neither value nor space moves.
    Load(*container, script, 0, 0, RESOLVERRUNREASON_FIRST_PASS);
    Load(*container, script, 3, 10, RESOLVERRUNREASON_LARGE_SHEET_ZFOLD);
    EXPECT_EQ(container->GetValue(), 0);
    EXPECT_EQ(container->GetCurrentResolveSpace(), RESOLVESPACE_ALL);
    // With a remembered solution, the same status 10 load moves the resolve space to PREVIOUS. The
    // symbolic value still stays 0 although the script offers 3.
    container->SetResolverSpacePredicate(predicate);
    Load(*container, script, 3, 10, RESOLVERRUNREASON_LARGE_SHEET_ZFOLD);
    EXPECT_EQ(container->GetValue(), 0);
    EXPECT_EQ(container->GetCurrentResolveSpace(), RESOLVESPACE_PREVIOUS);
    // Reason 3 reloads a symbolic container fully.
    container->SetResolverValue("TWO");
    Load(*container, script, 2, 0, RESOLVERRUNREASON_MEDIA_SIZE_CHANGED);
    EXPECT_FALSE(container->IsChanged());
    EXPECT_EQ(container->GetValue(), 2);

    container->SetInitialResolveSpace(RESOLVESPACE_INCLUDED);
    container->SetCurrentResolveSpace(RESOLVESPACE_PREVIOUS);
    // ONE is stored as 2, which the container already holds from the last load, yet it counts as
    // changed afterwards. Reset returns the space to the initial one and leaves the remembered
    // predicate in place.
    container->SetUserValue("ONE");
    container->Reset();
    EXPECT_EQ(container->GetCurrentResolveSpace(), RESOLVESPACE_INCLUDED);
    EXPECT_FALSE(container->IsInitiator());
    EXPECT_TRUE(container->IsChanged());
    EXPECT_EQ(container->GetResolverSpacePredicate(), predicate);
    container->SetCurrentResolveSpace(RESOLVESPACE_ALL);
    EXPECT_EQ(container->GetCurrentResolveSpace(), RESOLVESPACE_ALL);
    // INITIAL is not kept as a space of its own: it is replaced by the space set as initial, here
    // INCLUDED.
    container->SetCurrentResolveSpace(RESOLVESPACE_INITIAL);
    EXPECT_EQ(container->GetCurrentResolveSpace(), RESOLVESPACE_INCLUDED);
}

TEST_F(AttributeContainerTest, NumericContainers)
{
    Script script;
    TLQ550_CAttributeBinding<int32_t> scripted = script.Binding();
    TLQ550_CAttributeBinding<int> binding;
    binding.get = scripted.get;
    binding.set = scripted.set;
    TLQ550_CNumericAttributeContainer container(DT_MEDIA_WIDTH_PROXY, 16, binding);
    // Before any load, a numeric container answers the symbol "FALSE" with weight 0, and a symbol
    // offered as its resolver value is turned down with 2.
    EXPECT_EQ(container.GetSymbolicValue(), "FALSE");
    EXPECT_EQ(container.GetWeightForValue("FALSE"), 0);
    EXPECT_EQ(container.SetResolverValue(std::string("ONE")), 2);

    Load(container, script, 2100, 0, RESOLVERRUNREASON_FIRST_PASS);
    EXPECT_EQ(container.SetResolverValue(2970), 0);
    // Reason 3 keeps the number just resolved.
    Load(container, script, 2100, 0, RESOLVERRUNREASON_MEDIA_SIZE_CHANGED);
    EXPECT_EQ(container.GetNumericValue(), 2970);
    EXPECT_TRUE(container.IsChanged());
    // A re-run with status 10 and a remembered solution: space 1, new value taken.
    container.SetResolverSpacePredicate(fcattest::FromSource("numeric media_width 1 9999\nrule 1 X : media_width 5\n")
                                            ->getNamedAttribute("media_width")
                                            ->toNumericAtrribute()
                                            ->fromRange(true));
    // The number moves to 4200 along with the space, whereas a symbolic container under the same
    // status and reason moves only the space.
    Load(container, script, 4200, 10, RESOLVERRUNREASON_LARGE_SHEET_ZFOLD);
    EXPECT_EQ(container.GetNumericValue(), 4200);
    EXPECT_EQ(container.GetCurrentResolveSpace(), RESOLVESPACE_PREVIOUS);
    // Automatic only for status 4 itself.
    Load(container, script, 1, 4, RESOLVERRUNREASON_FIRST_PASS);
    // A resolver value answers 1 under status 4 and 2 under status 6, so the read-only form is not
    // treated as automatic here.
    EXPECT_EQ(container.SetResolverValue(5), 1);
    Load(container, script, 1, 6, RESOLVERRUNREASON_FIRST_PASS);
    EXPECT_EQ(container.SetResolverValue(5), 2);
}

}  // namespace
