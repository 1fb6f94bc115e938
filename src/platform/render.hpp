#pragma once
// What the renderer draws: meshes of simple shapes with their own material, a directional
// light and the scene's fog and ambient light. State only; the desktop host draws it.
#include <map>
#include <optional>
#include <string>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// An RGBA colour, 0..1 each.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
};

/// A line drawn for inspection in the world (a development aid; not part of the game's look).
struct DebugLine {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Color color;
};

/// "#RRGGBB" or "#RRGGBBAA" (either case); nullopt for anything else.
std::optional<Color> parseColor(const std::string& text);
/// Like parseColor, but a text that is not a colour gives `fallback`.
Color colorOr(const std::string& text, Color fallback);

/// A renderer's own material instance: a shader name and named properties. Changing it
/// changes only this renderer. Properties never set read as their kind's default.
class Material {
public:
    /// The shader the renderer draws with: "" the standard lit shader, "Dissolve" the
    /// burn-away shader (reads "_DissolvePower", "_DissolveTex" and the emission properties).
    std::string shader;
    Color color;  ///< the main colour ("_Color")

    void setFloat(const std::string& name, float value) { floats_[name] = value; }
    float getFloat(const std::string& name) const;
    bool hasFloat(const std::string& name) const { return floats_.count(name) != 0; }
    void setColor(const std::string& name, Color value);
    Color getColor(const std::string& name) const;
    /// A texture by name (the renderer knows procedural patterns by name).
    void setTexture(const std::string& name, std::string texture) { textures_[name] = std::move(texture); }
    std::string getTexture(const std::string& name) const;
    void setTextureOffset(const std::string& name, Vec2 offset) { offsets_[name] = offset; }
    Vec2 getTextureOffset(const std::string& name) const;

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::string> textures_;
    std::map<std::string, Vec2> offsets_;
};

/// Shapes a mesh renderer draws, each of unit size around its centre.
namespace meshes {
inline constexpr const char* kBox = "box";            ///< size = full extents
inline constexpr const char* kSphere = "sphere";      ///< size.x = diameter
inline constexpr const char* kCapsule = "capsule";    ///< along Y; size.x = diameter, size.y = height
inline constexpr const char* kCylinder = "cylinder";  ///< along Y; size.x = diameter, size.y = height
inline constexpr const char* kPlane = "plane";        ///< the XZ plane facing +Y; size.x, size.z = extents
}  // namespace meshes

/// Patterns a MeshRenderer's `surface` names, drawn from the world position (so neighbouring
/// parts line up), a little lighter and darker around the part's own colour.
namespace surfaces {
inline constexpr const char* kTiles = "tiles";    ///< 2 m floor tiles with grout lines
inline constexpr const char* kBricks = "bricks";  ///< 0.9 x 0.45 m bricks in offset rows
inline constexpr const char* kPlanks = "planks";  ///< boards 0.3 m high along each face
inline constexpr const char* kRibs = "ribs";      ///< upright ribs 0.3 m apart (sheet metal)
/// Every pattern; the renderer numbers them from 1 in this order ("" plain is 0).
inline constexpr const char* kAll[] = {kTiles, kBricks, kPlanks, kRibs};
}  // namespace surfaces

/// Draws one shape on its object, scaled by the object's world transform, while enabled
/// and shown.
class MeshRenderer : public Component {
public:
    std::string mesh = meshes::kBox;
    std::string color = "#FFFFFF";  ///< the material's starting colour
    std::string shader;             ///< the material's starting shader ("" lit, "Dissolve")
    Vec3 center{0.0f};              ///< local offset of the shape, metres
    Vec3 size{1.0f};                ///< see meshes::; metres before the object's scale
    std::string surface;            ///< a pattern drawn on it (see surfaces::); "" plain

    /// The renderer's own material, made from `color` when first asked for.
    Material& material();
    const Material& material() const;

    static void reflect(TypeBuilder<MeshRenderer>& t);

private:
    mutable std::optional<Material> material_;
};

/// A directional light shining along its object's forward axis (+Z).
class Light : public Component {
public:
    std::string color = "#FFF4E0";
    float intensity = 1.0f;
    static void reflect(TypeBuilder<Light>& t);
};

/// The scene's sky, ambient light and linear fog. The first shown one counts.
class RenderSettings : public Component {
public:
    std::string skyColor = "#87A8C8";
    std::string ambientColor = "#5A6270";
    bool fog = false;
    std::string fogColor = "#A0B0C0";
    float fogStart = 20.0f;   ///< metres from the camera
    float fogEnd = 120.0f;    ///< metres; fully fogged beyond
    static void reflect(TypeBuilder<RenderSettings>& t);
};

}  // namespace qf
