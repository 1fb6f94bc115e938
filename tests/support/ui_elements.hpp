#pragma once
// UI elements for tests, placed the way the layout reads them.
#include <string>

#include "engine/runtime.hpp"
#include "platform/ui.hpp"

namespace qf::testing {

/// A new object under `parent` with a RectTransform anchored at the parent's bottom left,
/// centred at `center` and of `size` (canvas units; on a 1280 x 720 screen, pixels).
inline GameObject* placeElement(Runtime& runtime, GameObject* parent, const std::string& name, Vec2 center,
                                Vec2 size) {
    GameObject* object = runtime.createObject(name, parent);
    auto* rect = object->addComponent<RectTransform>();
    rect->anchor = Vec2(0.0f);
    rect->offset = center;
    rect->size = size;
    return object;
}

}  // namespace qf::testing
