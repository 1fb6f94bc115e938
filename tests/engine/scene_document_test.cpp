// Checking scene files: every kind of bad data names its file, object, component and field;
// good data expands templates, instances, repeats and `each` lists.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene_document.hpp"
#include "engine/scene_test_types.hpp"
#include "support/table_rows.hpp"

namespace qf {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// Every scene of the table has these roots before the row's own objects.
constexpr const char* kCommonRoots = R"(
    { "name": "Mark", "components": [ { "type": "SceneMarker" } ] },
    { "name": "Other", "components": [ { "type": "SceneOther" } ] })";

/// A scene with the common roots, then `objects`, and `templates`.
std::string scene(const std::string& objects, const std::string& templates = "") {
    // Both arguments are pasted in as raw JSON: `objects` as comma-separated array elements,
    // `templates` as `"Name": { ... }` members. The comma after the common roots is added only
    // when a row brings objects of its own, since `[a, b, ]` would be malformed JSON and hide the
    // error the row is about.
    return std::string("{ \"templates\": {") + templates + "}, \"objects\": [" + kCommonRoots +
           (objects.empty() ? "" : ",") + objects + "] }";
}

/// A root "Obj" holding a SceneProbe with these fields.
std::string probe(const std::string& fields) {
    // The tail closes, in order, the fields object, the component, the component list and the
    // root. `fields` therefore has to be complete `"key": value` members with no comma at the end.
    return R"({ "name": "Obj", "components": [ { "type": "SceneProbe", "fields": {)" + fields + "} } ] }";
}

// Wraps the body as the single entry of an `onClick` list on the probe, which is why the binding
// rows expect their errors at `SceneProbe.onClick[0]`.
std::string binding(const std::string& body) { return probe(R"("onClick": [ {)" + body + "} ]"); }

// Flattens errors to their full text in report order, so one vector comparison checks wording,
// count and order together.
std::vector<std::string> texts(const std::vector<SceneError>& errors) {
    std::vector<std::string> out;
    for (const SceneError& e : errors) out.push_back(e.text());
    return out;
}

// One row of the refusal table. Rows hold nothing but text, so the table can be built before any
// test has registered the scene types.
struct BadScene {
    // Says which rule the row breaks; it is also what PrintTo writes and what a failed expectation
    // shows.
    const char* reason;
    std::string json;
    std::vector<std::string> errors;  // every error, in order
};

// Most rows break one rule and keep the rest of the scene valid, so a second message would mean
// that one mistake spilled over into another check. For example, both slots in the short-list row
// point at real objects, which leaves the length as the sole complaint.
std::vector<BadScene> badScenes() {
    // The template's root has no components and its child Body has a SceneProbe. The `set` rows
    // depend on this shape: `Head:` finds no object, `SceneMarker.level` finds no component on the
    // root, and `Body:SceneProbe.count` gets as far as the value check and fails there on 1.5.
    const std::string enemy = R"("Enemy": { "children": [ { "name": "Body", "components": [ { "type": "SceneProbe" } ] } ] })";
    // Expected texts follow a pattern: file name, then the object's path, then component and
    // field, with a list index where one applies. Objects inside a template are named from `#Key`
    // instead of `/`. Checking goes on after a bad entry, so `[1, 2.5, 3, "4"]` yields errors for
    // entries 1 and 3. Offending values are echoed as compact JSON, so `[1, 2]` comes back as
    // `[1,2]` and strings keep their quotes. Curve times must strictly increase: two keys at 0.5
    // are refused.
    return {
        {"a component type nobody registered", scene(R"({ "name": "Obj", "components": [ { "type": "NoSuchThing" } ] })"),
         {"bad.json: /Obj: NoSuchThing: unknown component type"}},
        {"a misspelt field", scene(probe(R"("cuont": 1)")), {"bad.json: /Obj: SceneProbe.cuont: unknown field"}},
        {"an int field refuses 1.5", scene(probe(R"("count": 1.5)")),
         {"bad.json: /Obj: SceneProbe.count: needs an int, got 1.5"}},
        {"a bool field refuses 0", scene(probe(R"("flag": 0)")),
         {"bad.json: /Obj: SceneProbe.flag: needs true or false, got 0"}},
        {"a string field refuses a number", scene(probe(R"("label": 3)")),
         {"bad.json: /Obj: SceneProbe.label: needs a string, got 3"}},
        {"a vector needs all three parts", scene(probe(R"("offset": [1, 2])")),
         {"bad.json: /Obj: SceneProbe.offset: needs [x, y, z], got [1,2]"}},
        {"each bad list entry is named by index", scene(probe(R"("ints": [1, 2.5, 3, "4"])")),
         {"bad.json: /Obj: SceneProbe.ints[1]: needs an int, got 2.5",
          "bad.json: /Obj: SceneProbe.ints[3]: needs an int, got \"4\""}},
        {"an absolute path to no object", scene(probe(R"("target": "/Mark/Nowhere")")),
         {"bad.json: /Obj: SceneProbe.target: no object at '/Mark/Nowhere'"}},
        {"a relative path to no object", scene(probe(R"("objects": ["/Mark", "./Body"])")),
         {"bad.json: /Obj: SceneProbe.objects[1]: no object at './Body'"}},
        {"a component reference to an object without a fitting component", scene(probe(R"("marker": "/Other")")),
         {"bad.json: /Obj: SceneProbe.marker: /Other has no SceneMarker component"}},
        {"a component list entry without a fitting component", scene(probe(R"("markers": ["/Mark", "/Other"])")),
         {"bad.json: /Obj: SceneProbe.markers[1]: /Other has no SceneMarker component"}},
        {"a template in a component field", scene(probe(R"("marker": "#Enemy")"), enemy),
         {"bad.json: /Obj: SceneProbe.marker: '#Enemy': a template fits object fields only"}},
        {"an object field names an unknown template", scene(probe(R"("target": "#Nope")")),
         {"bad.json: /Obj: SceneProbe.target: unknown template 'Nope'"}},
        {"a path without a known start", scene(probe(R"("target": "Mark")")),
         {"bad.json: /Obj: SceneProbe.target: reference 'Mark' needs to start with '/', './', '~/' or '#'"}},
        {"'~' alone outside any template", scene(probe(R"("target": "~")")),
         {"bad.json: /Obj: SceneProbe.target: '~' names no object outside a template or instance"}},
        {"a list shorter than its use",
         scene(R"({ "name": "Obj", "components": [ { "type": "SceneSlots", "fields": { "slots": ["/Mark", "/Other"] } } ] })"),
         {"bad.json: /Obj: SceneSlots.slots: list has 2 entries, needs at least 3"}},
        {"an each list shorter than its use",
         scene(R"({ "name": "Obj", "components": [ { "type": "SceneSlots", "fields": { "slots": { "each": "/Mark", "count": 2 } } } ] })"),
         {"bad.json: /Obj: SceneSlots.slots: list has 2 entries, needs at least 3"}},
        {"a list read by index left out", scene(R"({ "name": "Obj", "components": [ { "type": "SceneSlots" } ] })"),
         {"bad.json: /Obj: SceneSlots.slots: list is missing, needs at least 3 entries"}},
        {"a binding to an unknown component type", scene(binding(R"("target": "/Mark", "component": "Nope", "op": "Ping")")),
         {"bad.json: /Obj: SceneProbe.onClick[0]: binding to unknown component type 'Nope'"}},
        {"a binding to an unknown operation",
         scene(binding(R"("target": "/Mark", "component": "SceneMarker", "op": "Pong")")),
         {"bad.json: /Obj: SceneProbe.onClick[0]: SceneMarker has no operation 'Pong'"}},
        {"a binding with the wrong argument kind",
         scene(binding(R"("target": "/Mark", "component": "SceneMarker", "op": "SetLevel", "arg": "3")")),
         {"bad.json: /Obj: SceneProbe.onClick[0]: SceneMarker.SetLevel takes an int argument, got \"3\""}},
        {"a binding without the argument its operation takes",
         scene(binding(R"("target": "/Mark", "component": "SceneMarker", "op": "SetLevel")")),
         {"bad.json: /Obj: SceneProbe.onClick[0]: SceneMarker.SetLevel takes an int argument; arg is missing"}},
        {"a binding with an argument its operation does not take",
         scene(binding(R"("target": "/Mark", "component": "SceneMarker", "op": "Ping", "arg": 1)")),
         {"bad.json: /Obj: SceneProbe.onClick[0]: SceneMarker.Ping takes no argument, got arg 1"}},
        {"a binding to an operation of several arguments (scripts call those)",
         scene(binding(R"("target": "/Mark", "component": "SceneMarker", "op": "SetBoth", "arg": 1)")),
         {"bad.json: /Obj: SceneProbe.onClick[0]: SceneMarker.SetBoth takes 2 arguments; a binding gives at most one"}},
        {"a slider value passed to an operation that takes no number",
         scene(binding(R"("target": "/Mark", "component": "SceneMarker", "op": "SetLevel", "value": true)")),
         {"bad.json: /Obj: SceneProbe.onClick[0]: SceneMarker.SetLevel takes no number, so it cannot get the value"}},
        {"a binding whose target lacks the component",
         scene(binding(R"("target": "/Other", "component": "SceneMarker", "op": "Ping")")),
         {"bad.json: /Obj: SceneProbe.onClick[0]: binding target /Other has no SceneMarker component"}},
        {"a curve with keys out of time order",
         scene(probe(R"("ease": { "keys": [ { "time": 0.5, "value": 0 }, { "time": 0.5, "value": 1 } ] })")),
         {"bad.json: /Obj: SceneProbe.ease.keys[1]: time 0.5 must come after the key before it"}},
        {"a curve key without its value", scene(probe(R"("curves": [ { "keys": [ { "time": 0 } ] } ])")),
         {"bad.json: /Obj: SceneProbe.curves[0].keys[0]: needs \"value\""}},
        {"a curve without keys", scene(probe(R"("ease": { "keys": [] })")),
         {"bad.json: /Obj: SceneProbe.ease: needs a list \"keys\" of at least one key"}},
        {"a tangent that is no number",
         scene(probe(R"("ease": { "keys": [ { "time": 0, "value": 0, "inTangent": "steep" } ] })")),
         {"bad.json: /Obj: SceneProbe.ease.keys[0].inTangent: needs a number, got \"steep\""}},
        {"a layer past 31", scene(R"({ "name": "Obj", "layer": 40 })"),
         {"bad.json: /Obj: layer: layer needs 0..31 or a layer name, got 40"}},
        {"an unknown layer name", scene(R"({ "name": "Obj", "layer": "Enemies" })"),
         {"bad.json: /Obj: layer: unknown layer name \"Enemies\""}},
        {"a name with a slash", scene(R"({ "name": "Obj", "children": [ { "name": "a/b" } ] })"),
         {"bad.json: /Obj: name: an object name may not hold '/', got \"a/b\""}},
        {"a misspelt object key", scene(R"({ "name": "Obj", "posiiton": [0, 0, 0] })"),
         {"bad.json: /Obj: unknown key 'posiiton'"}},
        {"a repeat with a negative count", scene(R"({ "repeat": -1, "object": { "name": "Obj" } })"),
         {"bad.json: repeat: needs a count of 0..10000, got -1"}},
        {"an instance of an unknown template", scene(R"({ "instance": "Nope", "name": "E" })"),
         {"bad.json: /E: instance: unknown template 'Nope'"}},
        {"a set key on an object the instance lacks",
         scene(R"({ "instance": "Enemy", "name": "E", "set": { "Head:SceneProbe.count": 2 } })", enemy),
         {"bad.json: /E: set: key 'Head:SceneProbe.count': no object 'Head' in this instance"}},
        {"a set value of the wrong kind",
         scene(R"({ "instance": "Enemy", "name": "E", "set": { "Body:SceneProbe.count": 1.5 } })", enemy),
         {"bad.json: /E/Body: SceneProbe.count: needs an int, got 1.5"}},
        {"a set on a component the object lacks",
         scene(R"({ "instance": "Enemy", "name": "E", "set": { "SceneMarker.level": 2 } })", enemy),
         {"bad.json: /E: SceneMarker.level: set: the object has no such component"}},
        {"a template that contains itself", scene("", R"("Loop": { "children": [ { "instance": "Loop", "name": "Inner" } ] })"),
         {"bad.json: #Loop/Inner: instance: template 'Loop' contains an instance of itself"}},
        {"a template's own error, once, and the instance that copies it",
         scene(R"({ "instance": "Bad", "name": "E1" })",
               R"("Bad": { "components": [ { "type": "SceneProbe", "fields": { "target": "~/Missing" } } ] })"),
         {"bad.json: #Bad: SceneProbe.target: no object at '~/Missing'", "bad.json: /E1: instance: template 'Bad' has errors"}},
        {"a template whose name is not its key", scene("", R"("Enemy": { "name": "Foe" })"),
         {"bad.json: #Enemy: name: a template's name is its key 'Enemy', got \"Foe\""}},
    };
}

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as BadScene. Without it a failing row would be printed as raw bytes.
void PrintTo(const BadScene& row, std::ostream* os) { *os << row.reason; }

class BadSceneData : public ::testing::TestWithParam<BadScene> {
protected:
    // Parsing looks component types up in the global registry, so they must be there first. This
    // runs before each row, so the registration is repeated when one process runs the whole table.
    void SetUp() override { scene_test::registerSceneTestTypes(); }
};

// Runs once per row and checks two things: no document comes back, and the report holds exactly
// the expected errors.
TEST_P(BadSceneData, IsRefusedWithMessagesNamingWhereTheProblemIs) {
    const BadScene& row = GetParam();
    SceneReport report;
    // The text and the file name are separate arguments; "bad.json" is the label that each
    // expected message starts with.
    std::optional<SceneDocument> document = parseSceneDocument(row.json, "bad.json", TypeRegistry::global(), report);
    // An EXPECT rather than an ASSERT, so a scene that is wrongly accepted still goes on to show
    // which messages were or were not reported.
    EXPECT_FALSE(document.has_value()) << row.reason;
    // Compares whole vectors: an extra error, a lost one or a changed order fails the row just as
    // a changed word does.
    EXPECT_EQ(texts(report.errors), row.errors) << row.reason;
}

// The last argument makes each row's test name. GoogleTest needs those names to be unique within
// the suite and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, BadSceneData, ::testing::ValuesIn(badScenes()), test::reasonName<BadScene>);

// Shared by the tests that look at parsed documents. GoogleTest builds a new fixture object for
// each test, so no report carries over from one test to the next.
class SceneDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { scene_test::registerSceneTestTypes(); }

    // Besides returning the document, this fills the fixture's `report`, which the tests read
    // afterwards for errors and warnings.
    std::optional<SceneDocument> parse(const std::string& json) {
        return parseSceneDocument(json, "good.json", TypeRegistry::global(), report);
    }
    /// The node at a slash path from the scene roots.
    const SceneNode* node(const SceneDocument& doc, const std::string& path) const {
        // Holds the ids to search at the current depth: the roots at first, then the children of
        // the node just matched. The ids are indexes into `doc.nodes`, so the returned pointer is
        // good only while that document lives and its node list is unchanged.
        const std::vector<NodeId>* among = &doc.roots;
        const SceneNode* at = nullptr;
        // Starting at 1 skips the leading slash. An empty path never enters the loop and gives
        // null.
        std::size_t start = 1;
        // For "/Levels/Level 1", 15 characters long, the first pass takes 1 to 7 and moves `start`
        // to 8; the second takes 8 to 15 and moves it to 16, which ends the walk.
        while (start <= path.size()) {
            std::size_t end = path.find('/', start);
            // The last name has no slash after it. Left at `npos`, `end + 1` would wrap to 0 and
            // the walk would begin again from the front of the path.
            if (end == std::string::npos) end = path.size();
            const std::string name = path.substr(start, end - start);
            // Cleared at each level; otherwise a name that matches nothing would leave the parent
            // here and the parent would be returned as if found.
            at = nullptr;
            // There is no early exit, so among siblings of one name the last one wins. That
            // differs from references inside a scene, which take the first; the twins test
            // therefore compares against `children[0]` and does not look the child up by path.
            for (NodeId id : *among) {
                if (doc.nodes[id].name == name) at = &doc.nodes[id];
            }
            if (at == nullptr) return nullptr;
            among = &at->children;
            start = end + 1;
        }
        return at;
    }
    SceneReport report;
};

TEST_F(SceneDocumentTest, MalformedJsonNamesTheLine) {
    std::optional<SceneDocument> document = parse("{ \"objects\": [\n  { \"name\": \"A\", }\n] }");
    EXPECT_FALSE(document.has_value());
    // Stops the test here if the count is off, because the next checks index `errors[0]`.
    ASSERT_EQ(report.errors.size(), 1u);
    // Matches fragments, so the rest of the message can change without breaking the test.
    EXPECT_THAT(report.errors[0].text(), HasSubstr("good.json: malformed JSON"));
    EXPECT_THAT(report.errors[0].text(), HasSubstr("line 2"));
}

TEST_F(SceneDocumentTest, RepeatsAndEachListsCountFromOneAndZero) {
    // `{n}` counts from one and `{i}` from zero, so the first copy is "Level 1" with the label
    // "index 0" and the third is "Level 3" with "index 2". The `each` list uses `{n}` as well, to
    // show which of the two counters it sees.
    std::optional<SceneDocument> document = parse(scene(R"(
        { "name": "Levels", "children": [
            { "repeat": 3, "object": { "name": "Level {n}", "components": [
                { "type": "SceneProbe", "fields": { "label": "index {i}", "names": { "each": "slot {n}", "count": 2 } } } ] } } ] })"));
    // The streamed message is evaluated only when the assertion fails, so `front()` is not called
    // on the empty error list of a good parse.
    ASSERT_TRUE(document.has_value()) << texts(report.errors).front();
    for (int i = 0; i < 3; ++i) {
        const SceneNode* level = node(*document, "/Levels/Level " + std::to_string(i + 1));
        ASSERT_NE(level, nullptr);
        // Entry 0 is `label` and entry 1 is `names`. `std::get` throws if the stored value has
        // another type, so these lines also check the kind each field was parsed to.
        const auto& fields = level->components.at(0).fields;
        EXPECT_EQ(std::get<std::string>(fields.at(0).value), "index " + std::to_string(i));
        // The outer counter would have given "slot 3" inside "Level 3"; the list's own counter
        // gives "slot 1" and "slot 2" in all three levels.
        EXPECT_THAT(std::get<std::vector<std::string>>(fields.at(1).value), ElementsAre("slot 1", "slot 2"))
            << "an each list inside a repeat counts on its own";
    }
}

TEST_F(SceneDocumentTest, APathThroughSiblingsOfOneNameWarnsAndTakesTheFirst) {
    std::optional<SceneDocument> document = parse(scene(R"(
        { "name": "Twins", "children": [ { "name": "A" }, { "name": "A" } ] },
        )" + probe(R"("target": "/Twins/A")")));
    // An ambiguous path is a warning, so the document must still be produced.
    ASSERT_TRUE(document.has_value());
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_EQ(report.warnings[0].text(),
              "good.json: /Obj: SceneProbe.target: '/Twins/A': several objects are named 'A'; the first is used");
    const SceneNode* obj = node(*document, "/Obj");
    const SceneNode* twins = node(*document, "/Twins");
    // Both children are called "A", so the name cannot tell them apart; comparing node ids shows
    // that the reference was resolved to the first.
    EXPECT_EQ(obj->components[0].fields[0].targets[0].node, twins->children[0]);
}

TEST_F(SceneDocumentTest, AnInstanceLaysItsKeysOverTheTemplateAndAppendsItsLists) {
    // The instance touches the template in three ways: plain keys such as `layer` replace the
    // template's, `components` and `children` are added to its lists, and `set` changes single
    // fields on the copied objects. A `set` key without an object name before the colon means the
    // instance's root.
    std::optional<SceneDocument> document = parse(scene(
        R"({ "instance": "Enemy", "name": "Enemy 2", "layer": "Limb", "position": [4, 0, 9],
             "components": [ { "type": "SceneOther" } ], "children": [ { "name": "Hat" } ],
             "set": { "SceneProbe.count": 80, "Body:SceneMarker.level": 7 } })",
        R"("Enemy": { "layer": "Enemy", "tag": "Foe", "components": [ { "type": "SceneProbe", "fields": { "count": 100 } } ],
                      "children": [ { "name": "Body", "components": [ { "type": "SceneMarkerChild" } ] } ] })"));
    ASSERT_TRUE(document.has_value()) << texts(report.errors).front();
    const SceneNode* enemy = node(*document, "/Enemy 2");
    ASSERT_NE(enemy, nullptr);
    // The layer name "Limb" resolves to 14, replacing the template's "Enemy" layer.
    EXPECT_EQ(enemy->layer, 14);
    // The instance gives no tag, so the template's stays.
    EXPECT_EQ(enemy->tag, "Foe");
    EXPECT_EQ(enemy->position, Vec3(4, 0, 9));
    // The template's component comes first and the instance's own follows, so index 0 below is the
    // SceneProbe and index 1 the added SceneOther.
    ASSERT_EQ(enemy->components.size(), 2u);
    EXPECT_EQ(std::get<int>(enemy->components[0].fields.at(0).value), 80);
    EXPECT_EQ(enemy->components[1].type->name, "SceneOther");
    ASSERT_NE(node(*document, "/Enemy 2/Hat"), nullptr);
    const SceneNode* body = node(*document, "/Enemy 2/Body");
    ASSERT_NE(body, nullptr);
    // Body's component is a SceneMarkerChild, yet the key names SceneMarker. The template gives
    // that component no fields, so the value read here comes from `set`.
    EXPECT_EQ(std::get<int>(body->components[0].fields.at(0).value), 7) << "set reaches a base type's field";
    // Template nodes live in the same `nodes` list as scene nodes, reached through the template's
    // root id. Reading 100 here while the instance has 80 shows that `set` wrote to a copy.
    const SceneNode& original = document->nodes[document->templates.at(0).root];
    EXPECT_EQ(std::get<int>(original.components[0].fields.at(0).value), 100) << "the template keeps its own values";
}

}  // namespace
}  // namespace qf
