#pragma once

#include <string>

namespace tarnwick::harvest {

// Where the checkpoint and keyword list files live, with a trailing '/': the desktop program's
// folder when it is writable, else the per-user data folder (created when needed). The desktop
// program and "tarnwick-cli harvest" come to the same folder, so one resumes where the other
// stopped.
std::string defaultDataFolder();

// The directory of the running executable with a trailing '/'; empty when it cannot be found.
std::string programFolder();

// The folder of the desktop program "tarnwick", with a trailing '/': the running executable's
// own folder, or for a program installed in libexec/tarnwick/ the bin/ folder beside it, where
// that holds "tarnwick"; the running executable's folder otherwise.
std::string desktopProgramFolder(const std::string& ownFolder);

// The per-user data folder: $XDG_DATA_HOME/tarnwick/, or $HOME/.local/share/tarnwick/ when
// XDG_DATA_HOME is unset or empty; empty when neither variable helps.
std::string userDataFolder(const char* xdgDataHome, const char* home);

// Whether programDir is the bin/ folder of an installed copy (PREFIX/bin/ beside
// PREFIX/libexec/tarnwick/): a folder shared with other programs and owned by the system or the
// installer, never a place for one user's files, even where that user may write (root).
bool isInstalledProgramFolder(const std::string& programDir);

// programDir when it is a writable folder of a copy that is not installed, else userDataDir
// (created with its parents); programDir also when there is no userDataDir.
std::string chooseDataFolder(const std::string& programDir, const std::string& userDataDir);

} // namespace tarnwick::harvest
