#include "text/WriteTarget.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "text/Error.h"

namespace tarnwick::textfile {

namespace {

// As many symbolic links as the kernel follows in one path before it gives ELOOP.
constexpr int kMostLinks = 40;

constexpr std::string_view kTemporaryMark = ".tmp-";

template <typename Number> std::optional<Number> decimalNumber(std::string_view digits) {
    Number value{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || digits[0] == '-' ||
        digits[0] == '+') {
        return std::nullopt;
    }
    return value;
}

// The descriptor a path names when it is one of this process's own open files.
std::optional<int> ownDescriptor(const std::string& path) {
    const std::string normal = std::filesystem::path(path).lexically_normal().string();
    if (normal == "/dev/stdout") {
        return 1;
    }
    if (normal == "/dev/stderr") {
        return 2;
    }
    const std::string ownProcess = "/proc/" + std::to_string(::getpid()) + "/fd/";
    for (const std::string_view folder : {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
                                          std::string_view("/proc/thread-self/fd/"), std::string_view(ownProcess)}) {
        if (normal.starts_with(folder)) {
            return decimalNumber<int>(std::string_view(normal).substr(folder.size()));
        }
    }
    return std::nullopt;
}

// Where the symbolic link at path points, relative targets taken from the link's folder.
std::string followLink(const std::string& path, const std::string& given) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
        throw SystemError(formatMessage("Cannot create file %s", given), length < 0 ? errno : ENAMETOOLONG);
    }
    target.resize(static_cast<std::size_t>(length));
    if (target.starts_with('/')) {
        return target;
    }
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
}

bool isFileOrFolder(mode_t mode) {
    return S_ISREG(mode) || S_ISDIR(mode);
}

// "NAME.tmp-PID-N" with NAME given: the PID, when name is one.
std::optional<pid_t> temporaryOwner(std::string_view name, std::string_view fileName) {
    if (!name.starts_with(fileName) || !name.substr(fileName.size()).starts_with(kTemporaryMark)) {
        return std::nullopt;
    }
    const std::string_view rest = name.substr(fileName.size() + kTemporaryMark.size());
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || !decimalNumber<unsigned long long>(rest.substr(dash + 1))) {
        return std::nullopt;
    }
    const auto pid = decimalNumber<pid_t>(rest.substr(0, dash));
    return pid && *pid > 0 ? pid : std::nullopt;
}

bool processIsGone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

WriteTarget resolveWriteTarget(const std::string& path) {
    std::string current = path;
    for (int links = 0; links <= kMostLinks; ++links) {
        if (const auto descriptor = ownDescriptor(current)) {
            return {WriteTarget::Kind::Descriptor, current, *descriptor};
        }
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            return {WriteTarget::Kind::Replace, current}; // nothing there yet, or the write says why not
        }
        if (!S_ISLNK(info.st_mode)) {
            if (!isFileOrFolder(info.st_mode)) {
                return {WriteTarget::Kind::InPlace, current};
            }
            return {WriteTarget::Kind::Replace, current, -1, S_ISREG(info.st_mode), info.st_mode & 07777};
        }
        // A link that ends at a device or a pipe is opened as it is: the kernel follows links that
        // name no path, such as another process's /proc/PID/fd/N.
        if (::stat(current.c_str(), &info) == 0 && !isFileOrFolder(info.st_mode)) {
            return {WriteTarget::Kind::InPlace, current};
        }
        current = followLink(current, path);
    }
    throw SystemError(formatMessage("Cannot create file %s", path), ELOOP);
}

std::optional<int> ownDescriptorAt(const std::string& path) {
    try {
        const WriteTarget target = resolveWriteTarget(path);
        return target.kind == WriteTarget::Kind::Descriptor ? std::optional(target.descriptor) : std::nullopt;
    } catch (const Error&) {
        return std::nullopt; // a loop of links: opening the path reports it
    }
}

void removeStaleTemporaries(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, std::max<std::size_t>(slash, 1));
    const std::string fileName = path.substr(slash == std::string::npos ? 0 : slash + 1);
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const auto owner = temporaryOwner(entry->d_name, fileName);
        if (owner && *owner != ::getpid() && processIsGone(*owner)) {
            ::unlinkat(::dirfd(entries), entry->d_name, 0);
        }
    }
    ::closedir(entries);
}

std::string temporaryName(const std::string& path, unsigned number) {
    return path + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(number);
}

} // namespace tarnwick::textfile
