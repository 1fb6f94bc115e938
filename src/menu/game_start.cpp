/*
 * Picks one of two ways to the menu from the stored gift marker. With the gift already taken,
 * start launches a routine that waits and loads the menu; otherwise the screen stays on the gift
 * panel until the collect operation loads it directly. Both ways set allowLoading, which is what
 * lets the physics step turn the indicator.
 */
#include "menu/game_start.hpp"

#include <glm/gtc/quaternion.hpp>

#include "menu/screen_glue.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

constexpr int kFirstRunGift = 500;          // gold, written as the new balance
constexpr int kGiftCollected = -1;          // "startReward" once the gift is taken
constexpr double kBootWait = 2.0;           // scaled seconds before the menu loads
constexpr float kTurnDegreesPerSecond = 160.0f;
const Vec3 kBackAxis(0.0f, 0.0f, -1.0f);    // the indicator turns about its own -z

}  // namespace

void GameStart::start() {
    warnUnsetReferences(*this);
    if (world().store().getInt(keys::kStartReward) == kGiftCollected) {
        setShown(loadingText, true);
        allowLoading = true;
        if (world().time().timeScale <= 0.0f) {
            log::warning("GameStart: the time scale is 0; the boot wait runs in scaled time and will not end");
        }
        startRoutine(bootWait());
        return;
    }
    setShown(loadingText, false);
    setShown(firstTimeReward, true);
}

void GameStart::fixedUpdate() {
    // Counted before the early return, so steps add up even without an indicator or before loading
    // begins.
    ++count;
    GameObject* indicator = loading.get();
    if (!allowLoading || indicator == nullptr) return;
    const float step = glm::radians(kTurnDegreesPerSecond * static_cast<float>(world().time().fixedDeltaTime));
    Transform& transform = indicator->transform();
    // Multiplying on the right turns about the indicator's own axis, not its parent's. A 0.02 s
    // step adds 3.2 degrees.
    transform.localRotation = transform.localRotation * glm::angleAxis(step, kBackAxis);
}

void GameStart::OnCollectOneTime() {
    SettingsStore& store = world().store();
    // Both writes are fixed values, so a second press before the scene changes still leaves 500
    // gold, not 1000.
    store.setInt(keys::kStartReward, kGiftCollected);
    store.setInt(keys::kGold, kFirstRunGift);
    setShown(firstTimeReward, false);
    allowLoading = true;
    setShown(loadingText, true);
    world().loadScene(scenes::kMenu);
}

Routine GameStart::bootWait() {
    co_await waitSeconds(kBootWait);
    world().loadScene(scenes::kMenu);
}

void GameStart::reflect(TypeBuilder<GameStart>& t) {
    t.field("firstTimeReward", &GameStart::firstTimeReward)
        .field("loadingText", &GameStart::loadingText)
        .field("loading", &GameStart::loading)
        .field("allowLoading", &GameStart::allowLoading)
        .field("count", &GameStart::count);
    t.op("OnCollectOneTime", &GameStart::OnCollectOneTime).routine("bootWait", &GameStart::bootWait);
}

}  // namespace qf
