// Splitting scenario lines into words and reading the words.
#include "host/headless/scenario_words.hpp"

#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>

#include <fmt/format.h>

namespace qf {
namespace {

struct OpName {
    const char* text;
    CompareOp op;
};
// Read in both directions, by compareOpText and parseCompareOp, so a spelling is changed in one
// place. Whole words are compared, so "<" standing before "<=" does no harm.
constexpr OpName kCompareOps[] = {
    {"==", CompareOp::Equal}, {"!=", CompareOp::NotEqual},  {"<", CompareOp::Less},
    {"<=", CompareOp::LessEqual}, {">", CompareOp::Greater}, {">=", CompareOp::GreaterEqual},
};

bool isReferenceKind(FieldKind kind) {
    return kind == FieldKind::Object || kind == FieldKind::ComponentRef;
}
bool isReferenceListKind(FieldKind kind) {
    return kind == FieldKind::ObjectList || kind == FieldKind::ComponentList;
}
// These four kinds match the alternatives of Literal, with a Float compared as a double.
bool isValueKind(FieldKind kind) {
    return kind == FieldKind::Int || kind == FieldKind::Float || kind == FieldKind::Bool ||
           kind == FieldKind::String;
}

// Reads a quoted text starting after its opening quote; returns the index after the closing one.
std::size_t readQuoted(const std::string& line, std::size_t at, std::string& out) {
    while (at < line.size()) {
        const char c = line[at];
        if (c == '"') return at + 1;
        if (c == '\\' && at + 1 < line.size() && (line[at + 1] == '"' || line[at + 1] == '\\')) {
            out += line[at + 1];
            at += 2;
            continue;
        }
        out += c;
        ++at;
    }
    throw ScriptError{"missing closing quote"};
}

// The index in `Type.field[i]`, with the brackets cut from `field`.
std::optional<std::size_t> cutIndex(std::string& field, const std::string& written) {
    const std::size_t open = field.find('[');
    if (open == std::string::npos) return std::nullopt;
    // For "items[2]" the bracket is at 5 and the size is 8, so one character, "2", is taken. For
    // "items[" the unsigned length wraps to a huge value, which substr clamps to the end of the
    // text; the check for a closing bracket then refuses it.
    const std::string inside = field.substr(open + 1, field.size() - open - 2);
    const std::optional<int> index = field.back() == ']' ? parseInt(inside) : std::nullopt;
    if (!index || *index < 0) throw ScriptError{fmt::format("bad list index in '{}'", written)};
    // Leaves the bare name, "items", for the field lookup in the registry.
    field.resize(open);
    return static_cast<std::size_t>(*index);
}

void checkUse(const FieldPath& path, PathUse use) {
    const FieldKind kind = path.field->kind;
    // Rebuilt from the part before the dot and the registry's field name, so messages show the
    // path without its index and can suggest "[i]" after it.
    const std::string name = path.text.substr(0, path.text.find('.')) + "." + path.field->name;
    if (use == PathUse::Value) {
        // An index is refused together with a wrong kind, because a value path names one plain
        // field and not a list entry.
        if (!isValueKind(kind) || path.index) {
            throw ScriptError{fmt::format("{} is not an int, float, bool or string field", path.text)};
        }
        return;
    }
    // Lists come before the single reference test, which would reject them with a misleading
    // message. Target gets the same checks as Reference here; its bare form returns from fieldPath
    // earlier.
    if (isReferenceListKind(kind)) {
        if (!path.index) throw ScriptError{fmt::format("{} is a list: name an entry, {}[i]", name, name)};
        return;
    }
    if (!isReferenceKind(kind)) throw ScriptError{fmt::format("{} does not refer to an object", name)};
    if (path.index) throw ScriptError{fmt::format("{} is not a list", name)};
}

// A text as a script writes it: in quotes, with `"` and `\` escaped.
std::string quoted(const std::string& text) {
    // The reverse of readQuoted: a"b becomes "a\"b", which splitWords reads back as the same word.
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

// The article is part of the name so that it fits into sentences such as "takes an int argument";
// None gives "no" for the same reason.
const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::Int: return "an int";
        case ArgKind::Float: return "a float";
        case ArgKind::Bool: return "a bool";
        case ArgKind::String: return "a string";
        case ArgKind::None: break;
    }
    return "no";
}

}  // namespace

const char* compareOpText(CompareOp op) {
    for (const OpName& entry : kCompareOps) {
        if (entry.op == op) return entry.text;
    }
    // Reached only by a value outside the enum, as the table holds all six comparisons.
    return "?";
}

std::vector<Word> splitWords(const std::string& line) {
    std::vector<Word> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        // A carriage return counts as a space, so lines from files with Windows line endings do
        // not carry it into their last word.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++at;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // The quoted flag sets a text apart from keywords and numbers later on, and it lets ""
            // stand as a word with empty text.
            Word word{{}, true};
            at = readQuoted(line, at + 1, word.text);
            words.push_back(std::move(word));
        } else {
            Word word;
            // A quote or a # ends a plain word even without a space: `a"b"` gives two words, and
            // `3#x` gives just 3. The branch is entered on a character that passes this test, so
            // the loop takes at least one and moves on.
            while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r' &&
                   line[at] != '#' && line[at] != '"') {
                word.text += line[at++];
            }
            words.push_back(std::move(word));
        }
    }
    return words;
}

std::optional<int> parseInt(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars does not accept a leading plus, so it is skipped here.
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be used up: "12x" stops at the x and gives nothing, as do an empty text,
    // a lone "+" and a number too large for an int.
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

std::optional<double> parseNumber(const std::string& text) {
    double value = 0.0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
#if defined(__cpp_lib_to_chars)
    const auto [end, error] = std::from_chars(first, last, value);
    const bool read = error == std::errc() && end == last;
#else
    // The browser build's C++ library cannot read floating-point numbers with from_chars yet;
    // strtod reads the same decimal forms once spaces, signs twice and hexadecimal are refused.
    const bool plain = first != last && (std::isdigit(static_cast<unsigned char>(*first)) || *first == '-' || *first == '.') &&
                       std::string_view(first, static_cast<std::size_t>(last - first)).find_first_of("xX") == std::string_view::npos;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // make a good number look bad.
    errno = 0;
    if (plain) value = std::strtod(first, &end);
    const bool read = plain && errno == 0 && end == last;
#endif
    // The finite check is needed because from_chars also reads "inf" and "nan" as numbers.
    if (!read || first == last || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool looksFloating(const std::string& text) {
    // Meaningful only for text already known to be a number; a word such as "true" contains an e
    // and would pass too.
    return text.find_first_of(".eE") != std::string::npos;
}

std::optional<CompareOp> parseCompareOp(const std::string& text) {
    for (const OpName& entry : kCompareOps) {
        if (text == entry.text) return entry.op;
    }
    return std::nullopt;
}

// The registry is kept by reference and must outlive the reader, as must the types, fields and
// operations that the results point to.
LineReader::LineReader(std::vector<Word> words, const TypeRegistry& registry)
    : words_(std::move(words)), registry_(registry) {}

const Word& LineReader::word(const char* what) {
    if (atEnd()) throw ScriptError{fmt::format("expected {} at the end of the line", what)};
    // Returns a reference into words_, which is not changed after construction, so it stays valid
    // as long as the reader does. Here and in accept are the only places where next_ moves.
    return words_[next_++];
}

bool LineReader::accept(const char* text) {
    if (!peekIs(text)) return false;
    ++next_;
    return true;
}

bool LineReader::peekIs(const char* text) const {
    // A quoted word does not match, so a text that happens to spell a keyword can still be given
    // as data.
    return !atEnd() && !words_[next_].quoted && words_[next_].text == text;
}

std::string LineReader::textFrom(std::size_t from) const {
    std::string out;
    // Used with an earlier position() to recover a part of the line. Words are joined by single
    // spaces, so the original spacing is not kept.
    for (std::size_t i = from; i < next_ && i < words_.size(); ++i) {
        if (!out.empty()) out += ' ';
        out += words_[i].quoted ? quoted(words_[i].text) : words_[i].text;
    }
    return out;
}

int LineReader::integer(const char* what) {
    const Word& w = word(what);
    // A number in quotes is refused: "5" with quotes is a text, not a count.
    const std::optional<int> value = w.quoted ? std::nullopt : parseInt(w.text);
    if (!value) throw ScriptError{fmt::format("expected {} (a whole number), found '{}'", what, w.text)};
    return *value;
}

int LineReader::count(const char* what) {
    const int value = integer(what);
    if (value < 0) throw ScriptError{fmt::format("{} must not be negative, found {}", what, value)};
    return value;
}

double LineReader::number(const char* what) {
    const Word& w = word(what);
    const std::optional<double> value = w.quoted ? std::nullopt : parseNumber(w.text);
    if (!value) throw ScriptError{fmt::format("expected {} (a number), found '{}'", what, w.text)};
    return *value;
}

CompareOp LineReader::compareOp() {
    const Word& w = word("a comparison (== != < <= > >=)");
    const std::optional<CompareOp> op = w.quoted ? std::nullopt : parseCompareOp(w.text);
    if (!op) throw ScriptError{fmt::format("'{}' is not a comparison (== != < <= > >=)", w.text)};
    return *op;
}

const TypeInfo& LineReader::type(const std::string& name) const {
    const TypeInfo* found = registry_.find(name);
    if (found == nullptr) throw ScriptError{fmt::format("unknown type '{}'", name)};
    return *found;
}

FieldPath LineReader::fieldPath(PathUse use) {
    const Word& w = word("Type.field");
    const std::size_t dot = w.text.find('.');
    // A name without a dot is accepted for Target alone; for the other uses the next check demands
    // a dot with text on both sides.
    const bool bare = dot == std::string::npos && use == PathUse::Target;
    if (w.quoted || (!bare && (dot == std::string::npos || dot == 0 || dot + 1 == w.text.size()))) {
        throw ScriptError{fmt::format("expected Type.field, found '{}'", w.text)};
    }
    FieldPath path;
    path.text = w.text;
    // Without a dot the position is npos and substr takes the whole word, so the bare form needs
    // no case of its own.
    const std::string holder = w.text.substr(0, dot);
    const std::size_t colon = holder.find(':');
    if (colon != std::string::npos) {
        // A colon needs a name on both sides and a field after it, so `Type:Other` alone is
        // refused even for Target.
        if (bare || colon == 0 || colon + 1 == holder.size()) {
            throw ScriptError{fmt::format("expected Type:Other.field, found '{}'", w.text)};
        }
        path.other = &type(holder.substr(colon + 1));
    }
    // For `Door:Lock.open` the holder is "Door:Lock": type becomes Door, other becomes Lock.
    // Without a colon the whole holder is the type.
    path.type = &type(holder.substr(0, colon));
    if (bare) return path;
    std::string fieldName = w.text.substr(dot + 1);
    // Must happen before the lookup, because the registry knows the field by its name without
    // brackets.
    path.index = cutIndex(fieldName, w.text);
    // With `Type:Other` the field belongs to Other; Type only says which object to start from.
    const TypeInfo& owner = path.other != nullptr ? *path.other : *path.type;
    path.field = owner.field(fieldName);
    if (path.field == nullptr) throw ScriptError{fmt::format("{} has no field '{}'", owner.name, fieldName)};
    // Comes last because it reads the field and the index set above.
    checkUse(path, use);
    return path;
}

std::pair<const TypeInfo*, const OperationInfo*> LineReader::operation() {
    const Word& w = word("Type.Op");
    const std::size_t dot = w.text.find('.');
    if (w.quoted || dot == std::string::npos || dot == 0 || dot + 1 == w.text.size()) {
        throw ScriptError{fmt::format("expected Type.Op, found '{}'", w.text)};
    }
    const TypeInfo& found = type(w.text.substr(0, dot));
    const std::string opName = w.text.substr(dot + 1);
    const OperationInfo* op = found.operation(opName);
    if (op == nullptr) throw ScriptError{fmt::format("{} has no operation '{}'", found.name, opName)};
    return {&found, op};
}

std::vector<OpArg> LineReader::operationArguments(const OperationInfo& op) {
    std::vector<OpArg> values;
    for (const ArgKind kind : op.args) {
        // Tested before argument is called, so a short line gets a message with the operation's
        // name and the numbers, such as "needs 2 arguments, found 1", instead of the general one
        // from word.
        if (atEnd()) {
            throw ScriptError{op.args.size() == 1
                                  ? fmt::format("{} needs {} argument", op.name, argKindName(kind))
                                  : fmt::format("{} needs {} arguments, found {}", op.name, op.args.size(), values.size())};
        }
        values.push_back(argument(op, kind));
    }
    // The arguments run to the end of the line, so a word left over is an error here, reported
    // with what the operation takes.
    if (!atEnd()) {
        throw ScriptError{op.args.empty() ? fmt::format("{} takes no argument, found '{}'", op.name, words_[next_].text)
                                          : fmt::format("{} takes {} argument(s), found '{}' after them", op.name,
                                                        op.args.size(), words_[next_].text)};
    }
    return values;
}

OpArg LineReader::argument(const OperationInfo& op, ArgKind kind) {
    const Word& w = word("an argument");
    const auto wrong = [&] {
        return ScriptError{fmt::format("{} takes {} argument, found '{}'", op.name, argKindName(kind), w.text)};
    };
    switch (kind) {
        case ArgKind::Int: {
            // "1.0" is refused for an int because parseInt stops at the dot, while a float
            // parameter accepts "1" as well as "1.0".
            const std::optional<int> v = w.quoted ? std::nullopt : parseInt(w.text);
            if (!v) throw wrong();
            return *v;
        }
        case ArgKind::Float: {
            const std::optional<double> v = w.quoted ? std::nullopt : parseNumber(w.text);
            if (!v) throw wrong();
            return static_cast<float>(*v);
        }
        case ArgKind::Bool:
            if (w.quoted || (w.text != "true" && w.text != "false")) throw wrong();
            return w.text == "true";
        // Quotes are optional for a string: 5 and "5" both pass the text "5". They are needed only
        // for spaces, a # or an empty text.
        case ArgKind::String: return w.text;
        case ArgKind::None: break;
    }
    return {};
}

void LineReader::end() {
    if (!atEnd()) throw ScriptError{fmt::format("unexpected '{}'", words_[next_].text)};
}

}  // namespace qf
