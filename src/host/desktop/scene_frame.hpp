#pragma once
// What the scene renderer draws this frame, gathered in one walk over the shown objects:
// every enabled MeshRenderer placed in the world as GPU-ready parts, the live particles of
// every enabled ParticleSystem, the enabled cameras
// in draw order, the first shown Light and RenderSettings, and the muzzle flashes of
// weapons that have just fired. Hidden subtrees are never entered.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/desktop/mesh_library.hpp"
#include "platform/render.hpp"

namespace qf {

class Camera;
class FpsWeapon;
class GameObject;
class Image;
class ParticleSystem;
class World;

class SceneFrame {
public:
    /// A muzzle flash shows this long after a round leaves, in scaled seconds.
    static constexpr double kFlashSeconds = 0.06;

    /// One placed part as the vertex stage reads it (scene_shaders.hpp instance_attributes).
    struct Instance {
        float position[3];  ///< world, of the part's centre
        float scale[3];     ///< metres, never zero
        float rotation[4];  ///< quaternion x y z w
        float color[4];
        float surface;      ///< the pattern: 0 plain, else 1 + its place in surfaces::kAll
    };
    struct Part {
        Instance instance;
        MeshPart mesh;
    };
    /// A mesh renderer of this frame, placed in the world.
    struct Item {
        const MeshRenderer* renderer;
        Vec3 centre;    ///< of the shape, world
        float radius;   ///< of a sphere around the whole shape, metres
        int layer;
        Vec3 origin;    ///< the object's position and rotation: the dissolve pattern's frame
        Quat rotation;
        std::uint32_t firstPart;  ///< into parts()
        std::uint32_t partCount;
        bool dissolve;     ///< drawn with the "Dissolve" shader
        bool transparent;  ///< colour alpha below 1
        bool outlined;     ///< on the Enemy layer: the view draws an outline around it
    };
    struct CameraView {
        const Camera* camera;
        Vec3 position;
        Quat rotation;
        std::uint32_t sceneOrder;  ///< the order the walk met it
    };
    /// The live particles of one ParticleSystem: unlit, see-through billboards.
    struct Spray {
        int layer;
        std::uint32_t firstPart;
        std::uint32_t partCount;
    };
    struct Flash {
        const Camera* carrier;  ///< the camera that draws it (the nearest above the weapon, else the main one)
        std::uint32_t firstPart;
        std::uint32_t partCount;
    };
    /// Sky, light and fog, ready for the shaders.
    struct Look {
        Vec3 sky{0.0f};
        Vec3 ambient{0.0f};
        Vec3 toLight{0.0f, 1.0f, 0.0f};  ///< unit, towards the light
        Vec3 light{0.0f};                ///< colour x intensity; zero without a light
        Vec3 fogColor{0.0f};
        float fogEnd = 1e30f;            ///< metres; fog off: farther than any camera sees
        float fogScale = 1.0f;           ///< 1 / (fogEnd - fogStart)
    };

    /// Gathers `world` anew, keeping the buffers of the last frame (no allocation once warm
    /// but the world's root list).
    void gather(const World& world);
    const std::vector<Item>& items() const { return items_; }
    const std::vector<Part>& parts() const { return parts_; }
    /// Enabled cameras on shown objects in depth order (lower first, ties in scene order).
    const std::vector<CameraView>& cameras() const { return cameras_; }
    const std::vector<Flash>& flashes() const { return flashes_; }
    const std::vector<Spray>& sprays() const { return sprays_; }
    /// A red disc on a dark one per live enemy (an object with a live EnemyDamageReceiver), drawn
    /// only by orthographic cameras with a target image: the minimap's enemy dots.
    const std::vector<std::uint32_t>& mapDots() const { return mapDots_; }
    /// The parts of the player's map marker (the first shown FpsPlayer): a disc with a point
    /// towards where the player faces, drawn over the dots by the same cameras.
    const std::vector<std::uint32_t>& mapMarker() const { return mapMarker_; }
    const Look& look() const { return look_; }

    /// The gathered camera (first in scene order) whose targetImage is `image`, or nullptr.
    const CameraView* viewTargeting(const Image& image) const;
    /// The gathered view of `camera`, or nullptr when the last gather did not meet it.
    const CameraView* viewOf(const Camera& camera) const;

    /// The shown, enabled camera whose targetImage is `image`, or nullptr (a walk of its own).
    static const Camera* cameraFor(const World& world, const Image& image);

private:
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    void collect(const GameObject& object, const Pose& parent, const Camera* carrier);
    void addItem(const MeshRenderer& renderer, const GameObject& object, const Pose& pose);
    void addFlash(const FpsWeapon& weapon, const Pose& pose, const Camera* carrier);
    void addSpray(const ParticleSystem& particles, const GameObject& object);
    void addMapDot(Vec3 position);
    void addMapMarker(const Pose& pose);
    void addPart(const PartPlacement& placement, Vec3 centre, Quat rotation, Color color, float surface = 0.0f);
    float surfaceOf(const MeshRenderer& renderer, const GameObject& object);
    void makeLook();
    Color colorOf(const std::string& text, const std::string& fallback, const char* what);

    const World* world_ = nullptr;
    double now_ = 0.0;
    std::vector<GameObject*> roots_;
    std::vector<Item> items_;
    std::vector<Part> parts_;
    std::vector<CameraView> cameras_;
    std::vector<Flash> flashes_;
    std::vector<Spray> sprays_;
    std::vector<std::uint32_t> mapDots_;    // into parts_
    std::vector<std::uint32_t> mapMarker_;  // into parts_
    const Light* light_ = nullptr;
    Quat lightRotation_ = identityRotation();
    const RenderSettings* settings_ = nullptr;
    Look look_;
    RenderSettings fallbackSettings_;  // the defaults, for scenes without RenderSettings
    Light fallbackLight_;              // the default light colour, for a light whose colour is bad
    std::unordered_set<std::string> warned_;  // bad data already logged (once each)
};

}  // namespace qf
