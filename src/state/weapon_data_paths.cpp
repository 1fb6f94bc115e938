// The persistent directory of the weapon catalogue: the candidate list and its probes.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.hpp"
#include "platform/log.hpp"
#include "state/weapon_data.hpp"

namespace qf {
namespace fs = std::filesystem;
namespace {

// Memory cards, tried in this order.
constexpr std::array<std::array<std::string_view, 2>, 3> kExternalCandidates = {{
    {"storage", "sdcard0"},
    {"storage", "sdcard1"},
    {"mnt", "sdcard"},
}};

// The list of the process, once computed.
// The candidates, with the directories they were probed for: a process that runs one game
// after another over other data directories (the tests, the screenshot runs) probes again
// for each, instead of writing into a directory of a game that has gone.
struct ProbedPaths {
    fs::path persistent;
    std::optional<fs::path> deviceRoot;
    std::vector<std::string> paths;
};

std::optional<ProbedPaths>& cachedPaths() {
    static std::optional<ProbedPaths> probed;
    return probed;
}

bool isFilesystemRoot(const fs::path& path) { return path.lexically_normal() == path.root_path(); }

// The device root the phone paths resolve under; none leaves them absent. A root that is the
// real filesystem root is refused, so that nothing is ever probed or made there.
std::optional<fs::path> usableDeviceRoot(const Files& files) {
    std::optional<fs::path> root = files.deviceRoot();
    if (!root || root->empty() || isFilesystemRoot(*root)) return std::nullopt;
    return root;
}

// Said once per candidate list rather than once per probe.
void warnOfARefusedRoot(const Files& files) {
    const std::optional<fs::path> root = files.deviceRoot();
    if (root && !root->empty() && isFilesystemRoot(*root)) {
        log::warning("device root {} is the filesystem root; the phone storage paths stay absent", root->string());
    }
}

// A component must name one directory entry; anything else would change what the path does.
bool isPlainName(const std::string& component) {
    return !component.empty() && component != "." && component != ".." &&
           component.find('/') == std::string::npos && component.find('\0') == std::string::npos;
}

// The platform default, held like every candidate without a trailing separator.
std::optional<std::string> platformDefault(const Files& files) {
    std::string path = files.persistentDataPath().string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path.empty()) return std::nullopt;
    return path;
}

// True when `path` is `root` or below it (both canonical): a link inside the device root must
// not lead the probe out of it.
bool isInside(const fs::path& path, const fs::path& root) {
    const fs::path relative = path.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

bool insideEditorOrNotPlaying(const Files& files) { return files.isEditor() || !files.isPlaying(); }

// True when `path`, with every component resolved (links included), lies inside the device
// root; said as a warning otherwise. A missing path counts as outside.
bool resolvesInside(const fs::path& path, const fs::path& root, const std::string& text) {
    std::error_code error;
    const fs::path resolved = fs::canonical(path, error);
    if (!error && isInside(resolved, fs::canonical(root))) return true;
    log::warning("persistent data path {} leads out of the device root; left out", text);
    return false;
}

// Makes one candidate directory under the device root, checks that it can be written.
std::optional<std::string> probeCandidate(const fs::path& root, const std::vector<std::string>& components) {
    fs::path path = root;
    for (const std::string& component : components) path /= component;
    const std::string text = path.string();
    if (!fs::exists(path.parent_path())) return std::nullopt;
    if (!resolvesInside(path.parent_path(), root, text)) return std::nullopt;
    // The candidate itself may be a link (a dangling one included): looked at, never followed here.
    if (!fs::exists(fs::symlink_status(path))) {
        log::info("creating directory: {}", text);
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
            throw std::system_error(errno, std::generic_category(), "cannot create " + text);
        }
    }
    if (!resolvesInside(path, root, text)) return std::nullopt;
    if (WeaponData::IsDirectoryWritable(text)) return text;
    log::warning("persistent data path not writable: {}", text);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> WeaponData::GetPersistentDataPath(const Files& files,
                                                             const std::vector<std::string>& components) {
    const std::optional<fs::path> root = usableDeviceRoot(files);
    if (!root) return std::nullopt;  // no device: the phone paths are absent, nothing is touched
    for (const std::string& component : components) {
        if (!isPlainName(component)) {
            log::error("persistent data path: \"{}\" is not a directory name", component);
            return std::nullopt;
        }
    }
    try {
        return probeCandidate(*root, components);
    } catch (const std::exception& e) {
        log::error("persistent data path: {}", e.what());
        return std::nullopt;
    }
}

bool WeaponData::IsDirectoryWritable(const std::string& path) {
    std::error_code error;
    if (!fs::is_directory(path, error)) return false;
    std::string probe = path + "/.write-test-XXXXXX";
    const int fd = ::mkstemp(probe.data());  // a random name, made exclusively
    if (fd < 0) return false;
    const bool closed = ::close(fd) == 0;
    const bool removed = ::unlink(probe.c_str()) == 0;
    return closed && removed;
}

std::optional<std::string> WeaponData::persistentDataPathInternal(const Files& files) {
    if (insideEditorOrNotPlaying(files)) return platformDefault(files);
    const std::string id = files.applicationIdentifier();
    if (auto shared = GetPersistentDataPath(files, {"storage", "emulated", "0", "Android", "data", id, "files"})) {
        return shared;
    }
    return GetPersistentDataPath(files, {"data", "data", id, "files"});
}

std::optional<std::string> WeaponData::persistentDataPathExternal(const Files& files) {
    if (insideEditorOrNotPlaying(files)) return std::nullopt;
    for (const auto& candidate : kExternalCandidates) {
        if (auto card = GetPersistentDataPath(files, {std::string(candidate[0]), std::string(candidate[1])})) {
            return card;
        }
    }
    return std::nullopt;
}

const std::vector<std::string>& WeaponData::persistentDataPaths(const Files& files) {
    std::optional<ProbedPaths>& cache = cachedPaths();
    if (cache && cache->persistent == files.persistentDataPath() && cache->deviceRoot == files.deviceRoot()) {
        return cache->paths;
    }
    warnOfARefusedRoot(files);
    std::vector<std::string> paths;
    if (auto internal = persistentDataPathInternal(files)) paths.push_back(std::move(*internal));
    if (auto external = persistentDataPathExternal(files)) paths.push_back(std::move(*external));
    const std::optional<std::string> fallback = platformDefault(files);
    if (fallback && std::find(paths.begin(), paths.end(), *fallback) == paths.end()) paths.push_back(*fallback);
    cache = ProbedPaths{files.persistentDataPath(), files.deviceRoot(), std::move(paths)};
    return cache->paths;
}

std::optional<std::string> WeaponData::persistentDataPath(const Files& files) {
    const std::vector<std::string>& paths = persistentDataPaths(files);
    if (paths.empty()) return std::nullopt;
    return paths.front();
}

void WeaponData::resetPersistentDataPaths() { cachedPaths().reset(); }

}  // namespace qf
