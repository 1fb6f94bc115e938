#pragma once
// Resolving the references of a scene document: object paths, template names, the fitting
// component of a component reference, and binding targets. Internal to scene loading.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene_document.hpp"

namespace qf::scene_paths {

/// The first node of `among` named `name`, or kNoNode; `ambiguous` is set when several are.
NodeId childNamed(const SceneDocument& document, const std::vector<NodeId>& among, std::string_view name,
                  bool& ambiguous);

/// Answers "may this field hold a reference to a component of that type?" the way loading
/// will: by setting the field of a detached component to a detached candidate, so the
/// field's own narrowing (dynamic_cast) decides. Answers are kept per field and type.
class ComponentFitness {
public:
    bool fits(const TypeInfo& holderType, const FieldInfo& field, const TypeInfo& candidate);

private:
    static bool probe(const TypeInfo& holderType, const FieldInfo& field, const TypeInfo& candidate);
    std::map<std::pair<const FieldInfo*, const TypeInfo*>, bool> answers_;
};

/// Resolves references of a document whose nodes are all read.
class ReferenceResolver {
public:
    ReferenceResolver(SceneDocument& document, const TypeRegistry& registry, SceneDiagnostics& diagnostics)
        : doc_(document), registry_(registry), diag_(diagnostics) {}

    /// Resolves the field's references (to a node, and a component index for component
    /// references) and binding targets, reporting each that refers to nothing that fits.
    void resolveField(NodeId holder, const SceneComponent& component, SceneField& field);

private:
    /// Where a reference is written; its texts are made only for a message.
    struct Site {
        NodeId holder;
        NodeId scope;
        const std::string& component;
        const std::string& field;
        std::size_t entry;  ///< the list entry, or kNoEntry
        std::string fieldText() const { return entry == kNoEntry ? field : field + "[" + std::to_string(entry) + "]"; }
    };
    static constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);
    void fail(const Site& site, std::string message) {
        diag_.error(doc_.nodes[site.holder].path, site.component, site.fieldText(), std::move(message));
    }
    /// `wanted` (may be empty): the registered type named after a colon in the reference.
    void resolveComponent(const Site& site, const SceneComponent& component, const FieldInfo& info,
                          const std::string& wanted,
                          SceneTarget& target);
    void resolveBinding(const Site& site, SceneBinding& binding);
    std::optional<NodeId> resolvePath(std::string_view path, const Site& site, bool allowTemplate);
    std::optional<NodeId> walk(std::string_view path, std::string_view rest, NodeId start, const Site& site);

    SceneDocument& doc_;
    const TypeRegistry& registry_;
    SceneDiagnostics& diag_;
    ComponentFitness fitness_;
};

/// Resolves every reference of a document whose nodes are all read: each template's first,
/// so that a fault in a template is reported once, at the template. Fields an instance
/// copied from a template with faults are left out; the instance is reported instead.
/// `instanceOf` maps each instance root (in the scene or in a template) to its template.
void resolveDocument(SceneDocument& document, const std::map<NodeId, std::string>& instanceOf,
                     const TypeRegistry& registry, SceneDiagnostics& diagnostics);

}  // namespace qf::scene_paths
