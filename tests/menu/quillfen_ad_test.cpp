// The advertising component: the internet test at start and the one shared instance.
#include <gtest/gtest.h>

#include "support/game_types.hpp"
#include "menu/quillfen_ad.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

// Fixture with two scenes: a boot scene whose root object carries the component, and a menu scene
// without one. Tests reach the component through its static Instance, which is shared state
// outside the world.
class QuillfenAdTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration has to come first, because the boot scene looks the component up by its
        // type name when it is loaded.
        registerGameTypes(TypeRegistry::global());
        // The boot scene holds the component at its root, as the shipped scene does.
        world.scenes.add(0, "Boot", [](Runtime& r) {
            r.addDormantComponent(*r.createDormant("Ads", nullptr), *TypeRegistry::global().find("QuillfenAd"));
        });
        world.scenes.add(1, "Menu", [](Runtime& r) { r.createDormant("MenuPanel", nullptr); });
    }

    // Objects already marked for removal stay in the runtime until the end of the frame, so they
    // are skipped here and a copy on its way out is not counted as live.
    std::vector<QuillfenAd*> liveAds() {
        std::vector<QuillfenAd*> out;
        world.runtime.forEachObject([&](GameObject& object) {
            if (auto* ad = object.getComponent<QuillfenAd>(); ad != nullptr && !object.destroyPending()) {
                out.push_back(ad);
            }
        });
        return out;
    }

    testing::TestWorld world;
};

TEST_F(QuillfenAdTest, WithoutInternetCheckInitializationIsFalseOnceThenTrue) {
    // Set before the load, so the component's own test at start already finds no network.
    world.app.overrideReachability(Reachability::NotReachable);
    world.runtime.loadSceneNow(0);
    world.frames(1);
    QuillfenAd* ad = QuillfenAd::Instance.get();
    ASSERT_NE(ad, nullptr);
    EXPECT_FALSE(ad->isInternetAvailable);
    EXPECT_FALSE(ad->isAdsInitialized);
    // The order of these calls matters: the first call answers false but sets isAdsInitialized,
    // and the second then answers true although there is still no internet.
    EXPECT_FALSE(ad->CheckInitialization());
    EXPECT_TRUE(ad->CheckInitialization());
    EXPECT_TRUE(ad->isAdsInitialized);
}

TEST_F(QuillfenAdTest, EitherNetworkCountsAsInternet) {
    struct Case {
        Reachability reach;
        bool expected;
    };
    const Case cases[] = {
        {Reachability::ViaCarrierDataNetwork, true},
        {Reachability::ViaLocalAreaNetwork, true},
        {Reachability::NotReachable, false},
    };
    world.runtime.loadSceneNow(0);
    // No frame has run yet, so Instance has to be set during the load itself.
    QuillfenAd* ad = QuillfenAd::Instance.get();
    ASSERT_NE(ad, nullptr);
    for (const Case& c : cases) {
        // One component serves all rows. The unreachable row comes last, so the kept flag has to
        // go back from true to false and not merely stay at its initial value.
        world.app.overrideReachability(c.reach);
        EXPECT_EQ(ad->IsInternetConnection(), c.expected);
        EXPECT_EQ(ad->isInternetAvailable, c.expected) << "the result is also kept";
    }
}

TEST_F(QuillfenAdTest, LoadingTheBootSceneAgainLeavesExactlyTheFirstInstance) {
    world.runtime.loadSceneNow(0);
    world.frames(1);
    QuillfenAd* first = QuillfenAd::Instance.get();
    ASSERT_NE(first, nullptr);
    // The mark identifies the surviving component by its content as well as by its address.
    first->partnerId = "marked";

    // Going through the menu scene really leaves the boot scene, so the first instance has to
    // survive a scene change before its copy is created.
    world.runtime.loadScene(1);
    world.frames(1);
    world.runtime.loadScene(0);
    world.frames(2);  // the copy removes itself at creation; removal is at the end of a frame

    EXPECT_EQ(world.runtime.sceneIndex(), 0);
    EXPECT_EQ(QuillfenAd::Instance.get(), first);
    const auto ads = liveAds();
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0]->partnerId, "marked");
}

}  // namespace
}  // namespace qf
