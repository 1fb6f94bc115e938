// The commands of the scenario language, run between frames of the virtual clock.
#include "host/headless/scenario_runner.hpp"

#include <utility>

#include <fmt/format.h>

#include "host/headless/scenario_conditions.hpp"
#include "host/headless/scenario_lookup.hpp"
#include "platform/ui.hpp"

namespace qf {
namespace {

// Added to clock_ before a comparison with a target time in wait and until, so rounding in the sum
// does not cost an extra frame.
constexpr double kClockEpsilon = 1e-9;  // summed frame times land a hair short of a whole second

std::string notAvailable(const char* command, const char* kit) {
    return fmt::format("not available yet: {} needs the {}", command, kit);
}

}  // namespace

// The session, the script and the local clock are held by reference, so they must outlive the
// runner; the kits are moved in and belong to it.
ScenarioRunner::ScenarioRunner(GameSession& session, const ScenarioScript& script, double frameTime,
                               ScenarioClock& localClock, ScenarioKits kits)
    : session_(session), script_(script), frameTime_(frameTime), localClock_(localClock), kits_(std::move(kits)) {}

std::optional<std::string> ScenarioRunner::run() {
    for (const Command& command : script_.commands) {
        std::string problem = execute(command);
        // Comes before the problem check, so a quit asked for by a command that also failed is
        // still noted before run returns.
        session_.noteQuit();  // a button or an operation may have asked to quit
        if (!problem.empty()) return fmt::format("{}:{}: {}", script_.file, command.line, problem);
    }
    return std::nullopt;
}

std::string ScenarioRunner::execute(const Command& c) {
    // Lists each CommandKind without a default, so a compiler that warns about unhandled enum
    // values can point out a newly added kind. The return after the switch serves only a value
    // outside the enum.
    switch (c.kind) {
        case CommandKind::Load: return load(c);
        case CommandKind::LoadNamed: return loadNamed(c);
        // Both clock commands change only the local date and time. No frame runs and clock_ stays
        // put, so the lengths measured by wait and until are not affected.
        case CommandKind::ClockSet: localClock_.set(c.moment); return {};
        case CommandKind::ClockAdvance: localClock_.advance(c.number); return {};
        case CommandKind::Tap: return tap();
        case CommandKind::Frames: return frames(c.count);
        case CommandKind::Wait: return wait(c.number);
        case CommandKind::Until: return until(c);
        case CommandKind::Call: return call(c);
        case CommandKind::Press: return press(c);
        case CommandKind::Slide: return slide(c);
        case CommandKind::Show:
        case CommandKind::Hide: return showOrHide(c);
        case CommandKind::StoreSet: return storeSet(c);
        case CommandKind::Focus: session_.runtime().setFocus(c.flag); return {};
        case CommandKind::Expect: return expect(c);
        case CommandKind::Key:
        case CommandKind::Button:
        case CommandKind::Axis:
        case CommandKind::Pointer:
        case CommandKind::KillEnemies:
        case CommandKind::ShootEnemy:
        case CommandKind::HurtPlayer:
        case CommandKind::KillPlayer:
        case CommandKind::HitLimb:
        case CommandKind::ExplodeCharacter: return kit(c);
    }
    return {};
}

// The single place where the runner runs a frame, which keeps clock_ and localClock_ in step with
// the session. After a quit it fails before touching either clock, and the commands built on it
// pass that text on.
std::string ScenarioRunner::advance() {
    if (session_.app().quitRequested()) return "the application has quit; no more frames run";
    session_.runFrame(frameTime_);
    clock_ += frameTime_;
    localClock_.advance(frameTime_);  // the phone's clock moves on with the real time of the frame
    return {};
}

// The index is checked here so that a bad number gets its own message; loadIndex then reports only
// loads that were tried and did not happen.
std::string ScenarioRunner::load(const Command& c) {
    if (!session_.scenes().inBuildOrder(c.count)) return fmt::format("there is no scene with build index {}", c.count);
    return loadIndex(c.count, std::to_string(c.count));
}

std::string ScenarioRunner::loadNamed(const Command& c) {
    const std::optional<int> index = session_.scenes().indexOf(c.name);
    if (!index) return fmt::format("there is no scene named \"{}\"", c.name);
    return loadIndex(*index, fmt::format("\"{}\"", c.name));
}

// Shared end of both load commands; `what` is only for messages, a plain number from load or a
// quoted name from loadNamed.
std::string ScenarioRunner::loadIndex(int buildIndex, const std::string& what) {
    if (session_.app().quitRequested()) return "the application has quit; no scene loads";
    // The load is judged by the session's counter: if it reads the same after loadSceneNow, the
    // load is reported as failed and no frame runs.
    const int before = session_.sceneLoads();
    session_.runtime().loadSceneNow(buildIndex);
    if (session_.sceneLoads() == before) return fmt::format("scene {} was not loaded (see the errors above)", what);
    // A successful load also runs one frame, so it moves clock_ on by one frame time before the
    // next command starts.
    return advance();
}

std::string ScenarioRunner::tap() {
    if (!kits_.pointerDown) return notAvailable("tap", "touch-input kit");
    kits_.pointerDown(true);
    std::string problem = advance();  // the frame that sees the touch
    // Runs even when advance failed, so the pointer is not left down after a tap that could not
    // get its frame.
    kits_.pointerDown(false);         // released from the next frame on
    return problem;
}

// Stops at the first frame that cannot run; a count of 0 runs none and succeeds.
std::string ScenarioRunner::frames(int count) {
    for (int i = 0; i < count; ++i) {
        if (std::string problem = advance(); !problem.empty()) return problem;
    }
    return {};
}

std::string ScenarioRunner::wait(double seconds) {
    // Measured from the current clock_, not from the start of the run, so consecutive waits add
    // up.
    const double end = clock_ + seconds;
    // Whole frames only, so the wait rounds up: 0.25 s at 0.1 s per frame runs three. Ten frames
    // of 0.1 from zero sum to 0.9999999999999999; without the epsilon a wait of 1 s would run an
    // eleventh. The frame time must be above zero or clock_ would never reach the end.
    while (clock_ + kClockEpsilon < end) {
        if (std::string problem = advance(); !problem.empty()) return problem;
    }
    return {};
}

std::string ScenarioRunner::until(const Command& c) {
    const double deadline = clock_ + c.number;
    for (;;) {
        // Evaluated before the first frame, so a condition that already holds costs no time, and
        // again after each frame, including the one that reaches the deadline. With a limit of 0 s
        // it is checked exactly once.
        const ConditionResult result = evaluateCondition(c.condition, session_, kits_);
        if (result.holds) return {};
        // A condition that cannot be evaluated ends the command at once instead of running frames
        // up to the deadline.
        if (result.unavailable) return result.seen;
        if (clock_ + kClockEpsilon >= deadline) {
            return fmt::format("{} did not hold within {} s, found {}", c.condition.source, c.number, result.seen);
        }
        if (std::string problem = advance(); !problem.empty()) return problem;
    }
}

std::string ScenarioRunner::call(const Command& c) {
    // Only the type of the path is used, since a call names no field. Type and operation must both
    // be set in the command, which the parsed script provides.
    Component* component = findActiveComponent(session_.runtime(), *c.path.type);
    if (component == nullptr) return fmt::format("no active, enabled {} in the loaded scenes", c.path.type->name);
    const OperationInfo& op = *c.operation;
    // A failure inside is logged as an error by the guard, as for a button; the run goes on.
    session_.runtime().guarded(*component, op.name.c_str(), [&] { op.call(*component, c.args); });
    return {};
}

// Goes from the reference to the object to its Button and stops at the first obstacle, so the
// message names the outermost reason. No frame runs here; a script that needs one must ask for it.
std::string ScenarioRunner::press(const Command& c) {
    const ReferenceTarget target = resolveReference(session_.runtime(), c.path);
    if (target.object == nullptr) return target.problem;
    const std::string where = target.object->path();
    const auto refused = [&](const std::string& why) { return fmt::format("cannot press {}: {}", c.path.text, why); };
    if (!target.object->shown()) return refused(where + " is hidden");
    Button* button = targetComponent<Button>(target);
    if (button == nullptr) return refused("no Button on " + where);
    if (!button->enabled()) return refused("the Button on " + where + " is disabled");
    // click does the press itself, so it must come last, after the checks for a hidden object and
    // a disabled button; its false result is reported as not interactable.
    if (!button->click()) return refused("the Button on " + where + " is not interactable");
    return {};
}

std::string ScenarioRunner::slide(const Command& c) {
    const ReferenceTarget target = resolveReference(session_.runtime(), c.path);
    if (target.object == nullptr) return target.problem;
    Slider* slider = targetComponent<Slider>(target);
    if (slider == nullptr) return fmt::format("cannot slide {}: no Slider on {}", c.path.text, target.object->path());
    // The value is set directly, without the shown and enabled checks that press makes.
    slider->setValue(static_cast<float>(c.number));
    return {};
}

std::string ScenarioRunner::showOrHide(const Command& c) {
    const ReferenceTarget target = resolveReference(session_.runtime(), c.path);
    if (target.object == nullptr) return target.problem;
    // Show and Hide share this method, and the kind alone decides: Show gives true, Hide gives
    // false.
    target.object->setActive(c.kind == CommandKind::Show);
    return {};
}

std::string ScenarioRunner::storeSet(const Command& c) {
    SettingsStore& store = session_.store();
    // The value must hold the alternative that storedKind names, because std::get throws on a
    // mismatch. A Float entry therefore needs a double in the command, even when the script writes
    // a whole number, and is narrowed to float here.
    switch (c.storedKind) {
        case StoredKind::Int: store.setInt(c.name, std::get<int>(c.value)); break;
        case StoredKind::Float: store.setFloat(c.name, static_cast<float>(std::get<double>(c.value))); break;
        case StoredKind::String: store.setString(c.name, std::get<std::string>(c.value)); break;
    }
    return {};
}

std::string ScenarioRunner::kit(const Command& c) {
    const char* input = "touch-input kit";
    const char* shooter = "shooter kit";
    // A hook that is not set gives the "not available yet" text. The four input hooks return
    // nothing, so their commands succeed once called; the hooks below them return their own
    // problem text, which becomes the result of the command.
    switch (c.kind) {
        case CommandKind::Key:
            if (!kits_.key) return notAvailable("key", input);
            kits_.key(c.name, c.flag);
            return {};
        case CommandKind::Button:
            if (!kits_.button) return notAvailable("button", input);
            kits_.button(c.name, c.flag);
            return {};
        case CommandKind::Axis:
            if (!kits_.axis) return notAvailable("axis", input);
            kits_.axis(c.name, static_cast<float>(c.number));
            return {};
        case CommandKind::Pointer:
            if (!kits_.pointer) return notAvailable("pointer", input);
            kits_.pointer(static_cast<float>(c.number), static_cast<float>(c.number2));
            return {};
        case CommandKind::KillEnemies:
            return kits_.killEnemies ? kits_.killEnemies(c.count) : notAvailable("kill-enemies", shooter);
        case CommandKind::ShootEnemy:
            return kits_.shootEnemy ? kits_.shootEnemy() : notAvailable("shoot-enemy", shooter);
        case CommandKind::HurtPlayer:
            if (!kits_.hurtPlayer) return notAvailable("hurt-player", shooter);
            return kits_.hurtPlayer(static_cast<float>(c.number));
        case CommandKind::KillPlayer:
            return kits_.killPlayer ? kits_.killPlayer() : notAvailable("kill-player", shooter);
        case CommandKind::HitLimb:
            if (!kits_.hitLimb) return notAvailable("hit-limb", "damage system");
            return kits_.hitLimb(c.name, static_cast<float>(c.number), c.count);
        case CommandKind::ExplodeCharacter:
            return kits_.explodeCharacter ? kits_.explodeCharacter()
                                          : notAvailable("explode-character", "damage system");
        // Not reached from execute, which sends only the ten kinds handled above.
        default: return {};
    }
}

// One look at the current state, with no frame run; until is the form that waits. An unavailable
// condition gives its own text as the whole message, since there is no found value to compare.
std::string ScenarioRunner::expect(const Command& c) {
    const ConditionResult result = evaluateCondition(c.condition, session_, kits_);
    if (result.holds) return {};
    if (result.unavailable) return result.seen;
    return fmt::format("expected {}, found {}", c.condition.source, result.seen);
}

}  // namespace qf
