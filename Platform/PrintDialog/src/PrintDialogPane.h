// The panel interface between the print dialog and a dialog extension:
// the principal object a module's entry creates, and the panes it gives.
// Only virtual calls, standard-library values and Platform/UI views cross
// the boundary: no exception leaves a module's side, and nothing is found
// by RTTI.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

class PDEPluginCallback;

namespace ui
{
class View;
}

// The general printing-dialog type, the only one the driver's panes serve.
constexpr char kPDEGeneralPrintingType[] = "BDB091F4-E57F-11D3-B5CC-0050E4603277";

// One row of a list a pane fills at run time: its keyword, the text shown,
// and any further facts of the row as text.
struct PaneListRow
{
    std::string key;
    std::string title;
    std::vector<std::pair<std::string, std::string>> properties;
};

// A popup or table whose rows are found at run time (from the settings
// model or the printer), named by the model key or list group it shows.
struct PaneDynamicList
{
    std::string name;
    std::vector<PaneListRow> rows;
};

class IPDEPane
{
public:
    virtual ~IPDEPane() = default;

    virtual std::string panelName() = 0;
    virtual std::string panelKind() const = 0;
    // The root view; owned by the pane. Null when it could not be built.
    virtual ui::View* panelView() = 0;
    virtual void willShow() = 0;
    // False when the pane refuses to be hidden.
    virtual bool shouldHide() = 0;
    // False, with error filled when given, when the request failed.
    virtual bool saveValuesAndReturnError(std::string* error) = 0;
    virtual bool restoreValuesAndReturnError(std::string* error) = 0;
    // False when the pane gives no summary; otherwise key and value pairs.
    virtual bool summaryInfo(std::vector<std::pair<std::string, std::string>>& info) = 0;
    // True when the pane accepts the job (panes without a print check do).
    virtual bool shouldPrint() = 0;
    virtual void printWindowWillClose(bool userCanceled) = 0;
    // Opens the pane's help; answers whether the host should show its own.
    virtual bool shouldShowHelp() = 0;
    // The pane's run-time lists as they stand now; false when it has none.
    virtual bool dynamicLists(std::vector<PaneDynamicList>& lists)
    {
        lists.clear();
        return false;
    }
};

class IPDEPrincipal
{
public:
    virtual ~IPDEPrincipal() = default;
    // False, panes untouched, when the module has no panes for the type.
    virtual bool PDEPanelsForType(const std::string& type, PDEPluginCallback* host,
                                  std::vector<std::unique_ptr<IPDEPane>>& panes) = 0;
};

// The one exported entry of a dialog extension module: creates the
// principal object of the named class with the bundle folder. Null for an
// unknown class or a failure. The caller owns the result.
extern "C"
{
    typedef IPDEPrincipal* (*PDEPrincipalEntry)(const char* principalClass, const char* bundlePath);
}
constexpr char kPDEPrincipalEntryName[] = "MerivaneCreatePrincipal";
