#pragma once
// Draws the laid-out UI over the frame: sprite looks from the sprite table, text from the
// font atlas, default plates for bare buttons, sliders, hover and press shading. All of a
// frame goes into one vertex buffer, drawn back to front with one draw call per run of quads
// of one program (text, boxes and discs, arcs, plain fills); shapes are drawn by the fragment shader from
// their size, so edges stay smooth at any window size.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/desktop/gl_api.hpp"

#include "host/desktop/font_atlas.hpp"
#include "host/desktop/gl_program.hpp"
#include "host/desktop/sprite_styles.hpp"
#include "host/desktop/ui_layout.hpp"
#include "platform/handle.hpp"

namespace qf {

class Image;
class Slider;
struct PanelLook;
class Text;

/// One corner of a drawn quad, as the UI shader reads it.
struct UiVertex {
    float x = 0.0f, y = 0.0f;  ///< window pixels, origin bottom left
    float u = 0.0f, v = 0.0f;  ///< glyphs: atlas coordinates; shapes: pixels from the shape's centre
    std::uint8_t rgba[4] = {0, 0, 0, 0};
    float kind = 0.0f;  ///< see ShapeKind in ui_renderer.cpp
    float halfWidth = 0.0f, halfHeight = 0.0f;
    float radius = 0.0f;     ///< corner radius, pixels
    float thickness = 0.0f;  ///< outline thickness, pixels; 0 fills
    float fill = 1.0f;       ///< arcs: the filled part of the turn, 0..1
};

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();  ///< deletes its GL objects: the context must still be current
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Builds the shader and buffers in the current GL context and reads the fonts from
    /// `fontDir`. False, with `error`, when the GL side fails. Missing fonts are only
    /// logged as an error: everything but text is drawn then.
    bool init(const std::filesystem::path& fontDir, std::string& error);
    /// Draws the layout back to front over the current framebuffer (alpha-blended, no depth
    /// test), in a viewport of the layout's screen size; it leaves blending on and depth
    /// test, culling and scissor off. `drawInto` is asked about each element with an Image:
    /// true means a camera draws into that rectangle (the minimap, drawn before the UI), so
    /// the Image itself is left out and only a thin frame goes round the picture.
    void render(const UiLayout& layout, const std::function<bool(const UiElement&)>& drawInto);
    /// The element under the pointer, drawn lighter (nullptr: none).
    void setHover(const GameObject* object);
    /// The element being pressed, drawn darker (nullptr: none).
    void setPressed(const GameObject* object);
    /// A gamepad's cursor on the menus, drawn as a ring over everything (pixels, origin
    /// bottom left; empty: none).
    void setCursor(std::optional<Vec2> pixel) { cursor_ = pixel; }

    /// Draw calls the last render() made (one per run of quads of one program).
    int drawCalls() const { return drawCalls_; }

private:
    struct Tint;
    struct Placement;

    void drawElement(const UiElement& element, float scale, const std::function<bool(const UiElement&)>& drawInto,
                     const PanelLook* panel);
    void drawPanel(const UiElement& element, const Image& image, const PanelLook& look, Tint tint);
    void drawImage(const UiElement& element, const Image& image, Tint tint, Vec2 axis);
    /// The pixel size a text is drawn at: its fontSize, or the fitted size when auto-sized.
    float textPixels(const Text& text, const PixelRect& rect, float scale);
    void drawSprite(const SpriteStyle& style, const PixelRect& rect, const Tint& tint, float fill, Vec2 axis);
    void drawLayer(const SpriteLayer& layer, const Placement& at, const Tint& tint, float fill);
    void drawBasic(const SpriteLayer& layer, const Placement& at, const Tint& tint);
    void drawSlash(const SpriteLayer& layer, const Placement& at, const Tint& tint);
    void drawIcon(const SpriteLayer& layer, const Placement& at, const Tint& tint);
    void drawBar(const SpriteLayer& layer, const Placement& at, const Tint& tint, float fill);
    void drawRadialBar(const SpriteLayer& layer, const Placement& at, const Tint& tint, float fill);
    void drawCross(const SpriteLayer& layer, const Placement& at, const Tint& tint);
    void drawSector(const SpriteLayer& layer, const Placement& at, const Tint& tint, float fill);
    void drawSlider(const UiElement& element, const Slider& slider, const Tint& tint);
    void drawGlyphs(std::string_view utf8, const PixelRect& rect, float pixelSize, FontFace face, Color color);
    void addShape(int kind, Vec2 center, Vec2 halfSize, Vec2 axis, float radius, float thickness, float fill,
                  Color color);
    /// As addShape, drawn over the part [low, high] of the shape's own frame only (pixels
    /// from its centre, unturned); the shape itself is the same.
    void addShapeOver(int kind, Vec2 center, Vec2 halfSize, Vec2 low, Vec2 high, Vec2 axis, float radius,
                      float thickness, float fill, Color color);
    static std::optional<Vec2> innerOf(int kind, Vec2 halfSize, float radius, float thickness);
    /// Two triangles over [low, high] of the shape's own frame (pixels from `center`, unturned).
    void addQuad(UiVertex vertex, Vec2 center, Vec2 low, Vec2 high, Vec2 axis);
    void addGlyph(const GlyphQuad& glyph, Color color);
    void flush(Vec2 screen);

    static constexpr std::size_t kPrograms = 4;  ///< text, boxes and discs, arcs, plain fills
    GlProgram programs_[kPrograms];
    GLint screenUniforms_[kPrograms] = {-1, -1, -1, -1};
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    std::size_t bufferCapacity_ = 0;  ///< vertices the GL buffer holds
    FontAtlas fonts_;
    std::vector<UiVertex> vertices_;  ///< this frame's quads; its capacity is kept
    std::vector<GlyphQuad> glyphs_;   ///< scratch for one text
    HandleId hover_;
    HandleId pressed_;
    std::optional<Vec2> cursor_;
    int drawCalls_ = 0;
};

}  // namespace qf
