#pragma once
// Finding what a `Type.field[i]` of a scenario names in the running game.
#include <string>

#include "engine/runtime.hpp"
#include "host/headless/scenario_script.hpp"

namespace qf {

/// The first active, enabled component of `type` (or a type derived from it) in
/// depth-first scene order, or nullptr.
Component* findActiveComponent(const Runtime& runtime, const TypeInfo& type);

/// The object a reference path leads to. `component` is set when the field refers to a
/// component (that very component); `problem` says why nothing was found.
struct ReferenceTarget {
    GameObject* object = nullptr;
    Component* component = nullptr;
    std::string problem;
};

/// Follows a reference path (PathUse::Reference) in the loaded scenes.
ReferenceTarget resolveReference(const Runtime& runtime, const FieldPath& path);

/// The value of a value path (PathUse::Value) as a literal (a float field reads as double);
/// nothing, with `problem` set, when no component holds it.
std::optional<Literal> readFieldValue(const Runtime& runtime, const FieldPath& path, std::string& problem);

/// The component of type T the target names: the referenced one if it is a T, else the
/// first T on the referenced object; nullptr if there is none.
template <class T>
T* targetComponent(const ReferenceTarget& target) {
    if (auto* own = dynamic_cast<T*>(target.component)) return own;
    return target.object != nullptr ? target.object->getComponent<T>() : nullptr;
}

}  // namespace qf
