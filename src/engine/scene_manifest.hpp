#pragma once
// The scene manifest, content/scenes/scenes.json: the build index, name and file of each scene.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene_error.hpp"

namespace qf {

/// The manifest's file name inside content/scenes.
inline constexpr char kSceneManifestFile[] = "scenes.json";

/// One scene of the manifest.
struct SceneEntry {
    int index = 0;     ///< the build index; a scene out of the build order gets one from kNamedOnlyIndex up
    std::string name;
    std::string file;  ///< relative to content/scenes
    bool buildOrder = true;  ///< false: listed without "index", loaded by name only
};

/// Where the numbers of scenes out of the build order (loaded by name only) begin.
inline constexpr int kNamedOnlyIndex = 1000;

/// The entries of manifest text, in order; nullopt if it is not a manifest at all. Problems
/// with single entries go to `errors` and leave those entries out.
std::optional<std::vector<SceneEntry>> parseSceneManifest(std::string_view text, std::vector<SceneError>& errors);

}  // namespace qf
