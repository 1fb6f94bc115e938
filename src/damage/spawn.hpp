#pragma once
// The range's spawner: key J (or a button bound to SpawnRightZombie) makes another character.
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class Spawn : public Component {
public:
    static constexpr const char* kSpawnKey = "J";

    Ref<GameObject> zombie;      ///< template of the character to copy (scene data)
    Ref<GameObject> spawnPoint;  ///< where the copy stands (scene data)

    void update() override;
    /// A copy of `zombie` at the position and rotation of `spawnPoint`.
    void SpawnRightZombie();
    static void reflect(TypeBuilder<Spawn>& t);
};

}  // namespace qf
