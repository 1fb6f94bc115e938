#pragma once
// Vector and rotation types of the engine API: glm, with names the game reads well.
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

}  // namespace qf
