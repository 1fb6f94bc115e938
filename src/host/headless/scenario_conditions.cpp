// The conditions of the scenario language, one check per condition kind.
#include "host/headless/scenario_conditions.hpp"

#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "host/headless/scenario_lookup.hpp"
#include "platform/audio.hpp"
#include "platform/ui.hpp"

namespace qf {
namespace {

// Evaluates one parsed scenario condition against the running session and reports a verdict
// together with the observed value as text. evaluateCondition picks a checker by the condition's
// kind. The checker fetches a number, text or list from the runtime, store, audio, log or recorded
// events, and the checkers that test a single value pass it to compared(), which runs
// compareLiterals and formats what was seen. Paths are resolved through the lookup functions,
// whose problem text becomes the `seen` part of a failed result. Nothing is remembered between
// calls, so a condition can be evaluated again on a later frame.
template <class T>
bool ordered(const T& a, CompareOp op, const T& b) {
    switch (op) {
        case CompareOp::Equal: return a == b;
        case CompareOp::NotEqual: return a != b;
        case CompareOp::Less: return a < b;
        case CompareOp::LessEqual: return a <= b;
        case CompareOp::Greater: return a > b;
        case CompareOp::GreaterEqual: return a >= b;
    }
    // Reached only when op matches none of the cases; the comparison then counts as failed.
    return false;
}

// Closeness is decided first so that the six operators agree with each other. With a = 0.50005 and
// b = 0.5 the gap is 0.00005, inside the tolerance of 0.0001, so ==, <= and >= hold while !=, <
// and > do not, although a is the larger number.
bool compareFloats(double a, CompareOp op, double b) {
    const bool equal = std::fabs(a - b) <= kFloatTolerance;
    switch (op) {
        case CompareOp::Equal: return equal;
        case CompareOp::NotEqual: return !equal;
        case CompareOp::Less: return a < b && !equal;
        case CompareOp::LessEqual: return a < b || equal;
        case CompareOp::Greater: return a > b && !equal;
        case CompareOp::GreaterEqual: return a > b || equal;
    }
    return false;
}

// Yields nothing for a bool, which keeps `true` from comparing equal to 1 in compareLiterals.
std::optional<double> asNumber(const Literal& value) {
    if (const auto* i = std::get_if<int>(&value)) return *i;
    if (const auto* d = std::get_if<double>(&value)) return *d;
    return std::nullopt;
}

// Puts the seen value on the left of the operator, so `> 3` asks whether the seen value is above
// 3.
ConditionResult compared(const Literal& seen, const Condition& c) {
    return {compareLiterals(seen, c.op, c.value), formatLiteral(seen)};
}

ConditionResult checkKey(const Condition& c, const GameSession& s) {
    const SettingsStore& store = s.store();
    if (std::holds_alternative<int>(c.value)) return compared(store.getInt(c.name), c);
    if (std::holds_alternative<double>(c.value)) return compared(static_cast<double>(store.getFloat(c.name)), c);
    return compared(store.getString(c.name), c);
}

ConditionResult checkShown(const Condition& c, const GameSession& s) {
    const ReferenceTarget target = resolveReference(s.runtime(), c.path);
    // A path that leads nowhere fails both kinds: an object that cannot be found does not count as
    // hidden.
    if (target.object == nullptr) return {false, target.problem};
    const bool shown = target.object->shown();
    const bool wanted = c.kind == ConditionKind::Shown;
    // One comparison serves both kinds. For Hidden, wanted is false, so the condition holds when
    // shown is false too.
    return {shown == wanted, fmt::format("{} is {}", target.object->path(), shown ? "shown" : "hidden")};
}

// Reads one number or text from a UI component on the referenced object.
template <class T, class Read>
ConditionResult checkUi(const Condition& c, const GameSession& s, const char* typeName, Read read) {
    const ReferenceTarget target = resolveReference(s.runtime(), c.path);
    // Two separate failures are told apart here: the path leads to no object, or the object exists
    // but carries no T.
    if (target.object == nullptr) return {false, target.problem};
    const T* ui = targetComponent<T>(target);
    if (ui == nullptr) return {false, fmt::format("no {} on {}", typeName, target.object->path())};
    return compared(read(*ui), c);
}

ConditionResult checkField(const Condition& c, const GameSession& s) {
    std::string problem;
    const std::optional<Literal> value = readFieldValue(s.runtime(), c.path, problem);
    // problem is filled only when no value came back, so it is read only on this branch.
    if (!value) return {false, problem};
    return compared(*value, c);
}

// Parameters are matched as a subset: a condition asking for a=1 accepts an event with a=1 and
// b=2. Without parameters the name alone decides. Values are tested with != directly rather than
// through compareLiterals.
bool eventMatches(const RecordedEvent& event, const Condition& c) {
    if (event.name != c.name) return false;
    for (const auto& [name, value] : c.parameters) {
        const auto it = event.parameters.find(name);
        if (it == event.parameters.end() || it->second != value) return false;
    }
    return true;
}

ConditionResult checkEvent(const Condition& c, const GameSession& s) {
    std::string sameName;
    for (const RecordedEvent& event : s.usage().events()) {
        if (eventMatches(event, c)) return {true, formatEvent(event)};
        // Events with the right name but other parameters are collected, so a failure shows what
        // was actually sent instead of a bare "no event".
        if (event.name == c.name) sameName += (sameName.empty() ? "" : "; ") + formatEvent(event);
    }
    if (!sameName.empty()) return {false, sameName};
    return {false, fmt::format("no {} event among {} sent", c.name, s.usage().events().size())};
}

ConditionResult checkLog(const Condition& c, const GameSession& s) {
    int atLevel = 0;
    for (const LoggedLine& line : s.logLines()) {
        if (line.level != c.level) continue;
        // A substring is enough, and the first matching line ends the search with its full text as
        // the evidence.
        if (line.message.find(c.name) != std::string::npos) return {true, line.message};
        ++atLevel;
    }
    // A match would have returned already, so atLevel is now the total number of lines at that
    // level.
    return {false, fmt::format("no such line among {} {}s", atLevel, c.level == LogLevel::Error ? "error" : "warning")};
}

ConditionResult checkNoErrors(const GameSession& s) {
    int errors = 0;
    std::string first;
    for (const LoggedLine& line : s.logLines()) {
        if (line.level != LogLevel::Error) continue;
        // The post-increment makes this true only for the first error, whose text is kept while
        // the later ones are just counted.
        if (errors++ == 0) first = line.message;
    }
    if (errors == 0) return {true, "no errors"};
    return {false, fmt::format("{} error(s), the first: {}", errors, first)};
}

// Holds as soon as one opened URL contains the wanted text; on failure the whole list is shown.
ConditionResult checkOpenedUrl(const Condition& c, const GameSession& s) {
    const std::vector<std::string>& urls = s.app().openedUrls();
    for (const std::string& url : urls) {
        if (url.find(c.name) != std::string::npos) return {true, url};
    }
    return {false, urls.empty() ? "no URL opened" : fmt::format("opened {}", fmt::join(urls, ", "))};
}

// Counts the plays and leaves the verdict to the condition's operator, so zero plays is a normal
// value that `== 0` accepts. The clip is matched by substring: "shot" counts a clip named
// "gunshot" as well.
ConditionResult checkPlayed(const Condition& c, const GameSession& s) {
    int plays = 0;
    for (const OneShotPlay& play : s.audio().oneShots()) {
        if (play.clip.find(c.name) != std::string::npos) ++plays;
    }
    return compared(plays, c);
}

ConditionResult checkObjects(const Condition& c, const GameSession& s) {
    int count = 0;
    s.runtime().forEachObject([&](GameObject& object) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test: "Enemy" counts "Enemy2" but not "BigEnemy".
        if (object.name().rfind(c.name, 0) == 0) ++count;
    });
    return compared(count, c);
}

float axisOf(Vec3 v, Axis axis) {
    switch (axis) {
        case Axis::X: return v.x;
        case Axis::Y: return v.y;
        case Axis::Z: return v.z;
    }
    return 0.0f;
}

// Reads one number from the referenced object's transform.
template <class Read>
ConditionResult checkTransform(const Condition& c, const GameSession& s, Read read) {
    const ReferenceTarget target = resolveReference(s.runtime(), c.path);
    if (target.object == nullptr) return {false, target.problem};
    // Widening to double sends the value down the tolerant float comparison, even when the script
    // wrote a whole number.
    return compared(Literal(static_cast<double>(read(*target.object))), c);
}

ConditionResult checkEnemiesAlive(const Condition& c, const ScenarioKits& kits) {
    // The third value sets `unavailable`, which separates a hook that was never set from a
    // condition that may still come true. Calling an empty std::function would throw
    // std::bad_function_call, so the test has to come first.
    if (!kits.enemiesAlive) return {false, "not available yet: enemies-alive needs the shooter kit", true};
    return compared(kits.enemiesAlive(), c);
}

}  // namespace

bool compareLiterals(const Literal& seen, CompareOp op, const Literal& expected) {
    // Only a pair of ints is compared here. An int against a float falls through to the tolerant
    // path, where 3 and 3.00005 are equal.
    if (std::holds_alternative<int>(seen) && std::holds_alternative<int>(expected)) {
        return ordered(std::get<int>(seen), op, std::get<int>(expected));
    }
    const std::optional<double> a = asNumber(seen);
    const std::optional<double> b = asNumber(expected);
    if (a && b) return compareFloats(*a, op, *b);
    if (std::holds_alternative<bool>(seen) && std::holds_alternative<bool>(expected)) {
        const bool equal = std::get<bool>(seen) == std::get<bool>(expected);
        // Bools have no order here, so <, <=, > and >= give false whatever the values.
        return op == CompareOp::Equal ? equal : op == CompareOp::NotEqual && !equal;
    }
    if (std::holds_alternative<std::string>(seen) && std::holds_alternative<std::string>(expected)) {
        return ordered(std::get<std::string>(seen), op, std::get<std::string>(expected));
    }
    // Mixed kinds end here for every operator, NotEqual included: the text "5" != 5 is false, not
    // true.
    return false;
}

std::string formatLiteral(const Literal& value) {
    if (const auto* i = std::get_if<int>(&value)) return fmt::format("{}", *i);
    // Narrowing back to float lets fmt print the shortest text for that float: 0.1f held as a
    // double shows as 0.1 rather than 0.10000000149011612.
    if (const auto* d = std::get_if<double>(&value)) return fmt::format("{}", static_cast<float>(*d));
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    return fmt::format("\"{}\"", std::get<std::string>(value));
}

// Dispatches on the kind, which also decides which fields of the condition are read. Only
// EnemiesAlive uses the kits.
ConditionResult evaluateCondition(const Condition& c, const GameSession& s, const ScenarioKits& kits) {
    switch (c.kind) {
        case ConditionKind::Scene: {
            const int scene = s.runtime().sceneIndex();
            // Scene tests equality only and ignores the operator. The value must hold an int,
            // since std::get throws std::bad_variant_access otherwise.
            return {scene == std::get<int>(c.value), scene < 0 ? "no scene loaded" : fmt::format("scene {}", scene)};
        }
        case ConditionKind::Key: return checkKey(c, s);
        case ConditionKind::Shown:
        case ConditionKind::Hidden: return checkShown(c, s);
        case ConditionKind::Text:
            return checkUi<Text>(c, s, "Text", [](const Text& t) { return Literal(t.text); });
        case ConditionKind::Fill:
            return checkUi<Image>(c, s, "Image", [](const Image& i) { return Literal(double{i.fillAmount}); });
        case ConditionKind::Slider:
            return checkUi<Slider>(c, s, "Slider", [](const Slider& sl) { return Literal(double{sl.value}); });
        case ConditionKind::Field: return checkField(c, s);
        case ConditionKind::TimeScale: return compared(double{s.runtime().time().timeScale}, c);
        case ConditionKind::Volume: return compared(double{s.audio().volume()}, c);
        case ConditionKind::Event: return checkEvent(c, s);
        case ConditionKind::Log: return checkLog(c, s);
        case ConditionKind::NoErrors: return checkNoErrors(s);
        case ConditionKind::OpenedUrl: return checkOpenedUrl(c, s);
        case ConditionKind::Played: return checkPlayed(c, s);
        case ConditionKind::EnemiesAlive: return checkEnemiesAlive(c, kits);
        case ConditionKind::Objects: return checkObjects(c, s);
        case ConditionKind::Angle:
            // The world rotation is turned into Euler degrees before the axis is picked, so the
            // script compares degrees.
            return checkTransform(c, s, [&](const GameObject& o) { return axisOf(eulerDegreesOf(o.worldRotation()), c.axis); });
        case ConditionKind::Position:
            return checkTransform(c, s, [&](const GameObject& o) { return axisOf(o.worldPosition(), c.axis); });
        case ConditionKind::Alpha:
            return checkUi<CanvasGroup>(c, s, "CanvasGroup", [](const CanvasGroup& g) { return Literal(double{g.alpha}); });
    }
    // A kind without a case gives the default result: it does not hold and has no text.
    return {};
}

}  // namespace qf
