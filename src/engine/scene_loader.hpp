#pragma once
// Builds a checked scene document into a runtime: templates, objects, components, then
// every field and reference. The objects stay dormant; the caller hands the roots to
// Runtime::awaken (a scene load does so itself).
#include <vector>

#include "engine/runtime.hpp"
#include "engine/scene_document.hpp"

namespace qf {

/// Makes the document's templates (kept by name with Runtime::makeTemplate) and its scene
/// objects as dormant objects, sets every field, and returns the scene roots in `roots`.
/// False, with the problems in `errors`, if a component could not be made or a field not
/// set (the document was checked, so this means a registration fault); the dormant objects
/// made so far are left for the runtime to discard.
bool buildSceneDocument(const SceneDocument& document, Runtime& runtime, std::vector<GameObject*>& roots,
                        std::vector<SceneError>& errors);

}  // namespace qf
