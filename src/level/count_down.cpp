/*
 * Turns a level's time budget into a countdown stepped every frame and a text refreshed more
 * slowly. startTimer resets the shared clock, takes one step so that minutes and seconds are
 * filled in, and only then starts the display routine, which ends when a step sets shared.stop.
 */
#include "level/count_down.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "level/mission_tables.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

constexpr double kDisplayPeriod = 0.2;  // scaled seconds between two displays
constexpr float kLastSecond = 59.0f;    // the seconds shown never exceed it

}  // namespace

std::string countDownText(float minutes, float seconds) {
    // Rounded beforehand because the format alone takes exact halves to the even digit: 6.5 would
    // print as 06 instead of 07.
    return fmt::format("{:.0f}:{:02.0f}", std::round(minutes), std::round(seconds));
}

void CountDown::start() {
    const int levelNumber = world().store().getInt(keys::kLevelCount);
    const std::optional<int> budget = mission::timeBudget(levelNumber);
    if (!budget) {
        log::warning("CountDown at {}: \"LevelCount\" is {}, not a level 1..30; the countdown does not start",
                     gameObject().path(), levelNumber);
        return;
    }
    startTimer(static_cast<float>(*budget));
    world().store().setInt(keys::kTime, *budget);
}

void CountDown::update() { step(); }

void CountDown::startTimer(float budgetSeconds) {
    shared.stop = false;
    shared.timeLeft = budgetSeconds;
    step();
    startRoutine(updateRoutine());
}

void CountDown::step() {
    // finalState is set on the step after the one that raised stop, not on the same one.
    if (shared.stop) {
        shared.finalState = true;
        return;
    }
    shared.timeLeft -= static_cast<float>(world().time().deltaTime);
    minutes = std::floor(shared.timeLeft / 60.0f);
    // With 179.7 s left this is 59.7, which would round up and read 2:60; the cap keeps it at
    // 2:59.
    seconds = std::min(std::fmod(shared.timeLeft, 60.0f), kLastSecond);  // fmod keeps the sign
    // Below zero the floor gives -1, which ends the countdown; exactly 0 s left still counts as
    // running.
    if (minutes < 0.0f) {
        shared.stop = true;
        minutes = 0.0f;
        seconds = 0.0f;
    }
}

Routine CountDown::updateRoutine() {
    while (!shared.stop) {
        if (Text* label = text.get()) label->text = countDownText(minutes, seconds);
        co_await waitSeconds(kDisplayPeriod);
    }
}

void CountDown::reflect(TypeBuilder<CountDown>& t) {
    t.field("minutes", &CountDown::minutes).field("seconds", &CountDown::seconds).field("text", &CountDown::text);
    t.routine("updateRoutine", &CountDown::updateRoutine);
}

}  // namespace qf
