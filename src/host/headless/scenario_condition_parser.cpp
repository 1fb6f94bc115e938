// The conditions of the scenario language, one reader per condition word.
#include "host/headless/scenario_condition_parser.hpp"

#include <string_view>

#include <fmt/format.h>

namespace qf {
namespace {

using ConditionReader = void (*)(LineReader&, Condition&);

void readScene(LineReader& r, Condition& c) { c.value = r.count("a scene build index"); }

// The form of the word picks the type of the expected value, since a stored key has no declared
// type here. Quoted \"5\" stays a string and plain 5 becomes an int. A word that looksFloating
// accepts skips parseInt and becomes a double, as does a number parseInt turns down.
void readKey(LineReader& r, Condition& c) {
    c.name = r.word("a stored key").text;
    c.op = r.compareOp();
    const Word& w = r.word("a value");
    if (w.quoted) {
        c.value = w.text;
    } else if (const std::optional<int> i = looksFloating(w.text) ? std::nullopt : parseInt(w.text)) {
        c.value = *i;
    } else if (const std::optional<double> d = parseNumber(w.text)) {
        c.value = *d;
    } else {
        throw ScriptError{fmt::format("expected an int, a float or a quoted string, found '{}'", w.text)};
    }
}

// Serves both `shown` and `hidden`: what is read is the same, and only the kind set by
// parseCondition tells them apart.
void readShown(LineReader& r, Condition& c) { c.path = r.fieldPath(PathUse::Target); }

void readText(LineReader& r, Condition& c) {
    c.path = r.fieldPath(PathUse::Target);
    c.op = r.compareOp();
    // The word is kept as text whether quoted or not, so an unquoted 5 is stored as the string 5,
    // not as a number.
    c.value = r.word("a text").text;
}

void readReferencedNumber(LineReader& r, Condition& c) {
    c.path = r.fieldPath(PathUse::Target);
    c.op = r.compareOp();
    c.value = r.number("a number");
}

struct AxisName {
    const char* text;
    Axis axis;
};
constexpr AxisName kAxes[] = {{"x", Axis::X}, {"y", Axis::Y}, {"z", Axis::Z}};

// `Type.field AXIS OP X`: angle and position.
void readAxisNumber(LineReader& r, Condition& c) {
    c.path = r.fieldPath(PathUse::Target);
    const Word& w = r.word("an axis (x, y or z)");
    const AxisName* found = nullptr;
    for (const AxisName& entry : kAxes) {
        // Quoted words do not count as axis names, so a quoted x leaves `found` null and ends in
        // the error below.
        if (!w.quoted && w.text == entry.text) found = &entry;
    }
    if (found == nullptr) throw ScriptError{fmt::format("expected an axis (x, y or z), found '{}'", w.text)};
    c.axis = found->axis;
    c.op = r.compareOp();
    c.value = r.number("a number");
}

void readObjects(LineReader& r, Condition& c) {
    c.name = r.word("an object name").text;
    c.op = r.compareOp();
    c.value = r.integer("a count");
}

// The field's declared kind decides how the word is read, unlike readKey, where the word's form
// does: 3 becomes an int for an Int field, a double for a Float field, and stays text for a kind
// without a case of its own. Numbers and bools must be unquoted.
Literal readFieldValue(LineReader& r, const FieldInfo& field) {
    const Word& w = r.word("a value");
    // Only builds the error; each caller throws it, which also lets the code after the check rely
    // on a parsed value.
    const auto wrong = [&](const char* kind) {
        return ScriptError{fmt::format("{} is {} field, found '{}'", field.name, kind, w.text)};
    };
    switch (field.kind) {
        case FieldKind::Int: {
            const std::optional<int> v = w.quoted ? std::nullopt : parseInt(w.text);
            if (!v) throw wrong("an int");
            return *v;
        }
        case FieldKind::Float: {
            const std::optional<double> v = w.quoted ? std::nullopt : parseNumber(w.text);
            if (!v) throw wrong("a float");
            return *v;
        }
        case FieldKind::Bool:
            if (w.quoted || (w.text != "true" && w.text != "false")) throw wrong("a bool");
            return w.text == "true";
        default: return w.text;
    }
}

void readField(LineReader& r, Condition& c) {
    c.path = r.fieldPath(PathUse::Value);
    c.op = r.compareOp();
    // Checked before the value is read, so an ordering operator on a bool is reported even if the
    // value is wrong too. This line and the last one dereference `path.field`, so they need
    // fieldPath to set it for PathUse::Value.
    if (c.path.field->kind == FieldKind::Bool && c.op != CompareOp::Equal && c.op != CompareOp::NotEqual) {
        throw ScriptError{fmt::format("{} is a bool field: compare with == or !=", c.path.text)};
    }
    c.value = readFieldValue(r, *c.path.field);
}

void readCompareNumber(LineReader& r, Condition& c) {
    c.op = r.compareOp();
    c.value = r.number("a number");
}

// Parameters are optional and run to the end of the line or to `within`, which is left unread for
// the caller. In wave=3 the first '=' is at index 4, giving the name wave and the value 3; =3 is
// refused because its name would be empty. A repeated name keeps its last value.
void readEvent(LineReader& r, Condition& c) {
    c.name = r.word("an event name").text;
    while (!r.atEnd() && !r.peekIs("within")) {
        const Word& w = r.word("PARAM=VALUE");
        const std::size_t eq = w.text.find('=');
        const std::optional<int> value = eq == std::string::npos ? std::nullopt : parseInt(w.text.substr(eq + 1));
        if (w.quoted || eq == 0 || !value) {
            throw ScriptError{fmt::format("expected PARAM=VALUE with a whole number VALUE, found '{}'", w.text)};
        }
        c.parameters[w.text.substr(0, eq)] = *value;
    }
}

void readLog(LineReader& r, Condition& c) {
    if (r.accept("error")) {
        c.level = LogLevel::Error;
    } else if (r.accept("warning")) {
        c.level = LogLevel::Warning;
    } else {
        // Neither accept() matched, so the word is still unread and is fetched here for the
        // message.
        throw ScriptError{fmt::format("expected error or warning, found '{}'", r.word("error or warning").text)};
    }
    c.name = r.word("a text").text;
}

// parseCondition calls the table's reader without a null check, so a condition with no arguments
// still needs a function.
void readNothing(LineReader&, Condition&) {}

void readContains(LineReader& r, Condition& c) { c.name = r.word("a text").text; }

void readPlayed(LineReader& r, Condition& c) {
    c.name = r.word("a clip text").text;
    c.op = r.compareOp();
    c.value = r.integer("a count");
}

void readCount(LineReader& r, Condition& c) {
    c.op = r.compareOp();
    c.value = r.integer("a count");
}

// Ties a condition's word to its kind and to the reader of its arguments. Rows may share a reader,
// so the kind has to carry the difference between, say, `fill` and `slider`.
struct ConditionEntry {
    std::string_view word;
    ConditionKind kind;
    ConditionReader read;
};

constexpr ConditionEntry kConditions[] = {
    {"scene", ConditionKind::Scene, readScene},
    {"key", ConditionKind::Key, readKey},
    {"shown", ConditionKind::Shown, readShown},
    {"hidden", ConditionKind::Hidden, readShown},
    {"text", ConditionKind::Text, readText},
    {"fill", ConditionKind::Fill, readReferencedNumber},
    {"slider", ConditionKind::Slider, readReferencedNumber},
    {"field", ConditionKind::Field, readField},
    {"timescale", ConditionKind::TimeScale, readCompareNumber},
    {"volume", ConditionKind::Volume, readCompareNumber},
    {"event", ConditionKind::Event, readEvent},
    {"log", ConditionKind::Log, readLog},
    {"no-errors", ConditionKind::NoErrors, readNothing},
    {"opened-url", ConditionKind::OpenedUrl, readContains},
    {"played", ConditionKind::Played, readPlayed},
    {"enemies-alive", ConditionKind::EnemiesAlive, readCount},
    {"objects", ConditionKind::Objects, readObjects},
    {"angle", ConditionKind::Angle, readAxisNumber},
    {"position", ConditionKind::Position, readAxisNumber},
    {"alpha", ConditionKind::Alpha, readReferencedNumber},
};

}  // namespace

// Reads one condition and leaves the words after it to the caller. A quoted first word matches no
// entry, so it is reported as unknown even when it spells a condition.
Condition parseCondition(LineReader& reader) {
    const std::size_t start = reader.position();
    const Word& first = reader.word("a condition");
    for (const ConditionEntry& entry : kConditions) {
        if (first.quoted || first.text != entry.word) continue;
        Condition condition;
        condition.kind = entry.kind;
        entry.read(reader, condition);
        // Taken after the entry's reader has run, because only then does the position lie past the
        // condition's last argument.
        condition.source = reader.textFrom(start);
        return condition;
    }
    throw ScriptError{fmt::format("unknown condition '{}'", first.text)};
}

}  // namespace qf
