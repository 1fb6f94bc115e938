/*
 * Runs the prize wheel from button press to payout. Spin() or OnGoldSpin() first picks the segment
 * through chooseResult(); SpinTheWheel() then turns the wheel to that angle and opens the reward
 * panel, and OnCollect() pays what itemNumber points at. The settings store keeps the balances,
 * the free-spin flag and the time of the last free spin, and update() raises the flag again when
 * the wait is over. SpinTheWheel() clears `collected` at its end, which is what allows OnCollect()
 * to pay.
 */
#include "menu/spin_wheel.hpp"

#include <algorithm>
#include <string>

#include "menu/reward_clock.hpp"
#include "menu/screen_glue.hpp"
#include "menu/spin_wheel_prizes.hpp"
#include "platform/audio.hpp"
#include "platform/log.hpp"
#include "platform/object.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/currency.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

constexpr int kFreeSpinGranted = -1;  // "roze" once the first visit's free spin was given
constexpr int kAvailable = 1;         // "spin"
constexpr float kTurnSeconds = 2.0f;  // per extra full turn

// A whole number from `low` up to, not including, `high`, all equally likely.
int randomRange(World& world, int low, int high) {
    // An empty range gives `low`, so a wheel without segments draws item 0.
    if (high <= low) return low;
    const int span = high - low;
    // Truncation gives each number an equal share: for 0 to 7, a draw of 0.5 becomes 3.5 and then
    // 3. The min() catches a product that reaches the span, such as a draw of 1.0, which would
    // otherwise return 7, one past the last segment.
    return low + std::min(static_cast<int>(world.random01() * static_cast<float>(span)), span - 1);
}

}  // namespace

void SpinWheel::start() {
    cam = Ref<GameObject>(world().findWithTag("MainCamera"));
    if (!cam) log::warning("SpinWheel at {}: no object tagged MainCamera; no sound is played", gameObject().path());
    showBalances();
    // `spinning` is a reflected field, so without this reset a scene value of true would make
    // Spin() refuse every press.
    spinning = false;
    // Integer division, as the wheel art is laid out in whole degrees (51 for 7 segments).
    anglePerItem = prize.empty() ? 0.0f : static_cast<float>(360 / static_cast<int>(prize.size()));
    if (prize.empty()) log::error("SpinWheel at {}: prize lists no segment", gameObject().path());
    SettingsStore& store = world().store();
    // Granted whatever time is stored for the last spin. Writing -1 afterwards keeps later starts
    // from granting it again.
    if (store.getInt(keys::kRoze) != kFreeSpinGranted) {
        store.setInt(keys::kSpin, kAvailable);
        store.setInt(keys::kRoze, kFreeSpinGranted);
    }
}

void SpinWheel::update() {
    showBalances();
    SettingsStore& store = world().store();
    // While the flag is set the stored time is not read at all, so an unreadable one causes no
    // warning on each frame.
    if (store.getInt(keys::kSpin) != 0) {
        setLabel(time, countdownText(0));
        return;
    }
    // The whole time since the last free spin counts, days included; a time that does not
    // read counts as long past.
    const std::int64_t since = secondsSinceStored(*this, keys::kSpinTime).value_or(kFreeSpinInterval);
    // An unreadable time arrives here as exactly the interval, so the spin is granted in this same
    // update and the next one returns early above.
    if (since >= kFreeSpinInterval) store.setInt(keys::kSpin, kAvailable);
    // One second short of the time left: 11:59:59 right after a spin, 00:00:00 in its last second.
    setLabel(time, countdownText(kFreeSpinInterval - 1 - since));
}

void SpinWheel::Spin() {
    play(clickSound);
    hidePrizeIcons();
    SettingsStore& store = world().store();
    if (store.getInt(keys::kSpin) != kAvailable || spinning) return;
    float duration = 0.0f;
    float target = 0.0f;
    chooseResult(duration, target);
    // The fresh time must be in place once the flag drops: with the flag at 0 and a time more than
    // 12 hours old, the next update() would grant another free spin at once.
    storeNow(*this, keys::kSpinTime);
    store.setInt(keys::kSpin, 0);
    startRoutine(SpinTheWheel(duration, target));
}

void SpinWheel::OnGoldSpin() {
    if (goldSpin != 0) return;  // locked: not even the click
    play(clickSound);
    SettingsStore& store = world().store();
    const int balance = store.getInt(keys::kGold);
    // Exactly 10 gold is enough and leaves 0. A shorter balance opens the offer and sets no lock,
    // so the button works again straight away.
    if (balance < kPaidSpinPrice) {
        setShown(goldPanel, true);
        return;
    }
    // Stays 1 until spinnerWaiter() clears it. The 5 s lock outlasts the 2 s turn, so one paid
    // spin has stopped before the next can begin.
    goldSpin = 1;
    currency::add(store, keys::kGold, -kPaidSpinPrice);
    hidePrizeIcons();
    float duration = 0.0f;
    float target = 0.0f;
    chooseResult(duration, target);
    startRoutine(SpinTheWheel(duration, target));
    startRoutine(spinnerWaiter());
}

void SpinWheel::OnCollect() {
    // Paid once per spin: further presses while the panel closes pay nothing.
    if (collected) return;
    collected = true;
    play(bonusSound);
    // A code without a prize pays nothing, but the celebration and the closing of the panel still
    // follow.
    if (const std::optional<Prize> won = prizeOf(wonCode())) {
        currency::add(world().store(), won->key, won->amount);
    }
    setShown(particles, true);
    startRoutine(waitParticles());
}

void SpinWheel::OnEnergy() {
    play(clickSound);
    setShown(energyPanel, true);
}

void SpinWheel::OnGold() {
    play(clickSound);
    setShown(goldPanel, true);
}

void SpinWheel::OnCash() {
    play(clickSound);
    setShown(cashPanel, true);
}

Routine SpinWheel::SpinTheWheel(float duration, float maxAngle) {
    spinning = true;
    const float startAngle = wheelAngle();
    // Both angles are absolute: from 51 to a target of 513 the turn is 462 degrees, and an even
    // turn stands at 282 halfway.
    const float turn = maxAngle - startAngle;
    const AnimationCurve* curve = nullptr;
    if (!animationCurves.empty()) {
        // The pointer is held across frames, so animationCurves must not be changed while the
        // wheel turns.
        curve = &animationCurves[randomRange(world(), 0, static_cast<int>(animationCurves.size()))];
    }
    // The step is added after nextFrame() resumes, so it uses the new frame's delta. A duration of
    // 0 skips the loop and with it the division by `duration`.
    for (double t = 0.0; t < duration; t += world().time().deltaTime) {
        // A wheel without curves turns evenly, so a spin still ends where it should.
        const float progress = static_cast<float>(t / duration);
        setWheelAngle(startAngle + turn * (curve != nullptr ? curve->evaluate(progress) : progress));
        co_await nextFrame();
    }
    // Progress stays below 1 inside the loop, so the exact stopping angle is set here.
    setWheelAngle(maxAngle);
    spinning = false;
    setShown(rewardPanel, true);
    if (const std::optional<Prize> won = prizeOf(wonCode())) {
        const Ref<GameObject>* icons[] = {&energy, &gold, &cash, &gernade};
        // The numeric value of `icon` is the index, so the order of the array must follow the
        // order of that enumeration.
        setShown(*icons[static_cast<int>(won->icon)], true);
    }
    collected = false;
}

Routine SpinWheel::spinnerWaiter() {
    co_await waitSeconds(kPaidSpinLock);
    goldSpin = 0;
}

Routine SpinWheel::waitParticles() {
    co_await waitSeconds(kCloseDelay);
    setShown(particles, false);
    setShown(rewardPanel, false);
}

void SpinWheel::chooseResult(float& duration, float& target) {
    randomTime = randomRange(world(), 1, 2);
    itemNumber = randomRange(world(), 0, static_cast<int>(prize.size()));
    duration = kTurnSeconds * static_cast<float>(randomTime);
    // With 7 segments, item 3 and one extra turn this is 51 x 3 + 360 = 513, which comes to rest
    // at 153 degrees after 2 s.
    target = anglePerItem * static_cast<float>(itemNumber) + 360.0f * static_cast<float>(randomTime);
}

int SpinWheel::wonCode() const {
    // The range test also covers an empty prize list, where itemNumber is 0 but there is no
    // element to read.
    return itemNumber >= 0 && itemNumber < static_cast<int>(prize.size()) ? prize[itemNumber] : 0;
}

void SpinWheel::showBalances() {
    const SettingsStore& store = world().store();
    setLabel(cashCount, std::to_string(store.getInt(keys::kCash)));
    setLabel(goldCount, std::to_string(store.getInt(keys::kGold)));
    setLabel(energyCount, std::to_string(store.getInt(keys::kEnergy)));
}

void SpinWheel::hidePrizeIcons() {
    for (const Ref<GameObject>* icon : {&gold, &cash, &energy, &gernade}) setShown(*icon, false);
}

void SpinWheel::play(const std::string& clip) const {
    // start() has already logged a missing camera; without this test playClick() would warn again
    // on every press.
    if (cam) playClick(*this, cam, clip);
}

float SpinWheel::wheelAngle() const { return eulerDegreesOf(gameObject().worldRotation()).z; }

void SpinWheel::setWheelAngle(float degrees) {
    // The x and y angles are written as 0 in world space, so any tilt the wheel object had is lost
    // at the first step of a turn.
    gameObject().setWorldRotation(eulerDegrees(Vec3(0.0f, 0.0f, degrees)));
}

void SpinWheel::reflect(TypeBuilder<SpinWheel>& t) {
    using S = SpinWheel;
    // Both lists are declared with at least one entry, yet the methods above still cope with empty
    // ones.
    t.field("prize", &S::prize).minCount(1).field("animationCurves", &S::animationCurves).minCount(1);
    t.field("gold", &S::gold).field("cash", &S::cash).field("energy", &S::energy).field("gernade", &S::gernade);
    t.field("rewardPanel", &S::rewardPanel).field("goldPanel", &S::goldPanel).field("cashPanel", &S::cashPanel);
    t.field("energyPanel", &S::energyPanel).field("cashCount", &S::cashCount).field("goldCount", &S::goldCount);
    t.field("energyCount", &S::energyCount).field("time", &S::time).field("particles", &S::particles);
    t.field("clickSound", &S::clickSound).field("bonusSound", &S::bonusSound).field("cam", &S::cam);
    t.field("spinning", &S::spinning).field("anglePerItem", &S::anglePerItem).field("randomTime", &S::randomTime);
    t.field("itemNumber", &S::itemNumber).field("goldSpin", &S::goldSpin).field("collected", &S::collected);
    t.op("Spin", &S::Spin).op("OnGoldSpin", &S::OnGoldSpin).op("OnCollect", &S::OnCollect);
    t.op("OnEnergy", &S::OnEnergy).op("OnGold", &S::OnGold).op("OnCash", &S::OnCash);
    // The routines are registered by name beside the button operations, so they can also be
    // started without going through a button handler.
    t.routine("SpinTheWheel", &S::SpinTheWheel).routine("spinnerWaiter", &S::spinnerWaiter);
    t.routine("waitParticles", &S::waitParticles);
}

}  // namespace qf
