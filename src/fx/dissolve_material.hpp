#pragma once
// The dissolve material contract shared by the dissolve components: the named properties
// of the "Dissolve" shader and the step that lowers the dissolve level. An object's look is
// every MeshRenderer on it and its shown children, each with its own material instance.
#include <string>

#include "platform/math.hpp"
#include "platform/render.hpp"

namespace qf {

class GameObject;
class World;

namespace dissolve {

inline constexpr const char* kPower = "_DissolvePower";                   ///< float: the level
inline constexpr const char* kTexture = "_DissolveTex";                   ///< texture: the pattern
inline constexpr const char* kEmissionColor = "_DissolveEmissionColor";   ///< colour of the glowing edge
inline constexpr const char* kEmissionThickness = "_DissolveEmissionThickness";  ///< width of the edge

inline constexpr float kEdgeThickness = -0.05f;
inline constexpr float kLevelPerSlice = 0.7833269f;  ///< level = slice x this + kLevelAtStart
inline constexpr float kLevelAtStart = 0.65f;
inline constexpr float kPatternOffsetMin = 1.0f;     ///< random pattern offsets are drawn from min..max
inline constexpr float kPatternOffsetMax = 10.0f;

/// How an object is switched to the burn-away look.
struct Look {
    std::string shader;  ///< the material's new shader ("Dissolve")
    std::string pattern;  ///< the "_DissolveTex" texture
    Color emission;       ///< the "_DissolveEmissionColor"
};

/// Switches every renderer of `object` to the look: shader, edge colour, edge thickness, pattern.
void applyLook(GameObject& object, const Look& look);
/// Sets the "_DissolveTex" offset of every renderer of `object`.
void setPatternOffset(GameObject& object, Vec2 offset);
/// A pattern offset with both parts drawn uniformly from 1..10 from the world's random stream.
Vec2 randomPatternOffset(World& world);
/// One dissolve step: `slice` -= deltaTime x speed, the level slice x 0.7833269 + 0.65 set on
/// every renderer of `object`; returns the level read back (0 without a renderer).
float step(GameObject& object, float& slice, float deltaTime, float speed);
/// The colour of a "#RRGGBB[AA]" text; a bad text is logged and gives the embers' orange.
Color emissionColorOf(const GameObject& object, const std::string& text);

}  // namespace dissolve
}  // namespace qf
