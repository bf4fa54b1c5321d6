/*
 * Runs modal windows by feeding them scripted steps instead of waiting for a user. Each run pushes
 * a session, then alternates between pumping the main queue, checking whether the session was
 * stopped, and carrying out the next step. OK and Cancel act on the window's buttons, while other
 * steps look up a control by identifier and use its user-action methods. Nested runs share one
 * script and one last-error text, so a failure inside ends the outer runs too.
 */
#include "ModalRunner.h"

#include "MainQueue.h"
#include "TableView.h"

namespace ui
{

namespace
{

const char* KindName(ScriptStep::Kind kind)
{
    switch (kind)
    {
        case ScriptStep::Type: return "type";
        case ScriptStep::Pick: return "pick";
        case ScriptStep::Check: return "check";
        case ScriptStep::Click: return "click";
        case ScriptStep::OK: return "OK";
        case ScriptStep::Cancel: return "Cancel";
    }
    return "?";
}

// A whole decimal row number; false for anything else.
bool TryRowNumber(const std::string& text, int& row)
{
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow.
    if (text.empty() || text.size() > 9)
        return false;
    int value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    row = value;
    return true;
}

}  // namespace

bool ModalScript::NextStep(ScriptStep& step)
{
    if (m_steps.empty())
        return false;
    // The step leaves the script before it is carried out, so a modal run started by that step
    // continues with the one after it.
    step = std::move(m_steps.front());
    m_steps.pop_front();
    return true;
}

void ModalRunner::Pump()
{
    if (m_queue)
        m_queue->RunPending();
}

long ModalRunner::runModalForWindow(Window& window)
{
    m_sessions.push_back({&window, false, 0});
    // Sessions are found by index, not by reference, because a nested run pushes onto the same
    // container while this one is still active.
    const size_t depth = m_sessions.size();
    window.orderFront();
    // Stays the result unless the session is stopped: a script that runs out or a failed step
    // returns it, with the reason in m_lastError.
    long code = ModalResponseAbort;
    for (;;)
    {
        // Pumping comes before the stop check, so posted work can end the session without using up
        // another step.
        Pump();
        if (m_sessions[depth - 1].stopped)
        {
            code = m_sessions[depth - 1].code;
            m_lastError.clear();
            break;
        }
        ScriptStep step;
        if (!m_script.NextStep(step))
        {
            m_lastError = "modal script exhausted in window \"" + window.title() + "\"";
            break;
        }
        std::string error;
        if (!Execute(window, step, error))
        {
            m_lastError = error;
            break;
        }
        // A failed nested run leaves its error for the caller of this run too.
        if (!m_lastError.empty() && !m_sessions[depth - 1].stopped)
            break;
    }
    m_sessions.pop_back();
    return code;
}

void ModalRunner::stopModalWithCode(long code)
{
    if (m_sessions.empty())
        return;
    // Marks only the innermost session and returns at once; its loop sees the flag after the next
    // pump. A button's action can therefore call this while its own step is still running.
    m_sessions.back().stopped = true;
    m_sessions.back().code = code;
}

bool ModalRunner::Execute(Window& window, const ScriptStep& step, std::string& error)
{
    // Cleared before the step, so an error found after a successful one was left by a nested run
    // during it.
    m_lastError.clear();
    const std::string what =
        std::string(KindName(step.kind)) + " \"" + step.target + "\" in \"" + window.title() + "\"";
    if (step.kind == ScriptStep::OK || step.kind == ScriptStep::Cancel)
    {
        // The window's own button is preferred, since its action may validate or refuse. A click
        // that does not stop the session still counts as done, and the run goes on to the next
        // step.
        std::shared_ptr<Button> button = step.kind == ScriptStep::OK ? window.defaultButton() : window.cancelButton();
        if (button)
        {
            if (button->performClick())
                return true;
            error = what + ": the button is disabled";
            return false;
        }
        // Without such a button the session is stopped directly with the matching code.
        stopModalWithCode(step.kind == ScriptStep::OK ? ModalResponseOK : ModalResponseCancel);
        return true;
    }
    const ControlStepResult result = PerformControlStep(*window.contentView(), step);
    if (result.outcome == ControlStepResult::Done)
        return true;
    error = what + ": " + result.Describe(step);
    return false;
}

// Builds the reason part of an error message. A wrong title lists what was offered, as in: no item
// has the title "A3"; the titles are "A4", "Letter".
std::string ControlStepResult::Describe(const ScriptStep& step) const
{
    switch (outcome)
    {
        case Done: return std::string();
        case NoSuchControl: return "no such control";
        case NoSuchTitle: {
            std::string text = "no item has the title \"" + step.value + "\"; ";
            if (titles.empty())
                return text + "it offers no items";
            text += "the titles are";
            for (size_t i = 0; i < titles.size(); ++i)
                text += std::string(i == 0 ? " \"" : ", \"") + titles[i] + "\"";
            return text;
        }
        case NotTaken: break;
    }
    return "the control does not take this step (wrong kind, or disabled)";
}

// Finds the control by identifier and tests its kind before each cast, so a step aimed at the
// wrong kind changes nothing and ends as NotTaken. It needs no window or session, only a root
// view.
ControlStepResult PerformControlStep(View& root, const ScriptStep& step)
{
    ControlStepResult result;
    View* view = root.findViewWithIdentifier(step.target);
    if (!view)
    {
        result.outcome = ControlStepResult::NoSuchControl;
        return result;
    }
    bool done = false;
    switch (step.kind)
    {
        case ScriptStep::Type:
            if (view->kind() == ViewKind::TextField)
                done = static_cast<TextField*>(view)->typeText(step.value);
            break;
        case ScriptStep::Pick:
            if (view->kind() == ViewKind::PopUpButton)
            {
                auto* popup = static_cast<PopUpButton*>(view);
                // A missing title is reported with the list of titles; one that exists but is
                // disabled passes here, is refused by pick and ends as NotTaken.
                if (popup->indexOfItemWithTitle(step.value) < 0)
                {
                    for (const auto& item : popup->items())
                        result.titles.push_back(item.title);
                    result.outcome = ControlStepResult::NoSuchTitle;
                    return result;
                }
                done = popup->pick(step.value);
            }
            else if (view->kind() == ViewKind::Matrix)
            {
                auto* matrix = static_cast<Matrix*>(view);
                bool offered = false;
                for (const auto& cell : matrix->cells())
                    offered = offered || cell.title == step.value;
                if (!offered)
                {
                    for (const auto& cell : matrix->cells())
                        result.titles.push_back(cell.title);
                    result.outcome = ControlStepResult::NoSuchTitle;
                    return result;
                }
                done = matrix->clickCellWithTitle(step.value);
            }
            else if (view->kind() == ViewKind::TableView)
            {
                int row = 0;
                // The row is clicked only if the whole value parses as a number, so "2a" never
                // reaches the table.
                done = TryRowNumber(step.value, row) && static_cast<TableView*>(view)->clickRow(row);
            }
            break;
        case ScriptStep::Check:
            if (view->kind() == ViewKind::CheckBox)
            {
                auto* box = static_cast<CheckBox*>(view);
                // Any value other than "on" asks for off.
                const int want = step.value == "on" ? 1 : 0;
                // A box already in the wanted state is not clicked, since that would toggle it
                // away and run its action. The step still fails if the box is disabled, as a click
                // would.
                done = box->state() == want ? box->isEnabled() : box->performClick();
            }
            break;
        case ScriptStep::Click:
            if (view->kind() == ViewKind::Button || view->kind() == ViewKind::CheckBox)
            {
                done = static_cast<Button*>(view)->performClick();
            }
            else if (view->kind() == ViewKind::Stepper)
            {
                auto* stepper = static_cast<Stepper*>(view);
                // Any value other than "down", an empty one included, steps up.
                done = step.value == "down" ? stepper->stepDown() : stepper->stepUp();
            }
            break;
        // OK and Cancel need a window, so they are handled in Execute; here they end as NotTaken.
        default: break;
    }
    result.outcome = done ? ControlStepResult::Done : ControlStepResult::NotTaken;
    return result;
}

}  // namespace ui
