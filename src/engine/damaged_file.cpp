#include "engine/damaged_file.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>

#include <fmt/format.h>

namespace qf {
namespace fs = std::filesystem;
namespace {

// The log is moved before the database: a fresh database next to an old log would take the
// old log's pages as its own.
constexpr std::array<const char*, 3> kSuffixes = {"-wal", "-shm", ""};

fs::path withSuffix(const fs::path& file, const char* suffix) { return fs::path(file.string() + suffix); }

// The entry itself: a link (dangling or not) is moved as a link, never followed.
bool entryExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool anyExists(const fs::path& base) {
    for (const char* suffix : kSuffixes) {
        if (entryExists(withSuffix(base, suffix))) return true;
    }
    return false;
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &parts);
    return text.data();
}

fs::path freeName(const fs::path& file) {
    const std::string stem = file.string() + ".damaged-" + utcStamp();
    fs::path candidate = stem;
    for (int n = 2; anyExists(candidate); ++n) candidate = fmt::format("{}-{}", stem, n);
    return candidate;
}

}  // namespace

std::optional<std::vector<fs::path>> keepDamagedAside(const fs::path& file, std::string& error) {
    // The caller holds the data directory's lock, so nobody takes the free name meanwhile.
    const fs::path aside = freeName(file);
    std::vector<fs::path> kept;
    for (const char* suffix : kSuffixes) {
        const fs::path from = withSuffix(file, suffix);
        if (!entryExists(from)) continue;
        const fs::path to = withSuffix(aside, suffix);
        if (std::rename(from.c_str(), to.c_str()) != 0) {
            error = fmt::format("cannot move the damaged file {} aside to {}: {}", from.string(), to.string(),
                                std::strerror(errno));
            return std::nullopt;
        }
        kept.push_back(to);
    }
    // Named in the log with the database first.
    std::stable_partition(kept.begin(), kept.end(), [&](const fs::path& moved) { return moved == aside; });
    return kept;
}

}  // namespace qf
