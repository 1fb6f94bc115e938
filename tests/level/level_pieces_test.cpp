// The pieces the level controllers share: pausing over either view, the view behind a
// panel, the sound toggles' rules, and where the flow stands after each move.
#include <gtest/gtest.h>

#include <string>

#include "level/level_pause.hpp"
#include "level/level_phase.hpp"
#include "level/panel_view.hpp"
#include "level/sound_toggles.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui.hpp"
#include "state/stored_keys.hpp"
#include "support/game_types.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

// Exercises the small parts that level controllers put together, each without a controller around
// it. The pause, view and sound tests build bare objects in one world, call a part directly and
// read back tags, visibility, clip distance, volume or stored values. No frames are run, so each
// effect has to be complete when the call returns. The phase test needs no world at all: it asks a
// plain function where the flow stands after a requested move.
class LevelPiecesTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerPlatformTypes(TypeRegistry::global());
        registerGameTypes(TypeRegistry::global());
    }
    GameObject* object(const std::string& name, const std::string& tag = "") {
        GameObject* o = world.runtime.createObject(name);
        if (!tag.empty()) o->setTag(tag);
        return o;
    }
    testing::TestWorld world;
};

TEST_F(LevelPiecesTest, AMissionStylePauseParksTheLevelCameraAndResumeFindsItAgain) {
    GameObject* levelCamera = object("Level Camera", "MainCamera");
    GameObject* ui = object("UI Camera", "UICam");
    GameObject* panel = object("Pause");
    panel->hide();
    const Ref<GameObject> hud[] = {Ref<GameObject>(object("Controls")), Ref<GameObject>(object("Minimap"))};
    // The swap keeps its state in the tags: pausing renames the level camera to "Stone" before or
    // as the interface camera becomes "MainCamera", and resuming depends on finding that "Stone"
    // tag again. Code that retags either camera during a pause would break the way back.
    CameraTagSwap swap(world.runtime, ui);
    const LevelPause pause{panel, hud};

    pause.pause(world.runtime, swap);
    // Exact comparison is fine for these floats, because 0 and 1 are set outright and not reached
    // by arithmetic.
    EXPECT_EQ(world.runtime.time().timeScale, 0.0f);
    EXPECT_EQ(levelCamera->tag(), "Stone");
    EXPECT_EQ(ui->tag(), "MainCamera") << "the interface camera is the main camera while paused";
    EXPECT_TRUE(panel->shown());
    for (const auto& piece : hud) EXPECT_FALSE(piece->shown()) << piece->name();

    pause.resume(world.runtime, swap);
    EXPECT_EQ(world.runtime.time().timeScale, 1.0f);
    EXPECT_EQ(levelCamera->tag(), "MainCamera") << "found again by \"Stone\"";
    EXPECT_EQ(ui->tag(), "UICam");
    EXPECT_FALSE(panel->shown());
    for (const auto& piece : hud) EXPECT_TRUE(piece->shown()) << piece->name();
}

TEST_F(LevelPiecesTest, TheChapterViewDrawsLessBehindAPanelAndNothingChangesWithoutACamera) {
    auto* camera = object("Camera", "MainCamera")->addComponent<Camera>();
    // 300 differs from both the covered and the play distance, so the checks can tell a fixed
    // value from a restored one.
    camera->farClipPlane = 300.0f;
    FarClipView view{Ref<Camera>(camera)};
    view.cover();
    EXPECT_EQ(camera->farClipPlane, 10.0f);
    view.uncover();
    EXPECT_EQ(camera->farClipPlane, 1000.0f) << "the play distance, not the one before";
    // An empty reference must make both calls do nothing; the test passes simply by getting
    // through them.
    FarClipView none{Ref<Camera>()};
    none.cover();  // the camera is found 2 s into the level: a pause before that changes nothing
    none.uncover();
}

// Sound and music are judged separately, and for each only 0 and 1 have a meaning. Sound sets the
// volume and its two icons; music shows or hides the music object and its two icons.
TEST_F(LevelPiecesTest, SoundAndMusicFollowTheirStoredValuesAndOddValuesChangeNothing) {
    struct Case {
        int sound, music;
        float volume;
        bool soundOnIcon, soundOffIcon, musicPlays, musicOnIcon, musicOffIcon;
        const char* reason;
    };
    // In the last case every object is expected to be shown because new objects start that way and
    // 7 and -1 touch none of them.
    const Case cases[] = {
        {1, 1, 1.0f, true, false, true, true, false, "both on"},
        {0, 0, 0.0f, false, true, false, false, true, "both off"},
        {1, 0, 1.0f, true, false, false, false, true, "sound on, music off"},
        {7, -1, 0.5f, true, true, true, true, true, "neither 0 nor 1: volume and icons stay as they were"},
    };
    for (const Case& c : cases) {
        // New objects for each case, all shown, keep the icons left by the case before from
        // deciding the result. The order is sound on, sound off, music on, music off, then the
        // music itself.
        SoundToggles toggles{object("Sound On"), object("Sound Off"), object("Music On"), object("Music Off"),
                             object("Music")};
        // The world is shared by the cases, so the volume is put back to 0.5, a value that neither
        // "on" nor "off" would produce.
        world.runtime.audio().setVolume(0.5f);
        world.store.setInt(keys::kSound, c.sound);
        world.store.setInt(keys::kMusic, c.music);
        toggles.apply(world.runtime);
        EXPECT_EQ(world.runtime.audio().volume(), c.volume) << c.reason;
        EXPECT_EQ(toggles.soundOn->shown(), c.soundOnIcon) << c.reason;
        EXPECT_EQ(toggles.soundOff->shown(), c.soundOffIcon) << c.reason;
        EXPECT_EQ(toggles.music->shown(), c.musicPlays) << c.reason;
        EXPECT_EQ(toggles.musicOn->shown(), c.musicOnIcon) << c.reason;
        EXPECT_EQ(toggles.musicOff->shown(), c.musicOffIcon) << c.reason;
    }
    SoundToggles toggles{object("Sound On"), object("Sound Off"), object("Music On"), object("Music Off"),
                         object("Music")};
    // The loop left -1 stored for music and these objects are new and shown, so both checks below
    // need a real change.
    toggles.setMusic(world.runtime, 0);
    EXPECT_EQ(world.store.getInt(keys::kMusic), 0);
    EXPECT_FALSE(toggles.music->shown()) << "stored, then applied";
}

// The function answers with the requested phase when the move is allowed and with the current one
// when it is refused. Won and Lost may replace each other, since a kill and a death can come close
// together, while Leaving lets nothing follow it.
TEST(LevelPhase, TheFlowStandsWhereItsRulesSay) {
    using P = LevelPhase;
    struct Case {
        P from, next, after;
        const char* reason;
    };
    const Case cases[] = {
        {P::Loading, P::Ready, P::Ready, "the set-up frame has ended"},
        {P::Ready, P::Playing, P::Playing, "the frame after ready"},
        {P::Playing, P::Won, P::Won, "the last kill"},
        {P::Playing, P::Lost, P::Lost, "the player died"},
        {P::Loading, P::Lost, P::Lost, "a death before the level is ready still loses"},
        {P::Won, P::Lost, P::Lost, "a death within the win's 4 s: the lose panel may come first"},
        {P::Lost, P::Won, P::Won, "the last kill within the loss's 5 s"},
        {P::Won, P::Playing, P::Won, "no play after the win"},
        {P::Loading, P::Playing, P::Loading, "no play before ready"},
        {P::Playing, P::Loading, P::Loading, "a start begins the run again"},
        {P::Won, P::Leaving, P::Leaving, "the win panel's next button"},
        {P::Leaving, P::Lost, P::Leaving, "leaving is final: the menu loads whatever happens"},
        {P::Leaving, P::Loading, P::Leaving, "even a start"},
    };
    for (const Case& c : cases) {
        // Names are compared instead of enum values, so a failure prints readable phases.
        EXPECT_EQ(phaseName(phaseAfter(c.from, c.next)), phaseName(c.after)) << c.reason;
    }
}

}  // namespace
}  // namespace qf
