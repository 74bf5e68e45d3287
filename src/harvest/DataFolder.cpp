/*
 * Works out the folder that holds the data files. defaultDataFolder finds the running executable
 * through /proc/self/exe and passes its folder to desktopProgramFolder, which may move to the bin/
 * folder of an installed copy. It reads XDG_DATA_HOME and HOME into userDataFolder, and then
 * chooseDataFolder picks between the two folders. The folder chooseDataFolder returns ends with
 * '/' unless it is empty.
 */
#include "harvest/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace tarnwick::harvest {

namespace {

// Empty stays empty, so a folder that was not found is never turned into the root "/".
std::string withTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

// The error_code form keeps is_directory from throwing, so a folder that cannot be inspected
// counts as not writable.
bool isWritableFolder(const std::string& folder) {
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK) == 0;
}

} // namespace

std::string programFolder() {
    std::error_code error;
    // When the link cannot be read, the result is empty, and chooseDataFolder then takes the user
    // folder if one is known.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return withTrailingSlash(executable.parent_path().string());
}

std::string userDataFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome != nullptr && *xdgDataHome != '\0') {
        return withTrailingSlash(std::string(xdgDataHome)) + "tarnwick/";
    }
    if (home != nullptr && *home != '\0') {
        return withTrailingSlash(std::string(home)) + ".local/share/tarnwick/";
    }
    return {};
}

bool isInstalledProgramFolder(const std::string& programDir) {
    std::error_code error;
    // For "/usr/bin/" this tests "/usr/bin//../libexec/tarnwick"; the doubled slash resolves the
    // same way as a single one.
    return !programDir.empty() && std::filesystem::is_directory(programDir + "/../libexec/tarnwick", error);
}

std::string chooseDataFolder(const std::string& programDir, const std::string& userDataDir) {
    // Example: a build folder the user can write, with no libexec/tarnwick beside it, is taken as
    // it is; "/usr/bin/" is taken only when no user folder is known.
    if ((isWritableFolder(programDir) && !isInstalledProgramFolder(programDir)) || userDataDir.empty()) {
        return withTrailingSlash(programDir);
    }
    std::error_code error;
    // A failure to create the folder is not reported here; the folder is returned either way.
    std::filesystem::create_directories(userDataDir, error);
    return withTrailingSlash(userDataDir);
}

std::string desktopProgramFolder(const std::string& ownFolder) {
    // For "/opt/x/libexec/tarnwick/", the second candidate is
    // "/opt/x/libexec/tarnwick/../../bin/", which weakly_canonical turns into "/opt/x/bin" before
    // the slash is added back.
    for (const std::string& candidate : {ownFolder, ownFolder + "../../bin/"}) {
        std::error_code error;
        if (!ownFolder.empty() && std::filesystem::is_regular_file(candidate + "tarnwick", error)) {
            return withTrailingSlash(std::filesystem::weakly_canonical(candidate, error).string());
        }
    }
    return ownFolder;
}

std::string defaultDataFolder() {
    return chooseDataFolder(desktopProgramFolder(programFolder()),
                            userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

} // namespace tarnwick::harvest
