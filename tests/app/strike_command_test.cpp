// The `strike` command line: which words reach which host or subcommand, and the exit
// statuses of bad usage.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/strike_command.hpp"
#include "engine/scratch_dir.hpp"
#include "host/scenario_probe.hpp"

namespace qf::testing {
namespace {

// Drives the whole command line through one table: each row gives the words, the expected exit
// status and a text that must be printed. A single loop runs the rows in order and names the
// failing one by its reason. Rows share one scratch data directory, so what one row stores is
// visible to those after it. Status 2 marks bad usage, while 1 marks a well-formed command that
// fails, such as an unknown start scene.
struct Invocation {
    std::vector<std::string> args;
    int status;
    const char* shows;  // text that must appear in the output or the errors
    const char* reason;
};

TEST(StrikeCommandTest, WordsReachTheirHostOrSubcommand) {
    // The script below names ScenarioProbe, so the type has to be registered before the scenario
    // row runs.
    registerProbeTypes();
    test::ScratchDir dir;
    const std::string data = dir.path().string();
    const std::string tiny = std::string(QF_TEST_DATA_DIR) + "/tiny";
    const std::string script = (dir / "probe.scenario").string();
    const std::string png = (dir / "shot.png").string();
    // The stream is a temporary destroyed at the end of this statement, which flushes and closes
    // the script before any row reads it.
    std::ofstream(script) << "load 0\nframes 2\nexpect field ScenarioProbe.updates == 3\n";

    // Keep the last two rows in this order: the first stores -5 under gold and the second reads it
    // back, with the data directory given before the subcommand instead of after it.
    const Invocation rows[] = {
        {{"--size", "wide"}, 2, "--size must be WIDTHxHEIGHT", "a window size is WIDTHxHEIGHT"},
        {{"--screenshot", png, "--frames", "0"}, 2, "--frames must be at least 1", "a screenshot draws a frame"},
        {{"--screenshot", png, "--size", "64x36", "--data-dir", data, "--content", tiny}, 0, "screenshot",
         "the screenshot host draws offscreen and writes the file"},
        {{"--headless", "--autoplay", "--levels", "0"}, 2, "--levels must be at least 1", "a bot run needs a goal"},
        {{"--headless", "--frames", "-1"}, 2, "--frames must not be negative", "a frame count cannot go back"},
        {{"--headless", "--dt", "0"}, 2, "--dt must be a positive", "a clock must move"},
        {{"--no-such-flag"}, 2, "no-such-flag", "an unknown flag is bad usage"},
        {{"scenario"}, 2, "FILE", "a scenario needs its file"},
        {{"--headless", "--frames", "3", "--data-dir", data, "--content", tiny}, 0, "ran 3 frames",
         "headless runs the frames it is given"},
        {{"--headless", "--frames", "1", "--scene", "Demo", "--data-dir", data, "--content", tiny}, 0, "Demo",
         "--scene starts on a named scene, also one out of the build order"},
        {{"--headless", "--frames", "1", "--scene", "Nowhere", "--data-dir", data, "--content", tiny}, 1,
         "there is no scene named \"Nowhere\"", "a start scene the list does not have"},
        {{"scenario", script, "--content", tiny, "--dt", "0.1"}, 0, "scenario ok", "the scenario subcommand"},
        {{"store", "--data-dir", data, "set", "gold", "int", "-5"}, 0, "", "a negative value is no flag"},
        {{"--data-dir", data, "store", "get", "gold"}, 0, "-5", "the top-level data directory reaches store"},
    };
    for (const Invocation& row : rows) {
        std::ostringstream out;
        std::ostringstream err;
        const int status = runStrike(row.args, out, err);
        // Both streams are joined because a row does not say which one carries its text. An empty
        // text is found in any output, so the store set row is judged by its status alone.
        const std::string printed = out.str() + err.str();
        EXPECT_EQ(status, row.status) << row.reason << "\n" << printed;
        EXPECT_NE(printed.find(row.shows), std::string::npos) << row.reason << "\n" << printed;
    }
}

}  // namespace
}  // namespace qf::testing
