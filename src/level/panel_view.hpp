#pragma once
// What a panel over a level (pause, lose, win) does to the level's view behind it, and how
// it gives the view back. The chapter levels draw less behind a panel; the mission levels
// hand the "MainCamera" tag to the interface camera while a panel is up.
#include "platform/camera.hpp"
#include "platform/component.hpp"

namespace qf {

class World;

/// The view behind a level's panels.
class PanelView {
public:
    virtual ~PanelView() = default;
    /// A panel now covers the level.
    virtual void cover() = 0;
    /// The level is in view again.
    virtual void uncover() = 0;
};

/// The chapter levels' view: behind a panel the main camera draws only 10 m, in play 1000 m.
/// With no camera (not found yet, or none tagged) nothing changes.
class FarClipView final : public PanelView {
public:
    static constexpr float kCoveredFarClip = 10.0f;  ///< metres: the panel hides the rest
    static constexpr float kPlayFarClip = 1000.0f;   ///< metres

    explicit FarClipView(Ref<Camera> camera) : camera_(std::move(camera)) {}
    void cover() override;
    void uncover() override;

private:
    Ref<Camera> camera_;
};

/// The mission levels' view: while covered, the object that carried "MainCamera" carries
/// "Stone" and the interface camera carries "MainCamera"; uncovering looks the level camera
/// up again by "Stone" and gives the interface camera its own tag, "UICam".
/// The tags are camera_tags (level/camera_selection.hpp).
class CameraTagSwap final : public PanelView {
public:
    CameraTagSwap(World& world, Ref<GameObject> interfaceCamera)
        : world_(world), interfaceCamera_(std::move(interfaceCamera)) {}
    void cover() override;
    void uncover() override;

private:
    World& world_;
    Ref<GameObject> interfaceCamera_;
};

}  // namespace qf
