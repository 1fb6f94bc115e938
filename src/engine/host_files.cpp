#include "engine/host_files.hpp"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/log.hpp"
#include "platform/regular_file.hpp"

namespace qf {
namespace fs = std::filesystem;
namespace {

// File extensions a resource may have, tried in order.
constexpr const char* kResourceExtensions[] = {".xml", ".txt"};
// Built-in resources are small texts (the catalogue, the tips); anything far larger is a mistake.
constexpr std::size_t kMaxResourceBytes = 4u << 20;

// A resource name picks a file inside the resource directory and never leaves it.
bool isResourceName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

std::optional<fs::path> absoluteOrNone(std::optional<fs::path> path) {
    if (!path || path->empty()) return std::nullopt;
    std::error_code error;
    fs::path absolute = fs::absolute(*path, error);
    return error ? *path : absolute;
}

}  // namespace

HostFiles::HostFiles(fs::path dataDir, fs::path contentDir, std::optional<fs::path> deviceRoot)
    : dataDir_(std::move(dataDir)), resourceDir_(std::move(contentDir) / "resources"),
      deviceRoot_(absoluteOrNone(std::move(deviceRoot))) {}

std::optional<std::string> HostFiles::loadResourceText(const std::string& name) const {
    if (!isResourceName(name)) {
        log::error("resource \"{}\": not a resource name", name);
        return std::nullopt;
    }
    for (const char* extension : kResourceExtensions) {
        const fs::path file = resourceDir_ / (name + extension);
        std::error_code error;
        if (!fs::exists(file, error)) continue;
        std::string problem;
        std::optional<std::string> text = readRegularFile(file, kMaxResourceBytes, problem);
        if (!text) log::error("resource \"{}\": {}", name, problem);
        return text;
    }
    return std::nullopt;
}

std::optional<fs::path> deviceRootFromEnvironment() {
    const char* value = std::getenv("QUILLFEN_DEVICE_ROOT");
    if (value == nullptr || *value == '\0') return std::nullopt;
    return absoluteOrNone(fs::path(value));
}

}  // namespace qf
