#include "harvest/Checkpoint.h"
#include "harvest/HarvestRun.h"
#include "harvest/RunTexts.h"
#include "text/Error.h"

// The run's checkpoint writes: the full checkpoint at Finish and whenever a keyword line is
// taken, the autosave of its timer and of the progress command.
namespace tarnwick::harvest {

void HarvestRun::writeCheckpointFiles(bool withContactKind) {
    // A checkpoint never names a line past a page whose items are not kept yet: a kill right after
    // it would lose them.
    keepHeldPage();
    const CheckpointValues values = currentCheckpointValues(m_ports.settings, m_keywordCursor);
    for (const std::string& fileName : m_checkpointFileNames) {
        writeCheckpoint(m_dataFolder, values, withContactKind, fileName);
    }
}

void HarvestRun::writeFullCheckpoint() {
    writeCheckpointFiles(true);
}

// The autosave checkpoint: four lines, without the contact kind.
void HarvestRun::writeAutosaveCheckpoint() {
    writeCheckpointFiles(false);
}

// The checkpoint names the last row, as the window proposes it again; the mark tells a headless
// resume that the row is done. Without it (a write that failed) a resume searches that row once
// more, which repeats its results but loses none, so the run's end stands as it is.
void HarvestRun::markCheckpointsSearchedToEnd() {
    const CheckpointValues values = currentCheckpointValues(m_ports.settings, m_keywordCursor);
    for (const std::string& fileName : m_checkpointFileNames) {
        try {
            markSearchedToEnd(m_dataFolder, values, true, fileName);
        } catch (const Error&) {
            return;
        }
    }
}

// Autosave cycle. Switching the timer off and on restarts its ten minutes; a failed write leaves
// it off until the next run's start.
void HarvestRun::autosaveStep() {
    m_ports.autosaveTimer.setEnabled(false);
    writeAutosaveCheckpoint();
    m_ports.autosaveTimer.setEnabled(true);
}

// Progress command: the confirmation is shown only when the write succeeded.
void HarvestRun::saveProgressAndConfirm() {
    writeAutosaveCheckpoint();
    m_ports.observer.notice(RunNotice::ProgressSaved, {});
}

} // namespace tarnwick::harvest
