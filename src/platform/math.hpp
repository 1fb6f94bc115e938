#pragma once
// Vector and rotation types of the engine API: glm, with names the game reads well.
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace qf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

/// The identity rotation.
inline Quat identityRotation() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

/// A rotation from Euler angles in degrees (x pitch, y yaw, z roll).
inline Quat eulerDegrees(Vec3 degrees) { return Quat(glm::radians(degrees)); }

/// An angle in degrees brought into 0 up to 360 (a hair below 360 reads as 0).
inline float wrapTurnDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped >= 360.0f - 1e-4f ? 0.0f : wrapped;
}

/// The Euler angles of a rotation in degrees, each 0 up to 360 (the inverse of eulerDegrees).
inline Vec3 eulerDegreesOf(Quat rotation) {
    const Vec3 d = glm::degrees(glm::eulerAngles(rotation));
    return Vec3(wrapTurnDegrees(d.x), wrapTurnDegrees(d.y), wrapTurnDegrees(d.z));
}

}  // namespace qf
