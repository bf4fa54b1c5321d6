// Modal runs without a screen: while a window runs modally, the steps of a
// script act on its controls (type, pick, check, click, OK, Cancel) until
// the window's code stops the run. Runs nest: a step that opens another
// modal window gives the following steps to that window until it stops.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "Window.h"

namespace ui
{

class IMainQueue;

enum ModalResponse : long
{
    ModalResponseCancel = 0,
    ModalResponseOK = 1,
    ModalResponseStop = -1000,
    ModalResponseAbort = -1001,
};

struct ScriptStep
{
    enum Kind
    {
        Type,
        Pick,
        Check,
        Click,
        OK,
        Cancel
    };
    Kind kind = Click;
    // The identifier (outlet name) of the control; unused by OK and Cancel.
    std::string target;
    // Type: the text; Pick: the item's or cell's title, or a table row number;
    // Check: "on" or "off"; Click: "up" or "down" for a stepper.
    std::string value;
};

// How a type, pick, check or click step on a control ended.
struct ControlStepResult
{
    enum Outcome
    {
        Done,
        NoSuchControl,
        NoSuchTitle,
        NotTaken
    };
    Outcome outcome = NotTaken;
    // NoSuchTitle: the titles the popup or radio group offers, in order.
    std::vector<std::string> titles;
    // Why the step failed, in words ("no item has the title ...").
    std::string Describe(const ScriptStep& step) const;
};

// Plays a step other than OK and Cancel on the control of root named by the
// step's target, as a user would (a disabled control or item takes nothing).
ControlStepResult PerformControlStep(View& root, const ScriptStep& step);

// Where modal runs take their steps from; the host owns it.
class IModalScript
{
public:
    virtual ~IModalScript() = default;
    // False when the script has no step left.
    virtual bool NextStep(ScriptStep& step) = 0;
};

class ModalScript : public IModalScript
{
public:
    void Add(ScriptStep step) { m_steps.push_back(std::move(step)); }
    void Type(const std::string& target, const std::string& text) { Add({ScriptStep::Type, target, text}); }
    void Pick(const std::string& target, const std::string& title) { Add({ScriptStep::Pick, target, title}); }
    void Check(const std::string& target, bool on) { Add({ScriptStep::Check, target, on ? "on" : "off"}); }
    void Click(const std::string& target) { Add({ScriptStep::Click, target, ""}); }
    void OK() { Add({ScriptStep::OK, "", ""}); }
    void Cancel() { Add({ScriptStep::Cancel, "", ""}); }
    size_t remaining() const { return m_steps.size(); }

    bool NextStep(ScriptStep& step) override;

private:
    std::deque<ScriptStep> m_steps;
};

class IModalRunner
{
public:
    virtual ~IModalRunner() = default;
    // Shows the window and plays script steps on it until stopModal; returns
    // the stop code, or ModalResponseAbort when a step failed or the script
    // ran out (lastError tells which).
    virtual long runModalForWindow(Window& window) = 0;
    // Ends the innermost run with the code after the current step.
    virtual void stopModalWithCode(long code) = 0;
    void stopModal() { stopModalWithCode(ModalResponseStop); }
    virtual int modalDepth() const = 0;
    // The window of the innermost run; null when none runs.
    virtual Window* currentWindow() const { return nullptr; }
    // Empty when the last run ended by stopModal.
    virtual std::string lastError() const = 0;
};

class ModalRunner : public IModalRunner
{
public:
    // Both must outlive the runner; queue may be null (nothing is pumped).
    ModalRunner(IModalScript& script, IMainQueue* queue) : m_script(script), m_queue(queue) {}

    long runModalForWindow(Window& window) override;
    void stopModalWithCode(long code) override;
    int modalDepth() const override { return static_cast<int>(m_sessions.size()); }
    Window* currentWindow() const override { return m_sessions.empty() ? nullptr : m_sessions.back().window; }
    std::string lastError() const override { return m_lastError; }

private:
    struct Session
    {
        Window* window;
        bool stopped;
        long code;
    };
    bool Execute(Window& window, const ScriptStep& step, std::string& error);
    void Pump();

    IModalScript& m_script;
    IMainQueue* m_queue;
    std::vector<Session> m_sessions;
    std::string m_lastError;
};

}  // namespace ui
