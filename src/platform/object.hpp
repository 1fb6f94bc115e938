#pragma once
// Scene objects: name, tag, layer, activation, hierarchy, transform and components.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/handle.hpp"
#include "platform/math.hpp"

namespace qf {

class World;
struct TypeInfo;

/// Named layers of the engine (0..31).
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kEnemy = 13;
inline constexpr int kLimb = 14;
inline constexpr int kCount = 32;
}  // namespace layers

/// Local placement of an object relative to its parent.
struct Transform {
    Vec3 localPosition{0.0f};
    Quat localRotation = identityRotation();
    Vec3 localScale{1.0f};
};

/// A scene object. The world owns objects; objects own their components.
class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    HandleId handleId() const { return handle_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer);

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Shown: active in the hierarchy (it and all its parents active), and not a template.
    /// Kept up to date when this object or an ancestor is shown, hidden or moved, so it costs
    /// one read.
    bool shown() const;
    /// Sets the own flag; enables or disables components whose shown state changes.
    void setActive(bool active);
    void show() { setActive(true); }
    void hide() { setActive(false); }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    /// Moves this object under `parent` (nullptr: a root of its scene), keeping its local transform.
    void setParent(GameObject* parent);
    /// Position among its parent's children (the draw order of UI siblings: later in front);
    /// 0 for a root.
    int siblingIndex() const;
    /// Moves this object to `index` among its siblings (clamped to the list), keeping the
    /// others' order; nothing for a root.
    void setSiblingIndex(int index);
    /// The direct child of that name, or nullptr.
    GameObject* child(const std::string& name) const;
    /// Slash-separated names from the root, with a leading slash ("/Level/Canvas/Pause").
    std::string path() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Vec3 worldPosition() const;
    Quat worldRotation() const;
    void setWorldPosition(Vec3 position);
    void setWorldRotation(Quat rotation);

    /// Components in order.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Adds a component of a registered type; it is created at once (and enabled if shown).
    template <class T>
    T* addComponent();
    /// Adds a component by registered type name; nullptr if the type is unknown.
    Component* addComponent(const std::string& typeName);
    /// The first component of type T, or nullptr.
    template <class T>
    T* getComponent() const;
    /// The first component of type T on this object or its descendants (depth-first), or nullptr.
    template <class T>
    T* getComponentInChildren(bool includeHidden = false) const;
    /// The first component whose registered type is `typeName` (or derives from it), or nullptr.
    Component* getComponent(const std::string& typeName) const;

    /// Marked by the world when destruction is pending.
    bool destroyPending() const { return destroyPending_; }
    /// Kept alive across scene loads.
    bool keptAlive() const { return keptAlive_; }
    /// A template: made from scene data but never shown, only copied.
    bool isTemplate() const { return isTemplate_; }

private:
    friend class Runtime;
    friend class ObjectOps;
    Component* attach(std::unique_ptr<Component> component, const TypeInfo& type);
    /// Recomputes the shown state of this object and its descendants from the flags and the parent's.
    void refreshShown();
    /// The shown state walked up the parent chain (what the kept one must equal).
    bool shownByWalk() const;

    World* world_;
    HandleId handle_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = layers::kDefault;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool keptAlive_ = false;
    bool isTemplate_ = false;
    bool dormant_ = false;  // built but not yet woken: no lifecycle calls, not shown
    bool shown_ = false;    // the flags of this object and every ancestor allow it; see refreshShown
    std::size_t ownerSlot_ = static_cast<std::size_t>(-1);  // the runtime's: its place among the objects it owns
    std::size_t rootSlot_ = static_cast<std::size_t>(-1);   // the runtime's: its place among the roots
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace qf
