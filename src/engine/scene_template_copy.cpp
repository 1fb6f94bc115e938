// Copying a template's read nodes for an instance.
#include "engine/scene_template_copy.hpp"

#include <algorithm>

namespace qf::scene_copy {
namespace {

// Records each node before its children, so a parent's position is lower than theirs. For a root
// with children A and B, where A has a child C, `order` is root, A, C, B and `parents` is 0, 0, 1,
// 0.
void collect(const SceneDocument& document, NodeId id, std::size_t parent, TemplateNodes& out) {
    const std::size_t position = out.order.size();
    out.order.push_back(id);
    out.parents.push_back(parent);
    for (NodeId child : document.nodes[id].children) collect(document, child, position, out);
}

}  // namespace

TemplateNodes describe(const SceneDocument& document, NodeId root, const std::map<NodeId, std::string>& instanceOf) {
    TemplateNodes out;
    collect(document, root, 0, out);
    out.scopes.emplace_back(root, 0);
    // Starts at 1 because the root's scope is entered above; the root is not listed among the
    // nested instances even if it is an instance itself.
    for (std::size_t i = 1; i < out.order.size(); ++i) {
        auto nested = instanceOf.find(out.order[i]);
        if (nested == instanceOf.end()) continue;
        out.instances.emplace_back(i, nested->second);
        out.scopes.emplace_back(out.order[i], i);
    }
    return out;
}

NodeId copy(SceneDocument& document, const TemplateNodes& nodes, NodeId parent, const std::string& name,
            const std::string& path, std::map<NodeId, std::string>& instanceOf) {
    std::vector<SceneNode>& all = document.nodes;
    const NodeId base = all.size();
    // Room for the whole copy is made first, as the loop holds references into the vector it
    // appends to. At least doubling keeps many small copies from moving all nodes each time: with
    // capacity 100, 98 nodes and 5 to add, it grows to 200, not 103.
    if (all.capacity() < base + nodes.order.size()) all.reserve(std::max(2 * all.capacity(), base + nodes.order.size()));
    const std::size_t rootPathLength = all[nodes.order[0]].path.size();
    for (std::size_t i = 0; i < nodes.order.size(); ++i) {
        const SceneNode& from = all[nodes.order[i]];  // stays put: the room was reserved above
        SceneNode& to = all.emplace_back();
        to.name = i == 0 ? name : from.name;
        to.tag = from.tag;
        to.layer = from.layer;
        to.active = from.active;
        to.position = from.position;
        to.rotation = from.rotation;
        to.scale = from.scale;
        to.components = from.components;
        to.children.reserve(from.children.size());
        to.path = path;
        // Swaps the template root's path for the new one: with a root path "T", "T/Body" copied to
        // "/Boss" becomes "/Boss/Body".
        if (i > 0) to.path.append(from.path, rootPathLength);
        to.parent = i == 0 ? parent : base + nodes.parents[i];
        // The parent was appended in an earlier round, so it exists by now. Its list started
        // empty; only the capacity was taken from the original.
        if (i > 0) all[to.parent].children.push_back(base + i);  // depth first keeps the children's order
        for (SceneComponent& component : to.components) {
            for (SceneField& field : component.fields) {
                const auto scope = std::find_if(nodes.scopes.begin(), nodes.scopes.end(),
                                                [&field](const auto& entry) { return entry.first == field.scope; });
                // With base 40, a scope at position 3 becomes node 43. A scope that is not in the
                // list is kept as it is.
                if (scope != nodes.scopes.end()) field.scope = base + scope->second;
            }
        }
    }
    for (const auto& [position, original] : nodes.instances) instanceOf[base + position] = original;
    return base;
}

}  // namespace qf::scene_copy
