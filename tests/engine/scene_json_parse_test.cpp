// Reading scene JSON makes exactly the tree nlohmann's own parser makes (key order, a
// repeated key, the kind of every number), and refuses what it refuses with its words;
// nesting past the limit is refused first, wherever the text is malformed.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene_fields.hpp"

namespace qf {
namespace {

using scene_json::Json;
using ::testing::HasSubstr;

// A count of zero or less gives an empty string, since the loop never runs.
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The same kinds at every place, the same keys in the same order, the same values.
::testing::AssertionResult sameTree(const Json& made, const Json& wanted, const std::string& at = "") {
    // Kinds are compared before values because nlohmann's own == calls 1 and 1.0 equal. Without
    // this check a parser that turned an integer into a float would pass.
    if (made.type() != wanted.type()) {
        return ::testing::AssertionFailure() << at << ": " << made.type_name() << " " << made.dump() << ", wanted "
                                             << wanted.type_name() << " " << wanted.dump();
    }
    // Equal sizes are a precondition for the walks below: the iterator w and the index into wanted
    // both advance with no end check of their own.
    if (made.is_structured() && made.size() != wanted.size()) {
        return ::testing::AssertionFailure() << at << ": " << made.size() << " entries, wanted " << wanted.size();
    }
    if (made.is_object()) {
        // Both objects are walked in step, so { "a", "b" } against { "b", "a" } already fails at
        // the first key. Looking keys up by name would hide a difference in order.
        auto w = wanted.items().begin();
        for (const auto& m : made.items()) {
            if (m.key() != w.key()) {
                return ::testing::AssertionFailure() << at << ": key " << m.key() << ", wanted " << w.key();
            }
            // The first difference is handed up unchanged, and the path grows by one step for each
            // level. In { "a": { "c": [3] } } a wrong 3 is reported at /a/c/0.
            if (auto same = sameTree(m.value(), w.value(), at + "/" + m.key()); !same) return same;
            ++w;
        }
    } else if (made.is_array()) {
        for (std::size_t i = 0; i < made.size(); ++i) {
            if (auto same = sameTree(made[i], wanted[i], at + "/" + std::to_string(i)); !same) return same;
        }
    } else if (made != wanted) {
        return ::testing::AssertionFailure() << at << ": " << made.dump() << ", wanted " << wanted.dump();
    }
    return ::testing::AssertionSuccess();
}

// Json::parse throws on malformed text, so it runs last, after our parser has been shown to accept
// the text. An ASSERT in this helper leaves only the helper, so a caller's loop goes on to its
// next text.
void expectSameAsNlohmann(const std::string& text, const std::string& what) {
    SceneReport report;
    SceneDiagnostics diagnostics("t.json", report);
    const std::optional<Json> made = scene_json::parse(text, diagnostics);
    // This must stop the helper on failure, because the tree is dereferenced below. The first
    // error is shown when there is one.
    ASSERT_TRUE(made.has_value()) << what << ": " << (report.errors.empty() ? "" : report.errors[0].text());
    EXPECT_TRUE(report.errors.empty()) << what;
    EXPECT_TRUE(sameTree(*made, Json::parse(text))) << what;
}

struct ValidText {
    const char* reason;
    std::string text;
};

TEST(SceneJsonParse, MakesNlohmannsTree) {
    // The number row sits on the edges of 64 bits: 18446744073709551615 is the largest unsigned
    // value and one more must become a float, while -9223372036854775808 is the smallest signed
    // one. Both depth rows reach 200 levels: 200 arrays, or 199 objects around an innermost {}.
    // The last row writes "k" fifty times before "last", so its tree has two entries.
    const ValidText rows[] = {
        {"a repeated key keeps its first place and its last value", R"({ "a": 1, "b": 2, "a": { "c": [3] } })"},
        {"a repeated key inside an array's object", R"([ { "x": 1, "x": 2, "y": [] }, { "x": 3 } ])"},
        {"integers, unsigned, negative, beyond 64 bits and floats keep their kinds",
         "[0, -0, 1, -1, 1.0, 1e2, -2.5e-3, 18446744073709551615, -9223372036854775808, 18446744073709551616, "
         "1.5e-300]"},
        {"escapes, unicode and long strings",
         R"({ "esc": "a\"b\\c\/d\n\t", "u": "\u00e9\ud83d\ude00", "long": ")" + repeated("x", 300) + R"(" })"},
        {"empty and nested empty containers", R"([ [], {}, [[]], { "a": {} }, [{}] ])"},
        {"a scalar at the top", "\"just a string\""},
        {"null, true and false", "[null, true, false]"},
        {"whitespace everywhere", " \n\t{ \"a\" :\r\n [ 1 , 2 ] }\n "},
        {"arrays nested exactly as deep as the limit", repeated("[", 200) + repeated("]", 200)},
        {"objects nested exactly as deep as the limit", repeated(R"({"a":)", 199) + "{}" + repeated("}", 199)},
        {"many keys and entries", "{" + repeated(R"("k": [1, 2, 3], )", 50) + R"("last": 0 })"},
    };
    for (const ValidText& row : rows) expectSameAsNlohmann(row.text, row.reason);
}

TEST(SceneJsonParse, MakesNlohmannsTreeOfEveryShippedScene) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QF_CONTENT_DIR) / "scenes")) {
        // The filter goes by extension alone, so a scene manifest in this directory is compared
        // like any other JSON text.
        if (entry.path().extension() != ".json") continue;
        // Binary mode keeps line ends as they are on disk, so both parsers get the file's exact
        // bytes.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        expectSameAsNlohmann(text.str(), entry.path().filename().string());
        ++files;
    }
    // Without this count, a directory with no JSON in it would pass with nothing compared.
    EXPECT_GT(files, 1);
}

struct RefusedText {
    const char* reason;
    std::string text;
    std::string error;  // the one error, in part; empty: nlohmann's own message with its byte
};

TEST(SceneJsonParse, RefusesWhatNlohmannRefusesInItsWords) {
    // The nesting rows give a byte counted from 0, that of the bracket which opens level 201. With
    // 201 arrays it is byte 200. After the 14 characters of { "a": , "b": the object is level 1,
    // so the 200th array is one too many, at 14 + 199 = 213. Each {"a": takes 5 characters, so the
    // 201st begins at 200 * 5 = 1000. In the last row only one bracket lies outside the string,
    // and the error is the array left open.
    const RefusedText rows[] = {
        {"a missing value", R"({ "a": })", ""},
        {"a trailing comma", "[1, 2, ]", ""},
        {"text after the value", "{} x", ""},
        {"an unterminated string", R"({ "a": "b)", ""},
        {"bytes that are not UTF-8", "\"\xff\"", ""},
        {"a control character in a string", "\"a\x01\"", ""},
        {"empty text", "", ""},
        {"a number beyond a double", "[1e400]", "malformed JSON: number overflow"},
        {"nesting past the limit", repeated("[", 201) + repeated("]", 201),
         "arrays and objects are nested more than 200 levels deep at byte 200"},
        {"nesting past the limit after a syntax error", R"({ "a": , "b": )" + repeated("[", 300),
         "nested more than 200 levels deep at byte 213"},
        {"nesting past the limit before a syntax error", repeated("{\"a\":", 250) + "}}",
         "nested more than 200 levels deep at byte 1000"},
        {"brackets in strings do not count", "[\"" + repeated("[", 300) + "\"", ""},
    };
    for (const RefusedText& row : rows) {
        SceneReport report;
        SceneDiagnostics diagnostics("t.json", report);
        EXPECT_FALSE(scene_json::parse(row.text, diagnostics).has_value()) << row.reason;
        // Stops the whole test when the count differs, because errors[0] is read below.
        ASSERT_EQ(report.errors.size(), 1u) << row.reason;
        std::string wanted = row.error;
        // Rows without words of their own take them from nlohmann at run time, so they still hold
        // if the library words its messages differently.
        if (wanted.empty()) {
            try {
                const Json read = Json::parse(row.text);
                // If nlohmann accepts the text, wanted stays empty and the substring check below
                // matches anything. This line is then what makes the row fail.
                ADD_FAILURE() << row.reason << ": nlohmann reads it as " << read.dump();
            } catch (const nlohmann::json::parse_error& e) {
                // nlohmann counts bytes from 1: in [1, 2, ] the closing bracket is byte 8. Only
                // parse_error is caught here. A number overflow is thrown as out_of_range, which
                // is why the 1e400 row spells out its message.
                wanted = "malformed JSON (byte " + std::to_string(e.byte) +
                         "): " + scene_json::withoutExceptionId(e.what());
            }
        }
        EXPECT_THAT(report.errors[0].text(), HasSubstr(wanted)) << row.reason;
    }
}

}  // namespace
}  // namespace qf
