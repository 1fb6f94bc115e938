// The spin wheel's prize table, the collect button that pays once per spin, where a spin
// leaves the wheel, and the shipped easing curves. The flows on the real menu (free spin,
// countdowns, paid spin) are the spin_wheel_*.scenario scripts.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/scenario_command.hpp"
#include "menu/spin_wheel.hpp"
#include "platform/audio.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui.hpp"
#include "state/stored_keys.hpp"
#include "support/game_types.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

/// A wheel with its four prize icons, the reward panel and the celebration, the camera with
/// its audio source, on a shown screen; `prizes` are its segments.
class SpinWheelTest : public ::testing::Test {
protected:
    // Makes a fresh world each time, so one test can build several wheels in turn; the world of an
    // earlier build is destroyed, along with every object pointer taken from it. The prizes and
    // references are filled in before the single frame at the end, after which anglePerItem is
    // ready to be read.
    void build(std::vector<int> prizes) {
        holder = std::make_unique<testing::TestWorld>();
        registerPlatformTypes(TypeRegistry::global());
        registerGameTypes(TypeRegistry::global());
        GameObject* camera = world().runtime.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<AudioSource>();
        GameObject* panel = world().runtime.createObject("RewardPanel");
        panel->hide();
        wheel = world().runtime.createObject("Wheel")->addComponent<SpinWheel>();
        wheel->prize = std::move(prizes);
        // A single curve from 0 at time 0 to 1 at time 1, so whichever curve a spin picks, the
        // turn is the same.
        wheel->animationCurves = {AnimationCurve{{{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}}};
        wheel->rewardPanel = Ref<GameObject>(panel);
        // The pairs hold the addresses of the wheel's own fields, so the assignment in the loop
        // body sets the wheel and not a copy.
        for (auto [field, name] : {std::pair{&wheel->energy, "Energy"}, {&wheel->gold, "Gold"},
                                   {&wheel->cash, "Cash"}, {&wheel->gernade, "Gernade"}}) {
            GameObject* icon = world().runtime.createObject(name, panel);
            icon->hide();
            *field = Ref<GameObject>(icon);
        }
        GameObject* particles = world().runtime.createObject("Particles", panel);
        particles->hide();
        wheel->particles = Ref<GameObject>(particles);
        wheel->bonusSound = "bonus";
        wheel->clickSound = "click";
        world().frames(1);
    }
    /// A free spin, run until the wheel stands and the reward panel is open.
    void spinToTheEnd() {
        // One stored spin is granted before every call, so the helper can be used repeatedly in a
        // test.
        world().store.setInt(keys::kSpin, 1);
        wheel->Spin();
        world().seconds(2.2);
        ASSERT_FALSE(wheel->spinning);
        ASSERT_TRUE(wheel->rewardPanel->shown());
    }
    std::string shownIcon() const {
        std::string shown;
        // Reads each icon's own active flag, which does not depend on whether the panel above it
        // is shown. Names are joined, so two icons shown at once give a text such as "EnergyGold"
        // that matches no expected value.
        for (const auto& icon : {wheel->energy, wheel->gold, wheel->cash, wheel->gernade}) {
            if (icon->activeSelf()) shown += icon->name();
        }
        return shown;
    }
    int bonusPlays() const {
        int plays = 0;
        for (const OneShotPlay& play : world().audio.oneShots()) plays += play.clip == "bonus" ? 1 : 0;
        return plays;
    }

    // Empty until build() runs, so world() must not be used before it.
    std::unique_ptr<testing::TestWorld> holder;
    testing::TestWorld& world() { return *holder; }
    const testing::TestWorld& world() const { return *holder; }
    SpinWheel* wheel = nullptr;
};

struct PrizeCase {
    int code;
    const char* icon;  // the icon shown when the wheel stops ("" for none)
    const char* key;   // the key collecting pays into (nullptr: nothing paid)
    int paid;
};

// Two codes lead to each of the four prizes. The codes 0, 9 and -1 lie just outside 1 to 8 and
// must show no icon and pay nothing.
constexpr PrizeCase kPrizes[] = {
    {1, "Energy", keys::kEnergy, 5}, {6, "Energy", keys::kEnergy, 5},  {2, "Gold", keys::kGold, 5},
    {4, "Gold", keys::kGold, 5},     {3, "Cash", keys::kCash, 200},    {7, "Cash", keys::kCash, 200},
    {5, "Gernade", keys::kGernade, 1}, {8, "Gernade", keys::kGernade, 1}, {0, "", nullptr, 0},
    {9, "", nullptr, 0},             {-1, "", nullptr, 0},
};

TEST_F(SpinWheelTest, EachPrizeCodeShowsItsIconAndPaysItsAmount) {
    for (const PrizeCase& c : kPrizes) {
        SCOPED_TRACE("prize code " + std::to_string(c.code));
        build({c.code});  // one segment: every spin wins it
        spinToTheEnd();
        EXPECT_EQ(shownIcon(), c.icon);
        const char* balances[] = {keys::kEnergy, keys::kGold, keys::kCash, keys::kGernade};
        // The balances are set after the spin, so nothing the spin itself did to them counts. All
        // four are compared, so a payment into the wrong key is caught: for code 3 cash must be
        // 300 and the other three still 100.
        for (const char* key : balances) world().store.setInt(key, 100);
        wheel->OnCollect();
        for (const char* key : balances) {
            const bool paysHere = c.key != nullptr && std::string(c.key) == key;
            EXPECT_EQ(world().store.getInt(key), 100 + (paysHere ? c.paid : 0)) << key;
        }
        EXPECT_EQ(bonusPlays(), 1) << "the panel opens and collecting celebrates even for no prize";
    }
}

TEST_F(SpinWheelTest, TheCollectButtonPaysOncePerSpin) {
    build({3});
    // Pressed before any spin, when nothing has been won yet, so neither money nor the bonus sound
    // may follow.
    wheel->OnCollect();
    EXPECT_EQ(world().store.getInt(keys::kCash), 0) << "before any spin there is nothing to collect";
    EXPECT_EQ(bonusPlays(), 0);
    spinToTheEnd();
    for (int press = 0; press < 3; ++press) wheel->OnCollect();
    EXPECT_EQ(world().store.getInt(keys::kCash), 200) << "the presses until the panel closes pay nothing more";
    EXPECT_EQ(bonusPlays(), 1);
    // The panel closes about a second after collecting. Seeing it closed here gives meaning to the
    // next spin's check that it is open.
    world().seconds(1.1);
    EXPECT_FALSE(wheel->rewardPanel->shown());
    spinToTheEnd();
    wheel->OnCollect();
    EXPECT_EQ(world().store.getInt(keys::kCash), 400) << "the next spin pays again";
}

TEST_F(SpinWheelTest, APaymentStopsAtTheLargestBalance) {
    build({3});
    spinToTheEnd();
    // Only 50 below the limit, while prize 3 pays 200, so a plain addition would overflow.
    world().store.setInt(keys::kCash, INT_MAX - 50);
    wheel->OnCollect();
    EXPECT_EQ(world().store.getInt(keys::kCash), INT_MAX) << "no wrap round to a negative balance";
}

TEST_F(SpinWheelTest, ASpinStopsWithTheWonSegmentUnderThePointer) {
    build({1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(wheel->anglePerItem, 45.0f);
    std::vector<bool> seen(8, false);
    // Set once for all 24 paid spins and not topped up in the loop.
    world().store.setInt(keys::kGold, 1000);
    for (int spin = 0; spin < 24; ++spin) {
        const float before = eulerDegreesOf(wheel->gameObject().worldRotation()).z;
        wheel->OnGoldSpin();
        // The item is already chosen when OnGoldSpin returns, so the target can be worked out
        // before any frame runs. Segment 3 gives 135 + 360 = 495 degrees, so from a start of 90
        // the wheel turns 405. With a start from 0 up to 360 and segments 0 to 7, the turn stays
        // above 0 and below 720.
        const float target = 45.0f * static_cast<float>(wheel->itemNumber) + 360.0f;
        EXPECT_GT(target - before, 0.0f) << "a spin turns forward";
        EXPECT_LT(target - before, 720.0f) << "by less than two turns";
        world().seconds(5.1);  // the turn and the paid spin's lock
        const float angle = eulerDegreesOf(wheel->gameObject().worldRotation()).z;
        // The target includes a full turn, so the expected angle is wrapped before comparing:
        // segment 3 must be read as 135 degrees. The small tolerance allows for rounding in the
        // rotation.
        EXPECT_NEAR(angle, wrapTurnDegrees(45.0f * static_cast<float>(wheel->itemNumber)), 1e-3f)
            << "segment " << wheel->itemNumber;
        seen[static_cast<std::size_t>(wheel->itemNumber)] = true;
    }
    // The choice varies from spin to spin, so the test asks for only half of the eight segments. A
    // wheel stuck on one segment would give 1.
    int kinds = 0;
    for (bool s : seen) kinds += s ? 1 : 0;
    EXPECT_GE(kinds, 4) << "the segments won are spread over the wheel";
}

struct SegmentsCase {
    int segments;
    float anglePerItem;
};

TEST_F(SpinWheelTest, TheAnglePerSegmentIsAWholeNumberOfDegrees) {
    // 360 divided by 7 is about 51.43, and the expected 51 shows that the fraction is dropped;
    // seven such steps cover 357 degrees. The other counts divide evenly.
    for (const SegmentsCase c : {SegmentsCase{8, 45.0f}, {7, 51.0f}, {1, 360.0f}, {12, 30.0f}}) {
        build(std::vector<int>(static_cast<std::size_t>(c.segments), 1));
        EXPECT_EQ(wheel->anglePerItem, c.anglePerItem) << c.segments << " segments, 360 div N";
    }
}

TEST(SpinWheelContent, EveryShippedEasingCurveRunsFromNoTurnToTheWholeTurn) {
    registerPlatformTypes(TypeRegistry::global());
    registerGameTypes(TypeRegistry::global());
    ScenarioOptions options;
    options.contentDir = QF_CONTENT_DIR;
    std::size_t curves = 0;
    // Runs with the game still alive, so the loaded components can be inspected directly. The
    // returned text names an object with a bad curve, and the counter is captured by reference so
    // it can be checked after the run.
    options.finish = [&](GameSession& game) -> std::string {
        std::string problem;
        game.runtime().forEachObject([&](GameObject& object) {
            const auto* wheel = object.getComponent<SpinWheel>();
            if (wheel == nullptr) return;
            for (const AnimationCurve& curve : wheel->animationCurves) {
                ++curves;
                // The start must be 0 or the wheel would jump as the spin begins, and the end must
                // be 1 or it would stop short of or past the won segment.
                if (std::abs(curve.evaluate(0.0f)) > 1e-6f || std::abs(curve.evaluate(1.0f) - 1.0f) > 1e-6f) {
                    problem = object.path() + ": a curve does not run from 0 to 1";
                }
            }
        });
        return problem;
    };
    std::ostringstream out, err;
    EXPECT_EQ(runScenarioText("curves", "load 1\n", options, out, err), 0) << out.str() << err.str();
    // Without this count the test would also pass if the scene held no wheel or the wheel had no
    // curves, as the loop would then check nothing.
    EXPECT_GE(curves, 3u) << "the wheel ships several curves to choose from";
}

}  // namespace
}  // namespace qf
