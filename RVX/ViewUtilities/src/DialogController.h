// The frame every modal dialog's controller shares: the opener's delegate
// (held, not owned; on OK or Cancel it ends the modal run, closes the window
// and releases the controller), what the opener lends the dialog, and the
// outlets of the built window.
#pragma once

#include <memory>
#include <string>

#include "PlatformLocale.h"
#include "ViewBuilder.h"
#include "Window.h"

class MacDataModelInterface;
class TLQ550_Translation;

// What the opener lends a dialog; both borrowed and required.
struct TLQ550_DialogContext
{
    MacDataModelInterface* bridge = nullptr;
    const TLQ550_Translation* translation = nullptr;
};

// The text of a string id, or the id itself without a translation.
std::string DialogText(const TLQ550_Translation* translation, const char* stringId);

// Context: TLQ550_DialogContext or a struct derived from it.
template <class Delegate, class Context>
class TLQ550_DialogController : public ui::WindowController
{
public:
    TLQ550_DialogController(const TLQ550_DialogController&) = delete;
    TLQ550_DialogController& operator=(const TLQ550_DialogController&) = delete;

    // The control of an outlet name (the window is loaded first), or null.
    template <class T>
    std::shared_ptr<T> outlet(const std::string& name)
    {
        window();
        return m_built.outlet<T>(name);
    }

    // Whether values show in metric units; fixed when the dialog opens.
    bool isMetric() const { return m_isMetric; }

protected:
    TLQ550_DialogController(Delegate* delegate, const Context& context)
        : m_delegate(delegate), m_context(context), m_isMetric(UsesMetricSystem())
    {
    }
    ~TLQ550_DialogController() override = default;

    std::string Text(const char* stringId) const { return DialogText(m_context.translation, stringId); }

    Delegate* m_delegate;
    Context m_context;
    ui::BuiltView m_built;
    const bool m_isMetric;
};
