// GameObject: hierarchy, activation and transform. Lifecycle effects go through the Runtime.
#include <algorithm>

#include "engine/runtime.hpp"
#include "platform/component.hpp"
#include "platform/log.hpp"
#include "platform/reflect.hpp"

namespace qf {
namespace {
// The cast is unchecked, so the World a GameObject is made with has to be a Runtime.
Runtime& runtimeOf(World& world) { return static_cast<Runtime&>(world); }
}  // namespace

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    handle_ = handles::acquire(this);
}

// Releasing bumps the slot's generation, so handles still held to this object resolve to null even
// after the slot is reused.
GameObject::~GameObject() { handles::release(handle_); }

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer >= layers::kCount) {
        log::warning("{}: layer {} is outside 0..31; kept {}", path(), layer, layer_);
        return;
    }
    layer_ = layer;
}

// Returns the kept flag and checks it against a fresh walk. Code that changes activeSelf_,
// isTemplate_, dormant_ or parent_ therefore has to call refreshShown before anyone asks.
bool GameObject::shown() const {
    QF_EXPECTS(shown_ == shownByWalk(), "an object's kept shown state matches its flags and its parents'");
    return shown_;
}

bool GameObject::shownByWalk() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_ || o->isTemplate_ || o->dormant_) return false;
    }
    return true;
}

// Reads the parent's kept flag instead of walking up, so the parent must be up to date first; the
// recursion ensures this by storing shown_ before visiting the children.
void GameObject::refreshShown() {
    const bool now = activeSelf_ && !isTemplate_ && !dormant_ && (parent_ == nullptr || parent_->shown_);
    // A descendant's state follows from its own flags and this one's: an unchanged state
    // leaves the subtree as it was (a new or woken child is refreshed by whoever made it).
    if (now == shown_) return;
    shown_ = now;
    for (GameObject* child : children_) child->refreshShown();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Taken before the flag changes, because the runtime is told the old state once the whole
    // subtree holds the new one. Under a hidden parent the two are equal, and the call is still
    // made.
    const bool wasShown = shown_;
    activeSelf_ = active;
    refreshShown();
    runtimeOf(*world_).onActiveChanged(*this, wasShown);
}

// Local position, rotation and scale are kept, so the object generally moves in the world when its
// new parent is placed differently.
void GameObject::setParent(GameObject* parent) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so making an object its own parent is refused too.
    // A cycle would keep every walk up the parents from ending.
    for (const GameObject* p = parent; p != nullptr; p = p->parent_) {
        if (p == this) {
            log::warning("{}: cannot move an object under its own child", path());
            return;
        }
    }
    const bool wasShown = shown_;
    Runtime& runtime = runtimeOf(*world_);
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        runtime.detachRoot(*this);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    } else {
        runtime.attachRoot(*this);
    }
    refreshShown();
    runtime.onActiveChanged(*this, wasShown);
}

int GameObject::siblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index counts places after the move. In A, B, C, D, moving B to 3 first leaves A, C, D and
// then inserts at the end, giving A, C, D, B. Out-of-range values go to the nearest end, and a
// root is left alone.
void GameObject::setSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    const int last = static_cast<int>(siblings.size()) - 1;
    const int from = siblingIndex();
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, this);
}

// Looks at direct children only; among equal names the first in sibling order wins.
GameObject* GameObject::child(const std::string& childName) const {
    for (GameObject* c : children_) {
        if (c->name_ == childName) return c;
    }
    return nullptr;
}

std::string GameObject::path() const {
    std::string out;
    for (const GameObject* o = this; o != nullptr; o = o->parent_) out.insert(0, "/" + o->name_);
    return out;
}

namespace {
// Multiplies the scales axis by axis from `o` up to the root and ignores rotations between them.
// Null gives 1 on each axis.
Vec3 worldScaleOf(const GameObject* o) {
    Vec3 scale(1.0f);
    for (; o != nullptr; o = o->parent()) scale *= o->transform().localScale;
    return scale;
}

// The position of `o` from its parent's: the one formula both walks below use.
Vec3 placedUnder(const GameObject& parent, Vec3 parentPosition, Quat parentRotation, const GameObject& o) {
    // Scale, then rotate, then translate. With the parent at (10, 0, 0), scale 2 and a quarter
    // turn about z, local (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (10, 2, 0).
    return parentPosition + parentRotation * (worldScaleOf(&parent) * o.transform().localPosition);
}

Vec3 worldPositionByRecursion(const GameObject& o) {
    const GameObject* parent = o.parent();
    if (parent == nullptr) return o.transform().localPosition;
    return placedUnder(*parent, worldPositionByRecursion(*parent), parent->worldRotation(), o);
}

constexpr int kWalkedDepth = 16;  // deeper chains take the recursion, which is slower but alike
}  // namespace

Vec3 GameObject::worldPosition() const {
    if (parent_ == nullptr) return transform_.localPosition;
    // Down from the root once, each rotation built from its parent's: the same products in the
    // same order as the recursion, so the same bits, without its walks up for every ancestor.
    const GameObject* chain[kWalkedDepth];
    int n = 0;
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        // The chain counts the object itself and its root, so 16 levels fit and a 17th goes to the
        // recursion.
        if (n == kWalkedDepth) return worldPositionByRecursion(*this);
        chain[n++] = o;
    }
    Vec3 position = chain[n - 1]->transform_.localPosition;
    Quat rotation = chain[n - 1]->transform_.localRotation;
    for (int k = n - 2; k >= 0; --k) {
        position = placedUnder(*chain[k + 1], position, rotation, *chain[k]);
        // An object's own rotation does not affect its own position, so the last step skips it.
        if (k > 0) rotation = rotation * chain[k]->transform_.localRotation;
    }
    return position;
}

Quat GameObject::worldRotation() const {
    if (parent_ == nullptr) return transform_.localRotation;
    return parent_->worldRotation() * transform_.localRotation;
}

void GameObject::setWorldPosition(Vec3 position) {
    if (parent_ == nullptr) {
        transform_.localPosition = position;
        return;
    }
    const Vec3 scale = worldScaleOf(parent_);
    // Undoes placedUnder in reverse order: take off the parent's position, turn back, then divide
    // by the scale below.
    const Vec3 local = glm::inverse(parent_->worldRotation()) * (position - parent_->worldPosition());
    // An axis with zero scale puts every local value at the same place, so 0 is stored there
    // instead of dividing by zero.
    transform_.localPosition = Vec3(scale.x != 0.0f ? local.x / scale.x : 0.0f, scale.y != 0.0f ? local.y / scale.y : 0.0f,
                                    scale.z != 0.0f ? local.z / scale.z : 0.0f);
}

void GameObject::setWorldRotation(Quat rotation) {
    transform_.localRotation = parent_ == nullptr ? rotation : glm::inverse(parent_->worldRotation()) * rotation;
}

// The object takes ownership, while `type` is kept by address and must outlive the component.
// Owner, type and handle are set before onAttached, so the runtime receives a component it can
// already look up.
Component* GameObject::attach(std::unique_ptr<Component> component, const TypeInfo& type) {
    Component* raw = component.get();
    raw->object_ = this;
    raw->type_ = &type;
    raw->handle_ = handles::acquire(raw);
    components_.push_back(std::move(component));
    runtimeOf(*world_).onAttached(*raw);
    return raw;
}

Component* GameObject::addComponent(const std::string& typeName) {
    const TypeInfo* type = runtimeOf(*world_).registry().find(typeName);
    if (type == nullptr) {
        log::error("{}: unknown component type \"{}\"", path(), typeName);
        return nullptr;
    }
    return attach(type->create(), *type);
}

// Returns the first match in the order of attachment. An unknown type name gives null without a
// log line, unlike in addComponent.
Component* GameObject::getComponent(const std::string& typeName) const {
    const TypeInfo* type = runtimeOf(*world_).registry().find(typeName);
    if (type == nullptr) return nullptr;
    for (const auto& c : components_) {
        if (type->isInstance(*c)) return c.get();
    }
    return nullptr;
}

}  // namespace qf
