// Turning the UI layout into one batch of quads and drawing it.
#include "host/desktop/ui_renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "host/desktop/panel_look.hpp"
#include "platform/log.hpp"
#include "platform/object.hpp"
#include "platform/ui.hpp"

namespace qf {

namespace {

// What the fragment shader draws for a quad (UiVertex::kind).
enum ShapeKind : int {
    kGlyphKind = 0,  // coverage from the font atlas
    kBoxKind = 1,    // a rounded rectangle (an outline when thickness > 0)
    kDiscKind = 2,   // a disc (a ring when thickness > 0)
    kArcKind = 3,    // a ring filled clockwise from the top to `fill` of a turn
    kFillKind = 4,   // the inside of a filled box or disc: its colour, no edge to smooth
};

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_shape;
layout(location = 4) in vec2 a_style;
uniform vec2 u_screen;
out vec2 v_local;
out vec4 v_color;
flat out vec4 v_shape;
flat out vec2 v_style;
void main() {
    v_local = a_local;
    v_color = a_color;
    v_shape = a_shape;
    v_style = a_style;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are signed distances in pixels from their edge, so one pixel of smoothing gives
// clean edges at every size without multisampling. Each kind has a program of its own: the
// software rasteriser runs every branch of a shader for every pixel, so one shader for all
// kinds would sample the font atlas and work out the arc's angle under every plate.
constexpr const char* kFragmentInputs = R"(
in vec2 v_local;
in vec4 v_color;
flat in vec4 v_shape;
flat in vec2 v_style;
layout(location = 0) out vec4 fragColor;
)";

constexpr const char* kGlyphFragment = R"(
uniform sampler2D u_atlas;

void main() {
    fragColor = vec4(v_color.rgb, v_color.a * texture(u_atlas, v_local).r);
}
)";

// Boxes and discs; an arc is a disc cut at `fill` of a turn.
constexpr const char* kShapeFragment = R"(
float boxDistance(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
    vec2 halfSize = v_shape.yz;
    float smallest = min(halfSize.x, halfSize.y);
#ifdef ARC
    float d = length(v_local) - smallest;
#else
    int kind = int(v_shape.x + 0.5);
    float d = kind == 1 ? boxDistance(v_local, halfSize, min(v_shape.w, smallest)) : length(v_local) - smallest;
#endif
    float thickness = v_style.x;
    if (thickness > 0.0) d = abs(d + thickness * 0.5) - thickness * 0.5;
    float coverage = clamp(0.5 - d, 0.0, 1.0);
#ifdef ARC
    float turn = fract(atan(v_local.x, v_local.y) / 6.2831853);
    float pastEnd = (v_style.y - turn) * 6.2831853 * length(v_local);  // pixels along the ring
    coverage *= clamp(pastEnd + 0.5, 0.0, 1.0);
#endif
    fragColor = vec4(v_color.rgb, v_color.a * coverage);
}
)";

constexpr const char* kFillFragment = R"(
void main() {
    fragColor = v_color;
}
)";

// The program of each shape kind (programs_).
constexpr std::array<std::uint8_t, 5> kProgramOfKind{0, 1, 1, 2, 3};

constexpr float kEdgeMargin = 1.0f;     // pixels added around a shape's quad for its smoothed edge
constexpr float kThinnest = 1.5f;       // pixels: lines and outlines stay visible on small screens
constexpr float kGlyphHeight = 0.8f;    // a Glyph layer's text size, fraction of its box height
constexpr float kGlyphWidth = 0.94f;    // ... shrunk until it is at most this much of the box width
constexpr float kMinTextPixels = 3.0f;  // smaller text cannot be read and is skipped
constexpr float kCrossGap = 0.3f;       // the open centre of a cross, fraction of its half size
constexpr float kArcDot = 0.8f;         // the dot at an arc's end, diameter over the ring's thickness
constexpr float kCameraFrame = 2.0f;    // canvas units: the frame around a camera's picture
constexpr Color kCameraFrameColor = rgb(0xFFFFFF, 0.7f);
constexpr Color kWhite{};

// A slider: a track across the middle, filled to the value, and a round knob at the value.
constexpr float kSliderTrackHeight = 0.32f;  // of the slider's height
constexpr Color kSliderTrack = rgb(0x4A5568, 0.9f);  // light enough to read on the dark panels
constexpr Color kSliderFill = rgb(0x2C6BD6);
constexpr Color kSliderKnob = rgb(0xF2F4F8);

enum class Shade : std::uint8_t { None, Hover, Pressed, Dimmed };

struct ShadeLook {
    Shade shade;
    float lighten;     // towards white
    float brightness;  // multiplies the colour
    float greyness;    // towards the colour's own grey
    float opacity;     // multiplies alpha
};

constexpr std::array kShades{
    ShadeLook{Shade::None, 0.0f, 1.0f, 0.0f, 1.0f},
    ShadeLook{Shade::Hover, 0.22f, 1.0f, 0.0f, 1.0f},
    ShadeLook{Shade::Pressed, 0.0f, 0.72f, 0.0f, 1.0f},
    ShadeLook{Shade::Dimmed, 0.0f, 0.8f, 0.6f, 0.55f},
};

// Pressing wins over hovering; a control that cannot be used shows neither.
Shade shadeFor(bool dimmed, bool pressed, bool hovered) {
    if (dimmed) return Shade::Dimmed;
    if (pressed) return Shade::Pressed;
    return hovered ? Shade::Hover : Shade::None;
}

Color shaded(Color c, Shade shade) {
    const ShadeLook& look = kShades[static_cast<std::size_t>(shade)];
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    auto channel = [&](float v) {
        v += (grey - v) * look.greyness;
        v += (1.0f - v) * look.lighten;
        return v * look.brightness;
    };
    return Color{channel(c.r), channel(c.g), channel(c.b), c.a * look.opacity};
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Vec2 turned(Vec2 v, Vec2 axis) { return turnedBy(v, axis); }

void setVertexAttributes() {
    constexpr auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, rgba)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, kind)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, thickness)));
}

}  // namespace

/// The Image's colour and opacity over a sprite, and the element's shading.
struct UiRenderer::Tint {
    Color paint{};       // the Image's colour (white: the sprite's own colours)
    float alpha = 1.0f;  // the element's opacity, from its fade groups
    Shade shade = Shade::None;

    /// A layer's colour: a body layer takes the paint's colour, a detail keeps `own`.
    Color of(Color own, bool body = false) const {
        const bool painted = paint.r < 1.0f || paint.g < 1.0f || paint.b < 1.0f;
        Color c = body && painted ? Color{paint.r, paint.g, paint.b, own.a} : own;
        c.a *= paint.a * alpha;
        return shaded(c, shade);
    }
    Color of(const SpriteLayer& layer) const { return of(layer.color, !layer.detail); }
};

/// Where a sprite lies: its rectangle unturned, and its turn about the rectangle's centre.
struct UiRenderer::Placement {
    PixelRect rect;
    Vec2 axis{1.0f, 0.0f};
    /// The part of the rectangle a layer covers, unturned.
    PixelRect box(const SpriteBox& b) const {
        return PixelRect{rect.x + b.x0 * rect.w, rect.y + b.y0 * rect.h, (b.x1 - b.x0) * rect.w,
                         (b.y1 - b.y0) * rect.h};
    }
    /// Where an unturned point of the rectangle is drawn.
    Vec2 at(Vec2 point) const { return rect.center() + turned(point - rect.center(), axis); }
};

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
    if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
    if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
}

bool UiRenderer::init(const std::filesystem::path& fontDir, std::string& error) {
    const std::string sources[kPrograms] = {std::string(kFragmentInputs) + kGlyphFragment,
                                            std::string(kFragmentInputs) + kShapeFragment,
                                            "#define ARC 1\n" + std::string(kFragmentInputs) + kShapeFragment,
                                            std::string(kFragmentInputs) + kFillFragment};
    constexpr const char* kNames[kPrograms] = {"ui text", "ui shapes", "ui arcs", "ui fills"};
    for (std::size_t i = 0; i < kPrograms; ++i) {
        if (!programs_[i].build(kNames[i], kVertexShader, sources[i], error)) return false;
        screenUniforms_[i] = programs_[i].uniform("u_screen");
    }
    programs_[0].use();
    glUniform1i(programs_[0].uniform("u_atlas"), 0);
    if (vertexArray_ == 0) glGenVertexArrays(1, &vertexArray_);
    if (vertexBuffer_ == 0) glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    setVertexAttributes();
    glBindVertexArray(0);
    std::string fontError;
    if (!fonts_.load(fontDir, fontError)) log::error("UI text will not be drawn: {}", fontError);
    constexpr std::size_t kTypicalQuads = 1024;
    vertices_.reserve(kTypicalQuads * 6);
    return true;
}

void UiRenderer::setHover(const GameObject* object) { hover_ = object != nullptr ? object->handleId() : HandleId{}; }

void UiRenderer::setPressed(const GameObject* object) {
    pressed_ = object != nullptr ? object->handleId() : HandleId{};
}

namespace {
constexpr float kCursorRadius = 18.0f;  // canvas units
constexpr Color kCursorColor{1.0f, 0.85f, 0.25f, 0.95f};
}  // namespace

void UiRenderer::render(const UiLayout& layout, const std::function<bool(const UiElement&)>& drawInto) {
    vertices_.clear();
    fonts_.beginFrame();
    const std::vector<UiElement>& elements = layout.elements();
    bool contentBehind = false;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const std::optional<PanelLook> look = panelLookAt(elements, i, layout.screen(), layout.scale(), contentBehind);
        drawElement(elements[i], layout.scale(), drawInto, look ? &*look : nullptr);
        contentBehind = contentBehind || showsContent(elements[i]);
    }
    if (cursor_) {
        const float radius = kCursorRadius * layout.scale();
        addShape(kArcKind, *cursor_, Vec2(radius), Vec2(1.0f, 0.0f), 0.0f, std::max(kThinnest, radius * 0.3f), 1.0f,
                 kCursorColor);
    }
    flush(layout.screen());
}

void UiRenderer::drawElement(const UiElement& element, float scale,
                             const std::function<bool(const UiElement&)>& drawInto, const PanelLook* panel) {
    const GameObject* object = element.object.get();
    if (object == nullptr || !(element.alpha > 0.0f)) return;
    const auto* image = object->getComponent<Image>();
    const auto* button = object->getComponent<Button>();
    const auto* slider = object->getComponent<Slider>();
    const bool control = button != nullptr || slider != nullptr;
    const bool dimmed = control && (!element.interactable || (button != nullptr && !button->interactable));
    const Tint tint{kWhite, element.alpha,
                    shadeFor(dimmed, object->handleId() == pressed_, object->handleId() == hover_)};

    if (image != nullptr && drawInto && drawInto(element)) {
        // The camera's picture is the content; a thin frame sets it off from the view around it.
        const float width = std::max(kThinnest, kCameraFrame * scale);
        const Vec2 half(element.rect.w * 0.5f + width, element.rect.h * 0.5f + width);
        addShape(kBoxKind, element.rect.center(), half, Vec2(1.0f, 0.0f), 0.0f, width, 1.0f,
                 tint.of(kCameraFrameColor));
    } else if (image != nullptr && panel != nullptr) {
        drawPanel(element, *image, *panel, tint);
    } else if (image != nullptr) {
        drawImage(element, *image, tint, element.axis);
    } else if (button != nullptr) {
        drawSprite(defaultButtonStyle(), element.rect, tint, 1.0f, element.axis);
    }
    if (slider != nullptr) drawSlider(element, *slider, tint);
    if (const auto* text = object->getComponent<Text>(); text != nullptr && !text->text.empty()) {
        const Color color = colorOr(text->color, kWhite);
        const Shade shade = dimmed ? Shade::Dimmed : Shade::None;  // labels keep their colour under the pointer
        drawGlyphs(text->text, element.rect, textPixels(*text, element.rect, scale), FontFace::Regular,
                   shaded(Color{color.r, color.g, color.b, color.a * element.alpha}, shade));
    }
}

// An auto-sized text takes the largest size of its range at which its widest line fits the
// rectangle's width and its lines its height; text width grows in step with its size.
float UiRenderer::textPixels(const Text& text, const PixelRect& rect, float scale) {
    if (!text.autoSize) return static_cast<float>(text.fontSize) * scale;
    constexpr float kProbe = 100.0f;  // pixels: the size measured at
    float widest = 0.0f;
    int lines = 0;
    for (std::size_t start = 0; start <= text.text.size(); ++lines) {
        const std::size_t end = std::min(text.text.find('\n', start), text.text.size());
        widest = std::max(widest, fonts_.measure(std::string_view(text.text).substr(start, end - start), kProbe));
        start = end + 1;
    }
    const float perLine = fonts_.lineHeight(FontFace::Regular, kProbe);
    constexpr float kSlack = 0.95f;  // a line exactly as wide as its box would wrap on rounding
    const float byWidth = widest > 0.0f ? kSlack * kProbe * rect.w / widest : rect.h;
    const float byHeight = perLine > 0.0f ? kProbe * rect.h / (perLine * static_cast<float>(lines)) : rect.h;
    const float low = static_cast<float>(text.minSize) * scale;
    const float high = std::max(low, static_cast<float>(text.maxSize) * scale);
    return std::clamp(std::min(byWidth, byHeight), low, high);
}

void UiRenderer::drawImage(const UiElement& element, const Image& image, Tint tint, Vec2 axis) {
    tint.paint = colorOr(image.color, kWhite);
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (const SpriteStyle* style = findSpriteStyle(image.sprite)) {
        drawSprite(*style, element.rect, tint, fill, axis);
        return;
    }
    const Vec2 half(element.rect.w * 0.5f, element.rect.h * 0.5f);
    addShape(kBoxKind, element.rect.center(), half, axis, 0.0f, 0.0f, 1.0f, tint.of(kWhite, true));
}

void UiRenderer::drawPanel(const UiElement& element, const Image& image, const PanelLook& look, Tint tint) {
    tint.paint = colorOr(image.color, kWhite);
    if (look.backdrop != nullptr) drawSprite(*look.backdrop, element.rect, tint, 1.0f, Vec2(1.0f, 0.0f));
    if (const SpriteStyle* card = findSpriteStyle("dialog_card"); card != nullptr && look.card) {
        tint.paint.a = 1.0f;  // a see-through panel's card is still opaque
        drawSprite(*card, *look.card, tint, 1.0f, Vec2(1.0f, 0.0f));
    }
}

void UiRenderer::drawSprite(const SpriteStyle& style, const PixelRect& rect, const Tint& tint, float fill, Vec2 axis) {
    const Placement at{rect, axis};
    for (const SpriteLayer& layer : style.layers) {
        if (layer.shape == SpriteShape::None) break;
        drawLayer(layer, at, tint, fill);
    }
}

void UiRenderer::drawLayer(const SpriteLayer& layer, const Placement& at, const Tint& tint, float fill) {
    switch (layer.shape) {
        case SpriteShape::None:
            return;
        case SpriteShape::Plate:
        case SpriteShape::Frame:
        case SpriteShape::Circle:
        case SpriteShape::Ring:
            drawBasic(layer, at, tint);
            return;
        case SpriteShape::Bar:
            drawBar(layer, at, tint, fill);
            return;
        case SpriteShape::RadialBar:
            drawRadialBar(layer, at, tint, fill);
            return;
        case SpriteShape::Cross:
            drawCross(layer, at, tint);
            return;
        case SpriteShape::Slash:
            drawSlash(layer, at, tint);
            return;
        case SpriteShape::Glyph:
            drawIcon(layer, at, tint);
            return;
        case SpriteShape::Sector:
            drawSector(layer, at, tint, fill);
            return;
    }
}

void UiRenderer::drawBasic(const SpriteLayer& layer, const Placement& at, const Tint& tint) {
    const PixelRect box = at.box(layer.box);
    const float side = std::min(box.w, box.h);
    const bool round = layer.shape == SpriteShape::Circle || layer.shape == SpriteShape::Ring;
    const bool outline = layer.shape == SpriteShape::Frame || layer.shape == SpriteShape::Ring;
    const Vec2 half = round ? Vec2(side * 0.5f) : Vec2(box.w * 0.5f, box.h * 0.5f);
    const float thickness = outline ? std::max(kThinnest, layer.thickness * side) : 0.0f;
    addShape(round ? kDiscKind : kBoxKind, at.at(box.center()), half, at.axis, layer.rounding * side, thickness, 1.0f,
             tint.of(layer));
}

void UiRenderer::drawSlash(const SpriteLayer& layer, const Placement& at, const Tint& tint) {
    const PixelRect box = at.box(layer.box);
    const float thickness = std::max(kThinnest, layer.thickness * std::min(box.w, box.h));
    const Vec2 diagonal(box.w, box.h);
    const Vec2 half(glm::length(diagonal) * 0.5f, thickness * 0.5f);
    addShape(kBoxKind, at.at(box.center()), half, turned(glm::normalize(diagonal), at.axis), thickness * 0.5f, 0.0f,
             1.0f, tint.of(layer));
}

void UiRenderer::drawIcon(const SpriteLayer& layer, const Placement& at, const Tint& tint) {
    const PixelRect box = at.box(layer.box);
    // Icons stand upright even on a turning sprite; only their place turns.
    const Vec2 center = at.at(box.center());
    float size = box.h * kGlyphHeight;
    const float width = fonts_.measure(layer.glyph, size, FontFace::Bold);
    if (width > box.w * kGlyphWidth) size *= box.w * kGlyphWidth / width;
    // A rectangle of no width centres each line on its middle without ever wrapping it.
    const PixelRect line{center.x, center.y - box.h * 0.5f, 0.0f, box.h};
    drawGlyphs(layer.glyph, line, size, FontFace::Bold, tint.of(layer));
}

void UiRenderer::drawBar(const SpriteLayer& layer, const Placement& at, const Tint& tint, float fill) {
    if (fill <= 0.0f) return;
    const PixelRect box = at.box(layer.box);
    const float width = box.w * fill;
    const Vec2 center = at.at(Vec2(box.x + width * 0.5f, box.y + box.h * 0.5f));
    addShape(kBoxKind, center, Vec2(width * 0.5f, box.h * 0.5f), at.axis, layer.rounding * std::min(box.w, box.h), 0.0f,
             1.0f, tint.of(layer));
}

void UiRenderer::drawRadialBar(const SpriteLayer& layer, const Placement& at, const Tint& tint, float fill) {
    if (fill <= 0.0f) return;
    const PixelRect box = at.box(layer.box);
    const Vec2 center = at.at(box.center());
    const float radius = std::min(box.w, box.h) * 0.5f;
    const float thickness = std::max(kThinnest, layer.thickness * radius * 2.0f);
    const Color color = tint.of(layer);
    addShape(kArcKind, center, Vec2(radius), at.axis, 0.0f, thickness, fill, color);
    // A dot at the arc's end shows the turn of a spinning indicator even when it is full.
    const float angle = fill * 2.0f * std::numbers::pi_v<float>;
    const Vec2 end = Vec2(std::sin(angle), std::cos(angle)) * (radius - thickness * 0.5f);
    addShape(kDiscKind, center + turned(end, at.axis), Vec2(thickness * kArcDot), at.axis, 0.0f, 0.0f, 1.0f, color);
}

void UiRenderer::drawSector(const SpriteLayer& layer, const Placement& at, const Tint& tint, float fill) {
    if (fill <= 0.0f) return;
    const PixelRect box = at.box(layer.box);
    const float r = std::min(box.w, box.h) * 0.5f;
    // The quad covers only the slice (its centre, both ends and every quarter point it passes),
    // not the whole disc: a wheel of eight slices then shades each pixel about once.
    const float end = std::min(fill, 1.0f) * 2.0f * std::numbers::pi_v<float>;
    Vec2 low(0.0f), high(0.0f);
    const auto cover = [&](Vec2 p) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    };
    cover(Vec2(0.0f, r));
    cover(Vec2(std::sin(end), std::cos(end)) * r);
    constexpr std::array<Vec2, 3> kQuarters{Vec2(1.0f, 0.0f), Vec2(0.0f, -1.0f), Vec2(-1.0f, 0.0f)};
    for (std::size_t q = 0; q < kQuarters.size(); ++q) {
        if (fill > 0.25f * static_cast<float>(q + 1)) cover(kQuarters[q] * r);
    }
    // An arc of no thickness is its whole disc, cut at `fill` of a turn from the (turned) top.
    addShapeOver(kArcKind, at.at(box.center()), Vec2(r), low - Vec2(kEdgeMargin), high + Vec2(kEdgeMargin), at.axis,
                 0.0f, 0.0f, fill, tint.of(layer));
}

void UiRenderer::drawCross(const SpriteLayer& layer, const Placement& at, const Tint& tint) {
    constexpr std::array<Vec2, 4> kArms{Vec2(1.0f, 0.0f), Vec2(-1.0f, 0.0f), Vec2(0.0f, 1.0f), Vec2(0.0f, -1.0f)};
    const PixelRect box = at.box(layer.box);
    const Vec2 half(box.w * 0.5f, box.h * 0.5f);
    const float thickness = std::max(kThinnest, layer.thickness * std::min(box.w, box.h));
    const float gap = kCrossGap * std::min(half.x, half.y);
    const Color color = tint.of(layer);
    for (const Vec2 arm : kArms) {
        const float reach = arm.x != 0.0f ? half.x : half.y;
        const float length = reach - gap;
        const Vec2 middle = box.center() + arm * (gap + length * 0.5f);
        const Vec2 armHalf =
            arm.x != 0.0f ? Vec2(length * 0.5f, thickness * 0.5f) : Vec2(thickness * 0.5f, length * 0.5f);
        addShape(kBoxKind, at.at(middle), armHalf, at.axis, thickness * 0.5f, 0.0f, 1.0f, color);
    }
}

void UiRenderer::drawSlider(const UiElement& element, const Slider& slider, const Tint& tint) {
    const PixelRect& rect = element.rect;
    const float range = slider.maxValue - slider.minValue;
    const float fraction = range > 0.0f ? std::clamp((slider.value - slider.minValue) / range, 0.0f, 1.0f) : 0.0f;
    // The knob travels inside the rectangle, so it never hangs over the slider's ends.
    const float knob = std::min(rect.h, rect.w) * 0.5f;
    const float left = rect.x + knob;
    const float travel = std::max(0.0f, rect.w - 2.0f * knob);
    const float middle = rect.y + rect.h * 0.5f;
    const float trackHalf = rect.h * kSliderTrackHeight * 0.5f;
    const Vec2 axis(1.0f, 0.0f);
    addShape(kBoxKind, rect.center(), Vec2(rect.w * 0.5f, trackHalf), axis, trackHalf, 0.0f, 1.0f,
             tint.of(kSliderTrack));
    const float filled = knob + travel * fraction;
    addShape(kBoxKind, Vec2(rect.x + filled * 0.5f, middle), Vec2(filled * 0.5f, trackHalf), axis, trackHalf, 0.0f,
             1.0f, tint.of(kSliderFill));
    addShape(kDiscKind, Vec2(left + travel * fraction, middle), Vec2(knob), axis, 0.0f, 0.0f, 1.0f,
             tint.of(kSliderKnob));
}

void UiRenderer::drawGlyphs(std::string_view utf8, const PixelRect& rect, float pixelSize, FontFace face, Color color) {
    if (pixelSize < kMinTextPixels || color.a <= 0.0f) return;
    glyphs_.clear();
    fonts_.layout(utf8, rect, pixelSize, glyphs_, face);
    for (const GlyphQuad& glyph : glyphs_) addGlyph(glyph, color);
}

void UiRenderer::addShape(int kind, Vec2 center, Vec2 halfSize, Vec2 axis, float radius, float thickness, float fill,
                          Color color) {
    const Vec2 reach = halfSize + Vec2(kEdgeMargin);
    addShapeOver(kind, center, halfSize, -reach, reach, axis, radius, thickness, fill, color);
}

// Big shapes leave out the part of their quad the fragment shader would only find empty
// (inside a ring or an outline) and draw the part it would find wholly covered (inside a
// filled box or disc) with the plain fill program; every pixel is still drawn once, with the
// same colour. Only unturned shapes are cut, so the pieces' shared edges are exact.
void UiRenderer::addShapeOver(int kind, Vec2 center, Vec2 halfSize, Vec2 low, Vec2 high, Vec2 axis, float radius,
                              float thickness, float fill, Color color) {
    if (color.a <= 0.0f || !(halfSize.x > 0.0f) || !(halfSize.y > 0.0f)) return;
    UiVertex vertex;
    vertex.rgba[0] = toByte(color.r);
    vertex.rgba[1] = toByte(color.g);
    vertex.rgba[2] = toByte(color.b);
    vertex.rgba[3] = toByte(color.a);
    vertex.kind = static_cast<float>(kind);
    vertex.halfWidth = halfSize.x;
    vertex.halfHeight = halfSize.y;
    vertex.radius = radius;
    vertex.thickness = thickness;
    vertex.fill = fill;
    const std::optional<Vec2> inner = axis == Vec2(1.0f, 0.0f) ? innerOf(kind, halfSize, radius, thickness) : std::nullopt;
    if (!inner || glm::any(glm::greaterThan(low, -*inner)) || glm::any(glm::lessThan(high, *inner))) {
        addQuad(vertex, center, low, high, axis);
        return;
    }
    const Vec2 in = *inner;
    addQuad(vertex, center, low, Vec2(high.x, -in.y), axis);
    addQuad(vertex, center, Vec2(low.x, in.y), high, axis);
    addQuad(vertex, center, Vec2(low.x, -in.y), Vec2(-in.x, in.y), axis);
    addQuad(vertex, center, Vec2(in.x, -in.y), Vec2(high.x, in.y), axis);
    if (thickness > 0.0f) return;
    vertex.kind = static_cast<float>(kFillKind);
    addQuad(vertex, center, -in, in, axis);
}

// The half size of the centred rectangle inside a shape where its coverage is the same at
// every pixel (0 inside an outline, 1 inside a filled shape), kept a pixel clear of where the
// shader's smoothing starts; none when the shape is too small to be worth cutting.
std::optional<Vec2> UiRenderer::innerOf(int kind, Vec2 halfSize, float radius, float thickness) {
    constexpr float kWorthCutting = 1024.0f;  // square pixels: a quarter of a 64 x 64 shape
    const float smallest = std::min(halfSize.x, halfSize.y);
    Vec2 inner(0.0f);
    if (kind == kBoxKind) {
        const float rounding = std::min(radius, smallest);
        if (thickness > 0.0f) {
            inner = halfSize - Vec2(std::max(rounding, thickness + 1.0f));
        } else {
            // Straight sides run along the whole box but for the rounded corners: the inside
            // reaches within a pixel of the longer pair of sides.
            const float corner = std::max(rounding, 1.0f);
            const Vec2 across = halfSize - Vec2(1.0f, corner);
            const Vec2 along = halfSize - Vec2(corner, 1.0f);
            inner = across.x * across.y >= along.x * along.y ? across : along;
        }
    } else if (kind == kDiscKind || (kind == kArcKind && thickness > 0.0f)) {
        inner = Vec2((smallest - thickness - 1.0f) / std::numbers::sqrt2_v<float>);  // a square inside the circle
    } else {
        return std::nullopt;
    }
    if (!(inner.x > 0.0f) || !(inner.y > 0.0f) || inner.x * inner.y < kWorthCutting) return std::nullopt;
    return inner;
}

void UiRenderer::addQuad(UiVertex vertex, Vec2 center, Vec2 low, Vec2 high, Vec2 axis) {
    const std::array<Vec2, 6> corners{Vec2(low.x, low.y), Vec2(high.x, low.y), Vec2(high.x, high.y),
                                      Vec2(low.x, low.y), Vec2(high.x, high.y), Vec2(low.x, high.y)};
    for (const Vec2 local : corners) {
        const Vec2 position = center + turned(local, axis);
        vertex.x = position.x;
        vertex.y = position.y;
        vertex.u = local.x;
        vertex.v = local.y;
        vertices_.push_back(vertex);
    }
}

void UiRenderer::addGlyph(const GlyphQuad& glyph, Color color) {
    UiVertex vertex;
    vertex.rgba[0] = toByte(color.r);
    vertex.rgba[1] = toByte(color.g);
    vertex.rgba[2] = toByte(color.b);
    vertex.rgba[3] = toByte(color.a);
    vertex.kind = static_cast<float>(kGlyphKind);
    const std::array<std::array<float, 4>, 6> corners{{{glyph.x0, glyph.y0, glyph.s0, glyph.t0},
                                                       {glyph.x1, glyph.y0, glyph.s1, glyph.t0},
                                                       {glyph.x1, glyph.y1, glyph.s1, glyph.t1},
                                                       {glyph.x0, glyph.y0, glyph.s0, glyph.t0},
                                                       {glyph.x1, glyph.y1, glyph.s1, glyph.t1},
                                                       {glyph.x0, glyph.y1, glyph.s0, glyph.t1}}};
    for (const auto& corner : corners) {
        vertex.x = corner[0];
        vertex.y = corner[1];
        vertex.u = corner[2];
        vertex.v = corner[3];
        vertices_.push_back(vertex);
    }
}

void UiRenderer::flush(Vec2 screen) {
    drawCalls_ = 0;
    if (vertices_.empty() || programs_[0].id() == 0) return;
    fonts_.upload();
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (std::size_t i = 0; i < kPrograms; ++i) {
        programs_[i].use();
        glUniform2f(screenUniforms_[i], screen.x, screen.y);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fonts_.texture());
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    if (vertices_.size() > bufferCapacity_) bufferCapacity_ = std::max(vertices_.size(), bufferCapacity_ * 2);
    // A fresh store each frame, so the driver need not wait for last frame's draw to finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_ * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)), vertices_.data());
    // Back to front as laid out: each run of quads of one program is one draw.
    constexpr std::size_t kQuad = 6;
    const auto programOf = [this](std::size_t vertex) {
        return kProgramOfKind[static_cast<std::size_t>(vertices_[vertex].kind)];
    };
    std::size_t bound = kPrograms;
    for (std::size_t first = 0; first < vertices_.size();) {
        const std::size_t program = programOf(first);
        std::size_t end = first + kQuad;
        while (end < vertices_.size() && programOf(end) == program) end += kQuad;
        if (program != bound) programs_[program].use();
        bound = program;
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
        ++drawCalls_;
        first = end;
    }
    glBindVertexArray(0);
}

}  // namespace qf
