// An object's world position through a hierarchy of turned and scaled parents.
#include <gtest/gtest.h>

#include <vector>

#include "support/test_world.hpp"

namespace qf {
namespace {

Vec3 scaleUpFrom(const GameObject* o) {
    Vec3 scale(1.0f);
    for (; o != nullptr; o = o->parent()) scale *= o->transform().localScale;
    return scale;
}

// Each object's world position is its parent's, plus the parent's world rotation turning the
// local position scaled by every scale above: bit for bit, in chains short and long (a long
// one is walked another way).
TEST(WorldPose, EachPositionFollowsFromItsParentsExactly) {
    testing::TestWorld world;
    std::vector<GameObject*> chain;
    GameObject* parent = nullptr;
    for (int i = 0; i < 24; ++i) {
        GameObject* o = world.runtime.createObject("Link " + std::to_string(i), parent);
        Transform& t = o->transform();
        t.localPosition = Vec3(0.3f * i - 1.1f, 0.7f, -0.45f * i);
        t.localRotation = glm::angleAxis(0.37f * i + 0.1f, glm::normalize(Vec3(1.0f, 2.0f + i, -0.5f)));
        t.localScale = Vec3(1.0f + 0.13f * (i % 3), 0.9f, i % 2 == 0 ? 1.1f : 0.8f);
        chain.push_back(o);
        parent = o;
    }
    EXPECT_EQ(chain[0]->worldPosition(), chain[0]->transform().localPosition);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        SCOPED_TRACE(i);
        const GameObject& p = *chain[i - 1];
        const Vec3 expected =
            p.worldPosition() + p.worldRotation() * (scaleUpFrom(&p) * chain[i]->transform().localPosition);
        EXPECT_EQ(chain[i]->worldPosition(), expected);
    }
}

}  // namespace
}  // namespace qf
