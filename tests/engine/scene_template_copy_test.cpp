// Instances copied from their template's nodes make the same document, with the same errors
// and warnings, as instances read one by one from the template's JSON: on scenes built to
// catch a copy that goes wrong, and on every shipped scene.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <typeinfo>

#include <gtest/gtest.h>

#include "app/strike_types.hpp"
#include "engine/scene_document.hpp"
#include "engine/scene_test_types.hpp"
#include "support/table_rows.hpp"

namespace qf {
namespace {

// This overload must stand before the list template below. Inside that template a std::string is
// looked up among the functions already declared, since its own namespace is std; declared later,
// it would be missed and the strings printed only as a type name.
void put(std::ostream& out, const std::string& v) { out << '"' << v << '"'; }
void put(std::ostream& out, Vec2 v) { out << v.x << ' ' << v.y; }
void put(std::ostream& out, Vec3 v) { out << v.x << ' ' << v.y << ' ' << v.z; }
void put(std::ostream& out, const AnimationCurve& curve) {
    for (const CurveKey& k : curve.keys) out << '(' << k.time << ' ' << k.value << ' ' << k.inTangent << ' ' << k.outTangent << ')';
}
// The catch-all for field kinds without an overload. Numbers and flags print their value; anything
// else prints its type name, which is the same for both documents within one run but may differ
// between compilers.
template <class T>
void put(std::ostream& out, const T& v) {
    if constexpr (std::is_arithmetic_v<T>) out << v;
    else out << "(kind " << typeid(T).name() << ')';  // references: scene documents keep them as targets
}
// Chosen over the general template because it is the closer match for a list. The brackets make an
// empty list show as [] and not as nothing.
template <class T>
void put(std::ostream& out, const std::vector<T>& list) {
    out << '[';
    for (const T& v : list) {
        put(out, v);
        out << ',';
    }
    out << ']';
}

// The node number is printed beside the path, so a copied reference that still points into the
// template shows up even when its path reads the same.
void put(std::ostream& out, const SceneTarget& t) { out << t.path << "->" << t.node << ':' << t.component; }

/// Everything a document holds, node by node, as text.
std::string dump(const SceneDocument& doc) {
    std::ostringstream out;
    // Templates are listed in the document's own order, so a change of order counts as a
    // difference.
    for (const SceneTemplate& t : doc.templates) out << "template " << t.name << " " << t.root << '\n';
    out << "roots";
    for (NodeId r : doc.roots) out << ' ' << r;
    out << '\n';
    // A node's id is its place in the list, and parents, children and targets all refer to it.
    // Both ways of expanding must therefore create nodes in the same order, not merely the same
    // nodes.
    for (NodeId id = 0; id < doc.nodes.size(); ++id) {
        const SceneNode& n = doc.nodes[id];
        out << id << ' ' << n.path << " name=" << n.name << " tag=" << n.tag << " layer=" << n.layer
            << " active=" << n.active << " parent=" << n.parent << " at=";
        put(out, n.position);
        out << " rot=";
        put(out, n.rotation);
        out << " scale=";
        put(out, n.scale);
        out << " children=";
        for (NodeId c : n.children) out << c << ',';
        out << '\n';
        for (const SceneComponent& c : n.components) {
            out << "  " << c.type->name << (c.enabled ? "" : " disabled") << '\n';
            for (const SceneField& f : c.fields) {
                out << "    " << f.info->name << " scope=" << f.scope << " = ";
                // The visitor is a generic lambda, so overload resolution picks the put that fits
                // the kind the field holds.
                std::visit([&out](const auto& v) { put(out, v); }, f.value);
                // The comma operator joins both writes into the one statement of the loop, so
                // every target is followed by a space.
                for (const SceneTarget& t : f.targets) put(out, t), out << ' ';
                for (const SceneBinding& b : f.bindings) {
                    put(out, b.target);
                    out << ' ' << b.component << '.' << b.operation << " arg=" << b.arg.index() << " pass=" << b.passValue;
                }
                out << '\n';
            }
        }
    }
    return out.str();
}

// Errors come before warnings, each in the order they were reported, so the comparison covers
// their order as well as their words.
std::string dump(const SceneReport& report) {
    std::string out;
    for (const SceneError& e : report.errors) out += "error " + e.text() + '\n';
    for (const SceneError& w : report.warnings) out += "warning " + w.text() + '\n';
    return out;
}

/// The document (or "refused") and the report of one way of expanding.
std::string readWith(const std::string& json, InstanceExpansion expansion) {
    SceneReport report;
    const std::optional<SceneDocument> doc =
        parseSceneDocument(json, "copy.json", TypeRegistry::global(), report, expansion);
    // A dumped document begins with "template" or "roots", so the word "refused" at the start is a
    // sure sign that there is none. The tests below rely on that.
    return (doc ? dump(*doc) : std::string("refused\n")) + dump(report);
}

struct CopyCase {
    const char* reason;
    std::string json;
    // The expected outcome is stated so that a row meant to load cannot pass by being refused in
    // both ways.
    bool loads;
};

// Body holds references of every relative form; Enemy holds a Body instance with a set
// inside it, so copies of Enemy copy a copy.
constexpr const char* kTemplates = R"(
    "Body": { "tag": "Flesh", "layer": "Enemy",
              "components": [ { "type": "SceneProbe", "fields": { "target": "~/Head", "marker": "./Head",
                                 "objects": ["~", "#Body", "/Camp"], "names": { "each": "n{n}", "count": 3 } } } ],
              "children": [ { "name": "Head", "components": [ { "type": "SceneMarkerChild", "fields": { "level": 1 } } ] } ] },
    "Enemy": { "components": [ { "type": "SceneProbe", "fields": { "count": 5, "objects": ["~/B/Head", "~/B"],
                                 "markers": ["~/B/Head"] } } ],
               "children": [ { "instance": "Body", "name": "B", "set": { "Head:SceneMarker.level": 3 } },
                             { "name": "Hat" } ] },
    "Twins": { "children": [ { "name": "A", "components": [ { "type": "SceneMarker" } ] }, { "name": "A" } ] },
    "Pair": { "children": [ { "instance": "Twins", "name": "T", "set": { "A:SceneMarker.level": 2 } } ] },
    "Gun": { "components": [ { "type": "SceneProbe", "fields": { "label": "gun", "target": "~/Barrel" } } ],
             "children": [ { "name": "Barrel" } ] },
    "Rifle": { "instance": "Gun", "layer": 3, "components": [ { "type": "SceneMarker" } ],
               "set": { "SceneProbe.label": "rifle" } })";

// Camp is always there because Body refers to /Camp. The objects passed in follow a comma, so they
// must not be empty.
std::string withTemplates(const std::string& objects) {
    return std::string("{ \"templates\": {") + kTemplates + "}, \"objects\": [ { \"name\": \"Camp\" }, " + objects + "] }";
}

std::vector<CopyCase> copyCases() {
    std::string manyLists;
    // Each copy of Big brings a list of 5000 entries, and 45 of them make 225000, over the limit
    // of 200000. Forty would only reach it. Each piece ends in a comma, which the object "Last"
    // closes off.
    for (int i = 0; i < 45; ++i) manyLists += R"({ "instance": "Big", "name": "I" }, )";
    // Most rows use a template more than once, so that a mistake in one copy shows in the next. In
    // the row about merged lists, "cuont" is misspelt on purpose, 7 is no object and layer 99 is
    // no layer. In the row before it the warning comes from Twins, whose two children are both
    // called A, so the "set" inside Pair cannot tell which is meant.
    return {
        {"copies of copies, placed, renamed and set, in a repeat",
         withTemplates(R"({ "instance": "Enemy", "name": "E1" },
             { "instance": "Enemy", "name": "E2", "tag": "Boss", "layer": 5, "active": false, "position": [1, 2, 3],
               "rotation": [0, 90, 0], "scale": [2, 2, 2], "set": { "B/Head:SceneMarkerChild.depth": 4, "SceneProbe.count": 6 } },
             { "name": "Wave", "children": [ { "repeat": 3, "object": { "instance": "Enemy", "name": "E{n}" } } ] })"),
         true},
        {"an instance's own components and children over the copy, reached by its set",
         withTemplates(R"({ "instance": "Enemy", "name": "E",
               "components": [ { "type": "SceneMarker", "fields": { "level": 9 } },
                               { "type": "SceneProbe", "fields": { "target": "~/Extra/B/Head", "marker": "./B/Head" } } ],
               "children": [ { "name": "Extra", "children": [ { "instance": "Body", "name": "B" } ] } ],
               "set": { "SceneMarker.level": 8, "Extra/B:SceneProbe.count": 2 } })"),
         true},
        {"a template that is an instance of another, used with lists of its own",
         withTemplates(R"({ "instance": "Rifle", "name": "R", "children": [ { "name": "Scope" } ],
                            "components": [ { "type": "SceneOther" } ] }, { "instance": "Rifle", "name": "R2" })"),
         true},
        {"a set that warns inside a template warns again for each copy",
         withTemplates(R"({ "instance": "Pair", "name": "P1" }, { "instance": "Pair", "name": "P2" })"), true},
        {"errors in an instance's own lists are named by their place in the merged lists",
         withTemplates(R"({ "instance": "Enemy", "name": "E1" },
             { "instance": "Enemy", "name": "E2", "components": [ { "type": "SceneProbe", "fields": { "cuont": 1 } } ],
               "children": [ { "name": "Fine" }, 7, { "instance": "Body", "name": "B2", "layer": 99 } ] })"),
         false},
        {"an error in a copy's set after good copies",
         withTemplates(R"({ "instance": "Enemy", "name": "E1" }, { "instance": "Enemy", "name": "E2", "set": { "Nope:SceneProbe.count": 1 } })"),
         false},
        {"the expansion limit reached by copies",
         R"({ "templates": { "Big": { "components": [ { "type": "SceneProbe", "fields": { "names": { "each": "x", "count": 5000 } } } ] } },
             "objects": [ )" + manyLists + R"({ "name": "Last" } ] })",
         false},
    };
}

void PrintTo(const CopyCase& row, std::ostream* os) { *os << row.reason; }

class CopiedInstances : public ::testing::TestWithParam<CopyCase> {
protected:
    // Called before every row. The templates name SceneProbe and the marker types, which have to
    // be registered before a document is parsed.
    void SetUp() override { scene_test::registerSceneTestTypes(); }
};

TEST_P(CopiedInstances, MakeWhatReadingEachInstanceMakes) {
    const CopyCase& row = GetParam();
    // Reading each instance from JSON is the slower, plainer way and serves as the measure for the
    // copies.
    const std::string read = readWith(row.json, InstanceExpansion::ReadJson);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with "refused". Without it, two refusals with the same errors would pass for
    // a row that should load.
    EXPECT_EQ(read.rfind("refused", 0) != 0, row.loads) << read;
    // Compares the document and the report as one text, so a copy that loses a warning fails even
    // when its nodes are right.
    EXPECT_EQ(readWith(row.json, InstanceExpansion::CopyNodes), read) << row.reason;
}

INSTANTIATE_TEST_SUITE_P(Table, CopiedInstances, ::testing::ValuesIn(copyCases()), test::reasonName<CopyCase>);

TEST(CopiedInstancesOfShippedScenes, MakeWhatReadingEachInstanceMakes) {
    // Shipped scenes are parsed with the application's own component types and not with those made
    // for the tests.
    registerStrikeTypes();
    int scenes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QF_CONTENT_DIR) / "scenes")) {
        // The manifest lists scenes and is not itself a scene document, so it would be refused.
        // Every other file in the directory is read, whatever its extension.
        if (entry.path().filename() == "scenes.json") continue;
        std::ifstream in(entry.path());
        // The extra parentheses around the first iterator matter: without them the line would
        // declare a function.
        const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string read = readWith(json, InstanceExpansion::ReadJson);
        EXPECT_EQ(read.rfind("refused", 0), std::string::npos) << entry.path() << read;
        // Compared inside EXPECT_TRUE so that a failure names the file and does not print two
        // dumps of a whole scene.
        EXPECT_TRUE(readWith(json, InstanceExpansion::CopyNodes) == read) << entry.path();
        ++scenes;
    }
    EXPECT_GE(scenes, 3) << "the level, menu and boot scenes at least";
}

}  // namespace
}  // namespace qf
