/*
 * Loads a print-dialog plug-in from a bundle and plays the dialog around it by script. The calls
 * come in the order Open, RunScript, Finish; RunScript takes one command at a time, Execute looks
 * it up in the Commands table, and the first handler that returns false ends the run. Panes work
 * on the settings held by m_callback, and the session file, the job options and the filter runs
 * are made from those same settings. A control step may open a modal window before it returns; the
 * modal runner then draws on the same script, and CheckModalRun afterwards reports what went wrong
 * inside.
 */
#include "DialogHostSession.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>

#include "Controls.h"
#include "HostNumberReader.h"
#include "Image.h"
#include "JobOptions.h"
#include "PrintDialogCups.h"
#include "SessionSettings.h"
#include "TableView.h"
#include "View.h"

namespace
{

// A file that cannot be opened gives an empty string, not an error; Load notices it because
// InfoValue then finds no key.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of <string> after <key>name</key> in a property-list file.
std::string InfoValue(const std::string& info, const std::string& name)
{
    // A plain text search, not a parser: it takes the next <string> after the key wherever that
    // stands, so the key asked for must have a string value. Entities such as &amp; stay as
    // written.
    const size_t key = info.find("<key>" + name + "</key>");
    if (key == std::string::npos)
        return std::string();
    const size_t open = info.find("<string>", key);
    // A missing <string> makes close npos as well, so the one test below covers both tags.
    const size_t close = open == std::string::npos ? open : info.find("</string>", open);
    if (close == std::string::npos)
        return std::string();
    // The 8 is the length of "<string>". In "<key>A</key><string>xy</string>" open is 12 and close
    // is 22, so two characters are taken from position 20.
    return info.substr(open + 8, close - open - 8);
}

// Control characters as escapes, so that one value stays on one line.
std::string OneLine(const std::string& text)
{
    std::string out;
    // Unsigned, because with a signed char the bytes of non-ASCII UTF-8 text would be negative,
    // pass the test below 0x20 and be escaped. The backslash is doubled so that a real line break
    // (\n) and a typed backslash with n (\\n) stay distinct in the output.
    for (unsigned char c : text)
    {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\\')
            out += "\\\\";
        else if (c < 0x20 || c == 0x7f)
        {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        }
        else
            out += static_cast<char>(c);
    }
    return out;
}

// A step on a pane's view tree, as a modal run plays it on a window.
bool PerformStep(ui::View& root, const ui::ScriptStep& step, std::string& error)
{
    // The step may run plug-in code and even a whole modal window before it returns. Done means
    // the control took the step; errors inside such a window are found by CheckModalRun, not here.
    const ui::ControlStepResult result = ui::PerformControlStep(root, step);
    switch (result.outcome)
    {
        case ui::ControlStepResult::Done: return true;
        case ui::ControlStepResult::NoSuchControl: error = "no control \"" + step.target + "\""; break;
        case ui::ControlStepResult::NoSuchTitle:
            error = "control \"" + step.target + "\": " + result.Describe(step);
            break;
        case ui::ControlStepResult::NotTaken:
            error = "control \"" + step.target + "\" does not take this step (wrong kind, or disabled)";
            break;
    }
    return false;
}

// Writes a view before its children, two blanks deeper per level. Apart from class and frame, a
// property appears when it differs from the usual case (tag 0, enabled, visible, empty text), so a
// missing word carries meaning. The casts below rely on kind() naming the real class.
void DumpView(std::ostream& out, const ui::View& view, int depth)
{
    const ui::Rect& f = view.frame();
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << view.className();
    if (!view.identifier().empty())
        out << " id=" << view.identifier();
    out << " frame=" << f.x << "," << f.y << "," << f.width << "," << f.height;
    if (view.tag() != 0)
        out << " tag=" << view.tag();
    if (!view.isEnabled())
        out << " disabled";
    if (view.isHidden())
        out << " hidden";
    if (!view.title().empty())
        out << " title=\"" << OneLine(view.title()) << "\"";
    if (!view.stringValue().empty())
        out << " value=\"" << OneLine(view.stringValue()) << "\"";
    if (view.kind() == ui::ViewKind::CheckBox)
        out << " state=" << static_cast<const ui::CheckBox&>(view).state();
    if (view.kind() == ui::ViewKind::PopUpButton)
        out << " selected=\"" << OneLine(static_cast<const ui::PopUpButton&>(view).titleOfSelectedItem()) << "\"";
    out << "\n";
    for (const auto& sub : view.subviews())
        DumpView(out, *sub, depth + 1);
}

// index is the place where the optional limit would stand. With index 2, "wait K V" has two
// arguments and gets 10 seconds, while "wait K V 0.5" gets half a second. Limits outside 0 to 600
// are refused, which bounds how long one command can hold up a script.
bool ParseSeconds(const std::vector<std::string>& args, size_t index, double& seconds)
{
    seconds = 10;
    if (args.size() <= index)
        return true;
    return TryReadDecimalNumber(args[index], seconds) && seconds >= 0 && seconds <= 600;
}

// The cast is needed because a duration counted in double does not convert by itself to a clock
// duration with whole ticks; fractions of a tick are cut off.
ui::IMainQueue::Clock::time_point DeadlineAfter(double seconds)
{
    return ui::IMainQueue::Clock::now() +
           std::chrono::duration_cast<ui::IMainQueue::Clock::duration>(std::chrono::duration<double>(seconds));
}

// The n-th view (from 1, depth first) with the identifier; n counts down.
ui::View* FindNthView(ui::View& view, const std::string& identifier, int& n)
{
    // The test on the identifier comes first, so n drops for matching views alone. It is shared by
    // the whole recursion: with n = 2 the first match lowers it to 1 and the search goes on, the
    // second lowers it to 0 and is returned. The caller's variable is used up, so pass a copy.
    if (view.identifier() == identifier && --n == 0)
        return &view;
    for (const auto& sub : view.subviews())
        if (ui::View* found = FindNthView(*sub, identifier, n))
            return found;
    return nullptr;
}

// What a view shows as its text: its value, else its greyed placeholder.
std::string ShownText(const ui::View& view)
{
    return view.stringValue().empty() ? view.placeholder() : view.stringValue();
}

std::string HexOf(const ui::Pixel& p)
{
    // Holds "#", eight hex digits and the closing zero, ten bytes in all.
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", p.red, p.green, p.blue, p.alpha);
    return text;
}

// Size, the bundle picture it equals (if any) and the run of equal pixels
// up from the bottom of its middle column (bars grow from the bottom).
void DescribeImage(std::ostream& out, const ui::Image& image, const std::string& bundle)
{
    out << " image=" << image.width() << "x" << image.height();
    std::error_code error;
    // With the error code, a bundle without this folder gives an empty loop instead of an
    // exception, and the image is described without a bundle name.
    for (const auto& entry : std::filesystem::directory_iterator(bundle + "/Contents/Resources", error))
    {
        if (entry.path().extension() != ".png")
            continue;
        auto picture = ui::Image::FromPngFile(entry.path().string());
        // Equal sizes are required before pixels are compared, so the loops below stay inside both
        // images.
        if (!picture || picture->width() != image.width() || picture->height() != image.height())
            continue;
        bool same = true;
        for (int y = 0; same && y < image.height(); ++y)
            for (int x = 0; same && x < image.width(); ++x)
                same = picture->pixelAt(x, y) == image.pixelAt(x, y);
        // The search goes on after a match, so a picture stored under two names is reported twice.
        if (same)
            out << " bundle-image=" << entry.path().stem().string();
    }
    const int x = image.width() / 2;
    const ui::Pixel bottom = image.pixelAt(x, 0);
    // Row 0 is the bottom. In a column of height 10 whose lowest 4 pixels are alike and whose
    // fifth differs, run ends at 4; a column of one colour gives the full height.
    int run = 0;
    while (run < image.height() && image.pixelAt(x, run) == bottom)
        ++run;
    out << " bottom=" << run << HexOf(bottom);
}

}  // namespace

// The recorder supplies the answer; this wrapper prints the alert and the button chosen and passes
// the answer on unchanged.
long AlertPrinter::RunAlert(ui::AlertRecord alert)
{
    const long answer = m_recorder.RunAlert(alert);
    m_out << "alert shown: " << OneLine(alert.messageText);
    if (!alert.informativeText.empty())
        m_out << " (" << OneLine(alert.informativeText) << ")";
    // Answers count up from AlertFirstButtonReturn, so that value plus 1 is index 1, the second
    // button. An answer outside the button list is printed without a button name.
    const long index = answer - ui::AlertFirstButtonReturn;
    if (index >= 0 && static_cast<size_t>(index) < alert.buttons.size())
        m_out << "; answered \"" << OneLine(alert.buttons[static_cast<size_t>(index)]) << "\"";
    m_out << "\n";
    // Execute flushes only after the handler returns, and an alert can come up in the middle of
    // one.
    m_out.flush();
    return answer;
}

// m_callback receives the address of m_services before its fields are filled in the body, so they
// must be complete before a plug-in is loaded. The services, the modal runner and the inline
// runner keep pointers into this object, which therefore has to stay at one address for its whole
// life.
DialogHostSession::DialogHostSession(std::ostream& out, std::ostream& err)
    : m_out(out), m_err(err), m_script(new HostScript()), m_callback(&m_services)
{
    m_modal.reset(new ui::ModalRunner(*m_script, &m_queue));
    m_services.mainQueue = &m_queue;
    m_services.modal = m_modal.get();
    m_services.alerts = &m_alertPrinter;
    m_services.savePanels = &m_recorder;
    m_services.errors = &m_recorder;
    m_services.urls = &m_recorder;
    ui::InstallUIServices(&m_services);
    // Lets the script run host commands through Execute while a modal window is open, so Execute
    // can be entered again while an outer handler has not yet returned.
    m_script->setInlineRunner([this](const ScriptCommand& command) { return Execute(command); });
}

DialogHostSession::~DialogHostSession()
{
    // The order matters: panes go before the principal that made them, and both before the
    // services are withdrawn and the PPD is closed, since their destructors may still use either.
    m_panes.clear();
    m_principal.reset();
    ui::InstallUIServices(nullptr);
    ClosePPDFile(m_ppd);
    // The module stays loaded: code of a thread it started may still run.
}

bool DialogHostSession::Open(const DialogHostConfig& config)
{
    m_config = config;
    std::string error;
    std::ifstream exists(config.sessionFile);
    // A session file that does not exist yet is no error, so a first run starts without one and
    // Finish creates it. A file that opens but cannot be read as a session stops the host.
    if (!config.sessionFile.empty() && exists && !TryReadSessionFile(config.sessionFile, m_callback.settings(), error))
    {
        m_err << "error: " << error << "\n";
        return false;
    }
    // Comes after the session file, so it works on the settings already read from it.
    AddPlatformDefaults(m_callback.settings());
    if (!config.ppd.empty())
    {
        m_ppd = OpenPPDFile(config.ppd);
        if (!m_ppd)
        {
            m_err << "error: cannot open the PPD " << config.ppd << "\n";
            return false;
        }
        MarkPPDDefaults(m_ppd);
    }
    m_callback.setPPD(m_ppd);
    m_callback.setDeviceURI(config.deviceURI);
    return true;
}

bool DialogHostSession::Finish()
{
    // Panes and principal are torn down and their queued work is run before the file is written,
    // so settings changed on the way out are still saved. m_shown points into m_panes and is
    // cleared with it.
    m_panes.clear();
    m_shown = nullptr;
    m_principal.reset();
    m_queue.RunPending();
    std::string error;
    if (!m_config.sessionFile.empty() && !TryWriteSessionFile(m_config.sessionFile, m_callback.settings(), error))
    {
        m_err << "error: " << error << "\n";
        return false;
    }
    return true;
}

bool DialogHostSession::RunScript(const std::string& text)
{
    std::vector<ScriptCommand> commands;
    std::string error;
    // The whole text is parsed before anything runs, so a syntax error in the last line stops the
    // script before its first command has an effect.
    if (!TryParseScript(text, commands, error))
    {
        m_err << "error: " << error << "\n";
        return false;
    }
    m_script->setCommands(std::move(commands));
    ScriptCommand command;
    // The modal runner takes its steps from this same m_script, so one pass of the loop can use up
    // several lines: the command that opens a window and the steps played inside it.
    while (m_script->Next(command))
    {
        // Queued work runs on both sides of a command: what arrived earlier is done before the
        // command looks at the panes, and what the command posted is done before the next one.
        m_queue.RunPending();
        if (!Execute(command))
            return false;
        m_queue.RunPending();
    }
    return true;
}

// The counts are the least and most arguments a command takes. Execute checks them before the
// call, so a handler may read its required arguments without a test of its own; an optional one
// still needs a size check.
const std::vector<DialogHostSession::CommandRow>& DialogHostSession::Commands()
{
    // Rows that share a handler are told apart there by the command name, as "wait" and
    // "wait-session" are in Wait. "ok" and "cancel" are listed although Step refuses them, which
    // gives the message "no modal run is on" instead of "unknown command".
    static const std::vector<CommandRow> rows = {
        {"load", 0, 1, &DialogHostSession::Load},
        {"panes", 0, 1, &DialogHostSession::Panes},
        {"show", 1, 1, &DialogHostSession::Show},
        {"hide", 0, 0, &DialogHostSession::Hide},
        {"type", 2, 2, &DialogHostSession::Step},
        {"pick", 2, 2, &DialogHostSession::Step},
        {"check", 2, 2, &DialogHostSession::Step},
        {"click", 1, 2, &DialogHostSession::Step},
        {"ok", 0, 0, &DialogHostSession::Step},
        {"cancel", 0, 0, &DialogHostSession::Step},
        {"save", 0, 0, &DialogHostSession::Save},
        {"restore", 0, 0, &DialogHostSession::Restore},
        {"print", 0, 4, &DialogHostSession::Print},
        {"close", 0, 1, &DialogHostSession::Close},
        {"destroy", 0, 0, &DialogHostSession::Destroy},
        {"help", 0, 0, &DialogHostSession::Help},
        {"setting", 2, 2, &DialogHostSession::Setting},
        {"setting-number", 2, 2, &DialogHostSession::Setting},
        {"setting-bool", 2, 2, &DialogHostSession::Setting},
        {"unset", 1, 1, &DialogHostSession::Unset},
        {"copies", 1, 1, &DialogHostSession::Copies},
        {"duplex", 1, 1, &DialogHostSession::Duplex},
        {"collate", 1, 1, &DialogHostSession::Collate},
        {"pagesize", 1, 1, &DialogHostSession::PageSize},
        {"refuse", 1, 1, &DialogHostSession::Refuse},
        {"mark", 2, 2, &DialogHostSession::Mark},
        {"dump", 1, 1, &DialogHostSession::Dump},
        {"wait", 2, 3, &DialogHostSession::Wait},
        {"wait-session", 2, 3, &DialogHostSession::Wait},
        {"options", 1, 1, &DialogHostSession::Options},
        {"filter", 3, 3, &DialogHostSession::Filter},
        {"echo", 0, 1000, &DialogHostSession::Echo},
        {"inspect", 1, 1, &DialogHostSession::Inspect},
        {"double-click", 2, 2, &DialogHostSession::DoubleClick},
        {"save-panel", 1, 1, &DialogHostSession::SavePanel},
        {"items", 1, 1, &DialogHostSession::Items},
        {"inspect-view", 1, 2, &DialogHostSession::InspectView},
        {"wait-view", 2, 3, &DialogHostSession::WaitView},
        {"wait-file", 1, 2, &DialogHostSession::WaitFile},
        {"pump", 1, 1, &DialogHostSession::Pump},
        {"wait-item", 2, 3, &DialogHostSession::WaitItem},
    };
    return rows;
}

bool DialogHostSession::Execute(const ScriptCommand& command)
{
    for (const CommandRow& row : Commands())
    {
        if (command.name != row.name)
            continue;
        if (command.args.size() < row.minArgs || command.args.size() > row.maxArgs)
            return Fail(command, "wrong number of arguments");
        // Handlers return false only to stop the script. A pane that refuses to hide, save or
        // print is a result: it is printed and the handler returns true.
        const bool done = (this->*row.handler)(command);
        m_out.flush();
        return done;
    }
    return Fail(command, "unknown command");
}

// Returns false in every case, so a handler can report and leave with one statement.
bool DialogHostSession::Fail(const ScriptCommand& command, const std::string& why)
{
    m_err << "error: line " << command.line << ": " << command.name << ": " << why << "\n";
    return false;
}

// To be called after a control step that may have opened a modal window. The script's own error is
// looked at first, then the error the modal runner kept.
bool DialogHostSession::CheckModalRun(const ScriptCommand& c)
{
    if (!m_script->error().empty())
        return Fail(c, m_script->error());
    const std::string error = m_modal->lastError();
    if (error.empty())
        return true;
    const int line = m_script->stepLine();
    if (line <= c.line)
        return Fail(c, "the script ended inside the dialog this line opened: " + error);
    m_err << "error: line " << line << ": " << error << " (inside the dialog opened at line " << c.line << ")\n";
    return false;
}

IPDEPane* DialogHostSession::FindPane(const std::string& which)
{
    int number = 0;
    // A whole number is taken as a position counted from 1 and nothing else: "2" is m_panes[1],
    // and "0" or a number past the end gives null without a search by name.
    if (TryReadWholeNumber(which, number))
    {
        return number >= 1 && static_cast<size_t>(number) <= m_panes.size()
                   ? m_panes[static_cast<size_t>(number) - 1].get()
                   : nullptr;
    }
    for (auto& pane : m_panes)
    {
        if (pane->panelKind() == which || pane->panelName() == which)
            return pane.get();
    }
    return nullptr;
}

// Falling back to the first pane lets save, restore and the model commands work before a pane has
// been shown.
IPDEPane* DialogHostSession::ActivePane()
{
    if (m_shown)
        return m_shown;
    return m_panes.empty() ? nullptr : m_panes.front().get();
}

// False when there is no pane or it offers no summary; values is then left as the caller passed
// it. If the summary names a key twice, the later entry wins.
bool DialogHostSession::ModelValues(std::map<std::string, std::string>& values)
{
    IPDEPane* pane = ActivePane();
    std::vector<std::pair<std::string, std::string>> info;
    if (!pane || !pane->summaryInfo(info))
        return false;
    values.clear();
    for (auto& entry : info)
        values[entry.first] = entry.second;
    return true;
}

bool DialogHostSession::Load(const ScriptCommand& c)
{
    // Paths are named in full, so a relative --bundle still says where it looked.
    std::error_code ignored;
    std::filesystem::path full = std::filesystem::absolute(m_config.bundle, ignored).lexically_normal();
    // A bundle path with a trailing slash has an empty last component, and parent_path removes
    // just that: "/a/B.bundle/" becomes "/a/B.bundle".
    if (!full.has_filename())
        full = full.parent_path();
    const std::string bundle = full.string();
    const std::string infoPath = bundle + "/Contents/Info.plist";
    const std::string info = ReadWholeFile(infoPath);
    const std::string className = c.args.empty() ? InfoValue(info, "NSPrincipalClass") : c.args[0];
    // The module is loaded once. A second load command keeps it and asks its entry for a new
    // principal, possibly of another class.
    if (!m_module)
    {
        const std::string executable = InfoValue(info, "CFBundleExecutable");
        if (executable.empty())
            return Fail(c, "no module: " + infoPath + " is missing or names no CFBundleExecutable");
        const std::string path = bundle + "/Contents/Resources/" + executable;
        if (!std::filesystem::is_regular_file(path, ignored))
            return Fail(c, "no module at " + path);
        // Never closed: the module may have threads that outlive its objects.
        m_module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!m_module)
            return Fail(c, "cannot load the module " + path + ": " + dlerror());
    }
    auto entry = reinterpret_cast<PDEPrincipalEntry>(dlsym(m_module, kPDEPrincipalEntryName));
    if (!entry)
        return Fail(c, "the module has no entry");
    // Panes of the earlier principal are dropped first. The earlier principal itself is deleted
    // after entry has returned the new one, so for a moment both exist.
    m_panes.clear();
    m_shown = nullptr;
    m_principal.reset(entry(className.c_str(), m_config.bundle.c_str()));
    // A null principal is reported but does not stop the script; the panes command then answers
    // "none".
    m_out << "load: " << (m_principal ? className : std::string("no principal")) << " version "
          << InfoValue(info, "CFBundleVersion") << "\n";
    return true;
}

bool DialogHostSession::Panes(const ScriptCommand& c)
{
    if (!m_principal)
    {
        m_out << "panes: none\n";
        return true;
    }
    // The old panes go before new ones are requested, so after a refusal the session holds none
    // and m_shown does not point at a deleted pane.
    m_panes.clear();
    m_shown = nullptr;
    std::vector<std::unique_ptr<IPDEPane>> panes;
    const std::string type = c.args.empty() ? std::string(kPDEGeneralPrintingType) : c.args[0];
    if (!m_principal->PDEPanelsForType(type, &m_callback, panes))
    {
        m_out << "panes: none\n";
        return true;
    }
    m_panes = std::move(panes);
    // New panes stand for a newly opened dialog, so print is allowed again after an earlier close.
    m_closed = false;
    m_out << "panes: " << m_panes.size();
    for (auto& pane : m_panes)
        m_out << " " << pane->panelKind();
    m_out << "\n";
    return true;
}

bool DialogHostSession::Show(const ScriptCommand& c)
{
    IPDEPane* pane = FindPane(c.args[0]);
    if (!pane)
        return Fail(c, "no pane \"" + c.args[0] + "\"");
    // A different pane on show is asked first and may refuse, which fails the command. Showing the
    // same pane again skips the question.
    if (m_shown && m_shown != pane && !m_shown->shouldHide())
        return Fail(c, "the shown pane refuses to hide");
    // The view is requested before willShow, so a pane that builds its controls on request has
    // them when it is told that it will appear.
    ui::View* root = pane->panelView();
    if (!root)
        return Fail(c, "the pane has no view");
    pane->willShow();
    m_shown = pane;
    // Only m_shown is cleared when a pane goes away, so m_shownRoot has a meaning only while
    // m_shown is set; test that one first.
    m_shownRoot = root;
    m_out << "show: " << pane->panelKind() << " \"" << pane->panelName() << "\"\n";
    return true;
}

bool DialogHostSession::Hide(const ScriptCommand& c)
{
    if (!m_shown)
        return Fail(c, "no pane is shown");
    IPDEPane* pane = m_shown;
    const bool hidden = pane->shouldHide();
    // Refusing is an answer, not a failure: the script goes on and can be judged by this line.
    m_out << "hide: " << (hidden ? "yes" : "refused") << "\n";
    if (!hidden)
        return true;
    // A print dialog keeps the values of a pane the user leaves. Saved after
    // the pane agreed to go: its hide may commit values (the configuration).
    if (SavePane(*pane))
    {
        m_shown = nullptr;
        return true;
    }
    // Values it could not keep are not left behind: the pane is shown again,
    // so that print saves it once more and refuses the job while that fails.
    pane->willShow();
    m_out << "hide: undone, the pane stays shown\n";
    return true;
}

bool DialogHostSession::Step(const ScriptCommand& c)
{
    ui::ScriptStep step;
    if (!HostScript::TryStepFromCommand(c, step))
        return Fail(c, "malformed step");
    // These two steps answer a modal window and have no target in a pane.
    if (step.kind == ui::ScriptStep::OK || step.kind == ui::ScriptStep::Cancel)
        return Fail(c, "no modal run is on");
    if (!m_shown)
        return Fail(c, "no pane is shown");
    ui::View* root = m_shownRoot;
    std::string error;
    // The control's action runs inside this call and may open a modal window that uses up later
    // script lines, hence the check that follows.
    if (!root || !PerformStep(*root, step, error))
        return Fail(c, error);
    if (!CheckModalRun(c))
        return false;
    // What the control shows once the pane has taken (or undone) the pick.
    if (step.kind == ui::ScriptStep::Pick)
    {
        const ui::View* control = root->findViewWithIdentifier(step.target);
        std::string shown;
        // The selection is read back from the control instead of repeating the script's word,
        // because the pane may have put back the earlier choice. A control that has vanished, or a
        // matrix without a selection, gives an empty text.
        if (control && control->kind() == ui::ViewKind::PopUpButton)
            shown = static_cast<const ui::PopUpButton*>(control)->titleOfSelectedItem();
        else if (control && control->kind() == ui::ViewKind::Matrix)
        {
            const auto& matrix = static_cast<const ui::Matrix&>(*control);
            const int index = matrix.selectedIndex();
            if (index >= 0 && static_cast<size_t>(index) < matrix.cells().size())
                shown = matrix.cells()[static_cast<size_t>(index)].title;
        }
        m_out << "pick: " << step.target << " = \"" << OneLine(shown) << "\"\n";
    }
    return true;
}

bool DialogHostSession::SavePane(IPDEPane& pane)
{
    std::string error;
    // The pane puts its values into the settings first and the file is written from them second;
    // both must succeed for "ok". Without a session file the pane's own result decides.
    bool saved = pane.saveValuesAndReturnError(&error);
    // The result is told once the session file holds it.
    if (saved && !m_config.sessionFile.empty())
        saved = TryWriteSessionFile(m_config.sessionFile, m_callback.settings(), error);
    m_out << "save: " << (saved ? "ok" : "failed: " + error) << "\n";
    return saved;
}

bool DialogHostSession::Save(const ScriptCommand& c)
{
    IPDEPane* pane = ActivePane();
    if (!pane)
        return Fail(c, "no panes");
    // The result is dropped on purpose: SavePane has printed it, and a failed save does not end
    // the script.
    SavePane(*pane);
    return true;
}

bool DialogHostSession::Restore(const ScriptCommand& c)
{
    IPDEPane* pane = ActivePane();
    if (!pane)
        return Fail(c, "no panes");
    std::string error;
    const bool restored = pane->restoreValuesAndReturnError(&error);
    m_out << "restore: " << (restored ? "ok" : "failed: " + error) << "\n";
    return true;
}

bool DialogHostSession::Print(const ScriptCommand& c)
{
    // The command table lets 0 to 4 arguments through, but 2 or 3 would be a filter run with parts
    // missing.
    if (c.args.size() != 0 && c.args.size() != 1 && c.args.size() != 4)
        return Fail(c, "OPTIONS [direct|cupsfilter JOB OUTPUT]");
    // A closed dialog prints nothing: close has left the shown pane's
    // unsaved values behind, and a job without them is not what was shown.
    if (m_closed)
    {
        m_out << "print: refused: the dialog is closed\n";
        return true;
    }
    // Print keeps the shown pane's values first; a pane that cannot save them
    // stops the job.
    bool accepted = !m_panes.empty() && (!m_shown || SavePane(*m_shown));
    if (accepted)
    {
        // shouldPrint stands left of &&, so each pane is asked even after another has refused, and
        // one refusal is enough to stop the job.
        for (auto& pane : m_panes)
            accepted = pane->shouldPrint() && accepted;
    }
    m_out << "print: " << (accepted ? "accepted" : "refused") << "\n";
    // A refused job goes nowhere: no options, no filter run.
    if (!accepted || c.args.empty())
        return true;
    // Copies of the command carry the parts to the two handlers and keep its name and line for
    // error messages. "print o.txt direct job out" calls Options with "o.txt" and then Filter with
    // "direct", "job" and "out".
    ScriptCommand options = c;
    options.args = {c.args[0]};
    if (!Options(options))
        return false;
    if (c.args.size() == 1)
        return true;
    ScriptCommand filter = c;
    filter.args = {c.args[1], c.args[2], c.args[3]};
    return Filter(filter);
}

bool DialogHostSession::Close(const ScriptCommand& c)
{
    // Only the word "cancel" counts as cancelling; no argument or another word closes the dialog
    // as done.
    const bool cancelled = !c.args.empty() && c.args[0] == "cancel";
    for (auto& pane : m_panes)
        pane->printWindowWillClose(cancelled);
    m_shown = nullptr;
    // The panes stay in m_panes and can still be saved or inspected, but print is refused until
    // the panes command makes new ones.
    m_closed = true;
    m_out << "close: " << (cancelled ? "cancelled" : "done") << "\n";
    return true;
}

bool DialogHostSession::Destroy(const ScriptCommand&)
{
    // m_module is kept, so a later load can create a principal again without opening the library a
    // second time.
    m_panes.clear();
    m_shown = nullptr;
    m_principal.reset();
    m_out << "destroy: done\n";
    return true;
}

bool DialogHostSession::Help(const ScriptCommand& c)
{
    if (!m_shown)
        return Fail(c, "no pane is shown");
    m_out << "help: " << (m_shown->shouldShowHelp() ? "host" : "pane") << "\n";
    return true;
}

bool DialogHostSession::Setting(const ScriptCommand& c)
{
    const std::string& key = c.args[0];
    const std::string& value = c.args[1];
    // The command name fixes the stored type, and the type matters to readers: "setting K 1"
    // stores the text "1", "setting-number K 1" the number 1, and wait-session matches only the
    // first.
    if (c.name == "setting")
    {
        m_callback.settings()[key] = HostCallback::Text(value);
    }
    else if (c.name == "setting-number")
    {
        double number = 0;
        if (!TryReadDecimalNumber(value, number))
            return Fail(c, "not a number");
        m_callback.settings()[key] = HostCallback::Number(number);
    }
    else
    {
        if (value != "true" && value != "false")
            return Fail(c, "not true or false");
        m_callback.settings()[key] = HostCallback::Bool(value == "true");
    }
    return true;
}

bool DialogHostSession::Unset(const ScriptCommand& c)
{
    m_callback.settings().erase(c.args[0]);
    return true;
}

bool DialogHostSession::Copies(const ScriptCommand& c)
{
    int copies = 0;
    if (!TryReadWholeNumber(c.args[0], copies) || copies < 1 || copies > 9999)
        return Fail(c, "copies must be 1 to 9999");
    m_callback.settings()[kCopiesSetting] = HostCallback::Number(static_cast<double>(copies));
    return true;
}

bool DialogHostSession::Duplex(const ScriptCommand& c)
{
    const std::string& how = c.args[0];
    // 0 marks an unknown word, so a value added here must not be 0. "long" gives 2.
    const int value = how == "one" ? 1 : how == "long" ? 2 : how == "short" ? 3 : 0;
    if (!value)
        return Fail(c, "one, long or short");
    m_callback.settings()[kDuplexingSetting] = HostCallback::Number(value);
    return true;
}

bool DialogHostSession::Collate(const ScriptCommand& c)
{
    if (c.args[0] != "on" && c.args[0] != "off")
        return Fail(c, "on or off");
    m_callback.settings()[kCollateSetting] = HostCallback::Bool(c.args[0] == "on");
    return true;
}

bool DialogHostSession::PageSize(const ScriptCommand& c)
{
    // Kept in the session object and not among the settings, so it is not written to the session
    // file. It reaches a job through JobOptionsFromSession.
    m_pageSize = c.args[0];
    return true;
}

bool DialogHostSession::Refuse(const ScriptCommand& c)
{
    m_callback.refuse(c.args[0]);
    return true;
}

bool DialogHostSession::Mark(const ScriptCommand& c)
{
    // Changes the marks of the PPD that the callback was given in Open, so panes reading it see
    // the new choice; "dump ppd" lists the result.
    if (!MarkPPDOption(m_ppd, c.args[0], c.args[1]))
        return Fail(c, "no such PPD option or choice");
    return true;
}

bool DialogHostSession::Dump(const ScriptCommand& c)
{
    const std::string& what = c.args[0];
    if (what == "controls")
    {
        if (!m_shown)
            return Fail(c, "no pane is shown");
        DumpView(m_out, *m_shownRoot, 0);
    }
    else if (what == "window")
    {
        // There is a window only during a modal run, so this form has to stand among the lines
        // played inside one.
        ui::Window* window = m_modal->currentWindow();
        if (!window)
            return Fail(c, "no modal run is on");
        m_out << "window: \"" << OneLine(window->title()) << "\"\n";
        DumpView(m_out, *window->contentView(), 0);
    }
    else if (what == "model")
    {
        std::map<std::string, std::string> values;
        // No pane, or a pane without a summary, is printed as "none" and does not fail the script.
        if (!ModelValues(values))
        {
            m_out << "model: none\n";
            return true;
        }
        for (const auto& entry : values)
            m_out << "model: " << entry.first << " = " << OneLine(entry.second) << "\n";
    }
    else if (what == "session")
    {
        for (const auto& entry : m_callback.settings())
        {
            const PDEPluginCallback::SettingValue& v = entry.second;
            m_out << "session: " << entry.first << " = ";
            if (v.type == PDEPluginCallback::SettingValue::Text)
                m_out << OneLine(v.text);
            else if (v.type == PDEPluginCallback::SettingValue::Number)
                m_out << v.number;
            else
                m_out << (v.flag ? "true" : "false");
            m_out << "\n";
        }
    }
    else if (what == "log")
    {
        // The log is grouped by kind, not by time: an alert shown after a URL was opened is still
        // printed before it.
        for (const auto& alert : m_recorder.alerts())
            m_out << "alert: " << OneLine(alert.messageText) << "\n";
        for (const auto& panel : m_recorder.savePanels())
            m_out << "save panel: " << OneLine(panel.title) << "\n";
        for (const auto& error : m_recorder.errors())
            m_out << "error: " << OneLine(error) << "\n";
        for (const auto& url : m_recorder.openedURLs())
            m_out << "url: " << OneLine(url) << "\n";
    }
    else if (what == "options")
    {
        // Built by the same call, with the same page size, as in Options and Filter, so it shows
        // what a job sent now would carry.
        const JobOptions job = JobOptionsFromSession(m_callback.settings(), m_pageSize);
        m_out << "copies: " << job.copies << "\n";
        for (const auto& option : job.options)
            m_out << "option: " << option.first << " = " << OneLine(option.second) << "\n";
    }
    else if (what == "ppd")
    {
        std::istringstream lines(DescribeMarkedPPDChoices(m_ppd));
        std::string line;
        while (std::getline(lines, line))
            m_out << "ppd: " << line << "\n";
    }
    else if (what == "lists")
    {
        DumpLists();
    }
    else if (what == "panes")
    {
        for (size_t i = 0; i < m_panes.size(); ++i)
            m_out << "pane " << i + 1 << ": " << m_panes[i]->panelKind() << " \"" << m_panes[i]->panelName() << "\"\n";
    }
    else
    {
        return Fail(c, "controls, window, model, session, log, options, ppd, panes or lists");
    }
    return true;
}

void DialogHostSession::DumpLists()
{
    // The shown pane's lists, else every pane's; a list two panes show is
    // written once.
    std::vector<IPDEPane*> panes;
    if (m_shown)
    {
        panes.push_back(m_shown);
    }
    else
    {
        for (auto& pane : m_panes)
            panes.push_back(pane.get());
    }
    // Lists are recognised by name alone: when two panes give a list of the same name, the first
    // pane's rows are printed and the second's are skipped, even if they differ.
    std::set<std::string> written;
    for (IPDEPane* pane : panes)
    {
        std::vector<PaneDynamicList> lists;
        if (!pane->dynamicLists(lists))
            continue;
        for (const PaneDynamicList& list : lists)
        {
            if (!written.insert(list.name).second)
                continue;
            m_out << "list: " << OneLine(list.name) << " (" << list.rows.size() << ")\n";
            for (const PaneListRow& row : list.rows)
            {
                m_out << "list: " << OneLine(list.name) << ": " << OneLine(row.key) << " = " << OneLine(row.title);
                for (const auto& property : row.properties)
                    m_out << " [" << OneLine(property.first) << "=" << OneLine(property.second) << "]";
                m_out << "\n";
            }
        }
    }
    // A list with no rows still prints its line with (0) and counts as written, so "none" means
    // that no pane offered a list.
    if (written.empty())
        m_out << "lists: none\n";
}

bool DialogHostSession::Wait(const ScriptCommand& c)
{
    double seconds = 0;
    if (!ParseSeconds(c.args, 2, seconds))
        return Fail(c, "bad time limit");
    const std::string& key = c.args[0];
    const std::string& want = c.args[1];
    // RunUntil tests this again while it works through the queue, so the values are read afresh
    // each time and not captured once.
    auto done = [&]() {
        if (c.name == "wait-session")
        {
            // Only text settings can match. A copies value stored as a number does not equal the
            // word "2", and such a wait runs into its limit.
            PDEPluginCallback::SettingValue value;
            return m_callback.getPrintSetting(key, value) && value.type == PDEPluginCallback::SettingValue::Text &&
                   value.text == want;
        }
        std::map<std::string, std::string> values;
        // count comes before the lookup, because [] would create a missing key with an empty value
        // and make a wait for "" succeed.
        return ModelValues(values) && values.count(key) && values[key] == want;
    };
    const auto deadline = DeadlineAfter(seconds);
    if (!m_queue.RunUntil(done, deadline))
        return Fail(c, "\"" + key + "\" never became \"" + want + "\"");
    m_out << "wait: " << key << " = " << OneLine(want) << "\n";
    return true;
}

bool DialogHostSession::InspectView(const ScriptCommand& c)
{
    // Looks at the shown pane even while a modal window is open; inspect is the command that
    // prefers the window.
    ui::View* root = m_shown ? m_shownRoot : nullptr;
    if (!root)
        return Fail(c, "no pane is shown");
    int which = 1;
    if ((c.args.size() > 1 && !TryReadWholeNumber(c.args[1], which)) || which < 1 || which > 1000)
        return Fail(c, "bad view number");
    // FindNthView counts its argument down to 0, so it gets a copy.
    int n = which;
    const ui::View* view = FindNthView(*root, c.args[0], n);
    if (!view)
        return Fail(c, "no view \"" + c.args[0] + "\"");
    m_out << "inspect-view: " << c.args[0] << " class=" << view->className();
    if (!view->stringValue().empty())
        m_out << " value=\"" << OneLine(view->stringValue()) << "\"";
    if (!view->placeholder().empty())
        m_out << " placeholder=\"" << OneLine(view->placeholder()) << "\"";
    if (view->kind() == ui::ViewKind::ImageView)
    {
        // An image view may hold no picture, which is printed as "none" instead of being
        // described.
        const auto& image = static_cast<const ui::ImageView&>(*view).image();
        if (image)
            DescribeImage(m_out, *image, m_config.bundle);
        else
            m_out << " image=none";
    }
    if (view->kind() == ui::ViewKind::CollectionView)
        m_out << " items=" << view->subviews().size();
    if (view->kind() == ui::ViewKind::TableView)
    {
        const auto& table = static_cast<const ui::TableView&>(*view);
        m_out << " rows=" << table.numberOfRows();
        for (int row = 0; row < table.numberOfRows(); ++row)
        {
            // The line break stands before each row and the last one follows the block, so a table
            // gives one heading line and then one line per row.
            m_out << "\ninspect-view: row " << row << ":";
            for (const auto& column : table.columns())
                m_out << " " << column.identifier << "=\"" << OneLine(table.objectValue(column.identifier, row))
                      << "\"";
        }
    }
    m_out << "\n";
    return true;
}

bool DialogHostSession::WaitView(const ScriptCommand& c)
{
    double seconds = 0;
    if (!ParseSeconds(c.args, 2, seconds))
        return Fail(c, "bad time limit");
    ui::View* root = m_shown ? m_shownRoot : nullptr;
    if (!root)
        return Fail(c, "no pane is shown");
    // Searches for the view on each call, so one that appears during the wait is found. A missing
    // view yields a text of its own, which then shows up in the error message.
    auto shown = [&]() {
        int n = 1;
        const ui::View* view = FindNthView(*root, c.args[0], n);
        return view ? ShownText(*view) : std::string("<no view>");
    };
    const auto deadline = DeadlineAfter(seconds);
    if (!m_queue.RunUntil([&] { return shown() == c.args[1]; }, deadline))
        return Fail(c, "\"" + c.args[0] + "\" shows \"" + shown() + "\", never \"" + c.args[1] + "\"");
    m_out << "wait-view: " << c.args[0] << " = " << OneLine(c.args[1]) << "\n";
    return true;
}

bool DialogHostSession::WaitFile(const ScriptCommand& c)
{
    double seconds = 0;
    if (!ParseSeconds(c.args, 1, seconds))
        return Fail(c, "bad time limit");
    const auto deadline = DeadlineAfter(seconds);
    std::error_code error;
    // The error code keeps exists from throwing: a path that cannot be examined counts as not
    // there yet. The wait ends as soon as the name exists, which does not mean that its writer has
    // finished.
    if (!m_queue.RunUntil([&] { return std::filesystem::exists(c.args[0], error); }, deadline))
        return Fail(c, "\"" + c.args[0] + "\" never appeared");
    m_out << "wait-file: " << c.args[0] << "\n";
    return true;
}

bool DialogHostSession::WaitItem(const ScriptCommand& c)
{
    double seconds = 0;
    if (!ParseSeconds(c.args, 2, seconds))
        return Fail(c, "bad time limit");
    // Looked up again each time: a pane may rebuild its views meanwhile.
    auto offered = [&]() {
        ui::Window* window = m_modal->currentWindow();
        // An open modal window hides the pane from this search; without a window the shown pane is
        // used, and with neither the wait goes on until its limit.
        ui::View* root = window ? window->contentView().get() : m_shown ? m_shownRoot : nullptr;
        ui::View* view = root ? root->findViewWithIdentifier(c.args[0]) : nullptr;
        if (!view || view->kind() != ui::ViewKind::PopUpButton)
            return false;
        // Compares the visible title, not the represented object behind it. The item need not be
        // selected.
        for (const auto& item : static_cast<ui::PopUpButton*>(view)->items())
            if (item.title == c.args[1])
                return true;
        return false;
    };
    const auto deadline = DeadlineAfter(seconds);
    if (!m_queue.RunUntil(offered, deadline))
        return Fail(c, "\"" + c.args[0] + "\" never offered \"" + c.args[1] + "\"");
    m_out << "wait-item: " << c.args[0] << " = " << OneLine(c.args[1]) << "\n";
    return true;
}

bool DialogHostSession::Pump(const ScriptCommand& c)
{
    double seconds = 0;
    if (!ParseSeconds(c.args, 0, seconds))
        return Fail(c, "bad time limit");
    const auto deadline = DeadlineAfter(seconds);
    // The condition is never met, so the queue is served for the full time; running into the
    // deadline is the normal end and the result is not used.
    m_queue.RunUntil([] { return false; }, deadline);
    m_out << "pump: " << c.args[0] << "\n";
    return true;
}

bool DialogHostSession::Options(const ScriptCommand& c)
{
    std::ofstream out(c.args[0], std::ios::binary | std::ios::trunc);
    out << OptionsArgument(JobOptionsFromSession(m_callback.settings(), m_pageSize));
    // Stream errors stick, so this one test after the flush covers a file that did not open, a
    // failed write and a full disk.
    if (!out.flush())
        return Fail(c, "cannot write " + c.args[0]);
    return true;
}

bool DialogHostSession::Filter(const ScriptCommand& c)
{
    // Taken from the settings as they are now; values still unsaved in a pane are not part of the
    // job.
    const JobOptions job = JobOptionsFromSession(m_callback.settings(), m_pageSize);
    FilterRun run;
    if (c.args[0] == "direct")
        run = RunFilterDirectly(m_config.bundle + "/Contents/Resources/Osprel", m_config.ppd, job, c.args[1]);
    else if (c.args[0] == "cupsfilter")
        run = RunThroughCupsfilter(m_config.ppd, job, c.args[1]);
    else if (c.args[0] == "lp" && (m_config.cupsServer.empty() || m_config.queue.empty()))
        return Fail(c, "no scheduler: give --cups-server and --queue");
    else if (c.args[0] == "lp")
        run = RunThroughLp(m_config.cupsServer, m_config.queue, job, c.args[1]);
    else
        return Fail(c, "direct, cupsfilter or lp");
    if (!run.started)
        return Fail(c, "the filter did not start");
    // The filter's messages are passed on before its output is stored, so they are seen even if
    // the output file cannot be written.
    m_err << run.errors;
    std::ofstream out(c.args[2], std::ios::binary | std::ios::trunc);
    if (!(out << run.output) || !out.flush())
        return Fail(c, "cannot write " + c.args[2]);
    // A nonzero exit status is printed as a result and does not fail the command; a filter that
    // did not start, or output that could not be written, does.
    m_out << "filter: exit " << run.exitStatus << "\n";
    return true;
}

bool DialogHostSession::Items(const ScriptCommand& c)
{
    ui::Window* window = m_modal->currentWindow();
    ui::View* root = window ? window->contentView().get() : m_shown ? m_shownRoot : nullptr;
    ui::View* view = root ? root->findViewWithIdentifier(c.args[0]) : nullptr;
    if (!view)
        return Fail(c, "no control \"" + c.args[0] + "\"");
    if (view->kind() == ui::ViewKind::PopUpButton)
    {
        for (const auto& item : static_cast<ui::PopUpButton*>(view)->items())
            m_out << "item: " << OneLine(item.title) << " = " << OneLine(item.representedObject) << "\n";
    }
    else if (view->kind() == ui::ViewKind::ImageView)
    {
        const auto& image = static_cast<ui::ImageView*>(view)->image();
        if (!image)
        {
            m_out << "image: none\n";
            return true;
        }
        // Counts pixels that are at least partly visible (alpha above 0), which tells a drawn
        // picture from a blank one of the same size.
        int opaque = 0;
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                opaque += image->pixelAt(x, y).alpha > 0 ? 1 : 0;
        m_out << "image: " << image->width() << "x" << image->height() << " " << opaque << " opaque\n";
    }
    else
    {
        return Fail(c, "not a popup or an image view");
    }
    return true;
}

bool DialogHostSession::SavePanel(const ScriptCommand& c)
{
    // The word itself is the answer, so a file really called "cancel" has to be given with a
    // folder, as in "./cancel".
    if (c.args[0] == "cancel")
        m_recorder.ScriptSaveCancel();
    else
        m_recorder.ScriptSavePath(c.args[0]);
    return true;
}

bool DialogHostSession::Echo(const ScriptCommand& c)
{
    std::string text;
    // Joined by single blanks, so the spacing between words in the script line is not kept.
    for (const std::string& word : c.args)
        text += (text.empty() ? "" : " ") + word;
    m_out << text << "\n";
    return true;
}

// A modal window comes before the pane beneath it. Null when neither is there, which callers have
// to test.
ui::View* DialogHostSession::ActiveRoot()
{
    if (ui::Window* window = m_modal->currentWindow())
        return window->contentView().get();
    return m_shown ? m_shownRoot : nullptr;
}

bool DialogHostSession::Inspect(const ScriptCommand& c)
{
    ui::View* root = ActiveRoot();
    ui::View* view = root ? root->findViewWithIdentifier(c.args[0]) : nullptr;
    if (!view)
        return Fail(c, "no control \"" + c.args[0] + "\"");
    const std::string& id = c.args[0];
    m_out << "inspect: " << id << (view->isEnabled() ? "" : " disabled") << (view->isHidden() ? " hidden" : "")
          << (view->isTransparent() ? " transparent" : "") << " title=\"" << OneLine(view->title()) << "\" value=\""
          << OneLine(view->stringValue()) << "\"\n";
    // Printed for any control while a modal run is on, which shows that the control was looked up
    // in the window and not in the pane.
    if (ui::Window* window = m_modal->currentWindow())
        m_out << "inspect: window \"" << OneLine(window->title()) << "\"\n";
    // The root shows its whole tree.
    if (view == root)
        DumpView(m_out, *view, 1);
    if (view->kind() == ui::ViewKind::PopUpButton)
    {
        const auto& popup = static_cast<const ui::PopUpButton&>(*view);
        for (size_t i = 0; i < popup.items().size(); ++i)
        {
            const ui::PopUpButton::Item& item = popup.items()[i];
            m_out << "item " << i << (static_cast<int>(i) == popup.indexOfSelectedItem() ? " *" : "") << ": \""
                  << OneLine(item.title) << "\" image=" << item.imageName;
            for (const auto& run : item.boldRuns)
                m_out << " bold=" << run.first << "+" << run.second;
            m_out << " object=" << OneLine(item.representedObject) << "\n";
        }
    }
    else if (view->kind() == ui::ViewKind::TableView)
    {
        const auto& table = static_cast<const ui::TableView&>(*view);
        for (int row = 0; row < table.numberOfRows(); ++row)
        {
            // Selected rows are a set, so several lines can carry the star.
            m_out << "row " << row << (table.selectedRowIndexes().count(row) ? " *" : "") << ":";
            for (const auto& column : table.columns())
                m_out << " " << column.identifier << "=\"" << OneLine(table.objectValue(column.identifier, row))
                      << "\"";
            m_out << "\n";
        }
    }
    else if (view->kind() == ui::ViewKind::ImageView)
    {
        const auto& image = static_cast<const ui::ImageView&>(*view);
        // The name is printed even without a picture; "missing" shows that no image is held under
        // it.
        m_out << "image: " << image.imageName() << (image.image() ? " loaded" : " missing") << "\n";
    }
    else if (view->kind() == ui::ViewKind::Matrix)
    {
        const auto& matrix = static_cast<const ui::Matrix&>(*view);
        for (size_t i = 0; i < matrix.cells().size(); ++i)
            m_out << "cell " << matrix.cells()[i].tag << (static_cast<int>(i) == matrix.selectedIndex() ? " *" : "")
                  << ": \"" << OneLine(matrix.cells()[i].title) << "\"\n";
    }
    else if (view->kind() == ui::ViewKind::CheckBox)
    {
        m_out << "state: " << static_cast<const ui::CheckBox&>(*view).state() << "\n";
    }
    return true;
}

bool DialogHostSession::DoubleClick(const ScriptCommand& c)
{
    ui::View* root = ActiveRoot();
    ui::View* view = root ? root->findViewWithIdentifier(c.args[0]) : nullptr;
    if (!view || view->kind() != ui::ViewKind::TableView)
        return Fail(c, "no table \"" + c.args[0] + "\"");
    int row = 0;
    // The tests run from left to right: the number has to parse and lie from 0 to 999999 before
    // the table is asked. The table may still refuse the row, for example one past its end, and
    // that fails the command too.
    if (!TryReadWholeNumber(c.args[1], row) || row < 0 || row >= 1000000 ||
        !static_cast<ui::TableView*>(view)->doubleClickRow(row))
        return Fail(c, "cannot double-click row " + c.args[1]);
    // The double click may have opened a modal window and played script lines in it, so errors
    // from there decide the result.
    return CheckModalRun(c);
}
