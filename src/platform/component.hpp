#pragma once
// The base of every component, with its lifecycle callbacks, routines and scheduled calls.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/contract.hpp"
#include "platform/object.hpp"
#include "platform/routine.hpp"

namespace qf {

class Collider;
struct TypeInfo;

/// A behaviour attached to one GameObject. Callbacks run on the game thread, each inside
/// a guard: an exception is logged with the object path and the game goes on.
class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The object holding this component; the component must be attached to one (made by
    /// GameObject::addComponent or by scene data), which every lifecycle callback is.
    GameObject& gameObject() const {
        QF_EXPECTS(object_ != nullptr, "a component is used only once an object holds it");
        return *object_;
    }
    World& world() const;
    HandleId handleId() const { return handle_; }
    /// The registered type of this component.
    const TypeInfo& type() const {
        QF_EXPECTS(type_ != nullptr, "a component is used only once an object holds it");
        return *type_;
    }
    /// Registered type name, for logs ("GameplayControl").
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    /// Enables or disables this component (onEnable / onDisable when its object is shown).
    void setEnabled(bool enabled);
    /// Enabled and on a shown object.
    bool activeAndEnabled() const;

    // Lifecycle, in order. Override what the component needs.
    /// Once, when the component is made or copied (also while its object is hidden).
    virtual void awake() {}
    /// Each time it becomes shown and enabled.
    virtual void onEnable() {}
    /// Once, before its first fixed update and update.
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    /// Every fixed step of 0.02 s of scaled time.
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onPointerEnter() {}
    virtual void onPointerExit() {}
    /// The application gained (true) or lost (false) the focus.
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    /// Runs the routine at once up to its first wait; it stops when this object is hidden or destroyed.
    RoutineId startRoutine(Routine routine);
    /// Stops one routine started by this component (nothing if it has ended).
    void stopRoutine(RoutineId id);
    /// Stops every routine of this component.
    void stopAllRoutines();
    /// Calls `call` once after `delay` seconds of scaled time.
    void invoke(std::function<void()> call, double delay);
    /// Calls `call` after `delay` seconds, then every `period` seconds of scaled time.
    void invokeRepeating(std::function<void()> call, double delay, double period);
    /// Cancels every scheduled call of this component.
    void cancelInvokes();

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    HandleId handle_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // onEnable ran and onDisable has not yet
    unsigned char stages_ = 0;      // the runtime's stage lists that hold it (bits of the runtime's own)
    unsigned long long attachOrder_ = 0;  // 1, 2, ... in attach order: the order every stage visits
    std::size_t liveSlot_ = static_cast<std::size_t>(-1);  // the runtime's: its place in the list of live components
};

/// Finds the type info of a C++ component type (registered by TypeRegistry::add).
const TypeInfo& typeInfoOf(const std::type_info& type);

template <class T>
T* GameObject::addComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(attach(std::make_unique<T>(), typeInfoOf(typeid(T))));
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeHidden) const {
    if (!includeHidden && !shown()) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (const GameObject* child : children_) {
        if (T* found = child->getComponentInChildren<T>(includeHidden)) return found;
    }
    return nullptr;
}

}  // namespace qf
