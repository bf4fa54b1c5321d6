// One run of the dialog host: owns the process-wide user-interface state
// (main queue and main thread, the modal runner fed by the script, the
// recorders), the print session's settings, the queue's PPD and device URI,
// and the loaded module's principal object and panes. Results go to out,
// one line each; failures to err.
#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HostCallback.h"
#include "HostScript.h"
#include "MainQueue.h"
#include "PrintDialogPane.h"
#include "Recorders.h"
#include "UIServices.h"

struct DialogHostConfig
{
    std::string bundle;  // <Family>.bundle folder
    std::string ppd;     // the queue's PPD
    std::string deviceURI;
    std::string sessionFile;  // read at start when it exists, written at each save and at the end
    std::string cupsServer;   // "host:port" of the scheduler that "filter lp" prints on
    std::string queue;        // its queue
};

// Answers alerts as the recorder does and writes each to out as it appears.
class AlertPrinter : public ui::IAlertRecorder
{
public:
    AlertPrinter(ui::UIRecorder& recorder, std::ostream& out) : m_recorder(recorder), m_out(out) {}
    long RunAlert(ui::AlertRecord alert) override;

private:
    ui::UIRecorder& m_recorder;
    std::ostream& m_out;
};

class DialogHostSession
{
public:
    DialogHostSession(std::ostream& out, std::ostream& err);
    ~DialogHostSession();
    DialogHostSession(const DialogHostSession&) = delete;
    DialogHostSession& operator=(const DialogHostSession&) = delete;

    bool Open(const DialogHostConfig& config);
    // Runs every command; stops at the first failure (false).
    bool RunScript(const std::string& text);
    // Destroys panes and principal object and writes the session file.
    bool Finish();

private:
    typedef bool (DialogHostSession::*Handler)(const ScriptCommand&);
    struct CommandRow
    {
        const char* name;
        size_t minArgs;
        size_t maxArgs;
        Handler handler;
    };
    static const std::vector<CommandRow>& Commands();

    bool Execute(const ScriptCommand& command);
    bool Fail(const ScriptCommand& command, const std::string& why);
    // After a command that may run a dialog: false, with the script line of
    // the step that failed inside it, when that run ended with an error.
    bool CheckModalRun(const ScriptCommand& command);
    IPDEPane* FindPane(const std::string& which);
    IPDEPane* ActivePane();
    bool ModelValues(std::map<std::string, std::string>& values);

    bool Load(const ScriptCommand& c);
    bool Panes(const ScriptCommand& c);
    bool Show(const ScriptCommand& c);
    bool Hide(const ScriptCommand& c);
    bool Step(const ScriptCommand& c);
    // The pane's save, then the session file; writes "save: ok" or why not.
    bool SavePane(IPDEPane& pane);
    bool Save(const ScriptCommand& c);
    bool Restore(const ScriptCommand& c);
    bool Print(const ScriptCommand& c);
    bool Close(const ScriptCommand& c);
    bool Destroy(const ScriptCommand& c);
    bool Help(const ScriptCommand& c);
    bool Setting(const ScriptCommand& c);
    bool Unset(const ScriptCommand& c);
    bool Copies(const ScriptCommand& c);
    bool Duplex(const ScriptCommand& c);
    bool Collate(const ScriptCommand& c);
    bool PageSize(const ScriptCommand& c);
    bool Refuse(const ScriptCommand& c);
    bool Mark(const ScriptCommand& c);
    bool Dump(const ScriptCommand& c);
    void DumpLists();
    bool Wait(const ScriptCommand& c);
    bool Options(const ScriptCommand& c);
    bool Filter(const ScriptCommand& c);
    bool Echo(const ScriptCommand& c);
    bool Inspect(const ScriptCommand& c);
    bool InspectView(const ScriptCommand& c);
    bool DoubleClick(const ScriptCommand& c);
    // The innermost modal window's content, else the shown pane's view; null when neither.
    ui::View* ActiveRoot();
    bool SavePanel(const ScriptCommand& c);
    bool Items(const ScriptCommand& c);
    bool WaitView(const ScriptCommand& c);
    bool WaitFile(const ScriptCommand& c);
    bool Pump(const ScriptCommand& c);
    bool WaitItem(const ScriptCommand& c);

    std::ostream& m_out;
    std::ostream& m_err;
    DialogHostConfig m_config;
    ui::MainQueue m_queue;
    std::unique_ptr<HostScript> m_script;
    std::unique_ptr<ui::ModalRunner> m_modal;
    ui::UIRecorder m_recorder;
    AlertPrinter m_alertPrinter{m_recorder, m_out};
    ui::UIServices m_services;
    HostCallback m_callback;
    ppd_file_s* m_ppd = nullptr;
    std::string m_pageSize;
    void* m_module = nullptr;
    std::unique_ptr<IPDEPrincipal> m_principal;
    std::vector<std::unique_ptr<IPDEPane>> m_panes;
    IPDEPane* m_shown = nullptr;
    // The view the shown pane gave when it was shown, as a print dialog keeps
    // it: steps, dumps and waits act on it and never ask the pane again (a
    // new request refreshes the pane from the model, undoing a step the pane
    // has not written yet, and hiding a refresh the pane failed to make).
    ui::View* m_shownRoot = nullptr;
    // From close until panes opens a new dialog: print is refused.
    bool m_closed = false;
};
