// The Runtime's objects: making, copying, destroying, finding, messages and bindings.
#include <algorithm>
#include <sstream>

#include "engine/runtime_impl.hpp"
#include "platform/log.hpp"

namespace qf {

// Both flags must hold for the build's list: a dormant object outside a build, or a normal one
// made during a build, becomes a scene root at once.
void Runtime::attachRoot(GameObject& object) {
    if (impl_->building && object.dormant_) {
        impl_->buildingRoots.push_back(&object);
    } else {
        impl_->roots.push_back(&object);
    }
}

// Constant time for the scene's roots (a hole until the end of the frame's destroys), so that
// destroying many roots at once stays linear; the roots of a build are few and short-lived.
void Runtime::detachRoot(GameObject& object) {
    // A false result means the object was not among the scene roots, so it is looked for among the
    // build's roots instead; an object in neither list changes nothing.
    if (impl_->roots.remove(&object)) return;
    auto& building = impl_->buildingRoots;
    building.erase(std::remove(building.begin(), building.end(), &object), building.end());
}

// The runtime owns every object through impl_->objects; the parent's child list and the root lists
// hold plain pointers. The list is chosen by the dormant flag alone here, while attachRoot also
// asks whether a build is running.
GameObject* Runtime::makeObject(const std::string& name, GameObject* parent, bool dormant) {
    GameObject* object = impl_->objects.add(std::make_unique<GameObject>(*this, name));
    object->dormant_ = dormant;
    object->parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(object);
    } else {
        if (dormant) {
            impl_->buildingRoots.push_back(object);
        } else {
            impl_->roots.push_back(object);
        }
    }
    // Comes last because the shown state depends on links set above: a hidden parent hides its
    // children.
    object->refreshShown();
    return object;
}

GameObject* Runtime::createObject(const std::string& name, GameObject* parent) {
    return makeObject(name, parent, false);
}

// The two counts only reserve capacity, so that filling the object does not regrow its lists. The
// object stays without callbacks until awaken clears its dormant flag.
GameObject* Runtime::createDormant(const std::string& name, GameObject* parent, std::size_t components,
                                   std::size_t children) {
    GameObject* object = makeObject(name, parent, true);
    object->components_.reserve(components);
    object->children_.reserve(children);
    return object;
}

// Returns null when the type has no create function, so callers must check the result.
Component* Runtime::addDormantComponent(GameObject& object, const TypeInfo& type) {
    if (!type.create) return nullptr;
    return object.attach(type.create(), type);
}

// Registers the component first and calls it second: the live list, the attach order and the stage
// lists are up to date before awake can look at them.
void Runtime::onAttached(Component& component) {
    impl_->live.push_back(&component);
    component.attachOrder_ = impl_->nextAttachOrder++;
    refreshStages(component);
    GameObject& object = component.gameObject();
    // Components of dormant objects are registered but not woken; awaken does that once the whole
    // hierarchy exists. Those of templates get no awake there either.
    if (object.dormant_ || object.isTemplate_) return;
    // Set before the call, so that an enabled change made inside awake is handled by
    // onEnabledChanged instead of being ignored as too early.
    component.awoken_ = true;
    guarded(component, "awake", [&] { component.awake(); });
    // If onEnabledChanged ran during awake it may have delivered onEnable already; the flag keeps
    // it from coming twice.
    if (component.activeAndEnabled() && !component.enableDelivered_) {
        component.enableDelivered_ = true;
        guarded(component, "onEnable", [&] { component.onEnable(); });
    }
}

namespace {
// Parents come before their children and siblings keep their list order. destroyNow walks the
// result backwards to free children before parents.
void collectDepthFirst(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (GameObject* child : object.children()) collectDepthFirst(*child, out);
}

// A hidden object's descendants are hidden too, so its subtree is left out whole.
void collectShownDepthFirst(GameObject& object, std::vector<GameObject*>& out) {
    if (!object.shown()) return;
    out.push_back(&object);
    for (GameObject* child : object.children()) collectShownDepthFirst(*child, out);
}

// Handles to the components of these objects, in order: callbacks may destroy or add some.
std::vector<Ref<Component>> componentsOf(const std::vector<GameObject*>& objects) {
    std::vector<Ref<Component>> components;
    for (GameObject* o : objects) {
        for (const auto& c : o->components()) components.emplace_back(c.get());
    }
    return components;
}
}  // namespace

// Works in whole passes over all the roots: clear the dormant flags, refresh what is shown, fill
// the stage lists, then awake for all, then onEnable for all.
void Runtime::awaken(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> order;
    for (GameObject* root : roots) collectDepthFirst(*root, order);
    for (GameObject* o : order) o->dormant_ = false;
    for (GameObject* root : roots) root->refreshShown();
    // This list is a snapshot. A component attached by one of the callbacks below is not in it,
    // but its object is no longer dormant, so onAttached wakes it itself.
    const std::vector<Ref<Component>> components = componentsOf(order);
    for (const auto& ref : components) refreshStages(*ref.get());
    // Every component is created before any is enabled, so awake may rely on its neighbours' fields.
    for (const auto& ref : components) {
        Component* c = ref.get();
        if (c == nullptr || c->awoken_ || c->gameObject().isTemplate_) continue;
        c->awoken_ = true;
        guarded(*c, "awake", [c] { c->awake(); });
    }
    for (const auto& ref : components) {
        Component* c = ref.get();
        // Looks at the state afresh, because awake may have disabled a component, hidden its
        // object or already caused its onEnable.
        if (c == nullptr || !c->awoken_ || c->enableDelivered_ || !c->activeAndEnabled()) continue;
        c->enableDelivered_ = true;
        guarded(*c, "onEnable", [c] { c->onEnable(); });
    }
}

// A template leaves the root lists, so walks that start at the scene's roots do not reach it.
// Within a build it goes into the build's own table, and a later template of the same name takes
// over the entry.
void Runtime::makeTemplate(GameObject& root) {
    root.isTemplate_ = true;
    root.refreshShown();
    detachRoot(root);
    auto& list = impl_->building ? impl_->buildingTemplates : impl_->templates;
    list[root.name()] = &root;
}

// During a build its own templates hide the runtime's templates of the same name; names it lacks
// fall back to those. Null when neither table has the name.
GameObject* Runtime::findTemplate(const std::string& name) const {
    if (impl_->building) {
        auto it = impl_->buildingTemplates.find(name);
        if (it != impl_->buildingTemplates.end()) return it->second;
    }
    auto it = impl_->templates.find(name);
    return it == impl_->templates.end() ? nullptr : it->second;
}

// The caller passes the shown state from before its change. Activating an object under a hidden
// parent changes nothing visible, so it returns early and no component is told.
void Runtime::onActiveChanged(GameObject& object, bool wasShown) {
    const bool nowShown = object.shown();
    if (nowShown == wasShown) return;
    std::vector<GameObject*> order;
    collectDepthFirst(object, order);
    const std::vector<Ref<Component>> components = componentsOf(order);
    for (const auto& ref : components) refreshStages(*ref.get());
    for (const auto& ref : components) {
        Component* c = ref.get();
        if (c == nullptr || !c->awoken_) continue;
        // Both branches test the current state again, since a callback earlier in this loop may
        // have switched the object or the component back.
        if (nowShown) {
            if (c->enableDelivered_ || !c->activeAndEnabled()) continue;
            c->enableDelivered_ = true;
            guarded(*c, "onEnable", [c] { c->onEnable(); });
        } else if (!c->gameObject().shown()) {
            stopAllRoutines(*c);  // a hidden object's routines stop, enabled or not
            if (!c->enableDelivered_) continue;
            // Cleared before the call, so that a nested change inside onDisable does not deliver
            // onDisable a second time.
            c->enableDelivered_ = false;
            guarded(*c, "onDisable", [c] { c->onDisable(); });
        }
    }
}

// A component that has not had its awake only gets its stages updated; the enable step after awake
// reads the enabled flag later. Enabling one under a hidden object delivers nothing until
// onActiveChanged sees the object shown.
void Runtime::onEnabledChanged(Component& c) {
    refreshStages(c);
    if (!c.awoken_) return;
    if (c.activeAndEnabled() && !c.enableDelivered_) {
        c.enableDelivered_ = true;
        guarded(c, "onEnable", [&c] { c.onEnable(); });
    } else if (!c.enabled_ && c.enableDelivered_) {
        c.enableDelivered_ = false;
        guarded(c, "onDisable", [&c] { c.onDisable(); });
    }
}

void Runtime::keepAlive(GameObject& object) {
    // Stays the given object even when it had a parent: the child itself is moved out and kept,
    // not its topmost ancestor.
    GameObject* root = &object;
    if (object.parent() != nullptr) {
        log::warning("{}: only root objects are kept alive across scene loads; moved to the root", object.path());
        object.setParent(nullptr);
    }
    root->keptAlive_ = true;
    // Kept-alive roots come first in scene order, in the order they were kept.
    auto& roots = impl_->roots;
    // An object that is not a scene root, such as a template, keeps the flag but has no place in
    // the order to change.
    if (!roots.remove(root)) return;
    const std::vector<GameObject*> order = roots.items();
    // With roots A, B kept and C, D not, keeping D removes it, finds C at index 2 and inserts
    // there, giving A, B, D, C. When all the others are kept, D goes to the end.
    const auto firstOther =
        std::find_if(order.begin(), order.end(), [](const GameObject* o) { return !o->keptAlive_; });
    roots.insert(static_cast<std::size_t>(firstOther - order.begin()), root);
}

// Only queues the object; runDestroys does the work, so pointers held by the current caller stay
// valid until then. A delay of 2.5 at scaled time 10 falls due at 12.5, and destroyPending_ stays
// unset meanwhile, so an earlier destroy still works.
void Runtime::destroy(GameObject& object, double delay) {
    if (object.destroyPending_) return;
    if (delay > 0.0) {
        impl_->delayedDestroys.push_back({Ref<GameObject>(&object), time_.time + delay});
        return;
    }
    object.destroyPending_ = true;
    impl_->pendingDestroys.emplace_back(&object);
}

void Runtime::runDestroys() {
    auto& delayed = impl_->delayedDestroys;
    for (std::size_t i = 0; i < delayed.size(); ++i) {
        GameObject* o = delayed[i].object.get();
        // The small tolerance keeps rounding in the summed times from pushing a destroy into the
        // next run.
        if (o != nullptr && time_.time + 1e-9 >= delayed[i].due) destroy(*o, 0.0);
    }
    delayed.erase(std::remove_if(delayed.begin(), delayed.end(),
                                 [](const DelayedDestroy& d) {
                                     // Drops the entries queued just above along with those whose
                                     // object went away or is already pending by another call.
                                     return !d.object || d.object->destroyPending_;
                                 }),
                  delayed.end());
    // onDestroy may destroy more: loop until nothing is pending.
    while (!impl_->pendingDestroys.empty()) {
        // Taking the whole list out lets callbacks add to pendingDestroys without disturbing the
        // loop over the batch.
        std::vector<Ref<GameObject>> batch;
        batch.swap(impl_->pendingDestroys);
        for (const auto& ref : batch) {
            // The handle is empty when an ancestor earlier in the batch took this object down with
            // it.
            if (GameObject* o = ref.get()) destroyNow(*o);
        }
    }
    impl_->roots.compact();
}

// One pass over the routines and the scheduled calls for the whole subtree, not one per
// component: a scene load destroys thousands of components at once.
void Runtime::stopWorkUnder(const GameObject& object) {
    // Climbs from the owner's object through its parents, so the object itself and all its
    // descendants count as under it. An owner that is already gone counts as outside.
    auto under = [&object](const Ref<Component>& owner) {
        const Component* c = owner.get();
        for (const GameObject* o = c != nullptr ? c->object_ : nullptr; o != nullptr; o = o->parent_) {
            if (o == &object) return true;
        }
        return false;
    };
    for (auto& e : impl_->routines) {
        // Entries are only marked, not erased: a routine may be running right now, and its frame
        // must outlive that.
        if (!e->dead && under(e->owner)) e->dead = true;
    }
    for (auto& s : impl_->scheduled) {
        if (!s->dead && under(s->owner)) s->dead = true;
    }
}

void Runtime::disableSubtree(GameObject& object, const std::vector<GameObject*>& order) {
    stopWorkUnder(object);
    for (GameObject* o : order) {
        for (const auto& c : o->components()) {
            // onDisable pairs with a delivered onEnable, so a component that never got the one
            // does not get the other.
            if (!c->enableDelivered_) continue;
            c->enableDelivered_ = false;
            guarded(*c, "onDisable", [&c] { c->onDisable(); });
        }
    }
}

// The order matters: onDisable for the whole subtree, then onDestroy with every object still in
// place, then removal from the lists and tables, and only then the objects themselves.
void Runtime::destroyNow(GameObject& object) {
    std::vector<GameObject*> order;
    collectDepthFirst(object, order);
    disableSubtree(object, order);
    // onDisable may have added to the subtree: the destroy takes what is there now.
    order.clear();
    collectDepthFirst(object, order);
    std::vector<Component*> leaving;
    for (GameObject* o : order) {
        for (const auto& c : o->components()) {
            // A component that never had its awake, as on a template, leaves without onDestroy.
            if (c->awoken_) guarded(*c, "onDestroy", [&c] { c->onDestroy(); });
            leaving.push_back(c.get());
        }
    }
    // Entries become holes, not erased, so indices stay valid until the end-of-frame compaction.
    for (Component* c : leaving) {
        impl_->live.remove(c);
        leaveStages(*c);
    }
    // Only the top object is unlinked from what survives; links inside the subtree vanish with it.
    if (object.parent_ != nullptr) {
        auto& siblings = object.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.parent_ = nullptr;
    } else {
        detachRoot(object);
    }
    for (auto* list : {&impl_->templates, &impl_->buildingTemplates}) {
        for (auto it = list->begin(); it != list->end();) {
            // Compares the object rather than the key, so the table is cleared of it even if its
            // name has changed since.
            it = it->second == &object ? list->erase(it) : std::next(it);
        }
    }
    // Children first, so no object outlives the handle table entry of its parent's list.
    for (auto it = order.rbegin(); it != order.rend(); ++it) impl_->objects.destroy(*it);
}

GameObject* Runtime::findWithTag(const std::string& tag) const {
    GameObject* found = nullptr;
    forEachShownObject([&](GameObject& o) {
        // The walk cannot stop early, so later matches are ignored; the first one in scene order
        // wins.
        if (found == nullptr && o.tag() == tag) found = &o;
    });
    return found;
}

std::vector<GameObject*> Runtime::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> found;
    forEachShownObject([&](GameObject& o) {
        if (o.tag() == tag) found.push_back(&o);
    });
    return found;
}

// Empty parts are skipped, so "/Room//Lamp" finds the same object as "Room/Lamp", and a path
// without any part gives null. Only the first root with the name is followed, even if a later one
// has the wanted child.
GameObject* Runtime::find(const std::string& path) const {
    std::stringstream parts(path);
    std::string part;
    GameObject* current = nullptr;
    bool first = true;
    while (std::getline(parts, part, '/')) {
        if (part.empty()) continue;
        if (first) {
            first = false;
            for (GameObject* root : impl_->roots) {
                if (root != nullptr && root->name() == part) {
                    current = root;
                    break;
                }
            }
        } else {
            current = current->child(part);
        }
        if (current == nullptr) return nullptr;
    }
    return current;
}

std::vector<GameObject*> Runtime::roots() const { return impl_->roots.items(); }

// Collects every object before the first call, so fn may create or move objects without upsetting
// the walk. Templates and the roots of a running build are not visited.
void Runtime::forEachObject(const std::function<void(GameObject&)>& fn) const {
    std::vector<GameObject*> order;
    for (GameObject* root : impl_->roots) {
        if (root != nullptr) collectDepthFirst(*root, order);
    }
    for (GameObject* o : order) fn(*o);
}

void Runtime::forEachShownObject(const std::function<void(GameObject&)>& fn) const {
    std::vector<GameObject*> order;
    for (GameObject* root : impl_->roots) {
        if (root != nullptr) collectShownDepthFirst(*root, order);
    }
    for (GameObject* o : order) fn(*o);
}

namespace {
// The held type must match exactly: an int given to a Float operation is refused, not converted.
bool argFits(ArgKind kind, const OpArg& arg) {
    switch (kind) {
        case ArgKind::None: return true;  // a given argument is ignored
        case ArgKind::Int: return std::holds_alternative<int>(arg);
        case ArgKind::Float: return std::holds_alternative<float>(arg);
        case ArgKind::Bool: return std::holds_alternative<bool>(arg);
        case ArgKind::String: return std::holds_alternative<std::string>(arg);
    }
    return false;
}
}  // namespace

void Runtime::sendMessage(GameObject& object, const std::string& operation, const OpArg& arg) {
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.components()) targets.emplace_back(c.get());
    for (const auto& ref : targets) {
        Component* c = ref.get();
        if (c == nullptr || !c->activeAndEnabled()) continue;
        const OperationInfo* op = c->type().operation(operation);
        // A component without the operation is passed over silently, as a message goes to the
        // whole object; only a wrong argument is worth a warning.
        if (op == nullptr) continue;
        if (!op->bindable() || !argFits(op->arg, arg)) {
            log::warning("{}: message {} to {} has the wrong argument", object.path(), operation, c->typeName());
            continue;
        }
        guarded(*c, operation.c_str(), [&] { op->invoke(*c, arg); });
    }
}

void Runtime::runBindings(const std::vector<Binding>& bindings, std::optional<float> value) {
    const std::vector<Binding> copy = bindings;  // a binding may destroy the button that holds the list
    for (const Binding& b : copy) {
        GameObject* target = b.target.get();
        if (target == nullptr) {
            log::warning("binding {}.{} points to an object that no longer exists", b.component, b.operation);
            continue;
        }
        // Unlike sendMessage, this does not ask whether the component is active and enabled.
        Component* c = target->getComponent(b.component);
        const OperationInfo* op = c != nullptr ? c->type().operation(b.operation) : nullptr;
        if (op == nullptr) {
            log::warning("{}: binding to missing {}.{}", target->path(), b.component, b.operation);
            continue;
        }
        OpArg arg = b.arg;
        // The caller's value replaces the stored argument only if the binding asks for it. It is a
        // float, so an operation that takes an Int is then refused below.
        if (b.passValue && value) arg = *value;
        if (!op->bindable() || !argFits(op->arg, arg)) {
            log::warning("{}: binding {}.{} has the wrong argument", target->path(), b.component, b.operation);
            continue;
        }
        guarded(*c, b.operation.c_str(), [&] { op->invoke(*c, arg); });
    }
}

}  // namespace qf
