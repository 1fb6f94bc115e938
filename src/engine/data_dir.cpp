/*
 * Chooses the directory for the game's data, makes it or checks that it is private, opens files in
 * it and clears leftover temporaries. `resolveDataDir` only picks a path; an empty result becomes
 * an error message in `ensurePrivateDir`. The other two functions do not check the directory, so
 * `ensurePrivateDir` has to succeed before they are used. Failures come back as a return value
 * with a text in `error`, except in the sweep, which passes over what it cannot remove.
 */
#include "engine/data_dir.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "platform/log.hpp"

namespace qf {
namespace fs = std::filesystem;
namespace {

constexpr const char* kDirName = "quillfen-strike";

std::optional<std::string> envValue(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as not set, so the next source is tried.
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

std::optional<fs::path> homeDir() {
    // A relative HOME would put the player's progress wherever the game happens to start.
    if (auto home = envValue("HOME"); home && fs::path(*home).is_absolute()) return fs::path(*home);
    const passwd* entry = getpwuid(getuid());
    if (entry != nullptr && entry->pw_dir != nullptr && *entry->pw_dir != '\0') return fs::path(entry->pw_dir);
    return std::nullopt;
}

std::string errnoText(int error) { return std::strerror(error); }

// A directory that was there before the game: used as it is, or refused (never chmodded).
// Another user who may write into it could plant links to our files or to theirs.
bool trustedDirectory(const fs::path& dir, const struct stat& info, std::string& error) {
    if (info.st_uid != ::geteuid()) {
        error = fmt::format(
            "the data directory {} belongs to another user (uid {}); choose a directory of your own with --data-dir",
            dir.string(), info.st_uid);
        return false;
    }
    // 0755 passes; 0775 has the group write bit and is refused.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        error = fmt::format(
            "the data directory {} may be written by other users (mode {:04o}); choose a private directory with "
            "--data-dir or take the write rights of group and others away (chmod go-w)",
            dir.string(), info.st_mode & 07777);
        return false;
    }
    return true;
}

}  // namespace

// The flag and QUILLFEN_DATA_DIR name the directory itself, while the XDG and home paths get
// `kDirName` appended. A relative XDG_DATA_HOME is skipped, as the XDG specification asks.
fs::path resolveDataDir(const std::optional<fs::path>& flag) {
    if (flag && !flag->empty()) return *flag;
    if (auto dir = envValue("QUILLFEN_DATA_DIR")) return fs::path(*dir);
    if (auto xdg = envValue("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) return fs::path(*xdg) / kDirName;
    if (auto home = homeDir()) return *home / ".local" / "share" / kDirName;
    return {};
}

bool ensurePrivateDir(const fs::path& dir, std::string& error) {
    if (dir.empty()) {
        error = "no data directory: give --data-dir or set QUILLFEN_DATA_DIR or HOME";
        return false;
    }
    // Walk down from the first missing ancestor so that every directory we make is 0700.
    std::vector<fs::path> missing;
    for (fs::path p = dir; !p.empty(); p = p.parent_path()) {
        std::error_code ec;
        if (fs::exists(p, ec)) break;
        missing.push_back(p);
        // The root is its own parent, so the walk would not end without this.
        if (p == p.parent_path()) break;
    }
    bool created = false;  // made by us just now (one that appeared meanwhile is checked like any other)
    // Collected deepest first, so walked backwards: for /a/b/c with only /a present, b is made
    // before c.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        const bool made = ::mkdir(it->c_str(), 0700) == 0;
        if (made && *it == dir) created = true;
        // EEXIST is no failure: another process may have made it since the walk; the checks below
        // then judge `dir`.
        if (!made && errno != EEXIST) {
            error = fmt::format("cannot create the directory {}: {}", it->string(), errnoText(errno));
            return false;
        }
    }
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = fmt::format("{} is not a directory", dir.string());
        return false;
    }
    return created || trustedDirectory(dir, info, error);
}

int openOwnFile(const fs::path& file, int flags, std::string& error) {
    // O_NONBLOCK keeps the open from hanging on a FIFO, which the type check below then refuses;
    // 0600 applies only if `flags` holds O_CREAT.
    const int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = errno == ELOOP ? fmt::format("{} is a symbolic link; the game does not follow links in its data directory",
                                             file.string())
                               : fmt::format("cannot open {}: {}", file.string(), errnoText(errno));
        return -1;
    }
    struct stat info {};
    std::string problem;
    // The checks use the open descriptor rather than the path, so the file examined is the one
    // returned even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        problem = errnoText(errno);
    } else if (!S_ISREG(info.st_mode)) {
        problem = "it is not a regular file";
    } else if (info.st_uid != ::geteuid()) {
        problem = fmt::format("it belongs to another user (uid {})", info.st_uid);
    } else if (info.st_nlink != 1) {
        problem = "it has other names (hard links) outside the game's control";
    } else if ((info.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0) {
        problem = fmt::format("cannot make it private (0600): {}", errnoText(errno));
    }
    // The caller owns the descriptor and closes it.
    if (problem.empty()) return fd;
    ::close(fd);
    error = fmt::format("{} is refused: {}", file.string(), problem);
    return -1;
}

void removeStrayTemporaries(const fs::path& dir) {
    std::error_code ec;
    // Stepped with an error code: a directory that changes or fails meanwhile ends the sweep.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        // ".write-test-7" and ".save.tmp-1" match; "save.tmp-1" has no leading dot and stays.
        const bool temporary = name.starts_with(".write-test-") ||
                               (name.starts_with(".") && name.find(".tmp-") != std::string::npos);
        std::error_code typeError;
        // `is_regular_file` follows links, so links need a test of their own.
        if (!temporary || !entry.is_regular_file(typeError) || entry.is_symlink(typeError)) continue;
        if (::unlink(entry.path().c_str()) == 0) log::info("removed the stray temporary file {}", entry.path().string());
    }
}

}  // namespace qf
