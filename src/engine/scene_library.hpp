#pragma once
// The game's scenes from a content directory: the manifest content/scenes/scenes.json
// (build index, name and file of each scene) and the scene files beside it.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime.hpp"
#include "engine/scene_document.hpp"
#include "engine/scene_manifest.hpp"

namespace qf {

/// A SceneSource over scene files. A scene's file is read each time it is built, so edited
/// content takes effect at the next load; a scene with errors is not built. The document of
/// a file that passed its check is kept with the file's bytes, and a load that finds the
/// same bytes builds from it without parsing and checking them again.
class SceneLibrary final : public SceneSource {
public:
    /// Reads the manifest of `contentDir`; nullopt if it cannot be read at all. Problems
    /// with single entries go to `errors` and leave those entries out.
    static std::optional<SceneLibrary> open(const std::filesystem::path& contentDir, const TypeRegistry& registry,
                                            std::vector<SceneError>& errors);

    std::optional<int> indexOf(const std::string& name) const override;
    std::string nameOf(int buildIndex) const override;
    bool inBuildOrder(int buildIndex) const override;
    /// Builds the scene dormant; false, with every error logged, if it fails its check.
    bool build(Runtime& runtime, int buildIndex, std::vector<GameObject*>& roots) override;

    /// Reads and checks every scene of the manifest, in manifest order.
    SceneReport validateAll() const;
    /// Reads and checks one scene; the document if it has no errors.
    std::optional<SceneDocument> read(const SceneEntry& entry, SceneReport& report) const;
    const std::vector<SceneEntry>& entries() const { return entries_; }
    const SceneEntry* entry(int buildIndex) const;

private:
    /// A scene file's bytes, the document they make and the warnings checking them gave.
    struct Checked {
        std::string text;
        SceneDocument document;
        std::vector<SceneError> warnings;
    };

    SceneLibrary(std::filesystem::path scenesDir, const TypeRegistry& registry)
        : scenesDir_(std::move(scenesDir)), registry_(&registry) {}
    /// The checked document of the entry's file as it is now, kept or read; nullptr (the
    /// problems in `report`) if it cannot be read or has errors.
    const SceneDocument* checkedDocument(const SceneEntry& entry, SceneReport& report);

    std::filesystem::path scenesDir_;
    const TypeRegistry* registry_;
    std::vector<SceneEntry> entries_;
    std::map<int, Checked> checked_;  // by build index: the last document each file made
};

}  // namespace qf
