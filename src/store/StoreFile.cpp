#include "store/StoreFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/statfs.h>
#include <unistd.h>

#include "formats/Records.h"
#include "store/ResultStore.h"
#include "text/Error.h"

namespace tarnwick::store {

namespace {

// statfs's f_type of the network file systems a shared volume is commonly mounted with.
constexpr unsigned int kNetworkFileSystems[] = {
    0x6969,     // NFS
    0x517B,     // SMB
    0xFF534D42, // CIFS
    0xFE534D42, // SMB2
    0x00C36400, // CephFS
    0x65735546, // FUSE (GlusterFS, sshfs, cloud file shares)
    0x01021997, // 9P
    0x5346414F, // AFS
    0x6B414653, // kAFS
    0x47504653, // GPFS
};

// The journal files SQLite keeps beside a database, by their suffix.
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

// Renames from to to, never over an existing file: false when to exists.
bool renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno == EEXIST) {
        return false;
    }
    if (errno == EINVAL) {
        // A file system that cannot rename without replacing (older NFS): a hard link can.
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            return true;
        }
        if (errno == EEXIST) {
            return false;
        }
    }
    throw SystemError("Cannot rename file " + from + " to " + to, errno);
}

std::string compactUtcTime() {
    std::string iso = formats::isoUtcTime(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    std::erase(iso, '-');
    std::erase(iso, ':');
    return iso; // 20261213T093005Z
}

} // namespace

std::string storePathIn(const std::string& folder) {
    if (folder.empty() || folder.back() == '/') {
        return folder + kStoreFileName;
    }
    return folder + "/" + kStoreFileName;
}

bool onNetworkFileSystem(const std::string& folder) {
    struct statfs info {};
    if (::statfs(folder.c_str(), &info) != 0) {
        return false;
    }
    for (const unsigned int type : kNetworkFileSystems) {
        if (static_cast<unsigned int>(info.f_type) == type) {
            return true;
        }
    }
    return false;
}

std::string setAside(const std::string& path) {
    const std::string base = path + ".damaged-" + compactUtcTime();
    for (int number = 1;; ++number) {
        const std::string target = number == 1 ? base : base + "-" + std::to_string(number);
        bool taken = false;
        for (const char* suffix : kJournalSuffixes) {
            taken = taken || ::access((target + suffix).c_str(), F_OK) == 0;
        }
        if (taken || !renameWithoutReplacing(path, target)) {
            continue;
        }
        // The journals go with their database, so the file set aside keeps what they held.
        for (const char* suffix : kJournalSuffixes) {
            if (::access((path + suffix).c_str(), F_OK) == 0) {
                renameWithoutReplacing(path + suffix, target + suffix);
            }
        }
        return target;
    }
}

} // namespace tarnwick::store
