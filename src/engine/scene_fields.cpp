// Reading scene-data values by their kind.
#include "engine/scene_fields.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <utility>

#include "platform/object.hpp"

namespace qf::scene_json {
namespace {

// Parses scene JSON into a tree and turns its values into typed fields, reporting problems to the
// diagnostics. parse drives a TreeBuilder through the JSON library's events and gives a tree of
// bounded depth. readField then makes a FieldReader, which picks a reader by the field's kind,
// fills the SceneField and checks the list's length. List readers carry on past a bad entry so
// that one load shows many errors, which means the output may be partly filled when they return
// false. Object references are stored as paths and not looked up here.
struct LayerName {
    std::string_view name;
    int layer;
};
// asLayer compares these names exactly, including case and spaces: "Enemy" matches, "enemy" is an
// unknown layer name. Layers without a row can still be given by number.
constexpr std::array<LayerName, 4> kLayerNames{{
    {"Default", layers::kDefault},
    {"Ignore Raycast", layers::kIgnoreRaycast},
    {"Enemy", layers::kEnemy},
    {"Limb", layers::kLimb},
}};

struct KindName {
    FieldKind kind;
    std::string_view wanted;  // what a value of the kind looks like, for "needs ..."
};
// Each text completes "needs ..., got ..." in an error message. A kind without a row still gets a
// message, through the fallback in wanted.
constexpr std::array<KindName, 16> kKindNames{{
    {FieldKind::Int, "an int"},
    {FieldKind::Float, "a number"},
    {FieldKind::Bool, "true or false"},
    {FieldKind::String, "a string"},
    {FieldKind::Vec2, "[x, y]"},
    {FieldKind::Vec3, "[x, y, z]"},
    {FieldKind::Object, "an object path"},
    {FieldKind::ComponentRef, "an object path"},
    {FieldKind::IntList, "a list of ints"},
    {FieldKind::FloatList, "a list of numbers"},
    {FieldKind::StringList, "a list of strings"},
    {FieldKind::ObjectList, "a list of object paths"},
    {FieldKind::ComponentList, "a list of object paths"},
    {FieldKind::Bindings, "a list of bindings"},
    {FieldKind::Curve, "a curve { \"keys\": [ { \"time\", \"value\", \"inTangent\", \"outTangent\" } ] }"},
    {FieldKind::CurveList, "a list of curves"},
}};

std::string wanted(FieldKind kind) {
    for (const KindName& k : kKindNames) {
        if (k.kind == kind) return std::string(k.wanted);
    }
    return "a value";
}

struct ArgName {
    ArgKind kind;
    std::string_view name;
};
constexpr std::array<ArgName, 5> kArgNames{{
    {ArgKind::None, "no"},
    {ArgKind::Int, "an int"},
    {ArgKind::Float, "a number"},
    {ArgKind::Bool, "a bool"},
    {ArgKind::String, "a string"},
}};

// Completes "takes ... argument" in readArg, hence the fallback "an", which reads as "takes an
// argument".
std::string argName(ArgKind kind) {
    for (const ArgName& a : kArgNames) {
        if (a.kind == kind) return std::string(a.name);
    }
    return "an";
}

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

// Counts the entries of whichever type the value holds now. A non-list, such as a float or a Vec3,
// counts as 0, so in checkCount it passes only when the field's minCount is 0.
std::size_t listSize(const FieldValue& value) {
    return std::visit(
        [](const auto& v) -> std::size_t {
            // v is a const reference, so its type is decayed first; otherwise it would match the
            // primary IsList template and lists would count as 0 too.
            if constexpr (IsList<std::decay_t<decltype(v)>>::value) {
                return v.size();
            } else {
                return 0;
            }
        },
        value);
}

// Accepts only an array of exactly N numbers: with N = 3, [1, 2, 3] is read, while [1, 2] and [1,
// "2", 3] give nullopt. Integers count as numbers and are converted to float.
template <int N>
std::optional<glm::vec<N, float>> asVec(const Json& value) {
    if (!value.is_array() || value.size() != N) return std::nullopt;
    glm::vec<N, float> out(0.0f);
    for (int i = 0; i < N; ++i) {
        if (!value[static_cast<std::size_t>(i)].is_number()) return std::nullopt;
        out[i] = value[static_cast<std::size_t>(i)].get<float>();
    }
    return out;
}

/// Reads one field against its kind; every problem goes to the diagnostics at the site.
class FieldReader {
public:
    // Keeps references to all three arguments, so they must outlive the reader. readField makes
    // one reader per field and drops it on return.
    FieldReader(const TypeRegistry& registry, const Site& site, SceneDiagnostics& diagnostics)
        : registry_(registry), site_(site), diagnostics_(diagnostics) {}

    bool read(const FieldInfo& info, const Json& value, SceneField& out);

private:
    // Reports at the site's field plus the suffix: field "items" with suffix "[2]" gives
    // "items[2]". The result is always false, so callers can return it directly or assign it to
    // their ok flag and go on.
    bool fail(const std::string& suffix, std::string message) {
        diagnostics_.error(site_.objectPath, site_.component, site_.field + suffix, std::move(message));
        return false;
    }
    bool readPlain(FieldKind kind, const Json& value, SceneField& out);
    template <class T, class Get>
    bool readList(const Json& value, const std::string& entryWanted, Get get, std::vector<T>& out);
    bool readStrings(const Json& value, bool allowNull, std::vector<std::string>& out);
    bool readBinding(const Json& value, const std::string& suffix, SceneBinding& out);
    bool readCurve(const Json& value, const std::string& suffix, AnimationCurve& out);
    bool readCurveKey(const Json& value, const std::string& suffix, CurveKey& out);
    bool readArg(const Json& binding, const OperationInfo& op, const std::string& suffix, SceneBinding& out);
    bool checkCount(const FieldInfo& info, std::size_t count);

    const TypeRegistry& registry_;
    const Site& site_;
    SceneDiagnostics& diagnostics_;
};

// Sends a value to the reader for its kind, then checks the list length. The length is checked
// only if the entries were read without error, because entries left out as bad would otherwise
// cause a second message about the count.
bool FieldReader::read(const FieldInfo& info, const Json& value, SceneField& out) {
    // Stores the address of info, not a copy, so the FieldInfo must live at least as long as the
    // field is used.
    out.info = &info;
    switch (info.kind) {
    case FieldKind::Object:
    case FieldKind::ComponentRef:
        if (!value.is_string() && !value.is_null()) return fail("", "needs an object path, got " + describe(value));
        // A null reference is kept as a target with an empty path, so a single reference that is
        // accepted has exactly one target.
        out.targets = {SceneTarget{value.is_string() ? value.get<std::string>() : std::string()}};
        return true;
    case FieldKind::ObjectList:
    case FieldKind::ComponentList: {
        std::vector<std::string> paths;
        if (!readStrings(value, true, paths)) return false;
        for (std::string& p : paths) out.targets.push_back(SceneTarget{std::move(p)});
        return checkCount(info, out.targets.size());
    }
    case FieldKind::Bindings: {
        if (!value.is_array()) return fail("", "needs a list of bindings, got " + describe(value));
        bool ok = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            SceneBinding binding;
            // readBinding stands left of && so that it runs even after an earlier binding failed;
            // swapped, only the first bad binding would be reported. A bad one is still pushed,
            // which keeps indexes in out.bindings equal to those in the JSON.
            ok = readBinding(value[i], "[" + std::to_string(i) + "]", binding) && ok;
            out.bindings.push_back(std::move(binding));
        }
        return ok && checkCount(info, out.bindings.size());
    }
    default:
        return readPlain(info.kind, value, out) && checkCount(info, listSize(out.value));
    }
}

// The scalar and vector cases set ok through a comma expression: emplace stores the value, then ok
// becomes true. On a mismatch ok stays false and the shared message at the end is used. List and
// curve cases return directly because their readers have already reported the exact entry.
bool FieldReader::readPlain(FieldKind kind, const Json& value, SceneField& out) {
    bool ok = false;
    switch (kind) {
    case FieldKind::Int:
        if (auto v = asInt(value)) ok = (out.value.emplace<int>(*v), true);
        break;
    case FieldKind::Float:
        if (value.is_number()) ok = (out.value.emplace<float>(value.get<float>()), true);
        break;
    case FieldKind::Bool:
        if (value.is_boolean()) ok = (out.value.emplace<bool>(value.get<bool>()), true);
        break;
    case FieldKind::String:
        if (value.is_string()) ok = (out.value.emplace<std::string>(value.get<std::string>()), true);
        break;
    case FieldKind::Vec2:
        if (auto v = asVec<2>(value)) ok = (out.value.emplace<Vec2>(*v), true);
        break;
    case FieldKind::Vec3:
        if (auto v = asVec<3>(value)) ok = (out.value.emplace<Vec3>(*v), true);
        break;
    case FieldKind::IntList:
        // emplace first makes an empty list inside out.value and readList fills it in place, so
        // after a failure the field holds the entries that were good.
        return readList(value, "an int", asInt, out.value.emplace<std::vector<int>>());
    case FieldKind::FloatList: {
        auto number = [](const Json& v) { return v.is_number() ? std::optional<float>(v.get<float>()) : std::nullopt; };
        return readList(value, "a number", number, out.value.emplace<std::vector<float>>());
    }
    case FieldKind::StringList:
        return readStrings(value, false, out.value.emplace<std::vector<std::string>>());
    case FieldKind::Curve:
        return readCurve(value, "", out.value.emplace<AnimationCurve>());
    case FieldKind::CurveList: {
        if (!value.is_array()) return fail("", "needs a list of curves, got " + describe(value));
        // All curves are created up front, so curves[i] belongs to entry i of the JSON even when
        // an earlier curve failed.
        auto& curves = out.value.emplace<std::vector<AnimationCurve>>(value.size());
        bool all = true;
        for (std::size_t i = 0; i < value.size(); ++i) all = readCurve(value[i], "[" + std::to_string(i) + "]", curves[i]) && all;
        return all;
    }
    default:
        return fail("", "has a kind scene data cannot set");
    }
    return ok || fail("", "needs " + wanted(kind) + ", got " + describe(value));
}

// `{ "keys": [ { "time": 0, "value": 0, "inTangent": 0, "outTangent": 2 }, ... ] }`, at least
// one key, in order of rising time; a tangent left out is 0.
bool FieldReader::readCurve(const Json& value, const std::string& suffix, AnimationCurve& out) {
    // checkKeys takes a whole Site and no suffix, so the full field name, such as "curves[1]", is
    // put together here.
    Site site{site_.objectPath, site_.component, site_.field + suffix};
    if (!value.is_object()) return fail(suffix, "needs " + wanted(FieldKind::Curve) + ", got " + describe(value));
    if (!checkKeys(value, {"keys"}, site, diagnostics_)) return false;
    if (!value.contains("keys") || !value["keys"].is_array() || value["keys"].empty()) {
        return fail(suffix, "needs a list \"keys\" of at least one key");
    }
    const Json& keys = value["keys"];
    bool ok = true;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string at = suffix + ".keys[" + std::to_string(i) + "]";
        CurveKey key;
        // Only a key that was read in full goes on: the order check uses its time, and its message
        // looks up "time" in the const JSON, where the key must exist.
        if (!readCurveKey(keys[i], at, key)) {
            ok = false;
            continue;
        }
        // Compares with the last key accepted, not the last one in the file: for times 0, 2, 1, 3
        // the key at 1 is reported and skipped, then 3 is checked against 2 and passes. Equal
        // times fail too, and as the test runs on floats, times that differ only beyond float
        // precision count as equal.
        if (!out.keys.empty() && !(key.time > out.keys.back().time)) {
            ok = fail(at, "time " + describe(keys[i]["time"]) + " must come after the key before it");
            continue;
        }
        out.keys.push_back(key);
    }
    return ok;
}

bool FieldReader::readCurveKey(const Json& value, const std::string& suffix, CurveKey& out) {
    Site site{site_.objectPath, site_.component, site_.field + suffix};
    if (!value.is_object()) return fail(suffix, "needs a key { \"time\", \"value\", \"inTangent\", \"outTangent\" }");
    if (!checkKeys(value, {"time", "value", "inTangent", "outTangent"}, site, diagnostics_)) return false;
    // One row per member of a key: its JSON name, where in out it goes and whether it must be
    // present. An optional one that is missing leaves the member of out as it was.
    struct Part {
        const char* name;
        float* to;
        bool required;
    };
    const Part parts[] = {{"time", &out.time, true}, {"value", &out.value, true},
                          {"inTangent", &out.inTangent, false}, {"outTangent", &out.outTangent, false}};
    bool ok = true;
    for (const Part& part : parts) {
        if (!value.contains(part.name)) {
            if (part.required) ok = fail(suffix, std::string("needs \"") + part.name + "\"");
            continue;
        }
        const Json& number = value[part.name];
        if (!number.is_number() || !std::isfinite(number.get<double>())) {
            ok = fail(suffix + "." + part.name, "needs a number, got " + describe(number));
            continue;
        }
        *part.to = number.get<float>();
    }
    return ok;
}

// Reads a list through get, whose empty optional means a wrong entry. Bad entries are reported and
// left out: [1, "x", 3] read as ints reports "[1]", gives 1 and 3 and returns false. After a
// failure, positions in out need not match those in the JSON.
template <class T, class Get>
bool FieldReader::readList(const Json& value, const std::string& entryWanted, Get get, std::vector<T>& out) {
    if (!value.is_array()) return fail("", "needs a list, got " + describe(value));
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::optional<T> entry = get(value[i]);
        if (!entry) {
            ok = fail("[" + std::to_string(i) + "]", "needs " + entryWanted + ", got " + describe(value[i]));
            continue;
        }
        out.push_back(*entry);
    }
    return ok;
}

// A list of strings, written out or as `{ "each": "Level {n}", "count": 30 }`.
bool FieldReader::readStrings(const Json& value, bool allowNull, std::vector<std::string>& out) {
    // Only an object with "each" is taken as the short form; other objects fall through to
    // readList, which reports that a list is needed. An each of "Level {n}" with count 3 gives
    // "Level 1", "Level 2" and "Level 3".
    if (value.is_object() && value.contains("each")) {
        if (!checkKeys(value, {"each", "count"}, site_, diagnostics_)) return false;
        std::optional<int> count = value.contains("count") ? asInt(value["count"]) : std::nullopt;
        if (!value["each"].is_string()) return fail("", "each needs a string, got " + describe(value["each"]));
        // The bound is checked before any string is added. A missing count and one that asInt
        // refuses, such as 2.0, are errors, while 0 gives an empty list that checkCount may still
        // refuse.
        if (!count || *count < 0 || *count > kMaxRepeat) {
            return fail("", "each needs a count of 0.." + std::to_string(kMaxRepeat));
        }
        for (int i = 0; i < *count; ++i) out.push_back(substituteCounters(value["each"].get<std::string>(), i));
        return true;
    }
    // With allowNull a null entry becomes an empty path, so the entries after it keep their
    // places.
    auto text = [allowNull](const Json& v) -> std::optional<std::string> {
        if (v.is_string()) return v.get<std::string>();
        if (allowNull && v.is_null()) return std::string();
        return std::nullopt;
    };
    return readList(value, allowNull ? "an object path" : "a string", text, out);
}

// Checks the keys, the target, the component type, its operation and then the argument, and stops
// at the first step that fails, since an operation can only be looked up in a known type. Whether
// the target object exists is not checked here.
bool FieldReader::readBinding(const Json& value, const std::string& suffix, SceneBinding& out) {
    if (!value.is_object()) return fail(suffix, "needs a binding object, got " + describe(value));
    Site site{site_.objectPath, site_.component, site_.field + suffix};
    if (!checkKeys(value, {"target", "component", "op", "arg", "value"}, site, diagnostics_)) return false;
    // A missing key and one of the wrong type both become an empty string, which the checks below
    // then refuse: "op": 5 is reported as having no operation ''.
    auto text = [&value](const char* key) {
        return value.contains(key) && value[key].is_string() ? value[key].get<std::string>() : std::string();
    };
    out.target.path = text("target");
    out.component = text("component");
    out.operation = text("op");
    if (out.target.path.empty()) return fail(suffix, "binding needs a target object path");
    const TypeInfo* type = registry_.find(out.component);
    if (type == nullptr) {
        return fail(suffix, out.component.empty() ? "binding needs a component type"
                                                  : "binding to unknown component type '" + out.component + "'");
    }
    const OperationInfo* op = type->operation(out.operation);
    if (op == nullptr) return fail(suffix, out.component + " has no operation '" + out.operation + "'");
    return readArg(value, *op, suffix, out);
}

// Checks the binding's argument against the operation. An operation that is not bindable is
// refused before op.arg is looked at. With passValue the operation must take a float and arg must
// be absent; without it, arg must match op.arg.
bool FieldReader::readArg(const Json& binding, const OperationInfo& op, const std::string& suffix, SceneBinding& out) {
    // "arg": null counts as no arg: accepted for an operation without an argument, reported as
    // missing for one that takes one.
    const bool hasArg = binding.contains("arg") && !binding["arg"].is_null();
    if (binding.contains("value")) {
        if (!binding["value"].is_boolean()) return fail(suffix, "value needs true or false");
        out.passValue = binding["value"].get<bool>();
    }
    const std::string opText = out.component + "." + out.operation;
    if (!op.bindable()) {
        return fail(suffix, opText + " takes " + std::to_string(op.args.size()) +
                                " arguments; a binding gives at most one");
    }
    if (out.passValue) {
        if (op.arg != ArgKind::Float) return fail(suffix, opText + " takes no number, so it cannot get the value");
        if (hasArg) return fail(suffix, "a binding passes either the value or arg, not both");
        return true;
    }
    if (!hasArg) {
        if (op.arg == ArgKind::None) return true;
        return fail(suffix, opText + " takes " + argName(op.arg) + " argument; arg is missing");
    }
    const Json& arg = binding["arg"];
    switch (op.arg) {
    case ArgKind::Int:
        // The comma operator assigns and then returns true; a wrong type leaves the switch and
        // reaches the shared message below. An int operation refuses 3.0 because asInt does,
        // whereas a float operation accepts 3.
        if (auto v = asInt(arg)) return out.arg = *v, true;
        break;
    case ArgKind::Float:
        if (arg.is_number()) return out.arg = arg.get<float>(), true;
        break;
    case ArgKind::Bool:
        if (arg.is_boolean()) return out.arg = arg.get<bool>(), true;
        break;
    case ArgKind::String:
        if (arg.is_string()) return out.arg = arg.get<std::string>(), true;
        break;
    case ArgKind::None:
        return fail(suffix, opText + " takes no argument, got arg " + describe(arg));
    }
    return fail(suffix, opText + " takes " + argName(op.arg) + " argument, got " + describe(arg));
}

bool FieldReader::checkCount(const FieldInfo& info, std::size_t count) {
    if (count >= info.minCount) return true;
    return fail("", "list has " + std::to_string(count) + " entries, needs at least " + std::to_string(info.minCount));
}

std::string parseMessage(const nlohmann::json::parse_error& e) {
    return "malformed JSON (byte " + std::to_string(e.byte) + "): " + withoutExceptionId(e.what());
}

// The offset at which arrays and objects nest deeper than `limit`, if they do: the bracket
// the tree builder below stopped at, or the first one past the limit in text it refused.
std::optional<std::size_t> tooDeepAt(std::string_view json, int limit) {
    // Follows only strings and brackets, so it also works on text that is not valid JSON. With a
    // limit of 2, [{"a":[1]}] gives 6, the offset of the third opening bracket.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // Skips the character after a backslash, so an escaped quote does not end the string
            // and brackets behind it still count as text.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

/// Takes nlohmann's parser's events and makes the tree its own DOM builder makes, value for
/// value (a repeated key keeps its first place and its last value), with each array and
/// object allocated once at its final size: the values wait on one stack until their
/// container closes. Stops at the first array or object nested deeper than `limit`, so no
/// part of the loader ever recurses that deep.
class TreeBuilder {
public:
    explicit TreeBuilder(std::size_t limit) : limit_(limit) {}

    bool null() { return add(Json(nullptr)); }
    bool boolean(bool value) { return add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string& /*text*/) { return add(Json(value)); }
    bool string(std::string& value) { return add(Json(value)); }
    bool binary(Json::binary_t& value) { return add(Json(std::move(value))); }
    bool start_object(std::size_t /*size*/) { return open(); }
    bool start_array(std::size_t /*size*/) { return open(); }
    // Keys wait on a stack of their own. Each is followed by one value, so the n-th waiting key of
    // an object belongs to its n-th waiting value, which end_object relies on.
    bool key(std::string& key) {
        keys_.push_back(key);
        return true;
    }
    bool end_object();
    bool end_array();
    template <class Exception>
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const Exception& error) {
        // Exception is deduced, so the error is thrown with the type the library passed. parse
        // needs that to tell a parse_error, which has a byte offset, from the library's other
        // errors.
        throw error;
    }

    /// The whole tree, once the parser returned true.
    Json take() { return std::move(root_); }

private:
    // Where an open container's values and keys begin on the two stacks. When it closes,
    // everything from there to the top is its own, since inner containers have by then been folded
    // into one value each.
    struct Open {
        std::size_t firstValue;
        std::size_t firstKey;
    };
    bool open() {
        // Returning false makes sax_parse stop and return false without an exception. The test
        // comes before the push, so exactly limit_ levels are allowed.
        if (open_.size() >= limit_) return false;
        open_.push_back({values_.size(), keys_.size()});
        return true;
    }
    // With no container open the value is the root. end_array and end_object must therefore call
    // close before add; otherwise the outermost container would land in values_ and root_ would
    // stay null.
    bool add(Json value) {
        if (open_.empty()) root_ = std::move(value);
        else values_.push_back(std::move(value));
        return true;
    }
    Open close() {
        const Open closing = open_.back();
        open_.pop_back();
        return closing;
    }

    std::size_t limit_;
    std::vector<Open> open_;
    std::vector<Json> values_;  // the values of every open array and object, innermost last
    std::vector<std::string> keys_;
    Json root_;
};

// For [1, [2, 3]] the inner array has firstValue 1, takes 2 and 3 off the stack and goes back on
// as one value at index 1. The outer array has firstValue 0 and takes the 1 and that array.
bool TreeBuilder::end_array() {
    const Open closing = close();
    Json array(Json::value_t::array);
    const auto from = values_.begin() + static_cast<std::ptrdiff_t>(closing.firstValue);
    array.get_ref<Json::array_t&>().assign(std::make_move_iterator(from), std::make_move_iterator(values_.end()));
    values_.erase(from, values_.end());
    return add(std::move(array));
}

// Pairs keys and values by position from the object's two starting points. For {"a": 1, "b": 2,
// "a": 3} the second "a" finds the first and overwrites its value, giving a = 3, then b = 2. The
// search is linear, so the time grows with the square of the member count.
bool TreeBuilder::end_object() {
    const Open closing = close();
    Json object(Json::value_t::object);
    auto& members = object.get_ref<Json::object_t&>();
    members.reserve(values_.size() - closing.firstValue);
    for (std::size_t i = closing.firstValue, k = closing.firstKey; i < values_.size(); ++i, ++k) {
        auto same = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == keys_[k]; });
        if (same != members.end()) same->second = std::move(values_[i]);
        else members.emplace_back(std::move(keys_[k]), std::move(values_[i]));
    }
    // Both stacks go back to where they were when the object opened, so the keys and values of the
    // enclosing container line up again.
    values_.resize(closing.firstValue);
    keys_.resize(closing.firstKey);
    return add(std::move(object));
}

/// The nesting error for text nested deeper than the limit; false if it is not.
bool reportTooDeep(std::string_view text, SceneDiagnostics& diagnostics) {
    const std::optional<std::size_t> at = tooDeepAt(text, scene_limits::kJsonDepth);
    if (!at) return false;
    diagnostics.error("", "", "",
                      "arrays and objects are nested more than " + std::to_string(scene_limits::kJsonDepth) +
                          " levels deep at byte " + std::to_string(*at) + " (the loader's limit)");
    return true;
}

}  // namespace

// Turns "[json.exception.parse_error.101] parse error" into "parse error"; text without that
// prefix comes back unchanged. rfind at position 0 tests only the start of the text.
std::string withoutExceptionId(const std::string& what) {
    const std::size_t close = what.find("] ");
    if (what.rfind("[json.exception", 0) == 0 && close != std::string::npos) return what.substr(close + 2);
    return what;
}

std::optional<Json> parse(std::string_view text, SceneDiagnostics& diagnostics) {
    // Nesting past the limit is the error even where the text is malformed too (deeper in,
    // or before it): every refusal asks first whether the text nests too deep.
    TreeBuilder builder(static_cast<std::size_t>(scene_limits::kJsonDepth));
    try {
        // False without an exception means the builder refused a bracket at the limit, since its
        // other events return true or throw.
        if (Json::sax_parse(text.begin(), text.end(), &builder)) return builder.take();
        if (!reportTooDeep(text, diagnostics)) diagnostics.error("", "", "", "malformed JSON");
    } catch (const nlohmann::json::parse_error& e) {
        // parse_error derives from the library's exception, so its handler must stand first; it
        // alone has the byte offset that parseMessage shows.
        if (!reportTooDeep(text, diagnostics)) diagnostics.error("", "", "", parseMessage(e));
    } catch (const nlohmann::json::exception& e) {
        // A number beyond the range of a double, for one.
        if (!reportTooDeep(text, diagnostics)) {
            diagnostics.error("", "", "", "malformed JSON: " + withoutExceptionId(e.what()));
        }
    }
    return std::nullopt;
}

// The result points into object, so it is valid only while object lives and its members are not
// changed.
const Json* member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    for (const auto& [name, value] : object.get_ref<const Json::object_t&>()) {
        if (name == key) return &value;
    }
    return nullptr;
}

std::string describe(const Json& value) {
    constexpr std::size_t kLongest = 40;
    std::string text = value.dump();
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

std::optional<int> asInt(const Json& value) {
    // Unsigned is tested first because is_number_integer is true for unsigned values too: read as
    // int64, 18446744073709551615 would become -1 and pass the range test. The parser stores 5 as
    // unsigned and -5 as signed.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(v);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    }
    return std::nullopt;
}

std::optional<Vec3> asVec3(const Json& value) { return asVec<3>(value); }

std::optional<int> asLayer(const Json& value, std::string& problem) {
    // A string is tried only as a name, so "2" is an unknown layer name while the number 2 is
    // layer 2.
    if (value.is_string()) {
        for (const LayerName& l : kLayerNames) {
            if (l.name == value.get<std::string>()) return l.layer;
        }
        problem = "unknown layer name " + describe(value);
        return std::nullopt;
    }
    std::optional<int> layer = asInt(value);
    if (layer && *layer >= 0 && *layer < layers::kCount) return layer;
    problem = "layer needs 0..31 or a layer name, got " + describe(value);
    return std::nullopt;
}

std::string substituteCounters(std::string text, int index) {
    const std::pair<std::string_view, std::string> counters[] = {{"{n}", std::to_string(index + 1)},
                                                                 {"{i}", std::to_string(index)}};
    // The search goes on after the inserted digits, so replaced text is not scanned again in that
    // pass. With index 2, "Door {n}/{i}" becomes "Door 3/2".
    for (const auto& [pattern, replacement] : counters) {
        for (std::size_t at = text.find(pattern); at != std::string::npos;
             at = text.find(pattern, at + replacement.size())) {
            text.replace(at, pattern.size(), replacement);
        }
    }
    return text;
}

bool readField(const FieldInfo& info, const Json& value, const TypeRegistry& registry, const Site& site,
               SceneDiagnostics& diagnostics, SceneField& out) {
    FieldReader reader(registry, site, diagnostics);
    return reader.read(info, value, out);
}

namespace {

bool allowedKey(std::string_view key, std::initializer_list<std::string_view> allowed) {
    return std::find(allowed.begin(), allowed.end(), key) != allowed.end();
}

}  // namespace

bool checkKeys(const Json& object, std::initializer_list<std::string_view> allowed, const Site& site,
               SceneDiagnostics& diagnostics) {
    bool ok = true;
    for (const auto& item : object.items()) {
        if (allowedKey(item.key(), allowed)) continue;
        diagnostics.error(site.objectPath, site.component, site.field, "unknown key '" + item.key() + "'");
        ok = false;
    }
    return ok;
}

bool checkKeys(const Json& object, std::initializer_list<std::string_view> allowed, const std::string& objectPath,
               const std::string& component, SceneDiagnostics& diagnostics) {
    // The first unknown key hands the whole object to the other overload, which starts again from
    // the first key, so each unknown key is reported once.
    for (const auto& item : object.items()) {
        if (!allowedKey(item.key(), allowed)) {
            return checkKeys(object, allowed, Site{objectPath, component, ""}, diagnostics);
        }
    }
    return true;
}

}  // namespace qf::scene_json
