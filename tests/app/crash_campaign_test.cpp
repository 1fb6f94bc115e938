// The bot's campaign killed with SIGKILL at random moments, again and again on one data
// directory: after each kill the store opens whole (its integrity check passes, nothing is
// kept aside as damaged, no temporary file is left), the catalogue file is whole, and
// progress never goes backwards.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/scratch_dir.hpp"
#include "engine/sqlite_store.hpp"
#include "state/catalogue_sources.hpp"
#include "state/stored_keys.hpp"
#include "support/test_world.hpp"

namespace qf::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 6;
constexpr int kShortestRunMs = 100;
constexpr int kLongestRunMs = 700;  // six rounds stay within a few seconds in all

// What only ever grows while the bot plays: the levels unlocked and the gold it was paid.
struct Progress {
    int levels = 0;
    int gold = 0;
};

Progress progressOf(const SqliteStore& store) {
    Progress p;
    for (int n = 1; n < keys::kLevelTotal; ++n) p.levels += store.getInt(*keys::levelKey(n)) == 1 ? 1 : 0;
    p.gold = store.getInt(keys::kGold);
    return p;
}

// The real game in a process of its own, as a player's would run.
pid_t startCampaign(const fs::path& dataDir) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execl(QF_STRIKE_BINARY, "strike", "--headless", "--autoplay", "--data-dir", dataDir.c_str(), "--content",
                QF_CONTENT_DIR, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Files a damaged store or catalogue was kept under, and temporaries a kill left behind.
std::vector<std::string> strayFiles(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged-") != std::string::npos || name.find(".tmp-") != std::string::npos) {
            found.push_back(name);
        }
    }
    return found;
}

TEST(CrashCampaign, KillsAtRandomMomentsNeverDamageAFileNorLoseProgress) {
    test::ScratchDir scratch;
    const fs::path dataDir = scratch / "data";
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> runFor(kShortestRunMs, kLongestRunMs);
    Progress best;
    for (int round = 1; round <= kRounds; ++round) {
        const int ms = runFor(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(ms) + " ms");
        const pid_t pid = startCampaign(dataDir);
        ASSERT_GT(pid, 0);
        ::usleep(static_cast<useconds_t>(ms) * 1000);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the game failed by itself";

        LogCapture log;
        std::string error;
        const auto store = SqliteStore::open(dataDir, error);
        ASSERT_NE(store, nullptr) << error;
        EXPECT_FALSE(log.has(LogLevel::Error, "damaged")) << "the store failed its integrity check";
        EXPECT_EQ(strayFiles(dataDir), std::vector<std::string>{}) << "kept aside as damaged, or left over";
        const Progress now = progressOf(*store);
        EXPECT_GE(now.levels, best.levels) << "an unlocked level was lost";
        EXPECT_GE(now.gold, best.gold) << "gold the bot was paid was lost";
        best = now;
        const CatalogueFileRead catalogue = inspectCatalogueFile(dataDir / kCatalogueFileName);
        EXPECT_TRUE(catalogue.state == CatalogueFileState::Sound || catalogue.state == CatalogueFileState::Missing)
            << catalogue.problem;
    }
}

}  // namespace
}  // namespace qf::testing
