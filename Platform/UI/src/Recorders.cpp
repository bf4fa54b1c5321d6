/*
 * Answers alerts and save panels from queues, oldest answer first, and keeps each one together
 * with the answer it got.
 */
#include "Recorders.h"

namespace ui
{

long UIRecorder::RunAlert(AlertRecord alert)
{
    // Overwrites whatever answer the caller left in the record, so that the record and the return
    // value agree.
    alert.answer = AlertFirstButtonReturn;
    if (!m_alertAnswers.empty())
    {
        alert.answer = m_alertAnswers.front();
        m_alertAnswers.pop_front();
    }
    m_alerts.push_back(alert);
    return alert.answer;
}

std::optional<std::string> UIRecorder::RunSavePanel(SavePanelRecord panel)
{
    std::optional<std::string> chosen;
    if (!m_saveAnswers.empty())
    {
        chosen = m_saveAnswers.front();
        m_saveAnswers.pop_front();
    }
    panel.chosenPath = chosen.value_or(std::string());
    m_savePanels.push_back(std::move(panel));
    return chosen;
}

}  // namespace ui
