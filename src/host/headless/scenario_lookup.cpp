// Following scenario field paths through the reflection registry.
#include "host/headless/scenario_lookup.hpp"

#include <fmt/format.h>

namespace qf {
namespace {

std::string noComponent(const FieldPath& path) {
    return fmt::format("no active, enabled {} in the loaded scenes", path.type->name);
}

// The component whose field the path reads: the first active, enabled Type, or for
// `Type:Other` the first Other on that component's object.
Component* pathHolder(const Runtime& runtime, const FieldPath& path, std::string& problem) {
    Component* holder = findActiveComponent(runtime, *path.type);
    if (holder == nullptr) {
        problem = noComponent(path);
        return nullptr;
    }
    // Without `:Other` the holder itself is the answer; with it, the holder only selects the
    // object to search.
    if (path.other == nullptr) return holder;
    for (const auto& component : holder->gameObject().components()) {
        // Matched by type alone, so unlike the holder this component may be disabled; a derived
        // type counts too.
        if (component->type().isA(*path.other)) return component.get();
    }
    problem = fmt::format("no {} on {}", path.other->name, holder->gameObject().path());
    return nullptr;
}

// The entry the path's index names in a reference list, or a problem.
ReferenceTarget listEntry(const FieldValue& value, const FieldPath& path) {
    // The caller must have checked that `path.index` is set, since it is dereferenced
    // unconditionally.
    ReferenceTarget target;
    const std::size_t index = *path.index;
    std::size_t size = 0;
    if (const auto* objects = std::get_if<std::vector<Ref<GameObject>>>(&value)) {
        size = objects->size();
        // An entry in range whose reference is null leaves `target` blank with no problem text;
        // resolveReference then reports it as empty.
        if (index < size) target.object = (*objects)[index].get();
    } else if (const auto* components = std::get_if<std::vector<Ref<Component>>>(&value)) {
        size = components->size();
        if (index < size) target.component = (*components)[index].get();
    }
    // Index 3 in a list of 3 fails here, as entries count from 0. A value that is no reference
    // list keeps size 0, so every index fails.
    if (index >= size) {
        target.problem = fmt::format("{} is out of range: the list has {} entries", path.text, size);
    }
    return target;
}

}  // namespace

Component* findActiveComponent(const Runtime& runtime, const TypeInfo& type) {
    Component* found = nullptr;
    runtime.forEachShownObject([&](GameObject& object) {  // an active component is on a shown object
        // Returning from the callback ends only this object's visit, not the walk, so this check
        // keeps a later match from replacing the first.
        if (found != nullptr) return;
        for (const auto& component : object.components()) {
            if (component->activeAndEnabled() && component->type().isA(type)) {
                found = component.get();
                return;
            }
        }
    });
    return found;
}

ReferenceTarget resolveReference(const Runtime& runtime, const FieldPath& path) {
    ReferenceTarget target;
    Component* holder = pathHolder(runtime, path, target.problem);
    if (holder == nullptr) return target;
    if (path.field == nullptr) {  // `Type` alone: the object that carries the component
        target.object = &holder->gameObject();
        target.component = holder;
        return target;
    }
    const FieldValue value = path.field->get(*holder);
    if (path.index) {
        // Replaces the whole target, which loses nothing: pathHolder writes a problem only when it
        // returns nullptr.
        target = listEntry(value, path);
    } else if (const auto* object = std::get_if<Ref<GameObject>>(&value)) {
        target.object = object->get();
    } else if (const auto* component = std::get_if<Ref<Component>>(&value)) {
        target.component = component->get();
    }
    // A component reference also yields its object, so callers can rely on `object` whichever kind
    // of field was read.
    if (target.component != nullptr) target.object = &target.component->gameObject();
    // An out-of-range message from listEntry is more exact, so it is kept.
    if (target.object == nullptr && target.problem.empty()) target.problem = fmt::format("{} is empty", path.text);
    return target;
}

std::optional<Literal> readFieldValue(const Runtime& runtime, const FieldPath& path, std::string& problem) {
    Component* holder = pathHolder(runtime, path, problem);
    if (holder == nullptr) return std::nullopt;
    // Needs a path with a field; `Type` alone would dereference nullptr here. The index is not
    // consulted, so a list field ends in the problem below.
    const FieldValue value = path.field->get(*holder);
    if (const auto* i = std::get_if<int>(&value)) return Literal(*i);
    // Widening keeps the float's rounding: 0.1f becomes about 0.1000000015, not 0.1, so
    // comparisons need a tolerance.
    if (const auto* f = std::get_if<float>(&value)) return Literal(static_cast<double>(*f));
    if (const auto* b = std::get_if<bool>(&value)) return Literal(*b);
    if (const auto* s = std::get_if<std::string>(&value)) return Literal(*s);
    problem = fmt::format("{} is not an int, float, bool or string field", path.text);
    return std::nullopt;
}

}  // namespace qf
