#pragma once
// One scene file, parsed and checked against the registered component types: every
// template, instance, repeat and `each` list expanded, every reference resolved to a node.
// See docs/scene-format.md for the format.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene_error.hpp"
#include "platform/math.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// Index of a node in SceneDocument::nodes.
using NodeId = std::size_t;
/// No node: an empty reference, or no parent.
inline constexpr NodeId kNoNode = static_cast<NodeId>(-1);

/// One reference as written and as resolved.
struct SceneTarget {
    std::string path;           ///< as written; "" for an empty reference
    NodeId node = kNoNode;      ///< the object referred to; kNoNode when empty
    std::size_t component = 0;  ///< component references: index of the fitting component on `node`
};

/// One button or slider binding, resolved.
struct SceneBinding {
    SceneTarget target;
    std::string component;  ///< registered type name
    std::string operation;
    OpArg arg;
    bool passValue = false;
};

/// One field of a component, checked against its kind.
struct SceneField {
    const FieldInfo* info = nullptr;
    FieldValue value;                    ///< the plain kinds (numbers, strings, vectors and their lists)
    std::vector<SceneTarget> targets;    ///< Object and ComponentRef: one entry; ObjectList, ComponentList: each
    std::vector<SceneBinding> bindings;  ///< Bindings
    NodeId scope = kNoNode;              ///< the root `~/` starts from; kNoNode: the scene roots

    SceneField() = default;
    /// A template's fields are copied for each of its instances, and most hold a plain value:
    /// their empty lists are left alone.
    SceneField(const SceneField& other) : info(other.info), value(other.value), scope(other.scope) {
        if (!other.targets.empty()) targets = other.targets;
        if (!other.bindings.empty()) bindings = other.bindings;
    }
    SceneField(SceneField&&) noexcept = default;
    SceneField& operator=(const SceneField&) = default;
    SceneField& operator=(SceneField&&) noexcept = default;
};

struct SceneComponent {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<SceneField> fields;  ///< only the fields scene data gives, in file order
};

/// One object of the scene or of a template.
struct SceneNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0.0f};
    Vec3 rotation{0.0f};  ///< Euler degrees
    Vec3 scale{1.0f};
    std::vector<SceneComponent> components;
    std::vector<NodeId> children;
    NodeId parent = kNoNode;
    std::string path;  ///< for messages: "/Canvas/Pause", or "#Enemy/Body" inside a template
};

struct SceneTemplate {
    std::string name;  ///< the template's key, which is also its root's name
    NodeId root = kNoNode;
};

/// A scene file with no errors, ready to be built into a runtime.
struct SceneDocument {
    std::string file;
    std::vector<SceneNode> nodes;
    std::vector<NodeId> roots;             ///< the scene's roots in order
    std::vector<SceneTemplate> templates;  ///< in file order
};

/// Limits that keep mistaken or hostile content from exhausting the stack, the memory or the
/// patience of the loader; each one broken is an error naming the file and the limit.
namespace scene_limits {
/// Bytes of one scene file or of the manifest.
inline constexpr std::size_t kFileBytes = 16u << 20;
/// Arrays and objects nested inside each other in the JSON text.
inline constexpr int kJsonDepth = 200;
/// Objects nested inside each other once instances are expanded.
inline constexpr int kObjectDepth = 100;
/// Instances of templates nested inside each other (a template holding an instance of one...).
inline constexpr int kTemplateDepth = 32;
/// Objects plus list entries a scene expands to, templates, instances, repeats and `each` included.
inline constexpr std::size_t kExpandedItems = 200000;
}  // namespace scene_limits

/// How instances of templates are expanded. Both make the same document and the same report.
enum class InstanceExpansion {
    /// Copied from the template's nodes, read once (a file with errors is then read again
    /// as below, for its messages).
    CopyNodes,
    /// Each read from the template's JSON with the instance's keys laid over it.
    ReadJson,
};

/// Parses and checks scene JSON; the document if there were no errors. Errors and warnings
/// go to `report`, each naming `file`.
std::optional<SceneDocument> parseSceneDocument(std::string_view json, const std::string& file,
                                                const TypeRegistry& registry, SceneReport& report,
                                                InstanceExpansion expansion = InstanceExpansion::CopyNodes);

/// Reads a scene file and parses it as above; a file that cannot be read, is not a regular
/// file or is larger than the limit is an error.
std::optional<SceneDocument> readSceneDocument(const std::filesystem::path& path, const std::string& file,
                                               const TypeRegistry& registry, SceneReport& report);

}  // namespace qf
