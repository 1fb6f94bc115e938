// The engine's Perlin noise: glm's classic gradient noise, moved from about -1..1 to 0..1.
#include <algorithm>

#include <glm/gtc/noise.hpp>

#include "platform/noise.hpp"

namespace qf {

float perlinNoise(float x, float y) {
    return std::clamp(0.5f + 0.5f * glm::perlin(glm::vec2(x, y)), 0.0f, 1.0f);
}

}  // namespace qf
