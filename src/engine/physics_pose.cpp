// World poses of tracked objects, and the cheap test for "moved since the last sync".
#include <cstring>
#include <type_traits>

#include "engine/physics_pose.hpp"

namespace qf {

// The moved test compares transforms bytewise: they must have no padding.
static_assert(std::is_trivially_copyable_v<Transform> && sizeof(Transform) == 10 * sizeof(float));

Pose worldPoseOf(const GameObject& object, std::vector<ChainLink>& chain) {
    chain.clear();
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) chain.push_back({o, o->transform()});
    // From the root down, the same composition as GameObject::worldPosition/worldRotation.
    Pose pose;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = it->local;
        pose.position = pose.position + pose.rotation * (pose.scale * t.localPosition);
        pose.rotation = pose.rotation * t.localRotation;
        pose.scale = pose.scale * t.localScale;
    }
    return pose;
}

bool chainChanged(const GameObject& object, const std::vector<ChainLink>& chain) {
    // Each link is dereferenced only after it is confirmed to be the live parent of the last.
    std::size_t i = 0;
    for (const GameObject* o = &object; o != nullptr; o = o->parent(), ++i) {
        if (i >= chain.size() || chain[i].node != o) return true;
        if (std::memcmp(&chain[i].local, &o->transform(), sizeof(Transform)) != 0) return true;
    }
    return i != chain.size();
}

}  // namespace qf
