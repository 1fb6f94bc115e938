/*
 * Counts down once per frame against a stored flag, while a routine writes the text at its own
 * slower pace from the minutes and seconds the frame update left behind. The stop field joins the
 * two: clearing it lets both run, and setting it ends the routine's loop and sends the next update
 * to its idle branch.
 */
#include "menu/cooldown_timer.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "menu/screen_glue.hpp"
#include "platform/object.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

constexpr int kAllowed = 1;

// "M:SS": minutes without leading zeros, seconds with two digits, each to the nearest whole.
std::string cooldownText(float minutes, float seconds) {
    return fmt::format("{}:{:02}", std::lround(minutes), std::lround(seconds));
}

}  // namespace

void CooldownTimer::start() {
    stop = true;
    world().store().setInt(key(), kAllowed);
    showOffer();
}

void CooldownTimer::update() {
    SettingsStore& store = world().store();
    // Disarming here keeps a flag that stays 0 during the count from restarting it every frame.
    if (store.getInt(key()) == 0 && once) {
        stop = false;
        once = false;
        timeLeft = automaticSeconds();
        startRoutine(updateDisplay());
    }
    // Reached the frame after the count ends; rearming only together with the flag's return to 1
    // prevents an immediate second countdown.
    if (stop) {
        store.setInt(key(), kAllowed);
        once = true;
        showOffer();
        return;
    }
    timeLeft -= static_cast<float>(world().time().deltaTime);
    // With 125.5 s left this gives 2 and 5.5, shown as 2:06. The cap at 59 stops 119.7 s from
    // rounding up to 1:60.
    minutes = std::floor(timeLeft / 60.0f);
    seconds = std::min(59.0f, std::fmod(timeLeft, 60.0f));
    // Anything below zero floors to -1 or less; exactly 0 s left still counts for one more frame.
    if (minutes < 0.0f) {  // the time has run out
        stop = true;
        minutes = 0.0f;
        seconds = 0.0f;
    }
    showOffer();
}

void CooldownTimer::startTimer(float from) {
    timeLeft = from;
    stop = false;
    startRoutine(updateDisplay());
}

Routine CooldownTimer::updateDisplay() {
    while (!stop) {
        setLabel(Statictext, cooldownText(minutes, seconds));
        co_await waitSeconds(kRefresh);
    }
}

// The offer works only while the flag allows it; its countdown shows only while counting.
void CooldownTimer::showOffer() {
    if (Button* button = offerButton.get()) button->interactable = world().store().getInt(key()) == kAllowed;
    if (Text* text = Statictext.get(); text != nullptr && offerButton) text->gameObject().setActive(!stop);
}

const char* StaticTime::key() const { return keys::kStaticAllow; }
const char* VideoTime::key() const { return keys::kVideoAllow; }

}  // namespace qf
