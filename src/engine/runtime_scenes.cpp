// The Runtime's scene loads and template copies.
#include <algorithm>

#include "engine/runtime_impl.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"

namespace qf {

// Only records the request, so an object that asks for a new scene is not destroyed in the middle
// of its own call. An index whose name is empty counts as missing. A later call overwrites an
// earlier one: after requests for 2 and then 5, scene 5 is the one pending.
void Runtime::loadScene(int buildIndex) {
    if (sceneSource_ == nullptr || sceneSource_->nameOf(buildIndex).empty()) {
        log::error("there is no scene with build index {}", buildIndex);
        return;
    }
    impl_->pendingLoad = buildIndex;  // takes effect at the end of the frame
}

void Runtime::loadScene(const std::string& name) {
    std::optional<int> index = sceneSource_ != nullptr ? sceneSource_->indexOf(name) : std::nullopt;
    if (!index) {
        log::error("there is no scene named \"{}\"", name);
        return;
    }
    loadScene(*index);
}

void Runtime::reloadScene() {
    if (sceneIndex_ < 0) {
        log::warning("no scene is loaded, so there is none to reload");
        return;
    }
    loadScene(sceneIndex_);
}

std::string Runtime::sceneName() const {
    return sceneSource_ != nullptr && sceneIndex_ >= 0 ? sceneSource_->nameOf(sceneIndex_) : std::string();
}

// Loads before returning, so pointers to objects of the current scene may be dead afterwards. The
// pending request is dropped first; left in place, it would later replace this scene with the
// earlier choice.
void Runtime::loadSceneNow(int buildIndex) {
    impl_->pendingLoad.reset();
    performLoad(buildIndex);
}

void Runtime::performLoad(int buildIndex) {
    if (sceneSource_ == nullptr) return;
    if (services_.store != nullptr) {
        services_.store->commit();
        services_.store->checkpoint();  // the one place besides quit where the log is folded in
    }
    // Build the new scene dormant first: a scene that fails validation leaves the old one in place.
    impl_->building = true;
    std::vector<GameObject*> newRoots;
    const bool built = sceneSource_->build(*this, buildIndex, newRoots);
    impl_->building = false;
    std::vector<GameObject*> leftovers;
    // Swapping empties the build list on success and failure alike, so a later load does not find
    // these roots again.
    leftovers.swap(impl_->buildingRoots);
    auto newTemplates = std::move(impl_->buildingTemplates);
    impl_->buildingTemplates.clear();
    if (!built) {
        for (GameObject* o : leftovers) destroyNow(*o);
        for (auto& [name, t] : newTemplates) destroyNow(*t);
        log::error("scene {} was not loaded; the current scene stays", buildIndex);
        return;
    }
    // A copy, because destroying a root may change the list. Only the flag on the root itself is
    // looked at: a kept root stays with its whole tree.
    std::vector<GameObject*> old = impl_->roots.items();
    for (GameObject* root : old) {
        if (!root->keptAlive_) destroyNow(*root);
    }
    impl_->roots.compact();
    auto oldTemplates = impl_->templates;
    for (auto& [name, t] : oldTemplates) destroyNow(*t);
    impl_->templates = std::move(newTemplates);
    for (GameObject* root : leftovers) impl_->roots.push_back(root);
    impl_->delayedDestroys.clear();
    // The roots and the scene index are in place before awaken, so code that runs there and asks
    // for sceneName() gets the new scene.
    sceneIndex_ = buildIndex;
    awaken(leftovers);
    if (onSceneLoaded) onSceneLoaded(buildIndex, sceneSource_->nameOf(buildIndex));
}

// Copies the tree's shape, parents before children, and records old-to-new handles and component
// pairs. Field values wait for instantiate, because a field on the root may refer to a child that
// has no copy yet.
GameObject* Runtime::cloneTree(const GameObject& original, GameObject* parent,
                               std::unordered_map<std::uint32_t, HandleId>& remap,
                               std::vector<std::pair<const Component*, Component*>>& pairs) {
    GameObject* copy = createDormant(original.name(), parent);
    remap[original.handleId().index] = copy->handleId();
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->transform_ = original.transform_;
    for (const auto& c : original.components()) {
        Component* cc = addDormantComponent(*copy, c->type());
        // A component that could not be made gets no remap entry, so references to it in the copy
        // keep pointing at the original's.
        if (cc == nullptr) continue;
        cc->enabled_ = c->enabled_;
        remap[c->handleId().index] = cc->handleId();
        pairs.emplace_back(c.get(), cc);
    }
    for (const GameObject* child : original.children()) cloneTree(*child, copy, remap, pairs);
    return copy;
}

namespace {
// References into the copied hierarchy move to the copy; references outside stay.
template <class T>
Ref<T> remapped(const Ref<T>& ref, const std::unordered_map<std::uint32_t, HandleId>& remap) {
    if (!ref) return ref;
    auto it = remap.find(ref.id().index);
    return it == remap.end() ? ref : Ref<T>(it->second);
}

// Works on its own copy of the value, so the original's field is untouched. Kinds of value not
// named below pass through unchanged; of a binding, just the target moves.
FieldValue remapValue(FieldValue value, const std::unordered_map<std::uint32_t, HandleId>& remap) {
    std::visit(
        [&](auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, Ref<GameObject>> || std::is_same_v<V, Ref<Component>>) {
                v = remapped(v, remap);
            } else if constexpr (std::is_same_v<V, std::vector<Ref<GameObject>>> ||
                                 std::is_same_v<V, std::vector<Ref<Component>>>) {
                for (auto& r : v) r = remapped(r, remap);
            } else if constexpr (std::is_same_v<V, std::vector<Binding>>) {
                for (auto& b : v) b.target = remapped(b.target, remap);
            }
        },
        value);
    return value;
}
}  // namespace

GameObject* Runtime::instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
    std::unordered_map<std::uint32_t, HandleId> remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    const bool wasBuilding = impl_->building;
    impl_->building = false;
    GameObject* copy = cloneTree(original, nullptr, remap, pairs);
    impl_->building = wasBuilding;
    // cloneTree put the dormant root in the build list; it belongs to the scene.
    auto& building = impl_->buildingRoots;
    building.erase(std::remove(building.begin(), building.end(), copy), building.end());
    for (auto& [from, to] : pairs) {
        // Climbs to the base types, whose fields are listed on their own TypeInfo. The remap
        // already covers the whole tree, so the order of the pairs does not matter.
        for (const TypeInfo* t = &from->type(); t != nullptr; t = t->base) {
            for (const FieldInfo& f : t->fields) {
                if (!f.set(*to, remapValue(f.get(*from), remap))) {
                    log::warning("{}: {}.{} could not be copied", copy->path(), to->typeName(), f.name);
                }
            }
        }
    }
    copy->parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(copy);
    } else {
        impl_->roots.push_back(copy);
    }
    // Set after the parent link, so the world placement is worked out under the final parent. It
    // replaces the position and rotation copied from the original.
    copy->setWorldPosition(position);
    copy->setWorldRotation(rotation);
    // Comes last, so code woken here finds fields, parent and placement already filled in.
    awaken({copy});
    return copy;
}

}  // namespace qf
