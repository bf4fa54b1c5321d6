// What the user would see outside the panes: alerts, save panels, presented
// errors and opened URLs. Each is recorded, and answered from a script where
// the user would choose.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace ui
{

// An alert's buttons answer 1000, 1001, ... in the order they were added.
enum : long
{
    AlertFirstButtonReturn = 1000
};

struct AlertRecord
{
    std::string messageText;
    std::string informativeText;
    std::vector<std::string> buttons;
    long answer = AlertFirstButtonReturn;
};

struct SavePanelRecord
{
    std::string title;
    std::string directory;
    std::string nameFieldValue;
    std::vector<std::string> allowedFileTypes;
    // Empty when cancelled.
    std::string chosenPath;
};

class IAlertRecorder
{
public:
    virtual ~IAlertRecorder() = default;
    // Records the alert and answers the button the user picks.
    virtual long RunAlert(AlertRecord alert) = 0;
};

class ISavePanelRecorder
{
public:
    virtual ~ISavePanelRecorder() = default;
    // Records the panel; the chosen path, or nothing when cancelled.
    virtual std::optional<std::string> RunSavePanel(SavePanelRecord panel) = 0;
};

class IErrorRecorder
{
public:
    virtual ~IErrorRecorder() = default;
    virtual void PresentError(const std::string& description) = 0;
};

class IURLOpener
{
public:
    virtual ~IURLOpener() = default;
    // Records the URL; true (the headless desktop opens everything).
    virtual bool OpenURL(const std::string& url) = 0;
};

// Records all four and answers from scripted answers: an alert without one
// answers its first button, a save panel without one is cancelled.
class UIRecorder : public IAlertRecorder, public ISavePanelRecorder, public IErrorRecorder, public IURLOpener
{
public:
    void ScriptAlertAnswer(long answer) { m_alertAnswers.push_back(answer); }
    void ScriptSavePath(const std::string& path) { m_saveAnswers.push_back(path); }
    void ScriptSaveCancel() { m_saveAnswers.push_back(std::nullopt); }

    long RunAlert(AlertRecord alert) override;
    std::optional<std::string> RunSavePanel(SavePanelRecord panel) override;
    void PresentError(const std::string& description) override { m_errors.push_back(description); }
    bool OpenURL(const std::string& url) override
    {
        m_urls.push_back(url);
        return true;
    }

    const std::vector<AlertRecord>& alerts() const { return m_alerts; }
    const std::vector<SavePanelRecord>& savePanels() const { return m_savePanels; }
    const std::vector<std::string>& errors() const { return m_errors; }
    const std::vector<std::string>& openedURLs() const { return m_urls; }

private:
    std::deque<long> m_alertAnswers;
    std::deque<std::optional<std::string>> m_saveAnswers;
    std::vector<AlertRecord> m_alerts;
    std::vector<SavePanelRecord> m_savePanels;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_urls;
};

}  // namespace ui
