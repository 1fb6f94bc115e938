#pragma once
// The content check of `strike validate`: scene data that passes the scene check but that the
// game's components cannot work with. The rules come from the folders that own the components
// (each folder's registration adds them, platform/content_rules.hpp); this is only the driver
// that builds each scene and applies them. docs/scene-format.md lists the rules.
#include <string>
#include <vector>

#include "engine/scene_library.hpp"
#include "platform/content_rules.hpp"

namespace qf {

/// One broken content rule at one object of one scene.
struct ContentFinding {
    std::string scene;       ///< scene file as the manifest gives it ("level.json")
    std::string objectPath;  ///< "/Level/Controller", "#Enemy/Body" inside a template, "/" for the whole scene
    std::string rule;        ///< the rule's name ("flesh-receiver")
    std::string message;

    /// "SCENE: /Object/Path: rule: message".
    std::string text() const;
};

/// Builds each scene of `library` that passes its scene check dormant into a throwaway runtime
/// over `registry` (the registry the library was opened with) and applies each of `rules`.
/// Findings come in manifest order, then rule order. A scene that fails its scene check is left
/// out: the scene check reports it.
std::vector<ContentFinding> checkContent(const SceneLibrary& library, const TypeRegistry& registry,
                                         const ContentRules& rules);
/// The same with strikeContentRules(): every rule of the `strike` command.
std::vector<ContentFinding> checkContent(const SceneLibrary& library, const TypeRegistry& registry);

}  // namespace qf
