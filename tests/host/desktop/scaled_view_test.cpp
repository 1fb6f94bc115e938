// The window's view drawn with its 3D cameras at a lower resolution: the picture is the same
// away from edges, edges come out softened by the stretch, and the UI over it is drawn at the
// window's own resolution, pixel for pixel as at full scale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/desktop/desktop_view.hpp"
#include "host/desktop/offscreen_window.hpp"
#include "platform/camera.hpp"
#include "platform/render.hpp"
#include "platform/ui.hpp"
#include "support/test_world.hpp"
#include "support/ui_elements.hpp"

namespace qf {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

using Pixels = std::vector<unsigned char>;

Pixels readBack() {
    Pixels rgba(static_cast<std::size_t>(kWidth * kHeight * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

const unsigned char* at(const Pixels& p, int x, int y) { return &p[static_cast<std::size_t>((y * kWidth + x) * 4)]; }

bool isSkyOrRed(const unsigned char* p) {
    const bool sky = p[0] < 8 && p[1] < 8 && p[2] > 247;
    const bool red = p[0] > 247 && p[1] < 8 && p[2] < 8;
    return sky || red;
}

class ScaledViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = testing::openOffscreenWindow("scaled view test", kWidth, kHeight, error);
        if (window == nullptr) GTEST_SKIP() << "no OpenGL here: " << error;
        view = std::make_unique<DesktopView>();
        ASSERT_TRUE(view->init(QF_DEFAULT_FONT_DIR, error)) << error;
        registerPlatformTypes(TypeRegistry::global());
        Runtime& runtime = world.runtime;
        auto* look = runtime.createObject("Look")->addComponent<RenderSettings>();
        look->skyColor = "#0000FF";
        look->ambientColor = "#FFFFFF";
        GameObject* eye = runtime.createObject("Camera");
        eye->transform().localPosition = Vec3(0.0f, 0.0f, -10.0f);
        eye->addComponent<Camera>();
        // A wall over the left half of the view, its edge slanted so it crosses pixel rows.
        GameObject* wall = runtime.createObject("Wall");
        wall->transform().localPosition = Vec3(-5.0f, 0.0f, 0.0f);
        wall->transform().localRotation = eulerDegrees(Vec3(0.0f, 0.0f, 10.0f));
        auto* shape = wall->addComponent<MeshRenderer>();
        shape->color = "#FF0000";
        shape->size = Vec3(10.0f, 30.0f, 1.0f);
        GameObject* canvas = runtime.createObject("Canvas");
        canvas->addComponent<Canvas>();
        // A white bar two pixels high across the wall's edge, on whole pixels (a canvas unit is a
        // quarter pixel here), which a stretch from half scale would blur.
        GameObject* bar = testing::placeElement(runtime, canvas, "Bar", Vec2(640.0f, 200.0f), Vec2(600.0f, 8.0f));
        bar->addComponent<Image>()->color = "#FFFFFF";
    }
    void TearDown() override { view.reset(); }  // its GL objects go while the context is current

    Pixels drawAt(float scale) {
        view->draw(world.runtime, Vec2(kWidth, kHeight), scale);
        return readBack();
    }

    testing::TestWorld world;
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<DesktopView> view;
};

TEST_F(ScaledViewTest, TheViewIsStretchedWhileTheUiStaysAtTheWindowsResolution) {
    const Pixels full = drawAt(1.0f);
    const Pixels half = drawAt(0.5f);
    const PixelRect bar = view->layout().find(*world.runtime.find("/Canvas/Bar"))->rect;
    int softened[2] = {0, 0};  // pixels of the view neither sky nor wall, at full and half scale
    int farApart = 0;          // pixels of the view that differ clearly between the two
    int uiDiffers = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The bar's own pixels, and a pixel round it left out of the view's checks.
            const auto within = [&](float by) {
                return x >= bar.x - by && x < bar.x + bar.w + by && y >= bar.y - by && y < bar.y + bar.h + by;
            };
            const unsigned char* a = at(full, x, y);
            const unsigned char* b = at(half, x, y);
            if (within(0.0f)) uiDiffers += a[0] != b[0] || a[1] != b[1] || a[2] != b[2] ? 1 : 0;
            if (within(1.0f)) continue;
            softened[0] += isSkyOrRed(a) ? 0 : 1;
            softened[1] += isSkyOrRed(b) ? 0 : 1;
            farApart += std::abs(a[0] - b[0]) > 128 || std::abs(a[2] - b[2]) > 128 ? 1 : 0;
        }
    }
    EXPECT_EQ(softened[0], 0) << "at full scale the wall's edge is sharp";
    EXPECT_GT(softened[1], kHeight / 2) << "at half scale the stretched edge is blended along its length";
    EXPECT_LT(farApart, kHeight * 2) << "the same picture but at the edge";
    EXPECT_EQ(uiDiffers, 0) << "the UI is not scaled";
    EXPECT_TRUE(view->drewWorld());
}

TEST_F(ScaledViewTest, TheTargetFollowsTheScaleAndTheWindowsSize) {
    struct Case {
        Vec2 full;
        float scale;
        Vec2 size;
    };
    const Case cases[] = {
        {{1280.0f, 720.0f}, 0.5f, {640.0f, 360.0f}},
        {{1280.0f, 720.0f}, 0.7f, {896.0f, 504.0f}},
        {{101.0f, 51.0f}, 0.5f, {51.0f, 26.0f}},  // rounded, not cut
        {{1.0f, 1.0f}, 0.5f, {1.0f, 1.0f}},       // never empty
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaledViewTarget::sizeFor(c.full, c.scale), c.size) << c.full.x << "x" << c.full.y << " at " << c.scale;
    }
    // Scales in turn on one view: each frame's target is remade at its size, and back at full
    // the picture is the full-scale one again.
    const Pixels before = drawAt(1.0f);
    drawAt(0.5f);
    drawAt(0.8f);
    EXPECT_EQ(drawAt(1.0f), before);
}

}  // namespace
}  // namespace qf
