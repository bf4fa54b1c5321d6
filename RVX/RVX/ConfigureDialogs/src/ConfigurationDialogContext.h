// What the configuration pane lends its About and Configure dialogs and its
// module rows; all borrowed, and alive while the dialog lives.
#pragma once

#include <string>

class MacDataModelInterface;
class TLQ550_Translation;

struct ConfigurationDialogContext
{
    MacDataModelInterface* bridge = nullptr;          // required
    const TLQ550_Translation* translation = nullptr;  // required
    std::string bundle;                               // the plug-in bundle's folder
};
