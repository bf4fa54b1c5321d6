// The plug-in's entry: the shared entry object that binds the print
// settings to a dialog and builds the panes, and the six interchangeable
// principal classes that the bundle's info file may name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "LogToConsole.h"
#include "PrintDialogPane.h"

class TLQ550_RVXPDEPlugin
{
public:
    // Sets up the plug-in's console logging and keeps the bundle folder.
    bool initWithBundle(const std::string& bundle);
    // The panes for the general printing-dialog type, in their fixed order;
    // false, panes untouched, for another type or when any pane fails.
    bool PDEPanelsForType(const std::string& type, PDEPluginCallback* host,
                          std::vector<std::unique_ptr<IPDEPane>>& panes);

private:
    std::string iDriverBundle;
};

// One principal class: its banner and farewell differ, nothing else.
class TLQ550_VariantPrincipal : public IPDEPrincipal
{
public:
    ~TLQ550_VariantPrincipal() override;
    bool initWithBundle(const std::string& bundle);
    bool PDEPanelsForType(const std::string& type, PDEPluginCallback* host,
                          std::vector<std::unique_ptr<IPDEPane>>& panes) override;

protected:
    TLQ550_VariantPrincipal(const char* banner, const char* farewell) : m_banner(banner), m_farewell(farewell) {}

private:
    const char* m_banner;
    const char* m_farewell;
    std::unique_ptr<TLQ550_RVXPDEPlugin> iPDEPrincipal;
};

// The banner names the class; the farewell names its product, which for
// the Quarn class is "TLM", not the class's own tag.
// NOLINTBEGIN(bugprone-macro-parentheses): the argument is a class name
#define TLQ550_VARIANT_PRINCIPAL(name, tag, farewellTag)                                     \
    class name : public TLQ550_VariantPrincipal                                              \
    {                                                                                        \
    public:                                                                                  \
        name() : TLQ550_VariantPrincipal("!!!!" tag "\n\n", "De-alloc " farewellTag "\n") {} \
    };
// NOLINTEND(bugprone-macro-parentheses)

TLQ550_VARIANT_PRINCIPAL(TLQ550_RVXTLM, "RVXTLM", "TLM")
TLQ550_VARIANT_PRINCIPAL(TLQ550_Merivane, "Merivane", "Merivane")
TLQ550_VARIANT_PRINCIPAL(TLQ550_RVXTL70X0, "RVXTL70X0", "RVXTL70X0")
TLQ550_VARIANT_PRINCIPAL(TLQ550_RVXTL3xx0, "RVXTL3xx0", "RVXTL3xx0")
TLQ550_VARIANT_PRINCIPAL(TLQ550_RVXX7Q3, "RVXX7Q3", "RVXX7Q3")
TLQ550_VARIANT_PRINCIPAL(RVXG140, "RVXG140", "RVXG140")

#undef TLQ550_VARIANT_PRINCIPAL

// A principal object of the named class (exact, case-sensitive) created
// with the bundle folder; null for any other name.
std::unique_ptr<IPDEPrincipal> CreatePrincipalOfClass(const std::string& className, const std::string& bundle);
