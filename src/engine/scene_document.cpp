// Parsing one scene file into a checked, fully expanded document: templates, objects,
// instances (with `set`), repeats and components. Values are read in scene_fields.cpp and
// references resolved in scene_references.cpp.
#include "engine/scene_document.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <sstream>
#include <utility>

#include "engine/scene_fields.hpp"
#include "engine/scene_references.hpp"
#include "engine/scene_template_copy.hpp"
#include "platform/regular_file.hpp"

namespace qf {
namespace {

using scene_json::Json;
using scene_json::member;
using scene_json::Site;

// A template goes from NotBuilt to Building and ends as Ok or Broken. Meeting one that is still
// Building means that it contains itself.
enum class TemplateState { NotBuilt, Building, Ok, Broken };

/// The path of the object whose list an entry sits in ("" for the roots), for messages.
std::string_view parentPathOf(std::string_view prefix) {
    // "/Room/" gives "/Room" and "/" gives an empty path, while the "#" of a template root has no
    // slash to drop and stays.
    return !prefix.empty() && prefix.back() == '/' ? prefix.substr(0, prefix.size() - 1) : prefix;
}

/// An entry of an object list that is `{ "repeat": N, "object": {...} }`.
bool isRepeat(const Json& value) {
    // Any further key makes this false. readObjectList still takes such an entry for a repeat, so
    // that readRepeat can report the extra key.
    if (!value.is_object() || !value.contains("repeat")) return false;
    for (const auto& item : value.items()) {
        if (item.key() != "repeat" && item.key() != "object") return false;
    }
    return true;
}

/// A list value written `{ "each": "...", "count": N }`.
bool isEach(const Json& value) {
    // The count may be absent, but any key beyond these two makes the value an ordinary object.
    if (!value.is_object() || !value.contains("each")) return false;
    for (const auto& item : value.items()) {
        if (item.key() != "each" && item.key() != "count") return false;
    }
    return true;
}

// Replaces the counters in every string and key, except inside a nested repeat and an
// `each` list: those have counters of their own.
void substituteAll(Json& value, int index) {
    // Numbers, booleans and null pass through untouched, since only text can hold a counter.
    if (value.is_string()) {
        value = scene_json::substituteCounters(value.get<std::string>(), index);
    } else if (value.is_array()) {
        for (Json& entry : value) substituteAll(entry, index);
    } else if (value.is_object() && !isRepeat(value) && !isEach(value)) {
        // Built anew rather than edited in place, because a counter may change the key itself. If
        // two keys become equal, the later entry replaces the earlier one.
        Json out = Json::object();
        for (auto& item : value.items()) {
            Json entry = std::move(item.value());
            substituteAll(entry, index);
            out[scene_json::substituteCounters(item.key(), index)] = std::move(entry);
        }
        value = std::move(out);
    }
}

/// Counts one level of nesting for as long as it lives.
class NestingLevel {
public:
    // Counting down in the destructor covers every early return in the readers. The object holds a
    // reference to the counter, so copying is forbidden: a copy would count the same level down
    // twice.
    explicit NestingLevel(int& depth) : depth_(depth) { ++depth_; }
    ~NestingLevel() { --depth_; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

private:
    int& depth_;
};

// Lets listEntries tell vectors from single values at compile time; the specialization below
// matches std::vector of anything.
template <class T>
constexpr bool kIsList = false;
template <class T>
constexpr bool kIsList<std::vector<T>> = true;

/// The entries a field's value holds once expanded (an `each` list, a list of references).
std::size_t listEntries(const SceneField& field) {
    // A single value adds nothing, so a field with a plain number costs 0 and one with an `each`
    // list of 50 entries costs 50.
    const std::size_t values = std::visit(
        [](const auto& v) -> std::size_t {
            // Decided at compile time, so value types without a size() still compile in the same
            // visitor.
            if constexpr (kIsList<std::decay_t<decltype(v)>>) return v.size();
            return 0;
        },
        field.value);
    return values + field.targets.size() + field.bindings.size();
}

/// Reads one scene file's JSON into a document, reporting every problem it finds.
class DocumentBuilder {
public:
    // Remembers how many errors there were at the start, so that failed() judges this reading
    // alone and not what was reported before it.
    DocumentBuilder(const TypeRegistry& registry, SceneDiagnostics& diagnostics, InstanceExpansion expansion)
        : registry_(registry), diag_(diagnostics), firstError_(diagnostics.errorCount()), expansion_(expansion) {}

    std::optional<SceneDocument> build(const Json& scene);
    /// Whether an instance was copied from its template's nodes.
    bool copied() const { return copied_; }

private:
    bool failed() const { return diag_.errorCount() > firstError_; }
    void readTemplates(const Json& templates);
    void buildTemplate(const std::string& name);
    bool ensureTemplate(const std::string& name, const std::string& where);
    const Json& templateJson(const std::string& name) const;
    void readObjectList(const Json& list, NodeId parent, NodeId scope, const std::string& prefix,
                        const std::string& listName, std::vector<NodeId>& made);
    void readRepeat(const Json& entry, NodeId parent, NodeId scope, const std::string& prefix,
                    std::vector<NodeId>& made);
    NodeId readObject(const Json& object, NodeId parent, NodeId scope, const std::string& prefix, bool startsScope);
    NodeId readInstance(const Json& object, const Json& which, NodeId parent, const std::string& prefix);
    NodeId readMerged(const std::string& name, const Json& object, NodeId parent, const std::string& prefix);
    NodeId copyInstance(const scene_copy::TemplateNodes& nodes, const Json& object, NodeId parent,
                        const std::string& prefix);
    void keepCopy(const std::string& name, std::size_t items);
    std::string readName(const Json& object, const std::string& prefix);
    void readPlacement(const Json& object, NodeId id);
    void readComponents(const Json& list, NodeId id, NodeId scope);
    void readComponent(const Json& entry, NodeId id, NodeId scope, std::size_t index);
    void applySet(const Json& set, NodeId root);
    void applySetEntry(const std::string& key, const Json& value, NodeId root);
    NodeId descendant(NodeId root, const std::string& relativePath);
    void checkListsGiven();
    bool charge(std::size_t items, std::string_view where);
    void stopAtLimit(std::string_view where, const std::string& field, const std::string& what);

    const TypeRegistry& registry_;
    SceneDiagnostics& diag_;
    std::size_t firstError_;
    SceneDocument doc_;
    // The file's templates with missing names filled in; both reading ways start from here.
    Json templates_ = Json::object();
    std::map<std::string, TemplateState> templateState_;
    // Root node of each template as read on its own; keepCopy starts from it and the finished
    // document lists it.
    std::map<std::string, NodeId> templateRoots_;
    std::map<NodeId, std::string> instanceOf_;  // instance root -> the template it copies
    InstanceExpansion expansion_;
    std::map<std::string, scene_copy::TemplateNodes> copies_;  // templates whose instances are copied
    int objectDepth_ = 0;    // objects being read inside each other
    int templateDepth_ = 0;  // instances being expanded inside each other
    int deepestObject_ = 0;     // the most objectDepth_ has been (see buildTemplate)
    int deepestTemplate_ = 0;   // the most templateDepth_ has been
    std::size_t items_ = 0;  // objects and list entries made so far
    std::size_t templateItems_ = 0;  // the part of items_ that reading templates on their own charged
    bool stopped_ = false;   // a limit was reached: reading stops, the document is refused
    // Tells parseSceneDocument whether the messages of this reading may differ from those of
    // reading the JSON.
    bool copied_ = false;
};

// This text and the next serve both readObject or readInstance and copyInstance, so a limit is
// worded alike whichever way finds it.
std::string tooDeepObjects() {
    return "objects are nested more than " + std::to_string(scene_limits::kObjectDepth) + " levels deep";
}

std::string tooDeepInstances() {
    return "instances of templates are nested more than " + std::to_string(scene_limits::kTemplateDepth) +
           " levels deep";
}

// One error for the first limit reached; the rest of the file would only add noise and work.
void DocumentBuilder::stopAtLimit(std::string_view where, const std::string& field, const std::string& what) {
    if (stopped_) return;
    // The loops over objects and repeats test this flag, which is how a limit deep inside the
    // scene unwinds to build.
    stopped_ = true;
    diag_.error(std::string(where), "", field, what + " (the loader's limit); reading stopped here");
}

// Counts what the scene expands to; past the limit one error is reported and reading stops,
// so that a small file cannot make the loader allocate without bound.
bool DocumentBuilder::charge(std::size_t items, std::string_view where) {
    // Added before the test, so reaching the limit exactly is still allowed and the first item
    // beyond it stops the reading. After that every charge returns false, even for 0 items.
    items_ += items;
    if (items_ > scene_limits::kExpandedItems) {
        stopAtLimit(where, "",
                    "the scene expands to more than " + std::to_string(scene_limits::kExpandedItems) +
                        " objects and list entries");
    }
    return !stopped_;
}

// Templates come first, because objects may be instances of them; references are resolved last,
// when all nodes exist. Errors do not end a step at once, so one run reports as many problems as
// it can, and any error leaves no document.
std::optional<SceneDocument> DocumentBuilder::build(const Json& scene) {
    doc_.file = diag_.file();
    if (!scene.is_object()) {
        diag_.error("", "", "", "a scene file needs a JSON object, got " + scene_json::describe(scene));
        return std::nullopt;
    }
    scene_json::checkKeys(scene, {"templates", "objects"}, Site{}, diag_);
    if (scene.contains("templates")) readTemplates(scene["templates"]);
    // Root objects have no parent and no scope to inherit; the prefix "/" makes their paths start
    // with a slash.
    if (scene.contains("objects")) readObjectList(scene["objects"], kNoNode, kNoNode, "/", "objects", doc_.roots);
    // A document cut off at a limit is incomplete, so checking its lists would report things that
    // were simply not read.
    if (stopped_) return std::nullopt;
    checkListsGiven();
    // Resolving needs every node, and a broken hierarchy would only add noise.
    if (!failed()) scene_paths::resolveDocument(doc_, instanceOf_, registry_, diag_);
    if (failed()) return std::nullopt;
    // The builder's document is moved out, so a builder serves for one build only.
    return std::move(doc_);
}

void DocumentBuilder::readTemplates(const Json& templates) {
    if (!templates.is_object()) {
        diag_.error("", "", "templates",
                    "needs an object of templates by name, got " + scene_json::describe(templates));
        return;
    }
    // A copy of its own, since the names are written into it below and the caller's JSON is
    // constant.
    templates_ = templates;
    // A template's root is named after its key unless it says otherwise (checked when it is read).
    for (auto& item : templates_.items()) {
        // A template under the key "Lamp" without a name gets "Lamp" here, because readName
        // refuses an object that has none.
        if (item.value().is_object() && member(item.value(), "name") == nullptr) item.value()["name"] = item.key();
    }
    // Every name is entered before any template is read, so one may use another that comes later
    // in the file, and a name not found here is really unknown.
    for (const auto& item : templates_.items()) templateState_[item.key()] = TemplateState::NotBuilt;
    for (const auto& item : templates_.items()) {
        if (stopped_) return;
        // May have been built already, when an earlier template held an instance of it.
        if (templateState_[item.key()] == TemplateState::NotBuilt) buildTemplate(item.key());
        doc_.templates.push_back({item.key(), templateRoots_[item.key()]});
    }
}

// A template is read once on its own, with paths "#Name/..."; instances read it again or
// copy the nodes read here.
void DocumentBuilder::buildTemplate(const std::string& name) {
    // Set before reading, so that an instance of this template met inside it is recognised by
    // ensureTemplate instead of recursing.
    templateState_[name] = TemplateState::Building;
    const std::size_t before = diag_.errorCount();
    const std::size_t warningsBefore = diag_.warningCount();
    const std::size_t itemsBefore = items_;
    const std::size_t templateItemsBefore = templateItems_;
    // Starts the measure again at the present depth, so that it ends as the depth of this template
    // alone. The saved values are merged back at the end for the template around this one.
    const int deepestObject = std::exchange(deepestObject_, objectDepth_);
    const int deepestTemplate = std::exchange(deepestTemplate_, templateDepth_);
    const Json& source = templates_[name];
    if (!source.is_object()) {
        diag_.error("#" + name, "", "", "a template needs an object, got " + scene_json::describe(source));
    } else if (source.contains("name") && source["name"] != Json(name)) {
        diag_.error("#" + name, "", "name", "a template's name is its key '" + name + "', got " +
                                                scene_json::describe(source["name"]));
    } else {
        // With "#" as prefix the root's path is "#Name" and its children follow as "#Name/Child".
        // It has no parent and starts a scope of its own.
        templateRoots_[name] = readObject(templateJson(name), kNoNode, kNoNode, "#", true);
    }
    // Errors from templates first built inside this one count too, so a template that depends on a
    // broken one is broken as well.
    templateState_[name] = diag_.errorCount() > before ? TemplateState::Broken : TemplateState::Ok;
    // Templates read on their own inside this one (first used here) are not read again by a copy.
    const std::size_t charged = items_ - itemsBefore;
    // If reading this charged 20 items and 8 of them went to another template first read on its
    // own inside it, a copy costs 12: the other template is not read again, though the instance of
    // it is part of the 12.
    const std::size_t ownItems = charged - (templateItems_ - templateItemsBefore);
    // A warning while reading would come again with each instance read from JSON, and a
    // template that is itself an instance lays its own keys in between: both are read.
    const bool copyable = expansion_ == InstanceExpansion::CopyNodes && templateState_[name] == TemplateState::Ok &&
                          !source.contains("instance") && diag_.warningCount() == warningsBefore;
    if (copyable) keepCopy(name, ownItems);
    // To an enclosing template the whole charge of this one, nested readings included, is
    // something a copy of it does not repeat.
    templateItems_ = templateItemsBefore + charged;
    deepestObject_ = std::max(deepestObject, deepestObject_);
    deepestTemplate_ = std::max(deepestTemplate, deepestTemplate_);
}

// Keeps the nodes' description together with the costs copyInstance needs to apply the same limits
// without reading the JSON.
void DocumentBuilder::keepCopy(const std::string& name, std::size_t items) {
    scene_copy::TemplateNodes nodes = scene_copy::describe(doc_, templateRoots_[name], instanceOf_);
    nodes.items = items;
    // The levels a copy adds below its place: a root with one child, built at depth 2, reaches
    // depth 4 and has height 2.
    nodes.height = deepestObject_ - objectDepth_;
    // Zero for a template without instances inside it; the level of the instance being made is
    // counted by readInstance.
    nodes.nesting = deepestTemplate_ - templateDepth_;
    copies_.emplace(name, std::move(nodes));
}

// Builds the template on first use and returns true only for one that was read without errors.
// Otherwise an error has been reported and the instance is given up.
bool DocumentBuilder::ensureTemplate(const std::string& name, const std::string& where) {
    auto state = templateState_.find(name);
    if (state == templateState_.end()) {
        diag_.error(where, "", "instance", "unknown template '" + name + "'");
        return false;
    }
    // std::map keeps iterators valid while other entries change, so the switch below sees the
    // state that buildTemplate has just written.
    if (state->second == TemplateState::NotBuilt) buildTemplate(name);
    // The limit has its one error already; another message about the template would be noise.
    if (stopped_) return false;
    switch (state->second) {
    case TemplateState::Building:
        // If A holds B and B holds A, reading A builds B, which finds A still Building. B becomes
        // Broken, and A then reports that B has errors and is Broken too.
        diag_.error(where, "", "instance", "template '" + name + "' contains an instance of itself");
        return false;
    case TemplateState::Broken:
        diag_.error(where, "", "instance", "template '" + name + "' has errors");
        return false;
    default:
        return true;
    }
}

// The name must be a key of templates_, which ensureTemplate or the loop in readTemplates has made
// certain; the result is not tested for null.
const Json& DocumentBuilder::templateJson(const std::string& name) const { return *member(templates_, name); }

// Appends the new nodes to made in list order, a repeat's objects at the repeat's own place. The
// parent's child list is left to the caller, and listName serves only the messages.
void DocumentBuilder::readObjectList(const Json& list, NodeId parent, NodeId scope, const std::string& prefix,
                                     const std::string& listName, std::vector<NodeId>& made) {
    // A copy of the path, not a reference, because reading the entries adds nodes and may move the
    // parent's node in memory.
    const std::string where = parent == kNoNode ? "" : doc_.nodes[parent].path;
    if (!list.is_array()) {
        diag_.error(where, "", listName, "needs a list of objects, got " + scene_json::describe(list));
        return;
    }
    for (std::size_t i = 0; i < list.size() && !stopped_; ++i) {
        const Json& entry = list[i];
        if (!entry.is_object()) {
            // A bad entry is reported and the loop goes on, so one mistake does not hide those
            // after it.
            diag_.error(where, "", listName + "[" + std::to_string(i) + "]",
                        "needs an object, got " + scene_json::describe(entry));
        } else if (member(entry, "repeat") != nullptr) {
            readRepeat(entry, parent, scope, prefix, made);
        } else if (NodeId id = readObject(entry, parent, scope, prefix, false); id != kNoNode) {
            made.push_back(id);
        }
    }
}

void DocumentBuilder::readRepeat(const Json& entry, NodeId parent, NodeId scope, const std::string& prefix,
                                 std::vector<NodeId>& made) {
    const Site site{std::string(parentPathOf(prefix)), "", "repeat"};
    if (!scene_json::checkKeys(entry, {"repeat", "object"}, site, diag_)) return;
    std::optional<int> count = scene_json::asInt(entry["repeat"]);
    // Zero is a valid count and makes no objects; negative, too large and non-integer values are
    // refused.
    if (!count || *count < 0 || *count > scene_json::kMaxRepeat) {
        diag_.error(site.objectPath, "", "repeat",
                    "needs a count of 0.." + std::to_string(scene_json::kMaxRepeat) + ", got " +
                        scene_json::describe(entry["repeat"]));
        return;
    }
    if (!entry.contains("object") || !entry["object"].is_object()) {
        diag_.error(site.objectPath, "", "repeat", "needs an object to repeat");
        return;
    }
    // The counter runs from 0, so a repeat of 3 is read with 0, 1 and 2. stopped_ ends the loop
    // when a limit is hit inside a copy.
    for (int i = 0; i < *count && !stopped_; ++i) {
        // Each round starts from the original, since substituteAll overwrites the counters and the
        // next index would find none.
        Json copy = entry["object"];
        substituteAll(copy, i);
        const std::size_t before = diag_.errorCount();
        // Wrapped in a list of one so that readObjectList handles it: the repeated object may
        // itself be a repeat or an instance.
        readObjectList(Json::array({std::move(copy)}), parent, scope, prefix, "repeat", made);
        // The next copies would only repeat the same mistake.
        if (diag_.errorCount() > before) break;
    }
}

// Makes the node before its children, so a parent's id is lower than theirs when it is read from
// JSON. Returns kNoNode when nothing was made; other errors leave a node in place so that its
// contents are still checked.
NodeId DocumentBuilder::readObject(const Json& object, NodeId parent, NodeId scope, const std::string& prefix,
                                   bool startsScope) {
    // An instance leaves before the depth is counted or an item charged: readMerged comes back
    // here with the merged object and copyInstance does its own counting, so the level is not
    // counted twice.
    if (const Json* which = member(object, "instance")) return readInstance(object, *which, parent, prefix);
    const NestingLevel level(objectDepth_);
    deepestObject_ = std::max(deepestObject_, objectDepth_);
    if (objectDepth_ > scene_limits::kObjectDepth) {
        stopAtLimit(parentPathOf(prefix), "children", tooDeepObjects());
        return kNoNode;
    }
    if (!charge(1, parentPathOf(prefix))) return kNoNode;
    // An id is an index into doc_.nodes, which only grows during reading. Ids therefore stay good
    // where references to nodes would not.
    const NodeId id = doc_.nodes.size();
    doc_.nodes.emplace_back();
    doc_.nodes[id].name = readName(object, prefix);
    doc_.nodes[id].parent = parent;
    doc_.nodes[id].path = prefix + doc_.nodes[id].name;
    // Copied for the same reason: readObjectList below may move the node that holds the path.
    const std::string path = doc_.nodes[id].path;
    // From here on this object is what `~/` stands for, in its own components and in its children;
    // without startsScope the scope is passed down unchanged.
    if (startsScope) scope = id;
    scene_json::checkKeys(object,
                          {"name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                           "children"},
                          path, "", diag_);
    readPlacement(object, id);
    if (const Json* components = member(object, "components")) readComponents(*components, id, scope);
    if (const Json* list = member(object, "children")) {
        // Gathered apart and stored afterwards. Passing the node's own list would leave a dangling
        // reference as soon as a child's node makes the vector grow.
        std::vector<NodeId> children;
        readObjectList(*list, id, scope, path + "/", "children", children);
        doc_.nodes[id].children = std::move(children);
    }
    return id;
}

// An instance is its template's JSON with the instance's own keys laid over it; the copy
// starts a new `~/` scope, and `set` applies once the whole copy is read.
NodeId DocumentBuilder::readInstance(const Json& object, const Json& which, NodeId parent, const std::string& prefix) {
    // Stays empty for anything but a string, which the test below refuses together with an empty
    // name.
    const std::string name = which.is_string() ? which.get<std::string>() : std::string();
    const Json* given = member(object, "name");
    // Messages name the instance by its own name if it gives one, else by the template's.
    const std::string where =
        prefix + (given != nullptr && given->is_string() ? given->get_ref<const std::string&>() : name);
    if (!which.is_string() || name.empty()) {
        diag_.error(where, "", "instance", "needs a template name, got " + scene_json::describe(which));
        return kNoNode;
    }
    const bool keysOk = scene_json::checkKeys(object,
                                              {"instance", "set", "name", "tag", "layer", "active", "position",
                                               "rotation", "scale", "components", "children"},
                                              where, "", diag_);
    // Lives to the end of the function, so instances met while this one's template is built or
    // expanded count as one level deeper.
    const NestingLevel level(templateDepth_);
    deepestTemplate_ = std::max(deepestTemplate_, templateDepth_);
    if (templateDepth_ > scene_limits::kTemplateDepth) {
        stopAtLimit(where, "instance", tooDeepInstances());
        return kNoNode;
    }
    if (!keysOk || !ensureTemplate(name, where)) return kNoNode;
    // Checked before anything is merged, because readMerged walks these values as lists and could
    // not tell a wrong kind apart.
    for (const char* key : {"components", "children"}) {
        if (const Json* list = member(object, key); list != nullptr && !list->is_array()) {
            diag_.error(where, "", key, "needs a list, got " + scene_json::describe(*list));
            return kNoNode;
        }
    }
    // Templates that buildTemplate found unfit for copying have no entry, and every template lacks
    // one when the caller asked for ReadJson; both are read from JSON.
    const auto copy = copies_.find(name);
    const NodeId id = copy != copies_.end() ? copyInstance(copy->second, object, parent, prefix)
                                            : readMerged(name, object, parent, prefix);
    if (id == kNoNode) return id;
    instanceOf_[id] = name;  // a template made from another template copies the outer one last
    // Comes last, so `set` can reach the instance's own components and children as well as the
    // template's, and wins over both.
    if (const Json* set = member(object, "set")) applySet(*set, id);
    return id;
}

NodeId DocumentBuilder::readMerged(const std::string& name, const Json& object, NodeId parent,
                                   const std::string& prefix) {
    // A copy, so that the overrides of this instance do not reach the next one.
    Json merged = templateJson(name);
    for (const char* key : {"name", "tag", "layer", "active", "position", "rotation", "scale"}) {
        // These keys replace the template's value whole: an instance's position is not added to
        // the template's.
        if (object.contains(key)) merged[key] = object[key];
    }
    for (const char* key : {"components", "children"}) {
        if (!object.contains(key)) continue;
        if (!merged.contains(key)) merged[key] = Json::array();
        // Lists are added to, not replaced: a template with components A and B and an instance
        // with C give A, B, C.
        for (const Json& entry : object[key]) merged[key].push_back(entry);
    }
    // The template's own "instance" and "set" keys are still in the merged object, so a template
    // made from another template goes through readInstance again and applies its inner `set`
    // there.
    return readObject(merged, parent, kNoNode, prefix, true);
}

// The template's nodes as read on their own, copied; the instance's own keys, components
// and children are then read over the copy as they are over the template's JSON above.
// Problems found here may be named otherwise than reading the JSON names them (where a
// limit stops the reading, an instance's list indices): a file with errors is read again
// that way (parseSceneDocument), so these messages are only ever counted.
NodeId DocumentBuilder::copyInstance(const scene_copy::TemplateNodes& nodes, const Json& object, NodeId parent,
                                     const std::string& prefix) {
    // No readObject runs for the copied nodes, so the limit is tested from the recorded height: at
    // depth 4 a template of height 3 would reach level 7.
    if (objectDepth_ + nodes.height > scene_limits::kObjectDepth) {
        stopAtLimit(parentPathOf(prefix), "children", tooDeepObjects());
        return kNoNode;
    }
    if (templateDepth_ + nodes.nesting > scene_limits::kTemplateDepth) {
        stopAtLimit(parentPathOf(prefix), "instance", tooDeepInstances());
        return kNoNode;
    }
    // Charged in one sum and before any node is made, so a copy that would pass the limit
    // allocates nothing.
    if (!charge(nodes.items, parentPathOf(prefix))) return kNoNode;
    copied_ = true;
    // Records the depth the copy reaches as if it had been read, or an enclosing template would
    // get too small a height in keepCopy.
    deepestObject_ = std::max(deepestObject_, objectDepth_ + nodes.height);
    deepestTemplate_ = std::max(deepestTemplate_, templateDepth_ + nodes.nesting);
    const NestingLevel level(objectDepth_);  // the copy's root, for the children read below
    // Without a name of its own the instance takes that of the template's root, the first node in
    // order.
    const std::string rootName =
        member(object, "name") != nullptr ? readName(object, prefix) : doc_.nodes[nodes.order[0]].name;
    const NodeId id = scene_copy::copy(doc_, nodes, parent, rootName, prefix + rootName, instanceOf_);
    // Only the keys the instance gives are written, so the rest keeps the template's values.
    readPlacement(object, id);
    // The copy is its own scope, which is why the id is passed twice, here and for the children.
    if (const Json* components = member(object, "components")) readComponents(*components, id, id);
    if (const Json* given = member(object, "children")) {
        std::vector<NodeId> children;
        readObjectList(*given, id, id, doc_.nodes[id].path + "/", "children", children);
        // Taken only now, after the children have been read, because their nodes may have moved
        // this one. They go behind the template's children, as in the merged JSON.
        std::vector<NodeId>& list = doc_.nodes[id].children;
        list.insert(list.end(), children.begin(), children.end());
    }
    return id;
}

std::string DocumentBuilder::readName(const Json& object, const std::string& prefix) {
    const Json* name = member(object, "name");
    if (name == nullptr || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        diag_.error(std::string(parentPathOf(prefix)), "", "name",
                    "an object needs a name, got " + (name ? scene_json::describe(*name) : std::string("none")));
        return "?";
    }
    const std::string& text = name->get_ref<const std::string&>();
    // Paths are split at slashes, so a name holding one could not be found again by descendant.
    if (text.find('/') != std::string::npos) {
        diag_.error(std::string(parentPathOf(prefix)), "", "name",
                    "an object name may not hold '/', got \"" + text + "\"");
        return "?";
    }
    return text;
}

// A missing key leaves the node's value alone: the default on a new node, the template's on a
// copied one. A value of the wrong kind is reported and changes nothing.
void DocumentBuilder::readPlacement(const Json& object, NodeId id) {
    // The reference holds because nothing in this function adds nodes.
    SceneNode& node = doc_.nodes[id];
    auto bad = [&](const char* key, const std::string& message) { diag_.error(node.path, "", key, message); };
    if (const Json* tag = member(object, "tag")) {
        if (tag->is_string()) node.tag = tag->get_ref<const std::string&>();
        else bad("tag", "needs a string, got " + scene_json::describe(*tag));
    }
    if (const Json* given = member(object, "layer")) {
        std::string problem;
        if (auto layer = scene_json::asLayer(*given, problem)) node.layer = *layer;
        else bad("layer", problem);
    }
    if (const Json* active = member(object, "active")) {
        if (active->is_boolean()) node.active = active->get<bool>();
        else bad("active", "needs true or false, got " + scene_json::describe(*active));
    }
    // Pairs each key with the member it fills, so that the three vectors share one check.
    const std::pair<const char*, Vec3*> vectors[] = {
        {"position", &node.position}, {"rotation", &node.rotation}, {"scale", &node.scale}};
    for (const auto& [key, target] : vectors) {
        const Json* given = member(object, key);
        if (given == nullptr) continue;
        if (auto v = scene_json::asVec3(*given)) *target = *v;
        else bad(key, "needs [x, y, z], got " + scene_json::describe(*given));
    }
}

void DocumentBuilder::readComponents(const Json& list, NodeId id, NodeId scope) {
    if (!list.is_array()) {
        diag_.error(doc_.nodes[id].path, "", "components", "needs a list, got " + scene_json::describe(list));
        return;
    }
    // The index only names an entry in messages. With two template components, the instance's
    // first is components[2] in the merged JSON but components[0] over a copy, one of the
    // differences that call for a second reading.
    for (std::size_t i = 0; i < list.size(); ++i) readComponent(list[i], id, scope, i);
}

void DocumentBuilder::readComponent(const Json& entry, NodeId id, NodeId scope, std::size_t index) {
    const std::string& path = doc_.nodes[id].path;  // stays put: no node is added below
    const Json* type = member(entry, "type");
    if (type == nullptr || !type->is_string()) {
        diag_.error(path, "", "components[" + std::to_string(index) + "]",
                    "a component needs an object with a type name");
        return;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    SceneComponent component;
    // The type decides which fields exist, so without it nothing more in the entry can be checked.
    component.type = registry_.find(typeName);
    if (component.type == nullptr) {
        diag_.error(path, typeName, "", "unknown component type");
        return;
    }
    // The result is not used: an unknown key is an error already, and the fields are still worth
    // checking.
    scene_json::checkKeys(entry, {"type", "enabled", "fields"}, path, typeName, diag_);
    if (const Json* enabled = member(entry, "enabled")) {
        if (enabled->is_boolean()) {
            component.enabled = enabled->get<bool>();
        } else {
            diag_.error(path, typeName, "enabled", "needs true or false, got " + scene_json::describe(*enabled));
        }
    }
    // Gives the reference below something to bind to when the component has no fields; being
    // static, it outlives every call.
    static const Json kNoFields = Json::object();
    const Json* given = member(entry, "fields");
    const Json& fields = given != nullptr ? *given : kNoFields;
    if (!fields.is_object()) {
        diag_.error(path, typeName, "fields", "needs an object of fields, got " + scene_json::describe(fields));
        return;
    }
    for (const auto& item : fields.items()) {
        const FieldInfo* info = component.type->field(item.key());
        if (info == nullptr) {
            diag_.error(path, typeName, item.key(), "unknown field");
            continue;
        }
        SceneField field;
        // Stored with the value because references are resolved only after the whole scene is
        // read, when the place a `~/` path starts from is no longer at hand.
        field.scope = scope;
        // Kept even when it has errors (the document is then dropped), so it counts as given.
        scene_json::readField(*info, item.value(), registry_, Site{path, typeName, item.key()}, diag_, field);
        // The field is kept before the loop ends, and the component is still added; with the limit
        // reached the document is refused anyway.
        const bool withinLimit = charge(listEntries(field), path);
        component.fields.push_back(std::move(field));
        if (!withinLimit) break;
    }
    doc_.nodes[id].components.push_back(std::move(component));
}

void DocumentBuilder::applySet(const Json& set, NodeId root) {
    if (!set.is_object()) {
        diag_.error(doc_.nodes[root].path, "", "set", "needs an object of fields, got " + scene_json::describe(set));
        return;
    }
    // One bad key does not stop the others, so all mistakes in a `set` are reported together.
    for (const auto& item : set.items()) applySetEntry(item.key(), item.value(), root);
}

// "Type.field" (the instance root) or "Child/Path:Type.field" (a descendant).
void DocumentBuilder::applySetEntry(const std::string& key, const Json& value, NodeId root) {
    const std::string rootPath = doc_.nodes[root].path;
    // "Arm/Hand:Light.range" splits into the child path "Arm/Hand" and "Light.range", then into
    // the type "Light" and the field "range". The last colon is used, so object names in the path
    // may hold colons.
    const std::size_t colon = key.rfind(':');
    const std::string childPath = colon == std::string::npos ? std::string() : key.substr(0, colon);
    const std::string member = colon == std::string::npos ? key : key.substr(colon + 1);
    const std::size_t dot = member.find('.');
    // Refuses "Light", ".range" and "Light.", where the type or the field would be empty.
    if (dot == std::string::npos || dot == 0 || dot + 1 == member.size()) {
        diag_.error(rootPath, "", "set", "key '" + key + "' needs Type.field or Child/Path:Type.field");
        return;
    }
    const std::string typeName = member.substr(0, dot);
    const std::string fieldName = member.substr(dot + 1);
    // Without a colon the child path is empty and the target is the instance root itself.
    const NodeId target = descendant(root, childPath);
    if (target == kNoNode) {
        diag_.error(rootPath, "", "set", "key '" + key + "': no object '" + childPath + "' in this instance");
        return;
    }
    const std::string targetPath = doc_.nodes[target].path;
    const TypeInfo* type = registry_.find(typeName);
    if (type == nullptr) {
        diag_.error(targetPath, typeName, fieldName, "unknown component type");
        return;
    }
    SceneComponent* component = nullptr;
    for (SceneComponent& c : doc_.nodes[target].components) {
        // A component of a derived type matches the name of its base. With several matches the
        // first in the list is set and the others keep their values.
        if (component == nullptr && c.type->isA(*type)) component = &c;
    }
    // Looked up in the component's actual type, so a key that names a base type can still set a
    // field the derived type adds.
    const FieldInfo* info = component ? component->type->field(fieldName) : nullptr;
    if (component == nullptr || info == nullptr) {
        diag_.error(targetPath, typeName, fieldName,
                    component ? "unknown field" : "set: the object has no such component");
        return;
    }
    SceneField field;
    // A `~/` path in a `set` value starts at this instance's root, even if the target sits inside
    // another instance nested in it.
    field.scope = root;
    // A value that cannot be read is reported there and the earlier one stays.
    if (!scene_json::readField(*info, value, registry_, Site{targetPath, typeName, fieldName}, diag_, field)) return;
    if (!charge(listEntries(field), targetPath)) return;
    for (SceneField& existing : component->fields) {
        // Replaces the value from the template or the component, so that a field is held once; it
        // is appended only if scene data had not given it.
        if (existing.info == info) {
            existing = std::move(field);
            return;
        }
    }
    component->fields.push_back(std::move(field));
}

// Follows one name per step from the root and gives kNoNode as soon as a name is not found. An
// empty path yields no names and returns the root.
NodeId DocumentBuilder::descendant(NodeId root, const std::string& relativePath) {
    NodeId at = root;
    std::stringstream parts(relativePath);
    for (std::string name; at != kNoNode && std::getline(parts, name, '/');) {
        bool ambiguous = false;
        at = scene_paths::childNamed(doc_, doc_.nodes[at].children, name, ambiguous);
        if (ambiguous) {
            // Only a warning, since the first match is a usable answer. Within a template it also
            // keeps the template from being copied, so that each instance repeats it.
            diag_.warning(doc_.nodes[root].path, "", "set",
                          "several objects are named '" + name + "' here; the first is set");
        }
    }
    return at;
}

// A list that is read by index must be given even when scene data leaves it out.
void DocumentBuilder::checkListsGiven() {
    // Filled once per component type, as a scene may hold many components of the same one.
    std::unordered_map<const TypeInfo*, std::vector<const FieldInfo*>> required;  // by type; most need none
    for (const SceneNode& node : doc_.nodes) {
        for (const SceneComponent& component : node.components) {
            auto [lists, fresh] = required.try_emplace(component.type);
            // Only a type seen for the first time walks its base chain; for a known type the loop
            // starts at null and the stored list is used.
            for (const TypeInfo* t = fresh ? component.type : nullptr; t != nullptr; t = t->base) {
                for (const FieldInfo& f : t->fields) {
                    if (f.minCount > 0) lists->second.push_back(&f);
                }
            }
            for (const FieldInfo* f : lists->second) {
                bool given = false;
                // Asks only whether the field was given at all. A field that failed to read counts
                // as given, so it does not get a second error here.
                for (const SceneField& field : component.fields) given = given || field.info == f;
                if (given) continue;
                diag_.error(node.path, component.type->name, f->name,
                            "list is missing, needs at least " + std::to_string(f->minCount) + " entries");
            }
        }
    }
}

}  // namespace

namespace {

std::optional<SceneDocument> buildDocument(const Json& scene, const TypeRegistry& registry,
                                           SceneDiagnostics& diagnostics, InstanceExpansion expansion, bool& copied) {
    // A fresh builder for each reading: nodes, limits and template states of an earlier one must
    // not carry over.
    DocumentBuilder builder(registry, diagnostics, expansion);
    try {
        std::optional<SceneDocument> document = builder.build(scene);
        copied = builder.copied();
        return document;
    } catch (const nlohmann::json::exception& e) {
        // Set here as well, since an exception can come after an instance was copied and the
        // caller decides by this flag whether to read again.
        copied = builder.copied();
        diagnostics.error("", "", "", "cannot read the scene: " + scene_json::withoutExceptionId(e.what()));
        return std::nullopt;
    }
}

}  // namespace

std::optional<SceneDocument> parseSceneDocument(std::string_view json, const std::string& file,
                                                const TypeRegistry& registry, SceneReport& report,
                                                InstanceExpansion expansion) {
    SceneDiagnostics diagnostics(file, report);
    const std::optional<Json> scene = scene_json::parse(json, diagnostics);
    // Text that is not JSON has been reported by the parser, and there is nothing to expand.
    if (!scene) return std::nullopt;
    bool copied = false;
    if (expansion == InstanceExpansion::ReadJson) return buildDocument(*scene, registry, diagnostics, expansion, copied);
    // Copied instances make the document that reading each one's JSON makes; the messages
    // about bad data are those of that reading (where it stops at a limit, an instance's
    // list indices), so a file with errors is read again that way.
    SceneReport quick;
    // The first reading reports into a report of its own, so its messages can be dropped if a
    // second reading has to replace them.
    SceneDiagnostics quickDiagnostics(file, quick);
    std::optional<SceneDocument> document = buildDocument(*scene, registry, quickDiagnostics, expansion, copied);
    // Without errors the document stands and its warnings are passed on. With errors but no copied
    // instance the messages already are those of reading the JSON, so a second reading would
    // repeat them.
    if (quick.ok() || !copied) {
        report.append(std::move(quick));
        return document;
    }
    // Only a file with errors that also copied an instance is read twice. This reading writes to
    // the caller's report, and its copied flag is not looked at again.
    return buildDocument(*scene, registry, diagnostics, InstanceExpansion::ReadJson, copied);
}

// A file that cannot be read, or that goes over the byte limit passed to readRegularFile, becomes
// one error in the report, so callers handle it like a file with bad contents.
std::optional<SceneDocument> readSceneDocument(const std::filesystem::path& path, const std::string& file,
                                               const TypeRegistry& registry, SceneReport& report) {
    std::string error;
    const std::optional<std::string> text = readRegularFile(path, scene_limits::kFileBytes, error);
    if (!text) {
        report.errors.push_back({file, "", "", "", error});
        return std::nullopt;
    }
    return parseSceneDocument(*text, file, registry, report);
}

}  // namespace qf
