#pragma once
// Copying a template's nodes, read once, for each instance of it, instead of reading the
// template's JSON again per instance. Internal to scene loading (scene_document.cpp).
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene_document.hpp"

namespace qf::scene_copy {

/// A template's read nodes in the order a copy makes them, and what reading its JSON again
/// would cost against the loader's limits.
struct TemplateNodes {
    std::vector<NodeId> order;         ///< the template's nodes, depth first, the root first
    std::vector<std::size_t> parents;  ///< by position in `order`: the parent's position (the root's: 0)
    /// The `~/` scopes inside it (its root, the roots of nested instances): node and position.
    std::vector<std::pair<NodeId, std::size_t>> scopes;
    std::size_t items = 0;     ///< objects and list entries one reading of its JSON charges
    int height = 0;            ///< object levels, the root's included, reading it nests
    int nesting = 0;           ///< instances of templates reading it nests inside each other
    std::vector<std::pair<std::size_t, std::string>> instances;  ///< nested instance roots: position, template
};

/// The template rooted at `root` of a document whose nodes of it are all read; `instanceOf`
/// maps instance roots to their templates. The figures for the limits are for the caller to fill.
TemplateNodes describe(const SceneDocument& document, NodeId root, const std::map<NodeId, std::string>& instanceOf);

/// Appends a copy of the template's nodes to the document: the root named `name` at
/// `path` under `parent` (kNoNode: a root, left out of any list), paths, parents, children
/// and `~/` scopes moved to the copy, references still unresolved; each copied root of a
/// nested instance is entered in `instanceOf` as its original is. Returns the copy's root.
NodeId copy(SceneDocument& document, const TemplateNodes& nodes, NodeId parent, const std::string& name,
            const std::string& path, std::map<NodeId, std::string>& instanceOf);

}  // namespace qf::scene_copy
