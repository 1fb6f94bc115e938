#pragma once
// The kit world with the effects' types registered, and a few scene pieces their tests share.
#include "support/game_types.hpp"
#include "kit/kit_world.hpp"
#include "platform/camera.hpp"
#include "platform/physics.hpp"

namespace qf::testing {

class FxTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        registerGameTypes(TypeRegistry::global());
    }
};

/// A camera object at `position` looking along +Z, tagged "MainCamera".
inline Camera* addCamera(KitWorld& world, Vec3 position = Vec3(0.0f), const std::string& name = "Camera") {
    GameObject* object = world.object(name);
    object->setTag("MainCamera");
    object->transform().localPosition = position;
    return object->addComponent<Camera>();
}

/// A static box collider of `size` centred at `centre`.
inline GameObject* addBox(KitWorld& world, Vec3 centre, Vec3 size, const std::string& name = "Box") {
    GameObject* object = world.object(name);
    object->transform().localPosition = centre;
    object->addComponent<BoxCollider>()->size = size;
    return object;
}

}  // namespace qf::testing
