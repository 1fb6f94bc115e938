#pragma once
// The two cooldown timers of the main menu's video offers. Each keeps its stored flag at 1
// (the offer is allowed) while it is not counting; a flag found at 0 starts its automatic
// countdown (StaticTime 120 s on "StaticAllow", VideoTime 300 s on "VideoAllow"), shown as
// "M:SS" on its text every 0.2 s; the flag is 1 again on the frame after the count ends.
//
// Beside the text, a timer may be given the offer's button: the button works only while the
// flag reads 1, and the countdown text shows only while the timer counts.
#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/routine.hpp"
#include "platform/ui.hpp"

namespace qf {

/// What StaticTime and VideoTime share; each names its key and automatic length.
class CooldownTimer : public Component {
public:
    static constexpr double kRefresh = 0.2;  ///< scaled seconds between text updates

    Ref<Text> Statictext;     ///< the countdown text
    Ref<Button> offerButton;  ///< the offer the flag allows (optional)
    float timeLeft = 300.0f;  ///< seconds left in the current countdown
    bool stop = true;         ///< true when no countdown runs
    float minutes = 0.0f;     ///< whole minutes left, as last computed
    float seconds = 0.0f;     ///< seconds within the minute, as last computed
    bool once = true;         ///< armed for an automatic countdown

    /// stop := true; the flag := 1.
    void start() override;
    /// Starts the automatic countdown on a flag of 0; counts down; the flag back to 1 once idle.
    void update() override;
    /// Starts a countdown of `from` seconds (for controls in scene data).
    void startTimer(float from);
    /// Writes the countdown text every 0.2 s while the timer counts.
    Routine updateDisplay();

protected:
    /// The stored flag and the automatic countdown in seconds.
    virtual const char* key() const = 0;
    virtual float automaticSeconds() const = 0;

    template <class T>
    static void reflectCooldown(TypeBuilder<T>& t) {
        using C = CooldownTimer;
        t.field("Statictext", static_cast<Ref<Text> T::*>(&C::Statictext))
            .field("offerButton", static_cast<Ref<Button> T::*>(&C::offerButton))
            .field("timeLeft", static_cast<float T::*>(&C::timeLeft))
            .field("stop", static_cast<bool T::*>(&C::stop))
            .field("minutes", static_cast<float T::*>(&C::minutes))
            .field("seconds", static_cast<float T::*>(&C::seconds))
            .field("once", static_cast<bool T::*>(&C::once))
            .op("startTimer", static_cast<void (T::*)(float)>(&C::startTimer))
            .routine("updateDisplay", static_cast<Routine (T::*)()>(&C::updateDisplay));
    }

private:
    void showOffer();
};

/// The double-gold offer's cooldown: "StaticAllow", 120 s.
class StaticTime : public CooldownTimer {
public:
    static void reflect(TypeBuilder<StaticTime>& t) { reflectCooldown(t); }

protected:
    const char* key() const override;
    float automaticSeconds() const override { return 120.0f; }
};

/// The free-gold offer's cooldown: "VideoAllow", 300 s.
class VideoTime : public CooldownTimer {
public:
    static void reflect(TypeBuilder<VideoTime>& t) { reflectCooldown(t); }

protected:
    const char* key() const override;
    float automaticSeconds() const override { return 300.0f; }
};

}  // namespace qf
