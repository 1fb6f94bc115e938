#pragma once
// Reading scene-data values by their kind: fields, bindings, layers and vectors.
// Internal to scene loading (scene_document.cpp and scene_references.cpp).
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene_document.hpp"

namespace qf::scene_json {

/// Scene JSON keeps the file's key order, so errors come out in file order.
using Json = nlohmann::ordered_json;

/// Where a value sits, for messages.
struct Site {
    std::string objectPath;
    std::string component;
    std::string field;
};

/// A JSON exception's message without its "[json.exception.x.n] " id.
std::string withoutExceptionId(const std::string& what);

/// Parses scene JSON (a scene file or the manifest). Every exception of the JSON library and
/// nesting deeper than scene_limits::kJsonDepth become one error in `diagnostics`.
std::optional<Json> parse(std::string_view text, SceneDiagnostics& diagnostics);

/// The value of `key` in `object`, found in one pass; nullptr if it has none or is no object.
const Json* member(const Json& object, std::string_view key);

/// A short text of a JSON value for messages ("1.5", "\"abc\"").
std::string describe(const Json& value);

/// The JSON integer as an int, if it is one in range (1.5 and 2.0 are not).
std::optional<int> asInt(const Json& value);

/// `[x, y, z]` of numbers.
std::optional<Vec3> asVec3(const Json& value);

/// A layer: 0..31 or a layer name; nullopt with `problem` set otherwise.
std::optional<int> asLayer(const Json& value, std::string& problem);

/// Replaces every `{n}` with index + 1 and every `{i}` with index.
std::string substituteCounters(std::string text, int index);

/// Upper bound of `repeat` and `each` counts: a typo must not eat the memory.
inline constexpr int kMaxRepeat = 10000;

/// Reads a field's value into `out`, checking its kind, its list length and its bindings'
/// types and operations; references stay paths until the document is resolved.
/// False after reporting every problem found.
bool readField(const FieldInfo& info, const Json& value, const TypeRegistry& registry, const Site& site,
               SceneDiagnostics& diagnostics, SceneField& out);

/// Reports every key of `object` that is not in `allowed`; false if there was one.
bool checkKeys(const Json& object, std::initializer_list<std::string_view> allowed, const Site& site,
               SceneDiagnostics& diagnostics);
/// The same for the keys of an object or a component (no field): the site is only made for
/// a message.
bool checkKeys(const Json& object, std::initializer_list<std::string_view> allowed, const std::string& objectPath,
               const std::string& component, SceneDiagnostics& diagnostics);

}  // namespace qf::scene_json
