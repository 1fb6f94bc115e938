// Usage statistics: JSON lines on disk, the in-memory record and write failures.
#include "engine/usage_stats.hpp"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/logging.hpp"
#include "engine/scratch_dir.hpp"

namespace qf {
namespace {

// Each line is parsed on its own, so a blank or half-written line makes the parser throw and fails
// the calling test. The newline after the last event adds no extra entry, because std::getline
// returns nothing after it.
std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::istringstream text(test::ScratchDir::read(file));
    for (std::string line; std::getline(text, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// ISO-8601 UTC with milliseconds; '0' in the shape stands for any digit.
bool isUtcStamp(const std::string& text) {
    constexpr std::string_view shape = "0000-00-00T00:00:00.000Z";
    // The lengths must match before the loop, which indexes both strings with the same i.
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // std::isdigit is undefined for negative values, so the char goes through unsigned char
        // first.
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (shape[i] == '0' ? !digit : text[i] != shape[i]) return false;
    }
    return true;
}

TEST(UsageStats, EventsAreWrittenAsJsonLinesInOrderAndRecorded) {
    test::ScratchDir dir;
    const auto file = dir / "events.jsonl";
    std::vector<std::string> seen;
    {
        // The inner block destroys the writer before the file is read back. The callback captures
        // seen by reference, so seen is declared outside the block and outlives it.
        UsageStats stats(file);
        stats.onEvent = [&](const RecordedEvent& e) { seen.push_back(e.name); };
        stats.customEvent("gameStartv2", {{"level", 3}});
        stats.customEvent("gameWinv2", {{"level", 3}, {"gold", 250}});
        stats.customEvent("noParams", {});
        ASSERT_EQ(stats.events().size(), 3u);
        EXPECT_EQ(stats.events()[1].name, "gameWinv2");
        EXPECT_EQ(stats.events()[1].parameters, (std::map<std::string, int>{{"gold", 250}, {"level", 3}}));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"gameStartv2", "gameWinv2", "noParams"}));

    const auto lines = readLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "gameStartv2");
    EXPECT_EQ(lines[0]["params"], nlohmann::json({{"level", 3}}));
    EXPECT_EQ(lines[1]["params"], nlohmann::json({{"level", 3}, {"gold", 250}}));
    // Both checks are needed: empty() is also true for a JSON null, and an event without
    // parameters has to be written as an object.
    EXPECT_TRUE(lines[2]["params"].is_object());
    EXPECT_TRUE(lines[2]["params"].empty());
    for (const auto& line : lines) EXPECT_TRUE(isUtcStamp(line["time"].get<std::string>())) << line;
}

TEST(UsageStats, ALaterRunAppendsToTheOwnerOnlyFile) {
    test::ScratchDir dir;
    const auto file = dir / "events.jsonl";
    // Each temporary is gone at the end of its statement, so the second one opens a file that
    // already holds a line and must not truncate it.
    UsageStats(file).customEvent("first", {});
    UsageStats(file).customEvent("second", {});

    const auto lines = readLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "first");
    EXPECT_EQ(lines[1]["event"], "second");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(UsageStats, AnUnwritableFileIsReportedOnceAndEventsAreStillRecorded) {
    test::ScratchDir dir;
    int warnings = 0;
    const int listener = logging::addListener([&](LogLevel level, const std::string& message) {
        // Filtering on level and text keeps unrelated log messages out of the count.
        if (level == LogLevel::Warning && message.find("usage statistics") != std::string::npos) ++warnings;
    });
    UsageStats stats(dir.path());  // a directory cannot be opened for writing
    stats.customEvent("a", {{"x", 1}});
    stats.customEvent("b", {});
    // The listener holds a reference to the local counter, so it is removed before the ASSERT
    // below, which can leave the test early.
    logging::removeListener(listener);

    EXPECT_EQ(warnings, 1);
    ASSERT_EQ(stats.events().size(), 2u);
    EXPECT_EQ(stats.events()[0].parameters.at("x"), 1);
}

}  // namespace
}  // namespace qf
