// The scene library: the manifest read from the content directory, and building scenes from their files.
#include "engine/scene_library.hpp"

#include "engine/scene_manifest.hpp"
#include "engine/scene_loader.hpp"
#include "platform/log.hpp"
#include "platform/regular_file.hpp"

namespace qf {

// Loads the scene manifest into a list of entries and builds scenes from the files it names. open
// gives a library only if the manifest could be read and parsed. build finds the entry by index,
// gets its document from checkedDocument, builds it into the runtime and logs the warnings and
// errors. Documents are kept in checked_ with the text they came from, so building an unchanged
// scene again skips the parsing; read and validateAll do not use that store.
std::optional<SceneLibrary> SceneLibrary::open(const std::filesystem::path& contentDir, const TypeRegistry& registry,
                                               std::vector<SceneError>& errors) {
    SceneLibrary library(contentDir / "scenes", registry);
    const std::filesystem::path path = library.scenesDir_ / kSceneManifestFile;
    std::string problem;
    const std::optional<std::string> text = readRegularFile(path, scene_limits::kFileBytes, problem);
    if (!text) {
        errors.push_back({kSceneManifestFile, "", "", "", "cannot read the scene manifest: " + problem});
        return std::nullopt;
    }
    std::optional<std::vector<SceneEntry>> entries = parseSceneManifest(*text, errors);
    if (!entries) return std::nullopt;
    library.entries_ = std::move(*entries);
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
    const SceneDocument* document = checkedDocument(*e, report);
    for (const SceneError& w : report.warnings) log::warning("{}", w.text());
    if (document != nullptr) {
        // Errors from building land in the same report as those from parsing, so the count logged
        // below covers both.
        if (buildSceneDocument(*document, runtime, roots, report.errors)) return true;
    }
    for (const SceneError& error : report.errors) log::error("{}", error.text());
    log::error("scene \"{}\" ({}) has {} error(s) and is not loaded", e->name, e->file, report.errors.size());
    return false;
}

const SceneDocument* SceneLibrary::checkedDocument(const SceneEntry& entry, SceneReport& report) {
    std::string problem;
    std::optional<std::string> text = readRegularFile(scenesDir_ / entry.file, scene_limits::kFileBytes, problem);
    auto kept = checked_.find(entry.index);
    // The file is read on every call and compared by its whole text, so an edit is noticed without
    // timestamps. The kept warnings are added again, as no parsing takes place to produce them.
    if (text && kept != checked_.end() && kept->second.text == *text) {
        report.warnings.insert(report.warnings.end(), kept->second.warnings.begin(), kept->second.warnings.end());
        return &kept->second.document;
    }
    // Drops the old document before the new text is tried, so a failed read or parse leaves no
    // outdated entry behind.
    if (kept != checked_.end()) checked_.erase(kept);
    if (!text) {
        report.errors.push_back({entry.file, "", "", "", problem});
        return nullptr;
    }
    SceneReport fresh;
    std::optional<SceneDocument> document = parseSceneDocument(*text, entry.file, *registry_, fresh);
    // Copied before fresh is moved away. Only this file's warnings are kept, not those already in
    // the caller's report.
    const std::vector<SceneError> warnings = fresh.warnings;
    report.append(std::move(fresh));
    if (!document) return nullptr;
    Checked& made = checked_[entry.index];
    made = Checked{std::move(*text), std::move(*document), warnings};
    return &made.document;
}

SceneReport SceneLibrary::validateAll() const {
    SceneReport all;
    for (const SceneEntry& e : entries_) {
        SceneReport report;
        // The returned document is dropped and only the report counts; a scene with errors does
        // not end the loop.
        read(e, report);
        all.append(std::move(report));
    }
    return all;
}

}  // namespace qf
