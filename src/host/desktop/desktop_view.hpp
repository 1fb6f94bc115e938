#pragma once
// What the window shows each frame: the world's cameras, then the UI over them (with the
// minimap camera drawn where its image lies). One view serves the window and screenshots.
#include <filesystem>
#include <string>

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
    /// Lays out the UI and draws one frame of `world` into a framebuffer of `framebuffer` pixels.
    void draw(const World& world, Vec2 framebuffer);
    /// The UI layout of the last frame drawn (the input hit-tests against it).
    const UiLayout& layout() const { return layout_; }
    UiRenderer& ui() { return ui_; }
    const SceneRenderer& scene() const { return scene_; }

private:
    SceneRenderer scene_;
    UiRenderer ui_;
    UiLayout layout_;
};

}  // namespace qf
