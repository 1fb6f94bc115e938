// The commands of the scenario language, one reader per command word.
#include "host/headless/scenario_parser.hpp"

#include <sstream>
#include <string_view>

#include <fmt/format.h>

#include "host/headless/scenario_condition_parser.hpp"
#include "host/headless/scenario_words.hpp"

namespace qf {
namespace {

// Turns the text of a scenario into a list of commands, or into the message of the first error.
// parseScenario takes the text line by line, and parseLine looks up the first word in kCommands
// and runs that entry's reader, which takes the remaining words from the LineReader and fills the
// fields of the Command. Readers report bad input by throwing ScriptError, which parseScenario
// catches and prefixes with file and line. The script is handed out only after every line has
// parsed.
constexpr double kDefaultUntilSeconds = 60.0;

using CommandReader = void (*)(LineReader&, Command&);

// A number is a build index; anything else names a scene of the manifest.
void readLoad(LineReader& r, Command& c) {
    const Word& w = r.word("a scene build index or name");
    // Quoting forces a name: `load 3` means build index 3, while `load "3"` means the scene called
    // 3.
    if (!w.quoted && parseInt(w.text)) {
        c.count = *parseInt(w.text);
        // A negative number is rejected here instead of being taken for a scene name.
        if (c.count < 0) throw ScriptError{fmt::format("a scene build index must not be negative, found {}", c.count)};
        return;
    }
    // Replaces the Load kind that parseLine set from the table.
    c.kind = CommandKind::LoadNamed;
    c.name = w.text;
}
void readFrames(LineReader& r, Command& c) { c.count = r.count("a number of frames"); }

void readWait(LineReader& r, Command& c) {
    c.number = r.number("seconds");
    if (c.number < 0.0) throw ScriptError{fmt::format("wait must not be negative, found {}", c.number)};
}

void readUntil(LineReader& r, Command& c) {
    c.condition = parseCondition(r);
    // The default goes in first and `within` overwrites it: without the option the limit is 60
    // seconds, with `within 5` it is 5. Zero is accepted.
    c.number = kDefaultUntilSeconds;
    if (r.accept("within")) {
        c.number = r.number("seconds");
        if (c.number < 0.0) throw ScriptError{fmt::format("within must not be negative, found {}", c.number)};
    }
}

// The operation determines which arguments are read, so it must be resolved before them. Of the
// path only the type and the joined "Type.operation" text are set here.
void readCall(LineReader& r, Command& c) {
    const auto [type, op] = r.operation();
    c.path.type = type;
    c.path.text = type->name + "." + op->name;
    c.operation = op;
    c.args = r.operationArguments(*op);
}

// `clock set YYYY-MM-DD HH:MM:SS` or `clock advance S`.
void readClock(LineReader& r, Command& c) {
    if (r.accept("advance")) {
        // The table enters `clock` as ClockSet, so only the advance form has to change the kind.
        c.kind = CommandKind::ClockAdvance;
        c.number = r.number("seconds");
        return;
    }
    if (!r.accept("set")) {
        throw ScriptError{fmt::format("expected clock set or clock advance, found clock '{}'", r.word("set").text)};
    }
    const std::string date = r.word("a date YYYY-MM-DD").text;
    const std::string time = r.word("a time HH:MM:SS").text;
    // Date and time arrive as two words and are joined with a T into the single ISO form that
    // parseIsoLocal is given.
    const std::optional<LocalSeconds> moment = parseIsoLocal(date + "T" + time);
    if (!moment) throw ScriptError{fmt::format("expected YYYY-MM-DD HH:MM:SS, found '{} {}'", date, time)};
    c.moment = *moment;
}

void readReference(LineReader& r, Command& c) { c.path = r.fieldPath(PathUse::Reference); }

void readSlide(LineReader& r, Command& c) {
    c.path = r.fieldPath(PathUse::Reference);
    c.number = r.number("a slider value");
}

// Relies on storedKind being set already, as it decides how the word is read. A string takes the
// word quoted or not, so `string 5` stores the text 5; the int and float kinds refuse a quoted
// word.
void readStoreValue(LineReader& r, Command& c) {
    const Word& w = r.word("a value");
    if (c.storedKind == StoredKind::String) {
        c.value = w.text;
        return;
    }
    if (c.storedKind == StoredKind::Int) {
        const std::optional<int> v = w.quoted ? std::nullopt : parseInt(w.text);
        if (!v) throw ScriptError{fmt::format("expected an int value, found '{}'", w.text)};
        c.value = *v;
        return;
    }
    // The value is kept as a double, so `float 5` stays distinct from `int 5` in the command.
    const std::optional<double> v = w.quoted ? std::nullopt : parseNumber(w.text);
    if (!v) throw ScriptError{fmt::format("expected a float value, found '{}'", w.text)};
    c.value = *v;
}

// The words come in a fixed order: set, key, kind, value. The kind precedes the value because
// readStoreValue branches on it.
void readStore(LineReader& r, Command& c) {
    if (!r.accept("set")) throw ScriptError{fmt::format("expected store set, found store '{}'", r.word("set").text)};
    c.name = r.word("a stored key").text;
    if (r.accept("int")) {
        c.storedKind = StoredKind::Int;
    } else if (r.accept("float")) {
        c.storedKind = StoredKind::Float;
    } else if (r.accept("string")) {
        c.storedKind = StoredKind::String;
    } else {
        const Word& kind = r.word("int, float or string");
        throw ScriptError{fmt::format("expected int, float or string, found '{}'", kind.text)};
    }
    readStoreValue(r, c);
}

// Reads one of two words into `flag` (true for `yes`).
void readChoice(LineReader& r, bool& flag, const char* yes, const char* no) {
    if (r.accept(yes)) {
        flag = true;
    } else if (r.accept(no)) {
        flag = false;
    } else {
        // Held in a named string because it is used twice, once in the message and once as the
        // description passed to word().
        const std::string what = fmt::format("{} or {}", yes, no);
        throw ScriptError{fmt::format("expected {}, found '{}'", what, r.word(what.c_str()).text)};
    }
}

void readFocus(LineReader& r, Command& c) { readChoice(r, c.flag, "gained", "lost"); }

// Shared by `key` and `button`; the two differ only in the kind taken from the table. The flag is
// true for `down`.
void readKeyOrButton(LineReader& r, Command& c) {
    c.name = r.word("a name").text;
    readChoice(r, c.flag, "down", "up");
}

void readAxis(LineReader& r, Command& c) {
    c.name = r.word("an axis name").text;
    c.number = r.number("an axis value");
}

void readPointer(LineReader& r, Command& c) {
    c.number = r.number("X");
    c.number2 = r.number("Y");
}

void readKillEnemies(LineReader& r, Command& c) { c.count = r.count("a number of enemies"); }
void readHurt(LineReader& r, Command& c) { c.number = r.number("an amount of damage"); }
void readNothing(LineReader&, Command&) {}

// hit-limb TAG DAMAGE [WEAPONTYPE]: the tag in `name`, the damage in `number`, the weapon type in `count`.
void readHitLimb(LineReader& r, Command& c) {
    c.name = r.word("a body-part tag").text;
    c.number = r.number("an amount of damage");
    // The weapon type is optional and counts as 0 when the line ends after the damage: `hit-limb
    // Head 10` gives 0, `hit-limb Head 10 2` gives 2.
    c.count = 0;
    if (r.atEnd()) return;
    const Word& w = r.word("a weapon type");
    const std::optional<int> type = w.quoted ? std::nullopt : parseInt(w.text);
    if (!type) throw ScriptError{fmt::format("expected a weapon type (an int), found '{}'", w.text)};
    c.count = *type;
}
void readExpect(LineReader& r, Command& c) { c.condition = parseCondition(r); }

// Ties a command word to its reader. `kind` is only the starting value: readLoad and readClock may
// replace it with a more specific one.
struct CommandEntry {
    std::string_view word;
    CommandKind kind;
    CommandReader read;
};

// Searched from the top, with the first equal word winning, so each word should appear once. A new
// command needs an entry here and a reader that consumes all of its words. Commands without
// arguments use readNothing.
constexpr CommandEntry kCommands[] = {
    {"load", CommandKind::Load, readLoad},
    {"frames", CommandKind::Frames, readFrames},
    {"wait", CommandKind::Wait, readWait},
    {"until", CommandKind::Until, readUntil},
    {"call", CommandKind::Call, readCall},
    {"press", CommandKind::Press, readReference},
    {"slide", CommandKind::Slide, readSlide},
    {"show", CommandKind::Show, readReference},
    {"hide", CommandKind::Hide, readReference},
    {"store", CommandKind::StoreSet, readStore},
    {"focus", CommandKind::Focus, readFocus},
    {"key", CommandKind::Key, readKeyOrButton},
    {"button", CommandKind::Button, readKeyOrButton},
    {"axis", CommandKind::Axis, readAxis},
    {"pointer", CommandKind::Pointer, readPointer},
    {"kill-enemies", CommandKind::KillEnemies, readKillEnemies},
    {"shoot-enemy", CommandKind::ShootEnemy, readNothing},
    {"hurt-player", CommandKind::HurtPlayer, readHurt},
    {"kill-player", CommandKind::KillPlayer, readNothing},
    {"expect", CommandKind::Expect, readExpect},
    {"clock", CommandKind::ClockSet, readClock},
    {"tap", CommandKind::Tap, readNothing},
    {"hit-limb", CommandKind::HitLimb, readHitLimb},
    {"explode-character", CommandKind::ExplodeCharacter, readNothing},
};

Command parseLine(LineReader& reader) {
    const Word& first = reader.word("a command");
    for (const CommandEntry& entry : kCommands) {
        // A quoted first word matches no entry, so `"load" 3` ends as an unknown command.
        if (first.quoted || first.text != entry.word) continue;
        Command command;
        // Must be set before the reader runs; afterwards it would undo the reader's switch to
        // LoadNamed or ClockAdvance.
        command.kind = entry.kind;
        entry.read(reader, command);
        // Checked once here for all commands, so a reader may simply stop after its last word and
        // need not look for leftovers itself.
        reader.end();
        command.source = reader.textFrom(0);
        return command;
    }
    throw ScriptError{fmt::format("unknown command '{}'", first.text)};
}

}  // namespace

ScenarioParse parseScenario(const std::string& file, const std::string& text, const TypeRegistry& registry) {
    ScenarioParse result;
    ScenarioScript script;
    script.file = file;
    std::istringstream lines(text);
    std::string line;
    // The increment also runs after `continue`, so skipped lines are counted and the numbers match
    // the lines of the text.
    for (int number = 1; std::getline(lines, line); ++number) {
        try {
            // Splitting happens inside the try, so a ScriptError thrown there also gets its file
            // and line.
            LineReader reader(splitWords(line), registry);
            // A line without words gives no command. A text made only of such lines parses to an
            // empty script, not to an error.
            if (reader.atEnd()) continue;
            Command command = parseLine(reader);
            // Added here because parseLine sees only the words, not the position in the text.
            command.line = number;
            script.commands.push_back(std::move(command));
        } catch (const ScriptError& e) {
            result.error = fmt::format("{}:{}: {}", file, number, e.message);
            // Stops at the first bad line. `script` in the result stays empty, and the commands
            // read so far are dropped.
            return result;
        }
    }
    result.script = std::move(script);
    return result;
}

}  // namespace qf
