#include "harvest/Checkpoint.h"
#include "harvest/HarvestRun.h"
#include "harvest/RunTexts.h"

// The run's checkpoint writes: the full checkpoint at Finish, the autosave of Timer2 and of the
// progress command.
namespace tarnwick::harvest {

// A checkpoint never names a line past a page whose items are not kept yet: a kill right after it
// would lose them.
void HarvestRun::writeFullCheckpoint() {
    keepHeldPage();
    writeCheckpoint(m_dataFolder, currentCheckpointValues(m_ports.window, m_keywordCursor), true, m_checkpointFileName);
}

// Autosave checkpoint write (hidden button): four lines, without the contact kind.
void HarvestRun::Button2Click() {
    keepHeldPage();
    writeCheckpoint(m_dataFolder, currentCheckpointValues(m_ports.window, m_keywordCursor), false,
                    m_checkpointFileName);
}

// Autosave cycle. Switching the timer off and on restarts its ten minutes; a failed write leaves
// it off until the next run's start.
void HarvestRun::Timer2Timer() {
    m_ports.timer2.setEnabled(false);
    Button2Click();
    m_ports.timer2.setEnabled(true);
}

// Progress command: the confirmation is shown only when the write succeeded.
void HarvestRun::SpeedButton8Click() {
    Button2Click();
    m_ports.dialogs.message(std::string(texts::kProgressSaved));
}

} // namespace tarnwick::harvest
