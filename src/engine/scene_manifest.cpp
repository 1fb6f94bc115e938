// Reading the scene manifest: each entry checked, the files kept inside the scenes folder.
#include "engine/scene_manifest.hpp"

#include <filesystem>
#include <set>

#include "engine/scene_fields.hpp"

namespace qf {
namespace {

using scene_json::Json;

// A scene file stays inside the scenes folder whatever the manifest says.
bool isPlainRelative(const std::string& file) {
    const std::filesystem::path path(file);
    // The root name and root directory are tested on their own because is_absolute() can miss
    // them: on Windows "C:a.json" and "/a.json" are not absolute, yet both leave the folder.
    if (file.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // Whole path parts are compared, so "sub/../a.json" is refused while "a..b.json" passes.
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
    // An "index" that is present but not usable as an integer leaves this empty and becomes -1
    // below, so it is reported by the same check as a negative one.
    std::optional<int> index = buildOrder ? scene_json::asInt(value["index"]) : std::optional<int>(kNamedOnlyIndex);
    // A missing key and a value that is not a string both read as empty, which the checks below
    // report.
    auto text = [&value](const char* key) {
        return value.contains(key) && value[key].is_string() ? value[key].get<std::string>() : std::string();
    };
    SceneEntry entry{index.value_or(-1), text("name"), text("file"), buildOrder};
    // Numbers from kNamedOnlyIndex up are kept for scenes without an index: 999 is accepted, 1000
    // is refused.
    if (buildOrder && entry.index >= kNamedOnlyIndex) {
        diag.error("", "", where + ".index", "needs a build index below " + std::to_string(kNamedOnlyIndex));
        return std::nullopt;
    }
    // These three checks report without returning, so an entry lacking both name and file gets
    // both messages before it is dropped.
    if (entry.index < 0) diag.error("", "", where + ".index", "needs a build index of 0 or more");
    if (entry.name.empty()) diag.error("", "", where + ".name", "needs a scene name");
    if (!isPlainRelative(entry.file)) {
        diag.error("", "", where + ".file", "needs a file name inside the scenes folder, got \"" + entry.file + "\"");
    }
    if (entry.index < 0 || entry.name.empty() || !isPlainRelative(entry.file)) return std::nullopt;
    return entry;
}

// A returned value is an object whose "scenes" is a list, which lets parseSceneManifest() index it
// without testing again.
std::optional<Json> readManifest(std::string_view text, SceneDiagnostics& diag) {
    std::optional<Json> parsed = scene_json::parse(text, diag);
    if (!parsed) return std::nullopt;
    Json& manifest = *parsed;
    if (!manifest.is_object() || !manifest.contains("scenes") || !manifest["scenes"].is_array()) {
        diag.error("", "", "", "needs a JSON object with a list \"scenes\" of {index, name, file}");
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

std::optional<std::vector<SceneEntry>> parseSceneManifest(std::string_view text, std::vector<SceneError>& errors) {
    SceneReport report;
    SceneDiagnostics diag(kSceneManifestFile, report);
    std::optional<Json> manifest = readManifest(text, diag);
    std::vector<SceneEntry> entries;
    if (manifest) {
        std::set<int> indices;
        std::set<std::string> names;
        const Json& scenes = (*manifest)["scenes"];
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            std::optional<SceneEntry> entry = readEntry(scenes[i], i, diag);
            if (!entry) continue;
            // The position makes the number unique: an entry at position 3 without an index gets
            // 1003. It counts skipped entries too, and it changes when entries are inserted before
            // it, so such a scene is better remembered by name.
            if (!entry->buildOrder) entry->index = kNamedOnlyIndex + static_cast<int>(i);
            // insert() reports whether the value was new, so the first entry to use an index or a
            // name keeps it and a later one is left out.
            if (!indices.insert(entry->index).second || !names.insert(entry->name).second) {
                diag.error("", "", "scenes[" + std::to_string(i) + "]",
                           "build index " + std::to_string(entry->index) + " or name \"" + entry->name +
                               "\" is listed twice");
                continue;
            }
            entries.push_back(std::move(*entry));
        }
    }
    // Appended before the null check, so the caller also learns why a text was no manifest at all.
    errors.insert(errors.end(), report.errors.begin(), report.errors.end());
    if (!manifest) return std::nullopt;
    return entries;
}

}  // namespace qf
