// Gathering a frame: one walk down the shown objects, carrying each object's world pose
// (the way GameObject composes it) and the nearest camera above it.
#include "host/desktop/scene_frame.hpp"

#include <algorithm>
#include <cmath>

#include "platform/camera.hpp"
#include "platform/log.hpp"
#include "platform/particles.hpp"
#include "platform/shooter_kit.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace qf {

namespace {

// The one shader name that sets Item::dissolve; another non-empty name is warned about.
const std::string kDissolveShader = "Dissolve";

// Flat parts (a plane, a zero-thick box) keep this much thickness, so their normals stay finite.
constexpr float kThinnestScale = 1e-4f;
// Without a muzzle or bullet point the flash shows this far ahead of the weapon, metres.
constexpr float kFlashAhead = 0.6f;

// The muzzle flash: a hot core and a longer flame along the barrel, drawn additively.
struct FlashPiece {
    Vec3 offset;  // along the muzzle's axes, metres
    Vec3 scale;
    Color color;
};
constexpr FlashPiece kFlashPieces[] = {
    {{0.0f, 0.0f, 0.0f}, {0.1f, 0.1f, 0.1f}, {1.0f, 0.85f, 0.5f, 1.0f}},
    {{0.0f, 0.0f, 0.1f}, {0.05f, 0.05f, 0.26f}, {0.9f, 0.55f, 0.15f, 1.0f}},
};

// Half a turn about X, turning a capsule's upper cap into its lower one.
const Quat kUpsideDown(0.0f, 1.0f, 0.0f, 0.0f);

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

// The sign survives, so a mirrored part stays mirrored: 0 becomes 0.0001 and -0.00001 becomes
// -0.0001.
float thickEnough(float s) {
    if (std::abs(s) >= kThinnestScale) return s;
    return s < 0.0f ? -kThinnestScale : kThinnestScale;
}

// Visits a parent before its children. The caller must have checked that the starting object is
// shown; below it activeSelf() is enough, because hidden branches are not entered.
template <class Fn>
void forEachShown(const GameObject& object, const Fn& fn) {
    fn(object);
    for (const GameObject* child : object.children()) {
        if (child->activeSelf()) forEachShown(*child, fn);
    }
}

}  // namespace

// Rebuilds the whole frame from the world. The lists are cleared but warned_ is not, so a piece of
// bad data is reported once and not on every frame. The results hold raw pointers to renderers,
// cameras and the light, so they must not be used after those objects are destroyed.
void SceneFrame::gather(const World& world) {
    world_ = &world;
    items_.clear();
    parts_.clear();
    cameras_.clear();
    flashes_.clear();
    sprays_.clear();
    mapDots_.clear();
    mapMarker_.clear();
    light_ = nullptr;
    settings_ = nullptr;
    now_ = world.time().time;
    roots_ = world.roots();
    const Pose origin{Vec3(0.0f), identityRotation(), Vec3(1.0f)};
    for (const GameObject* root : roots_) {
        if (root->shown()) collect(*root, origin, nullptr);
    }
    // std::sort does not keep equal elements in order, so the scene order settles ties: cameras
    // met with depths 1, 0, 0 end up as second, third, first.
    std::sort(cameras_.begin(), cameras_.end(), [](const CameraView& a, const CameraView& b) {
        if (a.camera->depth != b.camera->depth) return a.camera->depth < b.camera->depth;
        return a.sceneOrder < b.sceneOrder;
    });
    // Must follow the walk, which finds the light and the settings it reads.
    makeLook();
}

// Map symbols, in metres on a map some 50 m across: each a light shape on a slightly
// larger dark one, so it reads on the map's floors and walls alike. Flat, a metre above the
// ground.
struct MapPiece {
    MeshPart mesh;
    float ahead;  // towards where the player looks, metres
    float size;   // across
    bool diamond;  // a square turned 45 degrees: the marker's point
    Color color;
};
constexpr Color kMapEdge{0.05f, 0.05f, 0.07f, 1.0f};
constexpr MapPiece kEnemyDot[] = {
    {MeshPart::Sphere, 0.0f, 3.3f, false, kMapEdge},
    {MeshPart::Sphere, 0.0f, 2.5f, false, {1.0f, 0.18f, 0.12f, 1.0f}},
};
constexpr Color kMarkerColor{1.0f, 0.86f, 0.2f, 1.0f};
// The tip of the larger box reaches 1.5 + 3.1 / 2 = 3.05 m ahead, past the dark circle's 1.7 m,
// and so shows the direction.
constexpr MapPiece kPlayerMarker[] = {
    {MeshPart::Sphere, 0.0f, 3.4f, false, kMapEdge},
    {MeshPart::Box, 1.5f, 3.1f, true, kMapEdge},
    {MeshPart::Sphere, 0.0f, 2.6f, false, kMarkerColor},
    {MeshPart::Box, 1.5f, 2.3f, true, kMarkerColor},
};
constexpr float kMapSymbolHeight = 1.0f;
constexpr float kMapSymbolThickness = 0.2f;

// Hidden subtrees are never entered: the level scene keeps every level but one hidden.
void SceneFrame::collect(const GameObject& object, const Pose& parent, const Camera* carrier) {
    const Transform& local = object.transform();
    // Scale is applied first, then rotation, then position: under an unrotated parent at x = 10
    // with scale 2, a child at local x = 3 lands at 16. Scales multiply axis by axis, so no shear
    // arises from a turned child.
    const Pose pose{parent.position + parent.rotation * (parent.scale * local.localPosition),
                    parent.rotation * local.localRotation, parent.scale * local.localScale};
    // Kept until the loop ends, so that a camera listed after the weapon on the same object still
    // counts as its carrier.
    const FpsWeapon* weapon = nullptr;
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        const Component* c = component.get();
        if (const auto* renderer = dynamic_cast<const MeshRenderer*>(c)) {
            addItem(*renderer, object, pose);
        } else if (const auto* camera = dynamic_cast<const Camera*>(c)) {
            // The order number is the count of cameras met before this one, taken before the list
            // grows.
            cameras_.push_back({camera, pose.position, pose.rotation, static_cast<std::uint32_t>(cameras_.size())});
            // The parameter is a copy, so the new carrier reaches this object's children but not
            // its siblings.
            carrier = camera;
        } else if (const auto* light = dynamic_cast<const Light*>(c)) {
            // The first enabled light in the walk wins. Its rotation is copied here because the
            // pose exists only during the walk.
            if (light_ == nullptr) {
                light_ = light;
                lightRotation_ = pose.rotation;
            }
        } else if (const auto* settings = dynamic_cast<const RenderSettings*>(c)) {
            if (settings_ == nullptr) settings_ = settings;
        } else if (const auto* gun = dynamic_cast<const FpsWeapon*>(c)) {
            weapon = gun;
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(c)) {
            // No pose is passed, because the particles' positions are used as world positions.
            addSpray(*particles, object);
        } else if (const auto* enemy = dynamic_cast<const EnemyDamageReceiver*>(c); enemy != nullptr && enemy->alive()) {
            addMapDot(pose.position);
        } else if (dynamic_cast<const FpsPlayer*>(c) != nullptr && mapMarker_.empty()) {
            // Only the first player met gets a marker.
            addMapMarker(pose);
        }
    }
    if (weapon != nullptr) addFlash(*weapon, pose, carrier);
    for (const GameObject* child : object.children()) {
        // Ancestors were checked on the way down, so the child's own flag decides.
        if (child->activeSelf()) collect(*child, pose, carrier);
    }
}

void SceneFrame::addMapDot(Vec3 position) {
    for (const MapPiece& piece : kEnemyDot) {
        // An index is stored, not a pointer, because parts_ may move its storage as it grows. It
        // is read before addPart() appends, so it names the part about to be added.
        mapDots_.push_back(static_cast<std::uint32_t>(parts_.size()));
        addPart(PartPlacement{piece.mesh, Vec3(0.0f), Vec3(piece.size, kMapSymbolThickness, piece.size), false},
                position + Vec3(0.0f, kMapSymbolHeight, 0.0f), identityRotation(), piece.color);
    }
}

// Only the heading counts: the marker lies flat whatever the player's pitch or roll.
void SceneFrame::addMapMarker(const Pose& pose) {
    const Vec3 forward = pose.rotation * Vec3(0.0f, 0.0f, 1.0f);
    // The angle is measured from +Z towards +X: looking along +X gives 90 degrees. Looking exactly
    // straight up leaves both arguments zero, and the yaw is then 0.
    const float yaw = std::atan2(forward.x, forward.z);
    const Quat heading = glm::angleAxis(yaw, Vec3(0.0f, 1.0f, 0.0f));
    const Quat diamond = heading * glm::angleAxis(glm::radians(45.0f), Vec3(0.0f, 1.0f, 0.0f));
    const Vec3 at = pose.position + Vec3(0.0f, kMapSymbolHeight, 0.0f);
    for (const MapPiece& piece : kPlayerMarker) {
        // The size of a diamond is its diagonal, so the side is that over the square root of two:
        // 3.1 m across needs a side of about 2.19 m.
        const float side = piece.diamond ? piece.size * 0.70710678f : piece.size;
        mapMarker_.push_back(static_cast<std::uint32_t>(parts_.size()));
        // The shift ahead uses the plain heading; with the diamond's extra 45 degrees it would go
        // off to one side.
        addPart(PartPlacement{piece.mesh, Vec3(0.0f), Vec3(side, kMapSymbolThickness, side), false},
                at + heading * Vec3(0.0f, 0.0f, piece.ahead), piece.diamond ? diamond : heading, piece.color);
    }
}

void SceneFrame::addItem(const MeshRenderer& renderer, const GameObject& object, const Pose& pose) {
    const std::optional<Shape> shape = shapeNamed(renderer.mesh);
    if (!shape) {
        // insert() reports true only the first time, so one unknown name is logged once however
        // many objects use it. The prefix keeps equal mesh, shader and surface names apart.
        if (warned_.insert("mesh " + renderer.mesh).second) {
            log::warning("{}: MeshRenderer.mesh \"{}\" is not box, sphere, capsule, cylinder or plane; not drawn",
                         object.path(), renderer.mesh);
        }
        return;
    }
    const Material& material = renderer.material();
    if (!material.shader.empty() && material.shader != kDissolveShader &&
        warned_.insert("shader " + material.shader).second) {
        log::warning("{}: unknown shader \"{}\"; drawn with the standard shader", object.path(), material.shader);
    }
    const ShapeParts shapeParts = placeParts(*shape, renderer.size, pose.scale);
    Item item{};
    item.renderer = &renderer;
    // The renderer's centre is an offset in the object's own space, so it takes the scale and
    // rotation before the position is added.
    item.centre = pose.position + pose.rotation * (pose.scale * renderer.center);
    // Half the diagonal of the extents encloses the shape however it is turned: extents of 3, 4
    // and 12 give a radius of 6.5.
    item.radius = 0.5f * glm::length(shapeParts.extents);
    item.layer = object.layer();
    item.origin = pose.position;
    item.rotation = pose.rotation;
    // An item owns a contiguous run of parts_, so nothing else may append between here and the end
    // of the loop below.
    item.firstPart = static_cast<std::uint32_t>(parts_.size());
    item.partCount = static_cast<std::uint32_t>(shapeParts.count);
    item.dissolve = material.shader == kDissolveShader;
    item.transparent = material.color.a < 1.0f;
    item.outlined = object.layer() == layers::kEnemy;
    const float surface = surfaceOf(renderer, object);
    for (int i = 0; i < shapeParts.count; ++i) {
        addPart(shapeParts.parts[static_cast<std::size_t>(i)], item.centre, pose.rotation, material.color, surface);
    }
    items_.push_back(item);
}

// Gives the surface as a number for the instance: 0 is plain, and a known name is its place in
// surfaces::kAll plus one, so the first is 1. Reordering that list changes the numbers.
float SceneFrame::surfaceOf(const MeshRenderer& renderer, const GameObject& object) {
    if (renderer.surface.empty()) return 0.0f;
    for (std::size_t i = 0; i < std::size(surfaces::kAll); ++i) {
        if (renderer.surface == surfaces::kAll[i]) return static_cast<float>(i + 1);
    }
    if (warned_.insert("surface " + renderer.surface).second) {
        log::warning("{}: MeshRenderer.surface \"{}\" is not tiles, bricks, planks or ribs; drawn plain", object.path(),
                     renderer.surface);
    }
    return 0.0f;
}

// Every entry of parts_ is appended here, one for each call, which is what lets callers record
// ranges from the list's size.
void SceneFrame::addPart(const PartPlacement& placement, Vec3 centre, Quat rotation, Color color, float surface) {
    const Vec3 position = centre + rotation * placement.offset;
    // The half turn is applied in the part's own space, before the object's rotation. The offset
    // above uses the unflipped rotation, so a lower cap is turned over without being moved to the
    // other end.
    const Quat turned = placement.upsideDown ? rotation * kUpsideDown : rotation;
    Part part{};
    part.mesh = placement.part;
    const Vec3 scale(thickEnough(placement.scale.x), thickEnough(placement.scale.y), thickEnough(placement.scale.z));
    part.instance = Instance{{position.x, position.y, position.z},
                             {scale.x, scale.y, scale.z},
                             {turned.x, turned.y, turned.z, turned.w},
                             {color.r, color.g, color.b, color.a},
                             surface};
    parts_.push_back(part);
}

void SceneFrame::addFlash(const FpsWeapon& weapon, const Pose& pose, const Camera* carrier) {
    const double shot = weapon.lastShotTime();
    // A negative shot time gives no flash, nor does one later than the frame's clock. An age of
    // exactly kFlashSeconds still shows.
    if (!weapon.owned || shot < 0.0 || now_ < shot || now_ - shot > kFlashSeconds) return;
    Vec3 position = pose.position + pose.rotation * Vec3(0.0f, 0.0f, kFlashAhead);
    Quat rotation = pose.rotation;
    // The muzzle is preferred, then the bullet point; with neither, the point ahead of the weapon
    // computed above stays.
    const GameObject* muzzle = weapon.muzzle.get() != nullptr ? weapon.muzzle.get() : weapon.bulletPoint.get();
    if (muzzle != nullptr) {
        position = muzzle->worldPosition();
        rotation = muzzle->worldRotation();
    }
    // A weapon that no camera carries still flashes for the main camera.
    if (carrier == nullptr) carrier = Camera::main(*world_);
    // The part count starts at zero and grows with each piece, so the range stays right if
    // kFlashPieces changes.
    Flash flash{carrier, static_cast<std::uint32_t>(parts_.size()), 0};
    for (const FlashPiece& piece : kFlashPieces) {
        addPart(PartPlacement{MeshPart::Sphere, piece.offset, piece.scale, false}, position, rotation, piece.color);
        ++flash.partCount;
    }
    flashes_.push_back(flash);
}

void SceneFrame::addSpray(const ParticleSystem& particles, const GameObject& object) {
    // Without live particles no spray is recorded, so an entry in sprays_ has at least one part.
    if (particles.particles().empty()) return;
    Spray spray{object.layer(), static_cast<std::uint32_t>(parts_.size()), 0};
    // A speck this small reads the same from every side, so a cube stands in for a
    // camera-facing quad: twelve triangles, and no per-camera turning.
    const Vec3 size(std::max(particles.size, kThinnestScale));
    for (const ParticleSystem::Particle& p : particles.particles()) {
        addPart(PartPlacement{MeshPart::Box, Vec3(0.0f), size, false}, p.position, identityRotation(),
                particles.colorOf(p));
        ++spray.partCount;
    }
    sprays_.push_back(spray);
}

// Parses a colour and falls back when the text is bad. The warning key holds the field's name as
// well, so the same bad text in two fields is reported for each. If the fallback does not parse
// either, a default Color is the result.
Color SceneFrame::colorOf(const std::string& text, const std::string& fallback, const char* what) {
    if (const std::optional<Color> parsed = parseColor(text)) return *parsed;
    if (warned_.insert(std::string(what) + " " + text).second) {
        log::warning("{} \"{}\" is not a colour (#RRGGBB or #RRGGBBAA); using {}", what, text, fallback);
    }
    return colorOr(fallback, Color{});
}

void SceneFrame::makeLook() {
    // With no RenderSettings in the scene the defaults serve as the settings too, so the code
    // below needs no null checks.
    const RenderSettings& settings = settings_ != nullptr ? *settings_ : fallbackSettings_;
    const RenderSettings& defaults = fallbackSettings_;
    look_.sky = rgb(colorOf(settings.skyColor, defaults.skyColor, "RenderSettings.skyColor"));
    look_.ambient = rgb(colorOf(settings.ambientColor, defaults.ambientColor, "RenderSettings.ambientColor"));
    look_.fogColor = rgb(colorOf(settings.fogColor, defaults.fogColor, "RenderSettings.fogColor"));
    // Fog off: an end no camera reaches keeps every colour.
    look_.fogEnd = settings.fog ? settings.fogEnd : 1e30f;
    // The inverse of the fog's depth: a start of 20 and an end of 70 give 0.02. The floor avoids
    // dividing by zero or a negative range when the end is not beyond the start, and caps the
    // result at 1000.
    look_.fogScale = settings.fog ? 1.0f / std::max(settings.fogEnd - settings.fogStart, 1e-3f) : 1.0f;
    // Without a light the colour stays black and toLight keeps its earlier value.
    look_.light = Vec3(0.0f);
    if (light_ != nullptr) {
        look_.light = rgb(colorOf(light_->color, fallbackLight_.color, "Light.color")) * light_->intensity;
        // A light shines along its own +Z, so the direction towards it is the negative.
        look_.toLight = -(lightRotation_ * Vec3(0.0f, 0.0f, 1.0f));
    }
}

// When several cameras target one image, the first in the scene wins. cameras_ is sorted by depth
// by now, so the first match in the list may not be that one and the scene orders are compared.
const SceneFrame::CameraView* SceneFrame::viewTargeting(const Image& image) const {
    const CameraView* found = nullptr;
    for (const CameraView& view : cameras_) {
        if (view.camera->targetImage.get() != &image) continue;
        if (found == nullptr || view.sceneOrder < found->sceneOrder) found = &view;
    }
    return found;
}

// Gives nullptr for a camera the last gather() did not meet, such as a disabled one or one in a
// hidden branch.
const SceneFrame::CameraView* SceneFrame::viewOf(const Camera& camera) const {
    for (const CameraView& view : cameras_) {
        if (view.camera == &camera) return &view;
    }
    return nullptr;
}

// Asks the world directly, so it works without a gathered frame.
const Camera* SceneFrame::cameraFor(const World& world, const Image& image) {
    const Camera* found = nullptr;
    for (const GameObject* root : world.roots()) {
        if (found != nullptr || !root->shown()) continue;
        forEachShown(*root, [&](const GameObject& object) {
            // The walk cannot be stopped from inside the callback, so later visits return at once
            // and the first match is kept.
            if (found != nullptr) return;
            const auto* camera = object.getComponent<Camera>();
            if (camera != nullptr && camera->enabled() && camera->targetImage.get() == &image) found = camera;
        });
    }
    return found;
}

}  // namespace qf
