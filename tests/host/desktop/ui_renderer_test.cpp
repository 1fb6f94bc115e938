// What the UI renderer puts on screen, read back from an offscreen window: text lands in its
// rectangle, a bar shows its fill, fade groups, hover and press shading, camera frames and
// sliders. Skipped where no OpenGL context can be made.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/desktop/ui_layout.hpp"
#include "host/desktop/offscreen_window.hpp"
#include "host/desktop/ui_renderer.hpp"
#include "platform/ui.hpp"
#include "support/test_world.hpp"
#include "support/ui_elements.hpp"

namespace qf::testing {
namespace {

// Places a few elements on a canvas, renders them with OpenGL, reads the pixels back and judges
// them by brightness or mean colour. The fixture owns the world, window, renderer, layout and last
// picture; its draw() builds the layout, clears to black, renders and grabs, in that order. A
// changed component therefore shows up in the picture, and a moved element in rectOf, after the
// next draw(). Elements are placed in canvas units, while rectangles and pictures are in pixels
// with y upwards.
constexpr int kWidth = 640;  // half the canvas, so canvas units are half a pixel
constexpr int kHeight = 360;

struct Pixel {
    int r = 0, g = 0, b = 0;
    // Runs from 0 for black to 765 for white; the thresholds in the tests are on this scale.
    int brightness() const { return r + g + b; }
};

/// The framebuffer after a render, bottom row first like OpenGL.
class Picture {
public:
    void grab(int width, int height) {
        width_ = width;
        height_ = height;
        // Four bytes per pixel, so 640 x 360 takes 921,600 bytes.
        rgba_.assign(static_cast<std::size_t>(width) * height * 4, 0);
        // Rows must lie back to back, since at() steps exactly width * 4 bytes from one row to the
        // next.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba_.data());
    }
    Pixel at(int x, int y) const {
        // At width 640, pixel (2, 1) starts at byte (640 + 2) * 4 = 2568. There is no range check:
        // x and y must lie inside the grabbed picture, which forEach ensures by clipping.
        const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
        return Pixel{rgba_[i], rgba_[i + 1], rgba_[i + 2]};
    }
    /// The mean colour over a rectangle.
    Pixel mean(const PixelRect& r) const {
        long sums[3] = {0, 0, 0};
        long count = 0;
        forEach(r, [&](Pixel p) { sums[0] += p.r, sums[1] += p.g, sums[2] += p.b, ++count; });
        // A rectangle that covers no pixels, such as one wholly off the picture, gives black
        // instead of a division by zero.
        if (count == 0) return {};
        return Pixel{static_cast<int>(sums[0] / count), static_cast<int>(sums[1] / count),
                     static_cast<int>(sums[2] / count)};
    }
    /// Pixels that are not the black background, inside `r` (or outside it).
    int litInside(const PixelRect& r) const {
        int lit = 0;
        forEach(r, [&](Pixel p) { lit += p.brightness() > kLit ? 1 : 0; });
        return lit;
    }
    int litOutside(const std::vector<PixelRect>& allowed) const {
        int lit = 0;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                bool inAllowed = false;
                // Tests the pixel's centre, half a pixel in from its corner. The rectangles may
                // overlap, as a pixel is allowed if one of them holds it.
                for (const PixelRect& r : allowed) inAllowed = inAllowed || r.contains(Vec2(x + 0.5f, y + 0.5f));
                lit += !inAllowed && at(x, y).brightness() > kLit ? 1 : 0;
            }
        }
        return lit;
    }

private:
    // A pixel must be brighter than this to count as lit: (8, 8, 8) sums to 24 and is still dark.
    static constexpr int kLit = 24;
    template <class Fn>
    void forEach(const PixelRect& r, Fn fn) const {
        // Edges are cut down to whole pixels and clipped to the picture: x = 10.6 with w = 3
        // visits columns 10, 11 and 12.
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(height_, static_cast<int>(r.y + r.h)); ++y) {
            for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(width_, static_cast<int>(r.x + r.w)); ++x)
                fn(at(x, y));
        }
    }
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> rgba_;
};

// A negative `by` shrinks the rectangle: 150 x 50 grown by -12 is 126 x 26. The centre stays where
// it is.
PixelRect grown(const PixelRect& r, float by) { return PixelRect{r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

// Samples 10% to 40% of the width in the middle of the height, clear of the borders and of a fill
// edge at 50%.
PixelRect leftHalf(const PixelRect& r) { return PixelRect{r.x + r.w * 0.1f, r.y + r.h * 0.3f, r.w * 0.3f, r.h * 0.4f}; }
// The counterpart on the other side, from 60% to 90% of the width.
PixelRect rightHalf(const PixelRect& r) {
    return PixelRect{r.x + r.w * 0.6f, r.y + r.h * 0.3f, r.w * 0.3f, r.h * 0.4f};
}

class UiRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The window comes first because the renderer's init needs its OpenGL context.
        window = openOffscreenWindow("ui renderer test", kWidth, kHeight, error);
        // Skipping in SetUp also keeps the test body from running, so the tests need not check for
        // a window themselves.
        if (window == nullptr) GTEST_SKIP() << "no OpenGL here: " << error;
        ASSERT_TRUE(renderer.init(QF_DEFAULT_FONT_DIR, error)) << error;
        registerPlatformTypes(TypeRegistry::global());
        canvas = world.runtime.createObject("Canvas");
        canvas->addComponent<Canvas>();
    }

    /// An element on the canvas centred at `center` (canvas units) of `size`.
    GameObject* element(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
        // Without a parent the element goes straight onto the canvas.
        return placeElement(world.runtime, parent != nullptr ? parent : canvas, name, center, size);
    }

    void draw(const std::function<bool(const UiElement&)>& drawInto = {}) {
        // Built anew for each picture, so the renderer sees the current components and rectOf
        // answers for the same state.
        layout.build(world.runtime, window->drawableSize());
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        // The black background is what litInside and litOutside measure against; ink left from an
        // earlier draw would be counted again.
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.render(layout, drawInto);
        picture.grab(kWidth, kHeight);
    }

    // Answers from the last layout built, so call draw() first. An object without an element gives
    // an empty rectangle, in which no pixel counts as lit.
    PixelRect rectOf(const GameObject* object) const {
        const UiElement* found = layout.find(*object);
        return found != nullptr ? found->rect : PixelRect{};
    }

    // Members are destroyed from last to first, so the layout goes before the world it was built
    // from.
    TestWorld world;
    std::unique_ptr<GlWindow> window;
    UiRenderer renderer;  // after the window, so it goes while the GL context is still there
    UiLayout layout;
    Picture picture;
    // Made by the world's runtime in SetUp, and still null if SetUp skips before that.
    GameObject* canvas = nullptr;
};

TEST_F(UiRendererTest, TextStaysInItsRectangleAndABarShowsItsFill) {
    GameObject* score = element("Score", Vec2(320.0f, 360.0f), Vec2(240.0f, 120.0f));
    auto* text = score->addComponent<Text>();
    text->text = "12";
    text->fontSize = 60;
    GameObject* bar = element("Bar", Vec2(900.0f, 360.0f), Vec2(500.0f, 80.0f));
    auto* image = bar->addComponent<Image>();
    image->sprite = "stat_bar";
    // The bar spans x = 325 to 575 in pixels, so the fill should end near 450. leftHalf samples
    // 350 to 425 and rightHalf 475 to 550, one on each side of that edge.
    image->fillAmount = 0.5f;

    draw();
    const PixelRect textRect = rectOf(score);
    const PixelRect barRect = rectOf(bar);
    EXPECT_GT(picture.litInside(textRect), 100) << "the digits are drawn";
    // The text gets no margin at all, the bar two pixels for its edge.
    EXPECT_EQ(picture.litOutside({textRect, grown(barRect, 2.0f)}), 0) << "nothing spills out of the two rectangles";
    const Pixel filled = picture.mean(leftHalf(barRect));
    const Pixel empty = picture.mean(rightHalf(barRect));
    EXPECT_GT(filled.brightness(), empty.brightness() + 60) << "the filled half is the bright one";
    EXPECT_LT(renderer.drawCalls(), 8) << "quads are drawn in runs of one program, not one by one";

    image->fillAmount = 1.0f;
    draw();
    // Compared with the filled half of the earlier picture, so the bar's actual colour need not be
    // known here.
    EXPECT_NEAR(picture.mean(rightHalf(barRect)).brightness(), filled.brightness(), 12)
        << "a full bar is filled all along";
}

TEST_F(UiRendererTest, AnInvisibleFadeGroupDrawsNothingBelowIt) {
    // The group covers the whole 1280 x 720 canvas, so positions inside it are the same as on the
    // canvas.
    GameObject* group = element("Group", Vec2(640.0f, 360.0f), Vec2(1280.0f, 720.0f));
    auto* fade = group->addComponent<CanvasGroup>();
    element("Label", Vec2(640.0f, 360.0f), Vec2(400.0f, 100.0f), group)->addComponent<Text>()->text = "Paused";
    element("Plate", Vec2(640.0f, 200.0f), Vec2(400.0f, 100.0f), group)->addComponent<Image>()->sprite = "button";

    draw();
    // Shows that there is something to hide; otherwise the zero below would prove nothing.
    ASSERT_GT(picture.litInside(PixelRect{0.0f, 0.0f, kWidth, kHeight}), 1000) << "shown at full opacity";
    // Changed on the group alone: the label and plate must vanish through their parent.
    fade->alpha = 0.0f;
    draw();
    EXPECT_EQ(picture.litInside(PixelRect{0.0f, 0.0f, kWidth, kHeight}), 0);
    // Going from zero back to half also shows that hiding the group is not permanent.
    fade->alpha = 0.5f;
    draw();
    EXPECT_GT(picture.litInside(PixelRect{0.0f, 0.0f, kWidth, kHeight}), 1000) << "half opacity still shows";
}

TEST_F(UiRendererTest, AGamepadCursorIsDrawnWhereItIsAndOnlyWhileThere) {
    const PixelRect around{180.0f, 180.0f, 40.0f, 40.0f};
    draw();
    ASSERT_EQ(picture.litInside(around), 0) << "an empty canvas draws nothing";
    // The position is in pixels from the bottom left. Read as canvas units the point would fall at
    // (100, 100), and counted from the top at y = 160, both outside the box from 180 to 220.
    renderer.setCursor(Vec2(200.0f, 200.0f));
    draw();
    EXPECT_GT(picture.litInside(around), 20);
    // The rectangle reaches past the picture and is clipped to x 600 to 639 and y 300 to 359.
    EXPECT_EQ(picture.litInside(PixelRect{600.0f, 300.0f, 200.0f, 200.0f}), 0) << "nowhere else";
    renderer.setCursor(std::nullopt);
    draw();
    EXPECT_EQ(picture.litInside(around), 0);
}

TEST_F(UiRendererTest, HoverLightensAndPressDarkensAButtonWhileADisabledOneIsDimmed) {
    GameObject* play = element("Play", Vec2(640.0f, 360.0f), Vec2(300.0f, 100.0f));
    auto* button = play->addComponent<Button>();  // no Image: the default plate
    // Redraws before measuring, so each call reflects the hover, press and button state set just
    // before it. The 150 x 50 pixel button is sampled 12 pixels in from its edges, as 126 x 26.
    const auto plate = [&] {
        draw();
        return picture.mean(grown(rectOf(play), -12.0f)).brightness();
    };
    const int normal = plate();
    ASSERT_GT(normal, 60) << "a bare button still gets a plate";
    renderer.setHover(play);
    const int hovered = plate();
    // Hover is still set on the same button, so this measures both states together.
    renderer.setPressed(play);
    const int pressed = plate();
    // Both are cleared before the disabled state is measured, or their shading would mix with the
    // dimming.
    renderer.setHover(nullptr);
    renderer.setPressed(nullptr);
    button->interactable = false;
    const int disabled = plate();
    EXPECT_GT(hovered, normal + 20);
    EXPECT_LT(pressed, normal - 20) << "pressing wins over hovering";
    EXPECT_LT(disabled, normal - 20);
}

TEST_F(UiRendererTest, AnImageACameraDrawsIntoGetsOnlyAFrame) {
    GameObject* minimap = element("Minimap", Vec2(640.0f, 360.0f), Vec2(300.0f, 300.0f));
    minimap->addComponent<Image>()->sprite = "minimap";
    // The predicate tells the renderer which elements a camera draws into. No camera runs in this
    // test, so the inside should keep the black of the clear.
    draw([&](const UiElement& e) { return e.object.get() == minimap; });
    const PixelRect rect = rectOf(minimap);
    EXPECT_EQ(picture.litInside(grown(rect, -4.0f)), 0) << "the camera's picture is left alone";
    // The inside was just found black, so the lit pixels lie in the band along the edge. The image
    // is 150 pixels wide, so more than 300 are needed; a closed frame one pixel thick has about
    // 600.
    EXPECT_GT(picture.litInside(grown(rect, 3.0f)), static_cast<int>(rect.w * 2)) << "a frame goes round it";

    // The same scene with no element claimed by a camera, so the difference comes from the
    // predicate alone.
    draw([](const UiElement&) { return false; });
    EXPECT_GT(picture.litInside(grown(rect, -4.0f)), 0) << "without a camera the sprite itself shows";
}

TEST_F(UiRendererTest, ASliderFillsToItsValueAndAnUnknownSpriteIsAPlainRectangle) {
    GameObject* volume = element("Volume", Vec2(640.0f, 500.0f), Vec2(600.0f, 60.0f));
    auto* slider = volume->addComponent<Slider>();
    slider->minValue = 0.0f;
    slider->maxValue = 10.0f;
    slider->value = 2.0f;
    GameObject* swatch = element("Swatch", Vec2(640.0f, 200.0f), Vec2(200.0f, 100.0f));
    auto* image = swatch->addComponent<Image>();
    image->sprite = "no_such_sprite";
    image->color = "#FF0000";

    draw();
    const PixelRect track = rectOf(volume);
    // A patch 4 pixels wide at 35% of the track. On the range 0 to 10, the value 2 fills 20% and
    // stops short of it, while 8 fills 80% and passes it.
    const PixelRect nearLeft{track.x + track.w * 0.35f, track.y + track.h * 0.45f, 4.0f, track.h * 0.1f};
    const Pixel beforeMove = picture.mean(nearLeft);
    slider->value = 8.0f;
    draw();
    // Judged by the blue channel, in which the fill stands out from the empty track.
    EXPECT_GT(picture.mean(nearLeft).b, beforeMove.b + 60) << "the fill reaches past 35% once the value is 80%";

    // Four pixels are left off at the edges so that blending with the background does not dull the
    // colour.
    const Pixel red = picture.mean(grown(rectOf(swatch), -4.0f));
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.g + red.b, 20);
}

TEST_F(UiRendererTest, AWheelSegmentIsASliceFromTheTopThatTurnsWithItsObject) {
    GameObject* wheel = element("Wheel", Vec2(640.0f, 360.0f), Vec2(400.0f, 400.0f));
    auto* slice = wheel->addComponent<Image>();
    slice->sprite = "wheel_segment";
    slice->fillAmount = 0.25f;  // a quarter: clockwise from the top to the right

    draw();
    const PixelRect r = rectOf(wheel);
    // Samples a square from 15% to 40% or from 60% to 85% along each axis; y runs upwards, so 60%
    // is the top. The far corner lies 35% from the centre both ways, about 0.495 of the width,
    // just inside a circle of radius 0.5.
    const auto quadrant = [&](bool right, bool top) {
        const float x = r.x + (right ? r.w * 0.6f : r.w * 0.15f);
        const float y = r.y + (top ? r.h * 0.6f : r.h * 0.15f);
        return picture.mean(PixelRect{x, y, r.w * 0.25f, r.h * 0.25f}).brightness();
    };
    EXPECT_GT(quadrant(true, true), 150) << "the slice covers the top right quarter";
    EXPECT_LT(quadrant(false, true), 20) << "and nothing before the top";
    EXPECT_LT(quadrant(true, false), 20) << "nor past its quarter";

    // `r` from the first draw still serves: the wheel turns about its centre, and its layout
    // rectangle stays unturned.
    wheel->transform().localRotation = eulerDegrees(Vec3(0.0f, 0.0f, 90.0f));  // a quarter turn anticlockwise
    draw();
    EXPECT_GT(quadrant(false, true), 150) << "the slice went round to the top left";
    EXPECT_LT(quadrant(true, true), 20);
}

TEST_F(UiRendererTest, WithoutItsFontTheUiStillDrawsAllButText) {
    // Must exist before init, which is where the missing font is logged.
    LogCapture log;
    // A second renderer in the fixture's context. Being local, it is destroyed before the
    // fixture's window.
    UiRenderer fontless;
    std::string error;
    // A missing font is logged as an error, yet init must still succeed.
    ASSERT_TRUE(fontless.init(QF_TEST_DATA_DIR "/no-such-fonts", error)) << error;
    EXPECT_TRUE(log.has(LogLevel::Error, "DejaVuSans.ttf"));
    GameObject* label = element("Label", Vec2(320.0f, 360.0f), Vec2(300.0f, 120.0f));
    label->addComponent<Text>()->text = "Level 1";
    GameObject* plate = element("Plate", Vec2(960.0f, 360.0f), Vec2(300.0f, 120.0f));
    plate->addComponent<Image>()->sprite = "button";

    // The steps of draw() are repeated here because draw() would use the fixture's renderer, which
    // has its font.
    layout.build(world.runtime, window->drawableSize());
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    fontless.render(layout, {});
    picture.grab(kWidth, kHeight);
    EXPECT_EQ(picture.litInside(rectOf(label)), 0);
    // The lit plate shows that the frame was rendered, so the dark label is down to the font
    // alone.
    EXPECT_GT(picture.litInside(rectOf(plate)), 1000);
}

}  // namespace
}  // namespace qf::testing

namespace qf::testing {
namespace {

TEST_F(UiRendererTest, AnAutoSizedTextGrowsToFillItsRectangleAndNoFurther) {
    struct Case {
        const char* reason;
        Vec2 size;  // canvas units of the text's rectangle
    };
    // In pixels these are 60 x 20 and 240 x 80: four times the side and sixteen times the area.
    const Case cases[] = {{"a small box", Vec2(120.0f, 40.0f)}, {"a box four times as large", Vec2(480.0f, 160.0f)}};
    int lit[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        GameObject* label = element(std::string("Label ") + std::to_string(i), Vec2(640.0f, 360.0f), cases[i].size);
        auto* text = label->addComponent<Text>();
        text->text = "40 / 100";
        text->fontSize = 8;  // unused: the size fits the rectangle
        text->autoSize = true;
        draw();
        const PixelRect rect = rectOf(label);
        lit[i] = picture.litInside(rect);
        EXPECT_EQ(picture.litOutside({grown(rect, 2.0f)}), 0) << cases[i].reason << ": it stays inside";
        // Both labels share one centre, so the first must be gone before the second is drawn, or
        // its ink would be counted too.
        world.runtime.destroy(*label);
        world.frames(1);
    }
    // Half of the expected sixteen, which leaves room for soft edges and rounding at the small
    // size.
    EXPECT_GT(lit[1], lit[0] * 8) << "four times the size, about sixteen times the ink";
}

// Big shapes are drawn in pieces (their empty or wholly covered middle apart): a seam drawn
// twice would show brighter through a see-through shape, a gap would show the black.
TEST_F(UiRendererTest, BigSeeThroughShapesAreEvenWithNoSeams) {
    // In pixels the plate spans x = 30 to 310 and the stick 315 to 615, so neither shows through
    // the other.
    GameObject* plate = element("Plate", Vec2(340.0f, 360.0f), Vec2(560.0f, 500.0f));
    // The last two digits are the opacity, 0x80 or 128 of 255. Over black that gives about 128 per
    // channel, 384 in all; a seam drawn twice would reach about 576.
    plate->addComponent<Image>()->color = "#FFFFFF80";  // no sprite: a plain box
    GameObject* stick = element("Stick", Vec2(930.0f, 360.0f), Vec2(600.0f, 600.0f));
    stick->addComponent<Image>()->sprite = "move_stick";  // a ring and a disc in its middle
    draw();
    ASSERT_GT(renderer.drawCalls(), 1) << "the shapes are big enough to be drawn in pieces";

    const PixelRect inside = grown(rectOf(plate), -2.0f);
    // A 1 x 1 rectangle makes mean() return a single pixel, the reference for the rest of the
    // plate.
    const Pixel middle = picture.mean(PixelRect{inside.center().x, inside.center().y, 1.0f, 1.0f});
    // Counts pixels whose brightness differs from the expected one by even 1, so the faintest seam
    // shows. A radius above zero limits the check to a circle about the rectangle's centre; zero
    // takes the whole rectangle.
    const auto uneven = [&](const PixelRect& r, Pixel expected, float radius) {
        int count = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
                const Vec2 offset = Vec2(x + 0.5f, y + 0.5f) - r.center();
                if (radius > 0.0f && glm::length(offset) > radius) continue;
                count += picture.at(x, y).brightness() != expected.brightness() ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(middle.brightness(), 300) << "half white over black";
    EXPECT_EQ(uneven(inside, middle, 0.0f), 0) << "the plate is one colour all over";

    const PixelRect ring = rectOf(stick);
    // Growing an empty rectangle at the centre makes a square around it: the ring is 300 pixels
    // wide, so 60 on each side gives 120 x 120.
    const PixelRect disc = grown(PixelRect{ring.center().x, ring.center().y, 0.0f, 0.0f}, ring.w * 0.2f);
    const Pixel discMiddle = picture.mean(PixelRect{disc.center().x, disc.center().y, 1.0f, 1.0f});
    EXPECT_GT(discMiddle.brightness(), 150);
    // The radius is 60 - 2 = 58 pixels, which leaves out the disc's soft edge.
    EXPECT_EQ(uneven(disc, discMiddle, disc.w * 0.5f - 2.0f), 0) << "the disc is one colour inside its edge";
    // The maximum is taken over the stick's whole rectangle, so the disc has to stay below the
    // upper bound as well.
    int brightest = 0;
    for (int y = static_cast<int>(ring.y); y < static_cast<int>(ring.y + ring.h); ++y) {
        for (int x = static_cast<int>(ring.x); x < static_cast<int>(ring.x + ring.w); ++x) {
            brightest = std::max(brightest, picture.at(x, y).brightness());
        }
    }
    // 45% of 255 is about 115 per channel, between the bounds 112 and 116. Drawn twice, a pixel
    // would reach about 178.
    EXPECT_LE(brightest, 3 * 116) << "no part of the ring (45% white) is drawn twice";
    EXPECT_GE(brightest, 3 * 112) << "the ring is drawn";
}

}  // namespace
}  // namespace qf::testing
