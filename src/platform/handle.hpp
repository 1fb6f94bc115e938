#pragma once
// Generation-checked references to scene objects and components. A reference never
// dangles: once its target is destroyed it reads as empty, like a null pointer.
#include <cstdint>
#include <type_traits>

#include "platform/contract.hpp"

namespace qf {

class GameObject;
class Component;

/// Slot index and generation of one live target in the handle table.
struct HandleId {
    std::uint32_t index = 0;       ///< slot in the handle table; 0 is never used
    std::uint32_t generation = 0;  ///< must match the slot's generation to resolve
    bool operator==(const HandleId&) const = default;
};

/// The process-wide table of live objects and components (single game thread).
namespace handles {
/// Registers a target and returns its id.
HandleId acquire(void* target);
/// Marks the id's slot dead; every handle holding it reads empty from now on.
void release(HandleId id);
/// The target of a live id, or nullptr.
void* resolve(HandleId id);
}  // namespace handles

/// A handle to a GameObject or a component of type T; empty once the target is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like a pointer
    explicit Ref(HandleId id) : id_(id) {}
    Ref(T* target);  // NOLINT(google-explicit-constructor): defined below

    /// Converts from a handle of a derived component type.
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.id()) {}  // NOLINT(google-explicit-constructor)

    /// The target, or nullptr once it has been destroyed.
    T* get() const {
        void* raw = handles::resolve(id_);
        if (raw == nullptr) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return static_cast<GameObject*>(raw);
        } else {
            return static_cast<T*>(static_cast<Component*>(raw));
        }
    }
    /// The target; the reference must not be empty (test it first: `if (ref)`).
    T* operator->() const { return live(); }
    T& operator*() const { return *live(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    HandleId id() const { return id_; }

private:
    T* live() const {
        T* target = get();
        QF_EXPECTS(target != nullptr, "an empty Ref is dereferenced (test it first: if (ref))");
        return target;
    }
    HandleId id_;
};

template <class T>
Ref<T>::Ref(T* target) : id_(target != nullptr ? target->handleId() : HandleId{}) {}

}  // namespace qf
