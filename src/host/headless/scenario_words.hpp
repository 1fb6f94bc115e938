#pragma once
// The words of one scenario line and the reading of numbers, comparisons and field paths.
// A reader throws ScriptError on the first thing it cannot read; the parser turns that
// into a "FILE:LINE: message" value.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "host/headless/scenario_script.hpp"

namespace qf {

/// Why a line cannot be read. Thrown inside the parser only, never out of it.
struct ScriptError {
    std::string message;
};

/// One word of a line; a quoted text is one word.
struct Word {
    std::string text;
    bool quoted = false;
};

/// Splits a line into words. `#` outside quotes starts a comment; inside quotes `\"` and
/// `\\` stand for `"` and `\`. Throws ScriptError on a quote that is not closed.
std::vector<Word> splitWords(const std::string& line);

/// A whole decimal int (optional sign), or nothing.
std::optional<int> parseInt(const std::string& text);
/// A whole finite decimal number, or nothing.
std::optional<double> parseNumber(const std::string& text);
/// True for a number written with a fraction or exponent ("0.5", "1e3").
bool looksFloating(const std::string& text);
/// One of == != < <= > >=, or nothing.
std::optional<CompareOp> parseCompareOp(const std::string& text);

/// What a field path is for; decides which field kinds fit.
enum class PathUse {
    Reference,  ///< an object or component reference (a list one with [i])
    Value,      ///< an int, float, bool or string field of the component itself
    Target,     ///< a reference as above, or `Type` alone: the object carrying the component
};

/// Reads the words of one line, left to right.
class LineReader {
public:
    LineReader(std::vector<Word> words, const TypeRegistry& registry);

    bool atEnd() const { return next_ >= words_.size(); }
    /// The next word; `what` names it in the error when the line ends first.
    const Word& word(const char* what);
    /// The next word if it is exactly `text` (unquoted), consumed; else false.
    bool accept(const char* text);
    /// True if the next word is exactly `text` (unquoted); consumes nothing.
    bool peekIs(const char* text) const;
    /// Index of the next word, to mark where a part of the line starts.
    std::size_t position() const { return next_; }
    /// The words from `from` up to the next one, joined by spaces, quoted ones quoted again.
    std::string textFrom(std::size_t from) const;
    int integer(const char* what);
    /// An int that must not be negative.
    int count(const char* what);
    double number(const char* what);
    CompareOp compareOp();
    /// `Type.field`, `Type.field[i]` or `Type:Other.field` (and `Type` alone for
    /// PathUse::Target), checked against the registry for `use`.
    FieldPath fieldPath(PathUse use);
    /// `Type.Op`: the type and the operation it binds.
    std::pair<const TypeInfo*, const OperationInfo*> operation();
    /// The arguments of `op`, one per parameter, each read per its ArgKind.
    std::vector<OpArg> operationArguments(const OperationInfo& op);
    /// Fails if any word is left.
    void end();

private:
    const TypeInfo& type(const std::string& name) const;
    OpArg argument(const OperationInfo& op, ArgKind kind);

    std::vector<Word> words_;
    std::size_t next_ = 0;
    const TypeRegistry& registry_;
};

}  // namespace qf
