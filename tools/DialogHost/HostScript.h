// The dialog host's script: one command per line, words separated by
// blanks; a word in double quotes may hold blanks and the escapes \" \\ \n
// \t; "#" starts a comment line. Commands (a pane is its number from 1, its
// kind or its client name; a control is its identifier):
//
//   load [class]                 load the module, create the principal object
//                                (the bundle's info file names the class)
//   panes [type]                 ask for the panes (default: the general type)
//   show PANE | hide             show a pane (its view, then willShow) | hide it
//                                and, when it agrees to go, save it (a failed
//                                save shows it again); the commands below act
//                                on the view the pane gave at show, as a
//                                print dialog keeps it
//   type CONTROL TEXT            type into a text field     } on the shown
//   pick CONTROL TITLE           pick a popup/matrix item   } pane, or the
//   check CONTROL on|off         set a check box            } innermost modal
//   click CONTROL [up|down]      click a button or stepper  } window while a
//   ok | cancel                  end the modal run          } modal run is on
//   save | restore               the shown (else first) pane's save / restore;
//                                a save writes the session file before it
//                                says "save: ok"
//   print [OPTIONS [direct|cupsfilter JOB OUTPUT]]
//                                save the shown pane (a failed save stops the
//                                job), every pane's print check; when all
//                                accept, write the options and run the filter
//   close [cancel]               printWindowWillClose on every pane; saves
//                                nothing, and print is refused from now on
//                                ("print: refused: the dialog is closed")
//                                until panes opens a new dialog
//   destroy                      destroy the principal object (module stays)
//   help                         the shown pane's help
//   setting KEY TEXT | setting-number KEY N | setting-bool KEY true|false
//   unset KEY                    edit the print session's settings
//   copies N | duplex one|long|short | collate on|off | pagesize NAME
//   refuse KEY                   the session refuses writes of KEY from now on
//   mark OPTION CHOICE           mark a PPD choice
//   dump controls|window|model|session|log|options|ppd|panes
//                                (window: the innermost modal window; model:
//                                the values the shown, else the first, pane
//                                reports)
//   save-panel PATH|cancel       the answer of the next save panel
//   items CONTROL                a popup's items (title = keyword), or an
//                                image view's size and opaque pixel count
//   dump lists                   the run-time lists (popups filled at run
//                                time) of the shown pane, else of every pane
//   wait KEY VALUE [SECONDS]     pump the main queue until the model values
//                                of dump model have it
//   wait-session KEY VALUE [S]   the same for a print-session setting
//   options FILE                 write the job options as CUPS hands them to a filter
//   filter direct|cupsfilter JOB OUTPUT   hand the job to the filter
//   filter lp JOB OUTPUT         print it with lp on --cups-server/--queue
//                                (keyword options only) and keep what the
//                                queue's file device received
//   echo WORDS                   print the words
//   inspect CONTROL              a control of the innermost modal window (else
//                                the shown pane): state, items, rows, image;
//                                the window's root view: its whole tree
//   double-click TABLE ROW       double-click a table row (same windows)
//   inspect-view CONTROL [N]     the N-th view of that identifier on the shown
//                                pane: text, placeholder, image (size, equal
//                                bundle picture, bottom run), table rows
//   wait-view CONTROL TEXT [S]   pump the main queue until the view shows TEXT
//                                (its value, else its placeholder)
//   wait-file PATH [S]           pump the main queue until the file exists
//   wait-item CONTROL TITLE [S]  pump the main queue until the popup (as for
//                                items) offers an item with that title
//   pump SECONDS                 pump the main queue for that long
//
// A pick on the shown pane is followed by what the control then shows
// (pick: punchPopup = "None"), so a pick the model undid shows the old item.
// An alert is answered with its first button and written as it appears
// ("alert shown: ..."). A step that fails inside a dialog is reported with
// its own line and the line that opened the dialog.
//
// To add a command: add a row to the command table in DialogHostSession.cpp.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ModalRunner.h"

struct ScriptCommand
{
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

// False, with error, for an unterminated quote or a bad escape.
bool TryParseScriptLine(const std::string& text, std::vector<std::string>& words, std::string& error);
// Every command of a script text, comments and blank lines left out.
bool TryParseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error);

// The script's cursor; modal runs take their steps from it too. A command
// that is no modal step met during a modal run is handed to runInline.
class HostScript : public ui::IModalScript
{
public:
    // Replaces the commands and starts from the first.
    void setCommands(std::vector<ScriptCommand> commands)
    {
        m_commands = std::move(commands);
        m_next = 0;
    }

    void setInlineRunner(std::function<bool(const ScriptCommand&)> runner) { m_runInline = std::move(runner); }
    bool Next(ScriptCommand& command);
    bool NextStep(ui::ScriptStep& step) override;
    // Empty unless a modal step could not be read.
    const std::string& error() const { return m_error; }
    // The script line of the modal step handed out last; 0 once the script
    // ran out inside a modal run.
    int stepLine() const { return m_stepLine; }

    // A modal step from a command; false when the command is none.
    static bool TryStepFromCommand(const ScriptCommand& command, ui::ScriptStep& step);

private:
    std::vector<ScriptCommand> m_commands;
    size_t m_next = 0;
    std::function<bool(const ScriptCommand&)> m_runInline;
    std::string m_error;
    int m_stepLine = 0;
};
