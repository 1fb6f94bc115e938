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

namespace qf {
namespace fs = std::filesystem;
namespace {

constexpr const char* kDirName = "quillfen-strike";

std::optional<std::string> envValue(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

std::optional<fs::path> homeDir() {
    if (auto home = envValue("HOME")) return fs::path(*home);
    const passwd* entry = getpwuid(getuid());
    if (entry != nullptr && entry->pw_dir != nullptr && *entry->pw_dir != '\0') return fs::path(entry->pw_dir);
    return std::nullopt;
}

std::string errnoText(int error) { return std::strerror(error); }

}  // namespace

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
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            error = fmt::format("cannot create the directory {}: {}", it->string(), errnoText(errno));
            return false;
        }
    }
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = fmt::format("{} is not a directory", dir.string());
        return false;
    }
    if ((info.st_mode & 07777) != 0700 && ::chmod(dir.c_str(), 0700) != 0) {
        error = fmt::format("cannot make {} private (0700): {}", dir.string(), errnoText(errno));
        return false;
    }
    return true;
}


}  // namespace qf
