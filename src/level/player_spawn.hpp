#pragma once
// Copies made or objects shown where a level's markers stand: `PlayerSpawn` and
// `SoldierSpawn` each copy their template once at their own position and rotation when they
// start; `SpawnPlayer` shows a prepared player object.
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class PlayerSpawn : public Component {
public:
    Ref<GameObject> player;  ///< template copied at this object's position and rotation
    void start() override;
    static void reflect(TypeBuilder<PlayerSpawn>& t);
};

class SoldierSpawn : public Component {
public:
    Ref<GameObject> soldier;  ///< template copied at this object's position and rotation
    void start() override;
    static void reflect(TypeBuilder<SoldierSpawn>& t);
};

class SpawnPlayer : public Component {
public:
    Ref<GameObject> player;  ///< the scene object shown at start
    void start() override;
    static void reflect(TypeBuilder<SpawnPlayer>& t);
};

/// Copies `original` at `marker`'s world position and rotation; an empty template is logged
/// as an error naming `owner` and `field`, and nothing is made.
GameObject* copyAtMarker(const Component& owner, const Ref<GameObject>& original, const char* field);

}  // namespace qf
