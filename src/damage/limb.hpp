#pragma once
// Small pieces of body-part objects: the marker that leads from a part to its character,
// and the timed removal of a spawned part.
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// On every body-part object, so that whatever hits it finds its character. No behaviour.
class Limb : public Component {
public:
    Ref<GameObject> parent;  ///< the character object that carries the CharacterSetup
    static void reflect(TypeBuilder<Limb>& t) { t.field("parent", &Limb::parent); }
};

/// Destroys its object limbDestroyTimer seconds of scaled time after it starts.
class DestroyLimb : public Component {
public:
    float limbDestroyTimer = 15.0f;  ///< seconds
    void start() override;
    static void reflect(TypeBuilder<DestroyLimb>& t) { t.field("limbDestroyTimer", &DestroyLimb::limbDestroyTimer); }
};

}  // namespace qf
