// The scene renderer drawing into an offscreen window, read back pixel by pixel: where
// objects land on the screen, culling, camera order and targets, light, fog, burning,
// see-through materials and the muzzle flash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "host/desktop/gl_context.hpp"
#include "host/desktop/scene_renderer.hpp"
#include "platform/camera.hpp"
#include "platform/particles.hpp"
#include "platform/render.hpp"
#include "platform/shooter_kit.hpp"
#include "platform/ui.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

// The window is 16:9, so a length given as a fraction of the picture's height becomes a fraction
// of its width when multiplied by 90 / 160 = 0.5625. Many of the sample points below are worked
// out that way.
constexpr int kWidth = 160;
constexpr int kHeight = 90;

struct Rgb {
    int r = 0, g = 0, b = 0;
};
constexpr Rgb kSky{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};

// Compares channel by channel with a little slack, because blending and rounding shift a colour by
// a step or two. With the default of 6, (128, 127, 0) matches (126, 130, 4), while a channel that
// is 7 off fails the match.
bool near(Rgb a, Rgb b, int slack = 6) {
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}

// Lets a failed expectation print the colour it saw. It has to stay in the same namespace as Rgb,
// because that is where the lookup of << for an Rgb finds it.
std::ostream& operator<<(std::ostream& out, Rgb c) { return out << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

/// The framebuffer read back; places are fractions of the width and height, origin bottom left.
struct Frame {
    // Filled from the window's drawable size, not from kWidth and kHeight, so the indexing below
    // fits whatever was really read.
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    // Picks the nearest pixel. Scaling by width - 1 keeps 1.0 on the last column: with 160
    // columns, 0.5 gives 0.5 * 159 + 0.5 = 80 and 1.0 gives 159. Fractions outside 0 to 1 would
    // index outside the picture.
    Rgb at(float fx, float fy) const {
        const int x = static_cast<int>(fx * static_cast<float>(width - 1) + 0.5f);
        const int y = static_cast<int>(fy * static_cast<float>(height - 1) + 0.5f);
        const unsigned char* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
        return {p[0], p[1], p[2]};
    }
    Rgb centre() const { return at(0.5f, 0.5f); }
    /// Pixels near `colour` within [x0, x1) x [y0, y1).
    int count(Rgb colour, float x0 = 0.0f, float y0 = 0.0f, float x1 = 1.0f, float y1 = 1.0f) const {
        // The bounds are cut to whole pixels and the upper ones are left out, so two halves that
        // meet at 0.5 share no pixel: columns 0 to 79 and 80 to 159. Upper bounds above 1 would
        // read past the picture.
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y) {
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const unsigned char* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
                n += near(Rgb{p[0], p[1], p[2]}, colour) ? 1 : 0;
            }
        }
        return n;
    }
};

/// A small world for one picture: a blue sky and full white ambient light, so an unlit
/// object shows exactly its own colour.
struct Stage {
    // Tests change these two colours through `settings` where they need a dark level or a black
    // sky. Each case builds its own Stage, so no object or setting reaches the next picture.
    Stage() {
        settings = world.runtime.createObject("Look")->addComponent<RenderSettings>();
        settings->skyColor = "#0000FF";
        settings->ambientColor = "#FFFFFF";
    }
    // The angles are in degrees. With none given the camera looks along +Z, and a pitch of 90
    // turns it straight down with +Z at the top of the picture.
    Camera* camera(Vec3 position, Vec3 degrees = Vec3(0.0f), GameObject* parent = nullptr) {
        GameObject* object = world.runtime.createObject("Camera", parent);
        object->transform().localPosition = position;
        object->transform().localRotation = eulerDegrees(degrees);
        return object->addComponent<Camera>();
    }
    // The position is local to the parent, and the size is given per axis around it: a box of size
    // 1 at z = 10 has its near face at 9.5. Two more digits in the colour give its opacity, as in
    // "#FF000080".
    MeshRenderer* shape(Vec3 position, const char* color = "#FF0000", const char* mesh = "box", Vec3 size = Vec3(1.0f),
                        GameObject* parent = nullptr) {
        GameObject* object = world.runtime.createObject("Shape", parent);
        object->transform().localPosition = position;
        auto* renderer = object->addComponent<MeshRenderer>();
        renderer->color = color;
        renderer->mesh = mesh;
        renderer->size = size;
        return renderer;
    }
    // Only the direction matters here, so no position is set. The light travels along its object's
    // +Z: no rotation shines on faces turned to -Z, and a pitch of 90 shines straight down.
    Light* light(Vec3 degrees, float intensity = 1.0f) {
        GameObject* object = world.runtime.createObject("Sun");
        object->transform().localRotation = eulerDegrees(degrees);
        auto* made = object->addComponent<Light>();
        made->color = "#FFFFFF";
        made->intensity = intensity;
        return made;
    }

    // Holds the objects behind the pointers that the helpers return, so those pointers must not be
    // used after the Stage is gone.
    testing::TestWorld world;
    RenderSettings* settings = nullptr;
};

// Shares one offscreen window, and with it one GL context, among the suite's tests, and gives each
// test a new SceneRenderer. A test draws a Stage and then reads the framebuffer back before the
// next drawing goes over it.
class SceneRendererTest : public ::testing::Test {
protected:
    // A function-local static returned by reference, so the suite's setup can fill it and its
    // teardown can empty it. It stays null when no window could be opened.
    static std::unique_ptr<GlWindow>& window() {
        static std::unique_ptr<GlWindow> made;
        return made;
    }
    // Keeps the error from opening the window beyond the suite's setup, so that each skipped test
    // can print it.
    static std::string& whyNoWindow() {
        static std::string reason;
        return reason;
    }
    static void SetUpTestSuite() {
        // Has to be set before the window is opened, since SDL reads it when its video starts. The
        // final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions options;
        options.title = "scene renderer test";
        options.width = kWidth;
        options.height = kHeight;
        options.resizable = false;
        options.hidden = true;
        // A null result is no failure yet: SetUp looks at it and skips each test with the reason.
        window() = GlWindow::open(options, whyNoWindow());
    }
    // Destroys the window after the last test. By then each test's TearDown has dropped its
    // renderer, so no GL objects are left waiting for a context that is gone.
    static void TearDownTestSuite() { window().reset(); }

    void SetUp() override {
        // Must come before anything that touches GL. Skipping here leaves SetUp at once and the
        // test's body does not run; TearDown still does, and resetting an empty pointer does
        // nothing.
        if (!window()) GTEST_SKIP() << "no offscreen OpenGL window: " << whyNoWindow();
        registerPlatformTypes(TypeRegistry::global());
        registerKitTypes(TypeRegistry::global());
        // A new renderer starts with no picture kept from an earlier test, which the first
        // showLastPicture check below relies on.
        renderer = std::make_unique<SceneRenderer>();
        std::string error;
        ASSERT_TRUE(renderer->init(error)) << error;
    }
    void TearDown() override { renderer.reset(); }  // its GL objects go while the context is current

    static Frame readBack() {
        Frame frame;
        const Vec2 size = window()->drawableSize();
        frame.width = static_cast<int>(size.x);
        frame.height = static_cast<int>(size.y);
        // GL writes width * height * 4 bytes without knowing the buffer's size, so the room must
        // be there first: 160 * 90 * 4 = 57600 bytes.
        frame.rgba.resize(static_cast<std::size_t>(frame.width * frame.height * 4));
        // Asks for rows without padding, which is the layout that Frame's (y * width + x) * 4
        // assumes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
        return frame;
    }
    // Draws the cameras that have no target image, over the whole window. Cameras with one are
    // left out here and are drawn by renderCameraInto with a rectangle of their own.
    Frame render(Stage& stage) {
        renderer->renderCameras(stage.world.runtime, window()->drawableSize());
        return readBack();
    }

    // A map camera 20 m above (0, 0, 20) looking straight down, 20 m of ground high, drawing
    // into an image on a black ground.
    static Camera* mapCamera(Stage& stage) {
        auto* image = stage.world.runtime.createObject("Map")->addComponent<Image>();
        Camera* map = stage.camera(Vec3(0, 20, 20), Vec3(90, 0, 0));
        map->orthographic = true;
        // This is half the height, so the map covers 20 m from bottom to top and 20 * 160 / 90,
        // about 35.6 m, from side to side.
        map->orthographicSize = 10.0f;
        map->depth = 10.0f;
        // The target image is what keeps this camera out of renderCameras, and it is the one thing
        // that sets it apart in kind from an ordinary camera looking down.
        map->targetImage = image;
        map->backgroundColor = "#000000";
        return map;
    }

    std::unique_ptr<SceneRenderer> renderer;
};

TEST_F(SceneRendererTest, ObjectsAppearWhereTheCameraSeesThemUnmirrored) {
    enum class Where { Left, Right, Top, Nowhere };
    struct Case {
        Vec3 cameraAt, cameraDegrees;
        bool orthographic;
        Vec3 objectAt;
        Where where;
        const char* reason;
    };
    // The places are chosen so that the whole box stays on one side of the middle. At (4, 0, 10)
    // it reaches from x = 3.5 to 4.5, so not one of its pixels may fall in the left half.
    const Case cases[] = {
        {Vec3(0), Vec3(0), false, Vec3(4, 0, 10), Where::Right, "+X is on the right of a camera looking along +Z"},
        {Vec3(0), Vec3(0), false, Vec3(-4, 0, 10), Where::Left, "-X on the left"},
        {Vec3(0), Vec3(0), false, Vec3(0, 3, 10), Where::Top, "+Y is up"},
        {Vec3(0), Vec3(0, 90, 0), false, Vec3(10, 0, -4), Where::Right, "turned to look along +X, -Z is on the right"},
        {Vec3(0, 20, 0), Vec3(90, 0, 0), false, Vec3(0, 0, 4), Where::Top, "looking down, +Z is at the top"},
        {Vec3(0, 20, 0), Vec3(90, 0, 0), true, Vec3(5, 0, 0), Where::Right, "a map camera keeps +X on the right"},
        {Vec3(0), Vec3(0), false, Vec3(0, 0, -10), Where::Nowhere, "nothing behind the camera shows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Stage stage;
        Camera* camera = stage.camera(c.cameraAt, c.cameraDegrees);
        camera->orthographic = c.orthographic;
        // Counts for the one orthographic case. A half height of 10 m gives a half width of about
        // 17.8 m, so the box at x = 5 is well inside the picture.
        camera->orthographicSize = 10.0f;
        stage.shape(c.objectAt);
        const Frame frame = render(stage);
        // The left and right halves cover the picture once, and so do the bottom and top ones. A
        // box at the top in the middle counts in both left and right, so each case looks at one
        // pair only.
        const int left = frame.count(kRed, 0.0f, 0.0f, 0.5f, 1.0f);
        const int right = frame.count(kRed, 0.5f, 0.0f, 1.0f, 1.0f);
        const int bottom = frame.count(kRed, 0.0f, 0.0f, 1.0f, 0.5f);
        const int top = frame.count(kRed, 0.0f, 0.5f, 1.0f, 1.0f);
        switch (c.where) {
            case Where::Left: EXPECT_TRUE(left > 0 && right == 0) << left << " left, " << right << " right"; break;
            case Where::Right: EXPECT_TRUE(right > 0 && left == 0) << left << " left, " << right << " right"; break;
            case Where::Top: EXPECT_TRUE(top > 0 && bottom == 0) << bottom << " below, " << top << " above"; break;
            case Where::Nowhere: EXPECT_EQ(left + right, 0); break;
        }
    }
}

TEST_F(SceneRendererTest, CullingLeavesOutWhatTheCameraMustNotDraw) {
    // A red box 10 m ahead, on the default layer, under a parent.
    struct Scene {
        Camera* camera;
        MeshRenderer* box;
    };
    struct Case {
        // Runs on the finished scene just before it is drawn, so each case is the same visible box
        // with a single thing changed.
        std::function<void(Scene&)> change;
        bool drawn;
        const char* reason;
    };
    const Case cases[] = {
        {[](Scene&) {}, true, "the box as it is"},
        {[](Scene& s) { s.camera->cullingMask = 0; }, false, "an empty culling mask draws only the sky"},
        {[](Scene& s) { s.camera->cullingMask = 1 << 5; }, false, "a mask without the box's layer"},
        {[](Scene& s) {
             // Layer n is bit n of the culling mask. The box has to move to the layer and the mask
             // has to name it; either change alone would hide the box.
             s.box->gameObject().setLayer(layers::kEnemy);
             s.camera->cullingMask = 1 << layers::kEnemy;
         },
         true, "a mask with the box's layer"},
        {[](Scene& s) { s.camera->layerCullDistances[0] = 5.0f; }, false, "a layer cull distance nearer than the box"},
        {[](Scene& s) { s.camera->layerCullDistances[0] = 20.0f; }, true, "a layer cull distance beyond the box"},
        {[](Scene& s) { s.camera->layerCullDistances[layers::kEnemy] = 5.0f; }, true, "another layer's distance"},
        {[](Scene& s) { s.camera->farClipPlane = 5.0f; }, false, "beyond the far clip plane"},
        {[](Scene& s) { s.box->gameObject().hide(); }, false, "a hidden object"},
        {[](Scene& s) { s.box->gameObject().parent()->hide(); }, false, "an object under a hidden parent"},
        {[](Scene& s) { s.box->setEnabled(false); }, false, "a disabled mesh renderer"},
        {[](Scene& s) { s.box->gameObject().transform().localPosition = Vec3(30, 0, 10); }, false, "outside the view"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Stage stage;
        // Gives the box a parent, which the hidden-parent case needs. The parent stays at the
        // origin, so the box is still 10 m ahead.
        GameObject* props = stage.world.runtime.createObject("Props");
        Scene scene{stage.camera(Vec3(0)), stage.shape(Vec3(0, 0, 10), "#FF0000", "box", Vec3(1), props)};
        c.change(scene);
        const Frame frame = render(stage);
        EXPECT_TRUE(near(frame.centre(), c.drawn ? kRed : kSky)) << frame.centre();
        EXPECT_EQ(renderer->lastStats().meshesDrawn, c.drawn ? 1 : 0);
        // Culled counts only what was considered and then rejected. A box outside the mask, the
        // distance or the view gives 0 drawn and 1 culled, while a hidden or disabled one gives 0
        // and 0 because it never comes up for drawing.
        EXPECT_EQ(renderer->lastStats().meshesCulled, c.drawn ? 0 : (scene.box->activeAndEnabled() ? 1 : 0));
    }
}

TEST_F(SceneRendererTest, AMeshNameThatIsNoShapeIsLoggedOnceAndLeftOut) {
    // Starts listening before the first render, since that is the one that logs the warning.
    testing::LogCapture log;
    Stage stage;
    stage.camera(Vec3(0));
    stage.shape(Vec3(0, 0, 10), "#FF0000", "teapot");
    stage.shape(Vec3(3, 0, 10), "#00FF00");
    // Drawn once and thrown away, so that the second render would double the warning if it were
    // logged for each frame.
    render(stage);
    const Frame frame = render(stage);
    EXPECT_TRUE(near(frame.centre(), kSky)) << frame.centre();
    EXPECT_GT(frame.count(kGreen), 0) << "the other shapes are still drawn";
    EXPECT_EQ(log.count(LogLevel::Warning), 1) << "one warning, not one a frame";
    EXPECT_TRUE(log.has(LogLevel::Warning, "/Shape: MeshRenderer.mesh \"teapot\""));
}

TEST_F(SceneRendererTest, AHigherDepthCameraDrawsOverALowerOneWithoutClearingItsPicture) {
    // The high camera sees a small red box; the low one a big green box somewhere else.
    for (const bool highFirst : {true, false}) {
        SCOPED_TRACE(highFirst ? "the high camera comes first in the scene" : "the low camera comes first");
        Stage stage;
        // Whichever order they are made in, the high camera stands at x = 100 and the low one at
        // 0, too far apart for either to see the other's box. Swapping the order shows that depth
        // decides, not the place in the scene.
        Camera* a = stage.camera(highFirst ? Vec3(100, 0, 0) : Vec3(0));
        Camera* b = stage.camera(highFirst ? Vec3(0) : Vec3(100, 0, 0));
        Camera* high = highFirst ? a : b;
        Camera* low = highFirst ? b : a;
        high->depth = 1.0f;
        low->depth = -1.0f;
        stage.shape(Vec3(100, 0, 10), "#FF0000", "box", Vec3(1));
        // The green box's near face is 8 m from its camera, nearer than the red one's 9.5 m. Red
        // can win at the centre only if the depth left by the low camera does not count against
        // the high one.
        stage.shape(Vec3(0, 0, 12), "#00FF00", "box", Vec3(8));
        const Frame frame = render(stage);
        EXPECT_TRUE(near(frame.centre(), kRed)) << "the high camera's box is in front: " << frame.centre();
        // At this distance the green box spans about 0.26 to 0.74 of the width and the red one
        // about 0.47 to 0.53, so 0.3 lies on green alone.
        EXPECT_TRUE(near(frame.at(0.3f, 0.5f), kGreen)) << "the low camera's picture stays: " << frame.at(0.3f, 0.5f);
        EXPECT_EQ(renderer->lastStats().cameras, 2);
    }
}

// The minimap marks every live enemy with a red dot that the ordinary view never shows.
TEST_F(SceneRendererTest, TheMapCameraDrawsADotOnEveryLiveEnemyAndTheViewDoesNot) {
    Stage stage;
    Camera* view = stage.camera(Vec3(0, 20, 20), Vec3(90, 0, 0));  // the same look down, but no map
    view->orthographic = true;
    view->orthographicSize = 10.0f;
    Camera* map = mapCamera(stage);
    GameObject* alive = stage.world.runtime.createObject("Enemy");
    alive->transform().localPosition = Vec3(-4, 0, 20);
    // The enemies get no mesh, so a red spot at their place can only be the map's dot.
    alive->addComponent<EnemyDamageReceiver>();
    GameObject* dead = stage.world.runtime.createObject("Dead enemy");
    dead->transform().localPosition = Vec3(4, 0, 20);
    dead->addComponent<EnemyDamageReceiver>()->hitPoints = 0.0f;

    // Drawn over the whole window, so places on the map turn into fractions of the frame directly.
    renderer->renderCameraInto(stage.world.runtime, *map, PixelRect{0.0f, 0.0f, kWidth * 1.0f, kHeight * 1.0f});
    const Frame top = readBack();
    // Accepts a range of reds, since the test is about the dot being there and not about its exact
    // shade.
    const auto reddish = [](Rgb c) { return c.r > 150 && c.g < 90 && c.b < 90; };
    // 4 m of the map's 20 m height is 0.2 of the height, or 0.2 * 0.5625 = 0.1125 of the width.
    // The live enemy is therefore looked for at 0.3875 and the dead one at 0.6125.
    EXPECT_TRUE(reddish(top.at(0.5f - 4.0f / 20.0f * kHeight / kWidth, 0.5f))) << "the live enemy has no dot";
    EXPECT_FALSE(reddish(top.at(0.5f + 4.0f / 20.0f * kHeight / kWidth, 0.5f))) << "a dead enemy keeps its dot";
    const Frame plain = render(stage);
    EXPECT_FALSE(reddish(plain.at(0.5f - 4.0f / 20.0f * kHeight / kWidth, 0.5f))) << "the ordinary view draws a dot";
}

// The map shows the player as a marker pointing where they look, and only the map does.
TEST_F(SceneRendererTest, TheMapCameraMarksThePlayerWithAPointTowardsTheirHeading) {
    const auto yellowish = [](Rgb c) { return c.r > 200 && c.g > 170 && c.b < 110; };
    struct Case {
        float yaw;
        // This is (sin yaw, cos yaw): a yaw of 90 gives (1, 0), and -135 gives (-0.7071, -0.7071).
        Vec2 ahead;  // towards the heading on the map, fractions of its height
        const char* reason;
    };
    const Case cases[] = {
        {-135.0f, {-0.7071f, -0.7071f}, "facing back and left: down and to the left"},
        {0.0f, {0.0f, 1.0f}, "facing +Z: the point is at the top"},
        {90.0f, {1.0f, 0.0f}, "facing +X: to the right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Stage stage;
        stage.settings->skyColor = "#000000";
        stage.camera(Vec3(0, 1.6f, 10));  // the ordinary view, looking at the player
        Camera* map = mapCamera(stage);
        GameObject* player = stage.world.runtime.createObject("Player");
        player->transform().localPosition = Vec3(0, 0, 20);
        // The player has no mesh either, so yellow pixels can come only from the marker.
        player->transform().localRotation = eulerDegrees(Vec3(10, c.yaw, 0));  // pitch leaves it flat
        player->addComponent<FpsPlayer>();

        // As the game draws: the view first, then the map where the HUD shows it.
        const Frame plain = render(stage);
        // Counted over the whole picture, so a marker anywhere in the ordinary view would be
        // noticed.
        int marked = 0;
        for (std::size_t i = 0; i < plain.rgba.size(); i += 4) {
            marked += yellowish(Rgb{plain.rgba[i], plain.rgba[i + 1], plain.rgba[i + 2]}) ? 1 : 0;
        }
        renderer->renderCameraInto(stage.world.runtime, *map, PixelRect{0.0f, 0.0f, kWidth * 1.0f, kHeight * 1.0f});
        const Frame top = readBack();
        // 2.2 m from the player (10 m to the map's half height) each way.
        const float reach = 2.2f / 20.0f;
        // Looks ahead of the player with +1 and behind with -1. The reach of 2.2 / 20 = 0.11 of
        // the height is about 10 pixels, and x is scaled by height / width so that it is the same
        // 10 pixels sideways. A round marker would pass or fail at both places, so the pair proves
        // that it points.
        const auto probe = [&](float sign) {
            return top.at(0.5f + sign * c.ahead.x * reach * kHeight / kWidth, 0.5f + sign * c.ahead.y * reach);
        };
        EXPECT_TRUE(yellowish(top.centre())) << "no marker on the player: " << top.centre();
        EXPECT_TRUE(yellowish(probe(1.0f))) << "no point ahead: " << probe(1.0f);
        EXPECT_FALSE(yellowish(probe(-1.0f))) << "the marker reaches as far behind: " << probe(-1.0f);
        EXPECT_EQ(marked, 0) << "the ordinary view draws the marker";
    }
}

// A dark enemy on a dark level stands off it by a bright outline around its silhouette;
// the same shape off the Enemy layer has none, and neither has the enemy on the map.
TEST_F(SceneRendererTest, AnEnemyIsOutlinedInTheViewOnADarkLevel) {
    Stage stage;
    stage.settings->skyColor = "#10141C";
    // With this ambient light and these colours no surface comes near the brightness that `bright`
    // asks for, so the pixels it counts belong to an outline.
    stage.settings->ambientColor = "#202020";
    stage.shape(Vec3(0, 0, 14), "#181C24", "box", Vec3(12, 12, 0.2f));  // a dark wall behind
    MeshRenderer* enemy = stage.shape(Vec3(-1.5f, 0, 10), "#1C1E22", "box", Vec3(0.8f, 1.6f, 0.8f));
    // The layer is the only difference between the two small boxes apart from their side of the
    // picture.
    enemy->gameObject().setLayer(layers::kEnemy);
    stage.shape(Vec3(1.5f, 0, 10), "#1C1E22", "box", Vec3(0.8f, 1.6f, 0.8f));
    stage.camera(Vec3(0));
    Camera* map = mapCamera(stage);
    // Moves the map over z = 10, so that the enemy lies beneath it. Left at z = 20, it would have
    // the enemy on its very edge and the check below would prove little.
    map->gameObject().transform().localPosition = Vec3(0, 20, 10);
    const auto bright = [](Rgb c) { return c.r > 150 && c.r > c.g + 80; };
    // Counts outline pixels over the full height between two fractions of the width, so the
    // enemy's half and the other box's half can be judged apart.
    const auto rim = [&](const Frame& frame, float x0, float x1) {
        int n = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = static_cast<int>(x0 * frame.width); x < static_cast<int>(x1 * frame.width); ++x) {
                const unsigned char* p = &frame.rgba[static_cast<std::size_t>((y * frame.width + x) * 4)];
                n += bright(Rgb{p[0], p[1], p[2]}) ? 1 : 0;
            }
        }
        return n;
    };
    const Frame frame = render(stage);
    // The enemy's silhouette is about 6.5 by 13 pixels, which makes some 39 round its edge. More
    // than 40 bright pixels means an outline most of the way round, not a stray glint.
    EXPECT_GT(rim(frame, 0.0f, 0.5f), 40) << "the enemy has no outline";
    EXPECT_EQ(rim(frame, 0.5f, 1.0f), 0) << "a shape off the Enemy layer is outlined";
    // The enemy's middle, from its place in metres: 1.1547 is 2 * tan(30 degrees), the height seen
    // at 1 m with a 60 degree view. 1.5 / 10 / 1.1547 is 0.13 of the height and 0.073 of the
    // width, so the sample is at 0.427.
    const Rgb inside = frame.at(0.5f - 1.5f / 10.0f / 1.1547f * kHeight / kWidth, 0.5f);
    EXPECT_FALSE(bright(inside)) << "the outline covers the enemy itself: " << inside;

    renderer->renderCameraInto(stage.world.runtime, *map, PixelRect{0.0f, 0.0f, kWidth * 1.0f, kHeight * 1.0f});
    EXPECT_EQ(rim(readBack(), 0.0f, 1.0f), 0) << "the map outlines the enemy";
}

TEST_F(SceneRendererTest, ACameraWithATargetImageDrawsOnlyIntoItsRectangle) {
    Stage stage;
    stage.camera(Vec3(0));  // the main view sees only sky
    GameObject* hud = stage.world.runtime.createObject("Map");
    auto* image = hud->addComponent<Image>();
    // Stands 50 m to the side with its box, out of the main view, so red in a picture comes from
    // this camera.
    Camera* map = stage.camera(Vec3(50, 0, 0));
    map->depth = 10.0f;
    map->targetImage = image;
    stage.shape(Vec3(50, 0, 10), "#FF0000", "box", Vec3(4));

    const Frame full = render(stage);
    EXPECT_EQ(full.count(kRed), 0) << "renderCameras leaves a targeted camera out";
    // The way from an image back to the camera that fills it. The test asserts it because the rest
    // draws through that camera.
    ASSERT_EQ(SceneRenderer::cameraFor(stage.world.runtime, *image), map);

    map->backgroundColor = "#00FF00";  // a map's own ground colour, not the sky
    // The lower left quarter of the window, 80 by 45 pixels, with its own middle at (0.25, 0.25)
    // of the whole frame.
    renderer->renderCameraInto(stage.world.runtime, *map, PixelRect{0.0f, 0.0f, kWidth * 0.5f, kHeight * 0.5f});
    const Frame boxed = readBack();
    EXPECT_TRUE(near(boxed.at(0.25f, 0.25f), kRed)) << boxed.at(0.25f, 0.25f);
    EXPECT_TRUE(near(boxed.at(0.01f, 0.01f), Rgb{0, 255, 0})) << "the camera's background, inside its rectangle";
    // The right half and the top half together make up the whole area outside the rectangle.
    EXPECT_EQ(boxed.count(kRed, 0.5f, 0.0f, 1.0f, 1.0f), 0) << "nothing outside the rectangle";
    EXPECT_EQ(boxed.count(kRed, 0.0f, 0.5f, 1.0f, 1.0f), 0) << "nothing outside the rectangle";
    // The sky here was drawn by the earlier render. It is still there only if drawing into a
    // rectangle clears nothing beyond it.
    EXPECT_TRUE(near(boxed.at(0.75f, 0.75f), kSky));

    map->gameObject().hide();
    EXPECT_EQ(SceneRenderer::cameraFor(stage.world.runtime, *image), nullptr) << "a hidden camera draws no image";
}

// The minimap is drawn at a lower rate than the view: in between, its last picture is copied
// into place again as it was drawn, and only for the camera and the size it was drawn for.
TEST_F(SceneRendererTest, ATargetCamerasLastPictureIsShownAgainOnlyForItAtItsSize) {
    Stage stage;
    stage.camera(Vec3(0));  // the main view sees only sky
    auto* image = stage.world.runtime.createObject("Map")->addComponent<Image>();
    Camera* map = stage.camera(Vec3(50, 0, 0));
    map->depth = 10.0f;
    map->targetImage = image;
    MeshRenderer* box = stage.shape(Vec3(50, 0, 10), "#FF0000", "box", Vec3(4));
    const PixelRect corner{0.0f, 0.0f, kWidth * 0.5f, kHeight * 0.5f};

    EXPECT_FALSE(renderer->showLastPicture(*map, corner)) << "nothing drawn yet";
    renderer->renderCameraInto(stage.world.runtime, *map, corner);
    ASSERT_TRUE(near(readBack().at(0.25f, 0.25f), kRed));
    // From here on, drawing the map again would show sky, so red in the rectangle can only be the
    // picture kept from before.
    box->gameObject().transform().localPosition = Vec3(50, 0, -10);  // behind the map camera
    // Also wipes the red off the screen, and shows that drawing the view does not lose the kept
    // picture.
    ASSERT_TRUE(near(render(stage).at(0.25f, 0.25f), kSky)) << "the view drawn over the whole screen";

    EXPECT_TRUE(renderer->showLastPicture(*map, corner));
    const Frame again = readBack();
    EXPECT_TRUE(near(again.at(0.25f, 0.25f), kRed)) << "the picture as it was drawn, box and all";
    EXPECT_TRUE(near(again.at(0.75f, 0.75f), kSky)) << "only inside its rectangle";
    EXPECT_FALSE(renderer->showLastPicture(*map, PixelRect{0.0f, 0.0f, kWidth * 0.25f, kHeight * 0.25f}))
        << "another size";
    // Has the same place, direction and image as the first camera, so a refusal shows that the
    // picture belongs to the camera itself.
    Camera* other = stage.camera(Vec3(50, 0, 0));
    other->targetImage = image;
    EXPECT_FALSE(renderer->showLastPicture(*other, corner)) << "another camera";

    renderer->renderCameraInto(stage.world.runtime, *map, corner);
    // This camera sets no background colour of its own, so its empty picture shows the sky colour.
    EXPECT_TRUE(near(readBack().at(0.25f, 0.25f), kSky)) << "drawn anew, without the box";
}

TEST_F(SceneRendererTest, TheLightLightsFacesTurnedTowardsIt) {
    // Ambient 0x20, a white light of intensity 1; a white shape at the origin. A face lit
    // head-on is full white; one the light cannot reach shows the ambient light only.
    // Shapes wound the wrong way would show their far side, lit the other way round.
    struct Case {
        const char* mesh;
        Vec3 lightDegrees;
        bool cameraAbove;
        // The grey level at the middle of the picture, the same in all three channels: 255 when
        // lit head-on, or 0x20 = 32 from the ambient light alone.
        int expected;
        const char* reason;
    };
    const Case cases[] = {
        {"box", Vec3(0), false, 255, "light travelling along +Z meets the face turned to -Z"},
        {"box", Vec3(0, 180, 0), false, 32, "light travelling along -Z misses it"},
        {"sphere", Vec3(0), false, 255, "the near side of a sphere"},
        {"sphere", Vec3(0, 180, 0), false, 32, "a sphere lit from behind"},
        {"capsule", Vec3(0), false, 255, "the near side of a capsule"},
        {"capsule", Vec3(0, 180, 0), false, 32, "a capsule lit from behind"},
        {"cylinder", Vec3(0), false, 255, "the near side of a cylinder"},
        {"cylinder", Vec3(0, 180, 0), false, 32, "a cylinder lit from behind"},
        {"plane", Vec3(90, 0, 0), true, 255, "a plane seen and lit from above"},
        {"plane", Vec3(-90, 0, 0), true, 32, "a plane lit from below"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mesh) + ": " + c.reason);
        Stage stage;
        stage.settings->ambientColor = "#202020";
        // The plane lies flat, so a camera at its own height would see it edge-on. From above it
        // fills the middle of the picture.
        if (c.cameraAbove) stage.camera(Vec3(0, 10, 0), Vec3(90, 0, 0));
        else stage.camera(Vec3(0, 0, -10));
        stage.light(c.lightDegrees);
        stage.shape(Vec3(0), "#FFFFFF", c.mesh, Vec3(2));
        const Frame frame = render(stage);
        // The slack is wider than usual because the sampled pixel lies just beside the true
        // middle, where a curved surface is not turned quite straight towards the light.
        EXPECT_TRUE(near(frame.centre(), Rgb{c.expected, c.expected, c.expected}, 10)) << frame.centre();
    }
}

TEST_F(SceneRendererTest, FogFadesFarObjectsLinearlyIntoTheFogColour) {
    // The box's near face is 9.5 m ahead; the fog is green. A small box and a big one take
    // different programs (fog per vertex, per pixel) and must fade alike.
    struct Case {
        bool fog;
        float start, end;
        Rgb expected;
        const char* reason;
    };
    // Linear fog mixes by (distance - start) / (end - start). For the last case that is 9.5 / 19 =
    // 0.5, half red and half green; 9.5 m is past an end of 5 and short of a start of 20.
    const Case cases[] = {
        {false, 1.0f, 5.0f, kRed, "fog off"},
        {true, 1.0f, 5.0f, kGreen, "beyond the fog's end"},
        {true, 20.0f, 40.0f, kRed, "before the fog's start"},
        {true, 0.0f, 19.0f, Rgb{127, 128, 0}, "half way"},
    };
    for (const Case& c : cases) {
        for (const float across : {1.0f, 4.0f}) {
            SCOPED_TRACE(std::string(c.reason) + (across > 1.0f ? ", big box" : ", small box"));
            Stage stage;
            stage.settings->fog = c.fog;
            stage.settings->fogColor = "#00FF00";
            stage.settings->fogStart = c.start;
            stage.settings->fogEnd = c.end;
            stage.camera(Vec3(0));
            // Only the width and height change with `across`. The depth stays 1, so both boxes
            // have their near face at 9.5 m and expect the same colour.
            stage.shape(Vec3(0, 0, 10), "#FF0000", "box", Vec3(across, across, 1.0f));
            const Frame frame = render(stage);
            EXPECT_TRUE(near(frame.centre(), c.expected)) << frame.centre();
        }
    }
}

// A surface pattern shades a wall in darker joints and cells a little lighter or darker
// than its colour; the joints fade out far away, where they would shimmer; no pattern
// leaves the colour as it is.
TEST_F(SceneRendererTest, ASurfacePatternShadesJointsAndCellsAndFadesItsJointsFarAway) {
    struct Case {
        const char* surface;
        float distance;
        bool joints;
        const char* reason;
    };
    const Case cases[] = {
        {"bricks", 3.0f, true, "bricks close by"},
        {"planks", 3.0f, true, "planks close by"},
        {"ribs", 3.0f, true, "ribs close by"},
        {"tiles", 3.0f, true, "tiles on a wall close by"},
        {"bricks", 90.0f, false, "bricks far away: the tones stay, the joints are gone"},
        {"", 3.0f, false, "no pattern"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Stage stage;
        stage.camera(Vec3(0));
        // Grows with the distance so that the wall fills the view in each case: at 3 m it is 9 m
        // wide, where the view shows about 6.2 m. No sky can get into the samples.
        const float across = c.distance * 3.0f;
        stage.shape(Vec3(0.3f, 0.2f, c.distance), "#808080", "box", Vec3(across, across, 0.2f))->surface = c.surface;
        const Frame frame = render(stage);
        // Start at the opposite ends of the range, so the first pixel sets both.
        int darkest = 255;
        int lightest = 0;
        // Scans the middle half each way. One channel is enough, because the wall is grey and lit
        // by white light.
        for (int y = frame.height / 4; y < frame.height * 3 / 4; ++y) {
            for (int x = frame.width / 4; x < frame.width * 3 / 4; ++x) {
                const int grey = frame.rgba[static_cast<std::size_t>((y * frame.width + x) * 4)];
                darkest = std::min(darkest, grey);
                lightest = std::max(lightest, grey);
            }
        }
        // The plain colour is 0x80 = 128. Darker cells may go somewhat below it, so joints count
        // as present under 100 and absent when nothing falls to 110; a cell lighter than 130 shows
        // that the tones vary.
        if (c.joints) {
            EXPECT_LT(darkest, 100) << "no joints";
        } else {
            EXPECT_GT(darkest, 110) << "joints where none should be";
        }
        if (c.surface[0] == '\0') EXPECT_LE(lightest - darkest, 2) << "a plain wall is patterned";
        else EXPECT_GT(lightest, 130) << "every cell has the same tone";
    }
}

TEST_F(SceneRendererTest, TheDissolveShaderBurnsAwayAboveItsPowerWithAGlowingEdge) {
    enum class Look { Whole, Gone, Patchy, Glowing };
    struct Case {
        // An empty value leaves the property unset on the material, which is a different case from
        // setting it to 0: an unset power means whole, a power of 0 means gone.
        std::optional<float> power;
        std::optional<float> thickness;
        Look look;
        const char* reason;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, Look::Whole, "no power set: whole"},
        {1.0f, std::nullopt, Look::Whole, "full power: whole, without a rim"},
        {0.0f, std::nullopt, Look::Gone, "no power: all gone, the sky shows through"},
        {0.5f, 0.0f, Look::Patchy, "half power: holes in it"},
        {0.5f, 1.0f, Look::Glowing, "a rim wider than what is left: all that is left glows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Stage stage;
        stage.camera(Vec3(0));
        MeshRenderer* box = stage.shape(Vec3(0, 0, 10), "#FF0000", "box", Vec3(3));
        Material& material = box->material();
        material.shader = "Dissolve";
        if (c.power) material.setFloat("_DissolvePower", *c.power);
        if (c.thickness) material.setFloat("_DissolveEmissionThickness", *c.thickness);
        // Green is neither the box's red nor the sky's blue, so each pixel can be counted as left,
        // burnt away or glowing.
        material.setColor("_DissolveEmissionColor", Color{0.0f, 1.0f, 0.0f, 1.0f});
        const Frame frame = render(stage);
        // The middle of the box's face.
        const int red = frame.count(kRed, 0.43f, 0.38f, 0.57f, 0.62f);
        // The box's face spans about 0.41 to 0.59 of the width and 0.35 to 0.65 of the height. The
        // counted area lies inside it, so a sky pixel there is a hole and not the box's
        // surroundings.
        const int sky = frame.count(kSky, 0.43f, 0.38f, 0.57f, 0.62f);
        const int glow = frame.count(kGreen, 0.43f, 0.38f, 0.57f, 0.62f);
        const std::string counts = std::to_string(red) + " red, " + std::to_string(sky) + " sky, " +
                                   std::to_string(glow) + " glowing";
        switch (c.look) {
            case Look::Whole: EXPECT_TRUE(sky == 0 && glow == 0 && red > 0) << counts; break;
            case Look::Gone: EXPECT_TRUE(red == 0 && glow == 0 && sky > 0) << counts; break;
            case Look::Patchy: EXPECT_TRUE(red > 0 && sky > 0) << counts; break;
            // Holes are still required, since the power is a half as in the patchy case. Only the
            // red must be gone, taken over by the rim.
            case Look::Glowing: EXPECT_TRUE(red == 0 && glow > 0 && sky > 0) << counts; break;
        }
    }
}

TEST_F(SceneRendererTest, SeeThroughMaterialsBlendOverWhatIsBehindThem) {
    // A half see-through red box made before an opaque green one.
    struct Case {
        float redDistance;
        Rgb expected;
        const char* reason;
    };
    // An opacity of 0x80 is 128 / 255, so in front the red gives 128 and leaves 127 of the green.
    const Case cases[] = {
        {5.0f, Rgb{128, 127, 0}, "in front: blended over the green box drawn after it in the scene"},
        {20.0f, kGreen, "behind the opaque box: hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Stage stage;
        stage.camera(Vec3(0));
        // Made first on purpose: drawn in scene order it would blend with the sky instead of the
        // green box. See-through shapes have to come after the opaque ones, yet still be hidden by
        // those in front.
        stage.shape(Vec3(0, 0, c.redDistance), "#FF000080");
        stage.shape(Vec3(0, 0, 10), "#00FF00", "box", Vec3(3));
        const Frame frame = render(stage);
        EXPECT_TRUE(near(frame.centre(), c.expected)) << frame.centre();
    }
}

TEST_F(SceneRendererTest, AWeaponThatJustFiredFlashesAtItsMuzzle) {
    // The camera carries the weapon; the sky is black, so only the flash lights pixels.
    struct Case {
        bool owned;
        bool bulletPointRight;
        int framesAfter;
        bool flash;
        // Where to look across the picture. The bullet point is 0.5 m right and 1.5 m ahead, and
        // the view's half width at 1.5 m is about 1.54 m, so it appears at 0.5 + 0.5 * 0.5 / 1.54
        // = 0.66.
        float x;
        const char* reason;
    };
    const Case cases[] = {
        {true, false, 0, true, 0.5f, "at the shot, 0.6 m ahead of the weapon"},
        {true, true, 0, true, 0.66f, "at the bullet point when there is one"},
        {true, false, 3, false, 0.5f, "0.1 s later it is gone"},
        {false, false, 0, false, 0.5f, "a weapon the player does not own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Stage stage;
        stage.settings->skyColor = "#000000";
        Camera* camera = stage.camera(Vec3(0));
        // Sits exactly at the camera and turns with it, so points given relative to the gun are
        // also relative to the view.
        GameObject* gun = stage.world.runtime.createObject("Gun", &camera->gameObject());
        auto* weapon = gun->addComponent<FpsWeapon>();
        weapon->owned = c.owned;
        if (c.bulletPointRight) {
            GameObject* point = stage.world.runtime.createObject("BulletPoint", gun);
            point->transform().localPosition = Vec3(0.5f, 0.0f, 1.5f);
            weapon->bulletPoint = point;
        }
        stage.world.frames(1);
        // Must succeed even for the weapon that is not owned. That case is therefore about the
        // renderer leaving out the flash of a shot that was really fired.
        ASSERT_TRUE(weapon->fire());
        // A frame is 1/30 s, so 3 frames make the 0.1 s of the third case. With 0 the picture is
        // taken at the moment of the shot.
        stage.world.frames(c.framesAfter);
        const Frame frame = render(stage);
        const Rgb seen = frame.at(c.x, 0.5f);
        if (c.flash) {
            EXPECT_TRUE(seen.r > 200 && seen.g > 150) << "a yellow-white flash: " << seen;
            if (c.bulletPointRight) {
                EXPECT_TRUE(near(frame.centre(), Rgb{})) << "not ahead of the weapon: " << frame.centre();
            }
        } else {
            // The scene holds no shapes, so without a flash each pixel has to be the black sky.
            EXPECT_EQ(frame.count(Rgb{}), frame.width * frame.height) << "all black";
        }
    }
}

}  // namespace
}  // namespace qf

namespace qf {
namespace {

TEST_F(SceneRendererTest, ParticlesAreDrawnUnlitInTheirColourOverLife) {
    // One big particle straight ahead, standing still, on a blue sky.
    struct Case {
        int framesAfter;
        Rgb expected;
        const char* reason;
    };
    const Case cases[] = {
        {0, Rgb{255, 0, 0}, "at birth: the start colour, unlit"},
        {10, Rgb{128, 0, 127}, "half its life: half faded over the sky"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Stage stage;
        stage.camera(Vec3(0));
        GameObject* spout = stage.world.runtime.createObject("Spout");
        spout->transform().localPosition = Vec3(0, 0, 5);
        // Hidden while its fields are set, so that it starts with all of them in place when it is
        // shown.
        spout->hide();
        auto* fx = spout->addComponent<ParticleSystem>();
        // A burst of one and no steady rate give a single particle. Without speed or gravity it
        // stays 5 m ahead, in the middle of the picture.
        fx->burst = 1;
        fx->rate = 0;
        fx->speed = 0;
        fx->gravityScale = 0;
        fx->size = 2;
        // 20 frames of 1/30 s, so 10 frames are half its life. The end colour is the same red at
        // zero opacity, so by then it is half see-through: 128 of red over 127 of the sky's blue.
        fx->lifetime = 20 * (1.0f / 30.0f);
        fx->startColor = "#FF0000FF";
        fx->endColor = "#FF000000";
        spout->show();
        // With 0 no frame runs at all, so the first case needs the burst to be there as soon as
        // the object is shown.
        stage.world.frames(c.framesAfter);
        const Frame frame = render(stage);
        EXPECT_TRUE(near(frame.centre(), c.expected)) << frame.centre();
    }
}

TEST_F(SceneRendererTest, ADebugLineIsDrawnUnlitInItsColourByTheNextRenderOnly) {
    Stage stage;
    stage.settings->skyColor = "#000000";
    stage.camera(Vec3(0.0f, 0.0f, -10.0f));
    // Run before the line is added. A frame between adding it and drawing would use the line up,
    // and the picture would stay black.
    stage.world.frames(1);
    // A red line across the view, 10 m ahead (added outside a frame: it waits for the next render).
    stage.world.runtime.drawLine(DebugLine{Vec3(-3.0f, 0.0f, 0.0f), Vec3(3.0f, 0.0f, 0.0f), Color{1, 0, 0, 1}});
    const Frame drawn = render(stage);
    // At 10 m the line spans about 0.35 to 0.65 of the width, some 47 pixels, so more than 20 red
    // ones leaves room for how thick and how evenly it is drawn.
    EXPECT_GT(drawn.count(kRed, 0.3f, 0.4f, 0.7f, 0.6f), 20) << "a red streak across the middle";
    EXPECT_EQ(drawn.count(kRed, 0.0f, 0.0f, 1.0f, 0.4f), 0) << "only where the line is";
    stage.world.frames(1);  // the frame's render stage shows the lines once, then they are gone
    EXPECT_EQ(render(stage).count(kRed), 0);
}

}  // namespace
}  // namespace qf
