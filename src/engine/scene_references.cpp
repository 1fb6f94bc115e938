// Resolving a scene document's references to nodes, and testing which component fits a
// component-reference field.
#include "engine/scene_references.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace qf::scene_paths {

// The key is a pair of addresses, so the FieldInfo and TypeInfo objects have to stay where they
// are while the cache lives. The holder type is not part of it: a later question about the same
// field and candidate gets the first answer. Each pair is probed once, which matters because a
// probe creates two components.
bool ComponentFitness::fits(const TypeInfo& holderType, const FieldInfo& field, const TypeInfo& candidate) {
    auto key = std::make_pair(&field, &candidate);
    auto known = answers_.find(key);
    if (known != answers_.end()) return known->second;
    const bool answer = probe(holderType, field, candidate);
    answers_.emplace(key, answer);
    return answer;
}

// Creates one component of each type outside any runtime and tries the assignment itself, so the
// answer comes from the same field.set that the scene builder calls. A type without a create
// function, or a field without a setter, fits nothing.
bool ComponentFitness::probe(const TypeInfo& holderType, const FieldInfo& field, const TypeInfo& candidate) {
    if (!holderType.create || !candidate.create || !field.set) return false;
    std::unique_ptr<Component> holder = holderType.create();
    std::unique_ptr<Component> target = candidate.create();
    // A handle of its own, so the reference resolves to the candidate while the field narrows it.
    const HandleId id = handles::acquire(static_cast<void*>(target.get()));
    const Ref<Component> ref(id);
    // The setter expects the value in the form its kind uses, so a list field is tried with a list
    // of one reference.
    FieldValue value = field.kind == FieldKind::ComponentList
                           ? FieldValue(std::in_place_type<std::vector<Ref<Component>>>, 1, ref)
                           : FieldValue(std::in_place_type<Ref<Component>>, ref);
    const bool fits = field.set(*holder, value);
    // Released while the candidate still exists; both components are destroyed on return, and the
    // handle must not outlive the object it points to.
    handles::release(id);
    return fits;
}

namespace {

/// The registered name of a component-reference field's type, for messages.
std::string refTypeName(const TypeRegistry& registry, const FieldInfo& field) {
    if (const TypeInfo* type = registry.findByCppName(field.refType)) return type->name;
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter. If the name
    // cannot be demangled, the message shows the raw type name.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(field.refType.c_str(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : field.refType;
}

}  // namespace

// Fills in the node of each target, and the component index too for component references. An entry
// that fails is reported and the loop goes on, so one pass shows every bad entry of a list.
void ReferenceResolver::resolveField(NodeId holder, const SceneComponent& component, SceneField& field) {
    const FieldInfo& info = *field.info;
    const bool list = info.kind == FieldKind::ObjectList || info.kind == FieldKind::ComponentList ||
                      info.kind == FieldKind::Bindings;
    const bool objects = info.kind == FieldKind::Object || info.kind == FieldKind::ObjectList;
    const bool components = info.kind == FieldKind::ComponentRef || info.kind == FieldKind::ComponentList;
    for (std::size_t i = 0; i < field.targets.size(); ++i) {
        // The entry number is given for list fields only, so a message names "targets[2]" for the
        // third entry of a list but just "target" for a single reference.
        const Site site{holder, field.scope, component.type->name, info.name, list ? i : kNoEntry};
        SceneTarget& target = field.targets[i];
        // A component reference may pick the component by type: "./Body:EnemyDamageReceiver".
        std::string_view path = target.path;
        std::string wanted;
        // Split at the last colon, and only for component fields; in object fields and bindings a
        // colon stays part of the object's name. The example gives the path "./Body" and the type
        // "EnemyDamageReceiver". With nothing after the colon, `wanted` is empty and any fitting
        // component will do.
        if (const std::size_t colon = path.rfind(':'); components && colon != std::string::npos) {
            wanted = path.substr(colon + 1);
            path = path.substr(0, colon);
        }
        std::optional<NodeId> node = resolvePath(path, site, objects);
        if (!node) continue;
        target.node = *node;
        // An empty reference resolves to kNoNode, which has no components to search; it stays a
        // null reference.
        if (components && target.node != kNoNode) resolveComponent(site, component, info, wanted, target);
    }
    for (std::size_t i = 0; i < field.bindings.size(); ++i) {
        resolveBinding(Site{holder, field.scope, component.type->name, info.name, i}, field.bindings[i]);
    }
}

// Takes the first component, in the node's own order, that is of the wanted type (if one is named)
// and that the field accepts. Both tests are needed: a named type narrows the choice but does not
// make the field able to hold it. target.component is written only on success.
void ReferenceResolver::resolveComponent(const Site& site, const SceneComponent& component, const FieldInfo& info,
                                         const std::string& wanted, SceneTarget& target) {
    const TypeInfo* wantedType = wanted.empty() ? nullptr : registry_.find(wanted);
    if (!wanted.empty() && wantedType == nullptr) {
        fail(site, "'" + target.path + "': unknown component type '" + wanted + "'");
        return;
    }
    const std::vector<SceneComponent>& candidates = doc_.nodes[target.node].components;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        if (wantedType != nullptr && !candidates[k].type->isA(*wantedType)) continue;
        if (fitness_.fits(*component.type, info, *candidates[k].type)) {
            target.component = k;
            return;
        }
    }
    fail(site, doc_.nodes[target.node].path + " has no " + (wantedType != nullptr ? wanted : refTypeName(registry_, info)) +
                   " component");
}

// Checks that the target object has a component of the named type or of one derived from it. No
// component index is stored, since the binding keeps the component's name.
void ReferenceResolver::resolveBinding(const Site& site, SceneBinding& binding) {
    std::optional<NodeId> node = resolvePath(binding.target.path, site, false);
    if (!node) return;
    binding.target.node = *node;
    const TypeInfo* type = registry_.find(binding.component);  // known: the field reader checked it
    for (const SceneComponent& c : doc_.nodes[*node].components) {
        if (type != nullptr && c.type->isA(*type)) return;
    }
    fail(site, "binding target " + doc_.nodes[*node].path + " has no " + binding.component + " component");
}

// kNoNode for an empty reference; nullopt after reporting one that refers to nothing.
std::optional<NodeId> ReferenceResolver::resolvePath(std::string_view path, const Site& site, bool allowTemplate) {
    // The first character picks where the walk starts: "/Body" at the scene roots, "./Body" at the
    // object holding the field, "~/Body" at the root of the template or instance the field was
    // written in. "#Name" is looked up among the templates without a walk. There is no form that
    // goes up, so "../Body" is refused at the end.
    if (path.empty()) return kNoNode;
    if (path[0] == '#') {
        if (!allowTemplate) {
            fail(site, "'" + std::string(path) + "': a template fits object fields only");
            return std::nullopt;
        }
        for (const SceneTemplate& t : doc_.templates) {
            if (t.name == path.substr(1)) return t.root;
        }
        fail(site, "unknown template '" + std::string(path.substr(1)) + "'");
        return std::nullopt;
    }
    if (path[0] == '/') return walk(path, path.substr(1), kNoNode, site);
    // The prefix is cut off before the walk: "./Body" leaves "Body", while "." alone leaves an
    // empty rest, and the walk then returns the holder itself.
    if (path == "." || path.starts_with("./")) return walk(path, path.substr(path.size() > 1 ? 2 : 1), site.holder, site);
    if (path == "~" || path.starts_with("~/")) {
        if (site.scope == kNoNode && path == "~") {
            fail(site, "'~' names no object outside a template or instance");
            return std::nullopt;
        }
        // With no scope, the start is kNoNode, which makes walk begin at the scene roots, so
        // "~/Body" then finds the same object as "/Body".
        return walk(path, path.substr(path.size() > 1 ? 2 : 1), site.scope, site);
    }
    fail(site, "reference '" + std::string(path) + "' needs to start with '/', './', '~/' or '#'");
    return std::nullopt;
}

// Walks `rest` ("Body/Head") down from `start`, or from the scene roots when start is kNoNode.
std::optional<NodeId> ReferenceResolver::walk(std::string_view path, std::string_view rest, NodeId start,
                                              const Site& site) {
    if (rest.empty() && start == kNoNode) {
        fail(site, "'" + std::string(path) + "' names no object");
        return std::nullopt;
    }
    NodeId at = start;
    // The names between slashes; a trailing slash ends the walk without an empty name.
    for (std::size_t from = 0; from < rest.size();) {
        // For "Body/Head" the first slash is at 4, giving "Body" and a next start of 5. The second
        // search finds none, so min turns npos into the length 9, giving "Head" and a start of 10,
        // which ends the loop.
        const std::size_t slash = std::min(rest.find('/', from), rest.size());
        const std::string_view name = rest.substr(from, slash - from);
        from = slash + 1;
        bool ambiguous = false;
        // kNoNode stands for the level above the scene, whose children are the roots. This holds
        // for the first step only, as `at` is a real node afterwards.
        const NodeId next = childNamed(doc_, at == kNoNode ? doc_.roots : doc_.nodes[at].children, name, ambiguous);
        if (next == kNoNode) {
            fail(site, "no object at '" + std::string(path) + "'");
            return std::nullopt;
        }
        // Only a warning: the reference still resolves, to the first match in document order.
        if (ambiguous) {
            diag_.warning(doc_.nodes[site.holder].path, site.component, site.fieldText(),
                          "'" + std::string(path) + "': several objects are named '" + std::string(name) +
                              "'; the first is used");
        }
        at = next;
    }
    if (!rest.empty() && rest.back() == '/') {
        fail(site, "no object at '" + std::string(path) + "'");  // a trailing slash names an empty child
        return std::nullopt;
    }
    return at;
}

// `ambiguous` is only ever set to true here, so the caller has to clear it before each call. The
// search stops at the second match, as more would change nothing.
NodeId childNamed(const SceneDocument& document, const std::vector<NodeId>& among, std::string_view name,
                  bool& ambiguous) {
    NodeId found = kNoNode;
    for (NodeId id : among) {
        if (document.nodes[id].name != name) continue;
        if (found != kNoNode) {
            ambiguous = true;
            break;
        }
        found = id;
    }
    return found;
}

namespace {

// Walks the templates and then the scene, handing each field with references to one shared
// ReferenceResolver, so its fitness answers serve the whole document. Template states and faulty
// scopes are kept between walks to decide which copied fields to pass over.
class DocumentResolution {
public:
    DocumentResolution(SceneDocument& document, const std::map<NodeId, std::string>& instanceOf,
                       const TypeRegistry& registry, SceneDiagnostics& diagnostics)
        : doc_(document), instanceOf_(instanceOf), diag_(diagnostics), resolver_(document, registry, diagnostics) {}

    void run() {
        for (const SceneTemplate& t : doc_.templates) resolveTemplate(t.name);
        for (NodeId root : doc_.roots) resolveTree(root);
    }

private:
    // Resolving marks a template whose walk is under way. It ends the recursion when the template
    // is reached again from inside itself, and does not count as faulty.
    enum class State { Unresolved, Resolving, Ok, Faulty };

    /// The template's state once it is resolved (or while it is, from inside it).
    State resolveTemplate(const std::string& name) {
        // The map's entries stay put while others are added, so the reference holds.
        State& state = states_[name];
        if (state != State::Unresolved) return state;
        state = State::Resolving;
        const std::size_t before = diag_.errorCount();
        for (const SceneTemplate& t : doc_.templates) {
            if (t.name == name) resolveTree(t.root);
        }
        // Any error during the walk marks the template, including those for instances nested in
        // it. If B contains an instance of a faulty A, the error reported at that instance makes B
        // faulty too.
        state = diag_.errorCount() > before ? State::Faulty : State::Ok;
        return state;
    }

    // Goes depth first, and judges an instance before its fields and children. The template is
    // resolved on demand here, so the order in which templates are listed does not matter.
    void resolveTree(NodeId id) {
        auto copied = instanceOf_.find(id);
        if (copied != instanceOf_.end()) {
            // A template that is itself an instance finds its own name here while it resolves.
            if (resolveTemplate(copied->second) == State::Faulty) {
                diag_.error(doc_.nodes[id].path, "", "instance", "template '" + copied->second + "' has errors");
                // Recorded before the fields below are visited, since they and those of the
                // children are tested against this list.
                faultyScopes_.push_back(id);
            }
        }
        for (SceneComponent& component : doc_.nodes[id].components) {
            for (SceneField& field : component.fields) {
                if (field.targets.empty() && field.bindings.empty()) continue;  // a plain value: most fields
                // The scope tells whose text a field came from. Fields copied from the faulty
                // template carry this instance's root as scope and are passed over; a field with
                // another scope, even on the same node, is still resolved.
                if (std::find(faultyScopes_.begin(), faultyScopes_.end(), field.scope) != faultyScopes_.end()) continue;
                resolver_.resolveField(id, component, field);
            }
        }
        for (NodeId child : doc_.nodes[id].children) resolveTree(child);
    }

    SceneDocument& doc_;
    const std::map<NodeId, std::string>& instanceOf_;
    SceneDiagnostics& diag_;
    ReferenceResolver resolver_;
    std::map<std::string, State> states_;
    std::vector<NodeId> faultyScopes_;  // roots of copies of faulty templates
};

}  // namespace

void resolveDocument(SceneDocument& document, const std::map<NodeId, std::string>& instanceOf,
                     const TypeRegistry& registry, SceneDiagnostics& diagnostics) {
    DocumentResolution(document, instanceOf, registry, diagnostics).run();
}

}  // namespace qf::scene_paths
