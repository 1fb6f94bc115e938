// Building a scene document into dormant runtime objects.
#include "engine/scene_loader.hpp"

namespace qf {
namespace {

// The kinds listed here go through valueOf, which has a case for each of them; the two lists have
// to stay in step. A reference kind left out here would be set from field.value, without its
// targets being turned into handles.
bool holdsReferences(FieldKind kind) {
    return kind == FieldKind::Object || kind == FieldKind::ComponentRef || kind == FieldKind::ObjectList ||
           kind == FieldKind::ComponentList || kind == FieldKind::Bindings;
}

// Works in two passes: makeTree creates the objects and components and records where they are by
// node id, then setFields looks them up to fill the fields. Splitting it this way lets a field
// refer to a node that comes later in the document, or to one in a reference cycle.
class SceneBuilder {
public:
    SceneBuilder(const SceneDocument& document, Runtime& runtime, std::vector<SceneError>& errors)
        : doc_(document), runtime_(runtime), errors_(errors), objects_(document.nodes.size()),
          firstComponent_(document.nodes.size()) {}

    // The result compares error counts, so entries already in the caller's list do not count as a
    // failure: with 3 errors on entry, it returns true if there are still 3 at the end. A failure
    // does not stop the passes, so one call gathers every problem, and `roots` is filled either
    // way.
    bool build(std::vector<GameObject*>& roots) {
        const std::size_t before = errors_.size();
        std::size_t components = 0;
        for (const SceneNode& node : doc_.nodes) components += node.components.size();
        made_.reserve(components);
        // Templates first, so `#Name` fields have their objects when the fields are set.
        for (const SceneTemplate& t : doc_.templates) {
            makeTree(t.root, nullptr);
            runtime_.makeTemplate(*objects_[t.root]);
        }
        for (NodeId root : doc_.roots) makeTree(root, nullptr);
        // This runs over all nodes, those of templates included, and only after the last makeTree,
        // since valueOf reads objects_ and made_ for nodes anywhere in the document.
        for (NodeId id = 0; id < doc_.nodes.size(); ++id) setFields(id);
        roots.clear();
        for (NodeId root : doc_.roots) roots.push_back(objects_[root]);
        return errors_.size() == before;
    }

private:
    void fail(NodeId id, const std::string& component, const std::string& field, std::string message) {
        errors_.push_back({doc_.file, doc_.nodes[id].path, component, field, std::move(message)});
    }
    void makeTree(NodeId id, GameObject* parent);
    void setFields(NodeId id);
    FieldValue valueOf(const SceneField& field) const;
    Component* componentAt(const SceneTarget& target) const;

    const SceneDocument& doc_;
    Runtime& runtime_;
    std::vector<SceneError>& errors_;
    std::vector<GameObject*> objects_;        // by node id
    // A node's component k is made_[firstComponent_[id] + k]. If the first node made has 2
    // components and the next has 3, they start at 0 and 2, and component 1 of the second node is
    // made_[3].
    std::vector<std::size_t> firstComponent_;  // by node id: where its components start in made_
    std::vector<Component*> made_;            // the components of every node made, in scene-data order
};

// The node's own components are all added before the recursion into its children, which keeps them
// in one unbroken run in made_. Recursing earlier would mix the children's components into that
// run and break the index sum.
void SceneBuilder::makeTree(NodeId id, GameObject* parent) {
    const SceneNode& node = doc_.nodes[id];
    GameObject* object = runtime_.createDormant(node.name, parent, node.components.size(), node.children.size());
    objects_[id] = object;
    firstComponent_[id] = made_.size();
    object->setTag(node.tag);
    object->setLayer(node.layer);
    object->setActive(node.active);  // dormant: no lifecycle call until awaken
    object->transform().localPosition = node.position;
    object->transform().localRotation = eulerDegrees(node.rotation);
    object->transform().localScale = node.scale;
    for (const SceneComponent& c : node.components) {
        Component* component = runtime_.addDormantComponent(*object, *c.type);
        if (component == nullptr) {
            fail(id, c.type->name, "", "the component could not be made");
        } else if (!c.enabled) {
            component->setEnabled(false);
        }
        // A component that could not be made still takes its slot, as null. Skipping it would
        // shift every later component by one and set fields on the wrong objects.
        made_.push_back(component);
    }
    for (NodeId child : node.children) makeTree(child, object);
}

void SceneBuilder::setFields(NodeId id) {
    const SceneNode& node = doc_.nodes[id];
    if (objects_[id] == nullptr) return;  // a template or scene node that was not made
    for (std::size_t k = 0; k < node.components.size(); ++k) {
        Component* component = made_[firstComponent_[id] + k];
        // makeTree has already reported this component, so its fields are passed over without a
        // second error.
        if (component == nullptr) continue;
        for (const SceneField& field : node.components[k].fields) {
            // Plain values are set straight from the document; references become handles first.
            const bool set = holdsReferences(field.info->kind) ? field.info->set(*component, valueOf(field))
                                                               : field.info->set(*component, field.value);
            if (!set) {
                fail(id, node.components[k].type->name, field.info->name, "the reference does not fit the field");
            }
        }
    }
}

// Gives null for an empty reference, a node that was not made or an index past the node's own
// components. Without the last test, the sum could land on a component of another node in made_.
Component* SceneBuilder::componentAt(const SceneTarget& target) const {
    if (target.node == kNoNode) return nullptr;
    if (objects_[target.node] == nullptr || target.component >= doc_.nodes[target.node].components.size()) return nullptr;
    return made_[firstComponent_[target.node] + target.component];
}

FieldValue SceneBuilder::valueOf(const SceneField& field) const {
    auto object = [this](const SceneTarget& t) {
        return Ref<GameObject>(t.node == kNoNode ? nullptr : objects_[t.node]);
    };
    switch (field.info->kind) {
    case FieldKind::Object:
        // A single-reference field needs exactly one entry in targets, even when the reference is
        // empty; at(0) throws if there is none.
        return object(field.targets.at(0));
    case FieldKind::ComponentRef:
        return Ref<Component>(componentAt(field.targets.at(0)));
    case FieldKind::ObjectList: {
        std::vector<Ref<GameObject>> list;
        for (const SceneTarget& t : field.targets) list.push_back(object(t));
        return list;
    }
    case FieldKind::ComponentList: {
        std::vector<Ref<Component>> list;
        for (const SceneTarget& t : field.targets) list.emplace_back(componentAt(t));
        return list;
    }
    case FieldKind::Bindings: {
        std::vector<Binding> list;
        for (const SceneBinding& b : field.bindings) {
            // A binding carries the object and the component's name, not a component handle, so
            // componentAt is not used here.
            list.push_back(Binding{object(b.target), b.component, b.operation, b.arg, b.passValue});
        }
        return list;
    }
    default:
        return field.value;
    }
}

}  // namespace

bool buildSceneDocument(const SceneDocument& document, Runtime& runtime, std::vector<GameObject*>& roots,
                        std::vector<SceneError>& errors) {
    return SceneBuilder(document, runtime, errors).build(roots);
}

}  // namespace qf
