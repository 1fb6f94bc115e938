// `strike store list|get|set` on a data directory.
#include "app/store_command.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/scratch_dir.hpp"
#include "engine/sqlite_store.hpp"

namespace qf {
namespace {

using ::testing::HasSubstr;

// Runs the store subcommand in process against a scratch directory and checks its exit code and
// both output streams. The fixture's run helper gives each call fresh streams and packs the
// results, while the directory persists between calls in one test, so a later get or list sees
// what an earlier set wrote. Two tests also open the store directly, to prove that the command and
// the game share the same data and exclude each other. Exit codes separate success (0), a store
// that cannot be had (1) and bad usage (2).
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

class StoreCommand : public ::testing::Test {
protected:
    Outcome run(const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = runStoreCommand(args, dir.path(), out, err);
        return {code, out.str(), err.str()};
    }
    // GoogleTest builds a new fixture for every test, so each one starts with an empty directory
    // and no store file.
    test::ScratchDir dir;
};

TEST_F(StoreCommand, SetValuesReadBackWithGetAndList) {
    EXPECT_EQ(run({"set", "gold", "int", "-500"}).code, 0);
    EXPECT_EQ(run({"set", "MouseSensitivity", "float", "0.4"}).code, 0);
    EXPECT_EQ(run({"set", "energyTime", "string", "12/23/2024 10:15:00"}).code, 0);
    // The value holds a real tab character, which is also what separates the columns of list.
    EXPECT_EQ(run({"set", "note", "string", "a\ttab"}).code, 0);

    EXPECT_EQ(run({"get", "gold"}).out, "-500\n");
    EXPECT_EQ(run({"get", "MouseSensitivity"}).out, "0.4\n");
    EXPECT_EQ(run({"get", "energyTime"}).out, "12/23/2024 10:15:00\n");
    const Outcome list = run({"list"});
    EXPECT_EQ(list.code, 0);
    // Rows come in byte order of the key, so the capital M sorts before the lowercase names. The
    // tab inside the note is printed as a backslash and a t, which keeps every row at three
    // columns.
    EXPECT_EQ(list.out,
              "MouseSensitivity\tfloat\t0.4\n"
              "energyTime\tstring\t12/23/2024 10:15:00\n"
              "gold\tint\t-500\n"
              "note\tstring\ta\\ttab\n");

    std::string error;
    auto store = SqliteStore::open(dir.path(), error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->getInt("gold"), -500) << "the game reads what the command wrote";
    EXPECT_EQ(store->getFloat("MouseSensitivity"), 0.4f);
}

TEST_F(StoreCommand, GetReadsAsTheGameDoes) {
    run({"set", "gold", "int", "500"});
    const Outcome missing = run({"get", "LevelCount"});
    EXPECT_EQ(missing.code, 0);
    EXPECT_EQ(missing.out, "0\n");
    EXPECT_THAT(missing.err, HasSubstr("never written"));
    // The kind picks the default for a missing key: with string the line is empty, where
    // LevelCount above, asked without a kind, printed 0.
    EXPECT_EQ(run({"get", "energyTime", "string"}).out, "\n") << "a missing string reads empty";
    // The stored int 500 is not converted to a float; a mismatched kind reads as if the key were
    // absent.
    EXPECT_EQ(run({"get", "gold", "float"}).out, "0\n") << "another kind reads the default";
    EXPECT_EQ(run({"get", "gold", "int"}).out, "500\n");
}

TEST_F(StoreCommand, BadUsageExitsTwoAndTouchesNothing) {
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{}, "no command"},
        {{"remove", "gold"}, "unknown command"},
        {{"list", "gold"}, "list takes nothing"},
        {{"get"}, "get needs a key"},
        {{"get", "gold", "bool"}, "unknown kind"},
        {{"set", "gold", "int"}, "set needs a value"},
        {{"set", "gold", "double", "1"}, "unknown kind"},
        {{"set", "gold", "int", "12x"}, "trailing junk"},
        {{"set", "gold", "int", "2147483648"}, "beyond 32 bits"},
        {{"set", "gold", "int", ""}, "empty number"},
        {{"set", "s", "float", "nan"}, "not finite"},
        {{"set", "s", "float", "1e40"}, "beyond a float"},
        {{"set", "", "int", "1"}, "empty key"},
    };
    // The numeric cases sit just past the limits: 2147483648 is one more than the largest 32-bit
    // int, and 1e40 exceeds the largest float, about 3.4e38.
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, 2) << c.reason;
        EXPECT_THAT(r.err, HasSubstr("usage: strike store")) << c.reason;
    }
    // One check after the loop covers all the cases, since a single one that opened the store
    // would leave its file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / SqliteStore::kFileName)) << "bad usage opened the store";
}

TEST_F(StoreCommand, IsRefusedWhileTheGameHoldsTheDataDirectory) {
    std::string error;
    auto game = SqliteStore::open(dir.path(), error);
    ASSERT_NE(game, nullptr) << error;
    const Outcome r = run({"set", "gold", "int", "999999"});
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr(dir.path().string()));
    // Read through the handle that was open all along: 0 is the default for an unwritten key, so
    // the refused set left no value.
    EXPECT_EQ(game->getInt("gold"), 0);
}

}  // namespace
}  // namespace qf
