#pragma once
// A scenario script in its parsed form: every line checked against the type registry, so a
// run never meets an unknown type, field or operation halfway through.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/clock.hpp"
#include "platform/log.hpp"
#include "platform/reflect.hpp"
#include "platform/settings_store.hpp"

namespace qf {

/// The six comparisons of a condition.
enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

/// "==", "!=", "<", "<=", ">" or ">=".
const char* compareOpText(CompareOp op);

/// A value a condition compares with, or a value a command writes.
using Literal = std::variant<int, double, bool, std::string>;

/// `Type.field`, `Type.field[i]`, `Type:Other.field` or `Type` alone, as written and as
/// found in the registry.
struct FieldPath {
    const TypeInfo* type = nullptr;    ///< the type whose first active, enabled component is looked up
    const TypeInfo* other = nullptr;   ///< `Type:Other`: the field is of the first Other on that object
    const FieldInfo* field = nullptr;  ///< nullptr for `Type` alone: the object carrying the component
    std::optional<std::size_t> index;  ///< list entry, from 0
    std::string text;                  ///< as written, for messages
};

/// An axis of the world: `x`, `y` or `z`.
enum class Axis { X, Y, Z };

enum class ConditionKind {
    Scene, Key, Shown, Hidden, Text, Fill, Slider, Field, TimeScale, Volume,
    Event, Log, NoErrors, OpenedUrl, Played, EnemiesAlive,
    Objects, Angle, Position, Alpha,
};

/// One condition of `expect` or `until`. Which members count depends on the kind.
struct Condition {
    ConditionKind kind = ConditionKind::NoErrors;
    std::string source;             ///< the condition as written, for messages
    CompareOp op = CompareOp::Equal;
    FieldPath path;                 ///< shown, hidden, text, fill, slider, field, angle, position, alpha
    Axis axis = Axis::Z;            ///< angle, position
    Literal value;                  ///< the right-hand side of OP; scene N
    std::string name;               ///< key, event name, the text to look for, objects' name start
    std::map<std::string, int> parameters;  ///< event parameters that must match
    LogLevel level = LogLevel::Error;       ///< log
};

enum class CommandKind {
    Load, Frames, Wait, Until, Call, Press, Slide, Show, Hide, StoreSet, Focus,
    Key, Button, Axis, Pointer, KillEnemies, ShootEnemy, HurtPlayer, KillPlayer, Expect,
    LoadNamed, ClockSet, ClockAdvance, Tap, HitLimb, ExplodeCharacter,
};

/// One command line. Which members count depends on the kind.
struct Command {
    CommandKind kind = CommandKind::Frames;
    int line = 0;                   ///< 1-based line in the file
    std::string source;             ///< the line as written (without its comment)
    int count = 0;                  ///< load N, frames N, kill-enemies N
    double number = 0.0;            ///< wait S, until ... within S, slide VALUE, axis VALUE, hurt-player X,
                                    ///< pointer X, clock advance S
    double number2 = 0.0;           ///< pointer Y
    FieldPath path;                 ///< call (type only), press, slide, show, hide
    const OperationInfo* operation = nullptr;  ///< call
    std::vector<OpArg> args;        ///< call: one per parameter of the operation
    LocalSeconds moment = 0;        ///< clock set
    std::string name;               ///< load NAME; store set KEY; key, button and axis NAME
    StoredKind storedKind = StoredKind::Int;   ///< store set
    Literal value;                  ///< store set VALUE
    bool flag = false;              ///< focus gained; key and button down
    Condition condition;            ///< until, expect
};

/// A whole script.
struct ScenarioScript {
    std::string file;               ///< the name messages start with
    std::vector<Command> commands;
};

}  // namespace qf
