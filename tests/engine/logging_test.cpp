// The engine log: listeners, the log file and the standard-error threshold.
#include "engine/logging.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/scratch_dir.hpp"

namespace qf {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Pair;

// Records every line while alive.
class LineRecorder {
public:
    // The callback keeps a pointer to this object, so the recorder must stay at its address and be
    // taken off the listener list before it dies.
    LineRecorder()
        : id_(logging::addListener([this](LogLevel level, const std::string& message) {
              lines.emplace_back(level, message);
          })) {}
    // Ends the calls while the list of lines still exists, since members are destroyed after this
    // body has run.
    ~LineRecorder() { logging::removeListener(id_); }
    // A copy would share the id and remove the listener a second time, while the callback went on
    // filling the first object.
    LineRecorder(const LineRecorder&) = delete;
    LineRecorder& operator=(const LineRecorder&) = delete;

    // Declared before the id, so the list is built before the listener is registered and can
    // receive a line from then on.
    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    int id_;
};

TEST(Logging, ListenersGetEveryLineWithItsLevelUntilRemoved) {
    {
        // The inner block ends the recorder's life before the next line is logged.
        LineRecorder recorder;
        log::info("door {} opened", 3);
        log::warning("door {} stuck", 4);
        log::error("door {} gone", 5);
        EXPECT_THAT(recorder.lines, ElementsAre(Pair(LogLevel::Info, "door 3 opened"),
                                                Pair(LogLevel::Warning, "door 4 stuck"),
                                                Pair(LogLevel::Error, "door 5 gone")));
    }
    log::error("after removal");  // the recorder is gone: nothing may call into it
    logging::removeListener(987654);  // an unknown id is ignored
}

TEST(Logging, AListenerMayLogFromInsideItsCallback) {
    LineRecorder recorder;
    const int echo = logging::addListener([](LogLevel, const std::string& message) {
        // Answers just the one text. Without the condition the "pong" would call this listener
        // again, without end.
        if (message == "ping") log::info("pong");
    });
    log::info("ping");
    logging::removeListener(echo);
    // The outer line comes first because the recorder was added before the echo and has its "ping"
    // before "pong" is logged.
    EXPECT_THAT(recorder.lines, ElementsAre(Pair(LogLevel::Info, "ping"), Pair(LogLevel::Info, "pong")));
}

TEST(Logging, TheFileHoldsLevelWordsAndStopsAtShutdown) {
    test::ScratchDir dir;
    // The "logs" directory does not exist yet, so opening the file has to make it.
    const auto file = dir / "logs" / "strike.log";
    logging::openFile(file);
    log::info("first line");
    log::warning("second line");
    log::error("third line");
    // Closes the file before it is read, so the three lines are on disk and the fourth has nowhere
    // to go.
    logging::shutdown();
    log::info("after shutdown");

    const std::string text = test::ScratchDir::read(file);
    EXPECT_THAT(text, HasSubstr("info: first line\n"));
    EXPECT_THAT(text, HasSubstr("warning: second line\n"));
    EXPECT_THAT(text, HasSubstr("error: third line\n"));
    EXPECT_THAT(text, Not(HasSubstr("after shutdown")));
    // Compares the whole set of rights, so an extra bit for the group or others would fail as
    // surely as a missing one.
    const auto rights = std::filesystem::status(file).permissions() & std::filesystem::perms::all;
    EXPECT_EQ(rights, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write) << "owner-only";
}

TEST(Logging, AFileThatCannotBeOpenedIsReportedAndLoggingGoesOn) {
    test::ScratchDir dir;
    LineRecorder recorder;
    logging::openFile(dir.path());  // a directory, not a file
    log::info("still here");
    // Stops the test here if the count is wrong, because the checks below index into the list. The
    // two lines are the warning from openFile() and the one logged after it.
    ASSERT_EQ(recorder.lines.size(), 2u);
    EXPECT_EQ(recorder.lines[0].first, LogLevel::Warning);
    EXPECT_THAT(recorder.lines[0].second, HasSubstr("the log file is not written: cannot open " + dir.path().string()));
    EXPECT_EQ(recorder.lines[1].second, "still here");
}

TEST(Logging, StderrShowsOnlyLinesAtOrAboveItsLevel) {
    logging::setStderrLevel(LogLevel::Warning);
    ::testing::internal::CaptureStderr();
    log::info("quiet detail");
    log::warning("loud problem");
    const std::string captured = ::testing::internal::GetCapturedStderr();
    // The level is shared by the whole process, so it goes back to Info before the checks, for the
    // tests that follow.
    logging::setStderrLevel(LogLevel::Info);

    EXPECT_THAT(captured, Not(HasSubstr("quiet detail")));
    EXPECT_THAT(captured, HasSubstr("warning: loud problem"));
}

}  // namespace
}  // namespace qf
