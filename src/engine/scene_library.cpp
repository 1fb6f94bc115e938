// The scene manifest and building scenes from their files.
#include "engine/scene_library.hpp"

#include <set>

#include "engine/scene_fields.hpp"
#include "engine/scene_loader.hpp"
#include "platform/log.hpp"
#include "platform/regular_file.hpp"

namespace qf {
namespace {

using scene_json::Json;

constexpr const char* kManifest = "scenes.json";

// A scene file stays inside the scenes folder whatever the manifest says.
bool isPlainRelative(const std::string& file) {
    const std::filesystem::path path(file);
    if (file.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<SceneEntry> readEntry(const Json& value, std::size_t i, SceneDiagnostics& diag) {
    const std::string where = "scenes[" + std::to_string(i) + "]";
    if (!value.is_object()) {
        diag.error("", "", where, "needs an object with index, name and file");
        return std::nullopt;
    }
    if (!scene_json::checkKeys(value, {"index", "name", "file"}, scene_json::Site{"", "", where}, diag)) {
        return std::nullopt;
    }
    // No index: a scene out of the build order (a demonstration scene), loaded by name only.
    const bool buildOrder = value.contains("index");
    std::optional<int> index = buildOrder ? scene_json::asInt(value["index"]) : std::optional<int>(kNamedOnlyIndex);
    auto text = [&value](const char* key) {
        return value.contains(key) && value[key].is_string() ? value[key].get<std::string>() : std::string();
    };
    SceneEntry entry{index.value_or(-1), text("name"), text("file"), buildOrder};
    if (buildOrder && entry.index >= kNamedOnlyIndex) {
        diag.error("", "", where + ".index", "needs a build index below " + std::to_string(kNamedOnlyIndex));
        return std::nullopt;
    }
    if (entry.index < 0) diag.error("", "", where + ".index", "needs a build index of 0 or more");
    if (entry.name.empty()) diag.error("", "", where + ".name", "needs a scene name");
    if (!isPlainRelative(entry.file)) {
        diag.error("", "", where + ".file", "needs a file name inside the scenes folder, got \"" + entry.file + "\"");
    }
    if (entry.index < 0 || entry.name.empty() || !isPlainRelative(entry.file)) return std::nullopt;
    return entry;
}

std::optional<Json> readManifest(const std::filesystem::path& path, SceneDiagnostics& diag) {
    std::string problem;
    const std::optional<std::string> text = readRegularFile(path, scene_limits::kFileBytes, problem);
    if (!text) {
        diag.error("", "", "", "cannot read the scene manifest: " + problem);
        return std::nullopt;
    }
    std::optional<Json> parsed = scene_json::parse(*text, diag);
    if (!parsed) return std::nullopt;
    Json& manifest = *parsed;
    if (!manifest.is_object() || !manifest.contains("scenes") || !manifest["scenes"].is_array()) {
        diag.error("", "", "", "needs a JSON object with a list \"scenes\" of {index, name, file}");
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

std::optional<SceneLibrary> SceneLibrary::open(const std::filesystem::path& contentDir, const TypeRegistry& registry,
                                               std::vector<SceneError>& errors) {
    SceneReport report;
    SceneDiagnostics diag(kManifest, report);
    SceneLibrary library(contentDir / "scenes", registry);
    std::optional<Json> manifest = readManifest(library.scenesDir_ / kManifest, diag);
    if (manifest) {
        std::set<int> indices;
        std::set<std::string> names;
        const Json& scenes = (*manifest)["scenes"];
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            std::optional<SceneEntry> entry = readEntry(scenes[i], i, diag);
            if (!entry) continue;
            if (!entry->buildOrder) entry->index = kNamedOnlyIndex + static_cast<int>(i);
            if (!indices.insert(entry->index).second || !names.insert(entry->name).second) {
                diag.error("", "", "scenes[" + std::to_string(i) + "]",
                           "build index " + std::to_string(entry->index) + " or name \"" + entry->name +
                               "\" is listed twice");
                continue;
            }
            library.entries_.push_back(std::move(*entry));
        }
    }
    errors.insert(errors.end(), report.errors.begin(), report.errors.end());
    if (!manifest) return std::nullopt;
    return library;
}

std::optional<int> SceneLibrary::indexOf(const std::string& name) const {
    for (const SceneEntry& e : entries_) {
        if (e.name == name) return e.index;
    }
    return std::nullopt;
}

std::string SceneLibrary::nameOf(int buildIndex) const {
    const SceneEntry* e = entry(buildIndex);
    return e != nullptr ? e->name : std::string();
}

bool SceneLibrary::inBuildOrder(int buildIndex) const {
    const SceneEntry* e = entry(buildIndex);
    return e != nullptr && e->buildOrder;
}

const SceneEntry* SceneLibrary::entry(int buildIndex) const {
    for (const SceneEntry& e : entries_) {
        if (e.index == buildIndex) return &e;
    }
    return nullptr;
}

std::optional<SceneDocument> SceneLibrary::read(const SceneEntry& entry, SceneReport& report) const {
    return readSceneDocument(scenesDir_ / entry.file, entry.file, *registry_, report);
}

bool SceneLibrary::build(Runtime& runtime, int buildIndex, std::vector<GameObject*>& roots) {
    const SceneEntry* e = entry(buildIndex);
    if (e == nullptr) {
        log::error("there is no scene with build index {}", buildIndex);
        return false;
    }
    SceneReport report;
    std::optional<SceneDocument> document = read(*e, report);
    for (const SceneError& w : report.warnings) log::warning("{}", w.text());
    if (document) {
        if (buildSceneDocument(*document, runtime, roots, report.errors)) return true;
    }
    for (const SceneError& error : report.errors) log::error("{}", error.text());
    log::error("scene \"{}\" ({}) has {} error(s) and is not loaded", e->name, e->file, report.errors.size());
    return false;
}

SceneReport SceneLibrary::validateAll() const {
    SceneReport all;
    for (const SceneEntry& e : entries_) {
        SceneReport report;
        read(e, report);
        all.append(std::move(report));
    }
    return all;
}

}  // namespace qf
