#pragma once
// What the window shows each frame: the world's cameras, then the UI over them (with the
// minimap camera drawn where its image lies). One view serves the window and screenshots.
// The minimap's picture is drawn anew every kFramesPerMapDraw-th frame only and shown again
// in between: it changes little from frame to frame, and drawing the scene a second time is
// a good part of a frame on a software renderer.
#include <filesystem>
#include <string>

#include "host/desktop/scaled_view_target.hpp"
#include "host/desktop/scene_renderer.hpp"
#include "host/desktop/ui_layout.hpp"
#include "host/desktop/ui_renderer.hpp"

namespace qf {

class World;

class DesktopView {
public:
    /// Compiles the renderers' shaders and loads the font (a GL context must be current);
    /// false with `error` set when the renderer cannot work at all.
    bool init(const std::filesystem::path& fontDir, std::string& error);
    /// Lays out the UI and draws one frame of `world` into a framebuffer of `framebuffer` pixels,
    /// the cameras at `viewScale` of its resolution (below 1: drawn offscreen and stretched over it).
    void draw(const World& world, Vec2 framebuffer, float viewScale = 1.0f);
    /// Whether the last frame's cameras drew any mesh into the window (its 3D view).
    bool drewWorld() const { return drewWorld_; }
    /// The UI layout of the last frame drawn (the input hit-tests against it).
    const UiLayout& layout() const { return layout_; }
    UiRenderer& ui() { return ui_; }
    const SceneRenderer& scene() const { return scene_; }

    static constexpr unsigned kFramesPerMapDraw = 3;

private:
    SceneRenderer scene_;
    UiRenderer ui_;
    UiLayout layout_;
    ScaledViewTarget scaled_;
    bool drewWorld_ = false;
    unsigned frames_ = 0;  // frames drawn, for the minimap's rate
};

}  // namespace qf
