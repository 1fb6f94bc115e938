// The autoplay bot on the shipped content: it plays from a first install through the same
// buttons and touch input a player uses, the same seed gives the same run, and the whole
// chapter campaign and the whole mission campaign leave exactly the stored keys that their
// rewards promise.
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/strike_types.hpp"
#include "engine/scratch_dir.hpp"
#include "engine/sqlite_store.hpp"
#include "host/headless/autoplay_progress.hpp"
#include "host/headless/autoplay_runner.hpp"
#include "host/session/game_session.hpp"
#include "level/gameplay_control.hpp"
#include "level/mission_tables.hpp"
#include "state/stored_keys.hpp"

namespace qf::testing {
namespace {

/// One autoplay run from a first install in a fresh data directory.
struct BotRun {
    explicit BotRun(std::optional<int> levels, unsigned seed = 1, bool missions = false,
                    std::function<void(GameSession&)> prepare = {}) {
        registerStrikeTypes();
        HeadlessOptions options;
        options.session.dataDir = dir.path();
        options.session.contentDir = QF_CONTENT_DIR;
        options.session.reachability = Reachability::NotReachable;
        options.autoplay = true;
        options.autoplayLevels = levels;
        options.autoplayMissions = missions;
        options.prepare = std::move(prepare);
        options.seed = seed;
        status = runAutoplay(options, out, err, &report);
    }
    /// The store the run left behind, opened afresh (the run has committed and closed it).
    std::unique_ptr<SqliteStore> store() const {
        std::string error;
        auto opened = SqliteStore::open(dir.path(), error);
        EXPECT_NE(opened, nullptr) << error;
        return opened;
    }
    test::ScratchDir dir;
    std::ostringstream out, err;
    AutoplayReport report;
    int status = -1;
};

int pageOf(int level) { return (level - 1) / 10 + 1; }

TEST(AutoplayTest, TheSameSeedPlaysTheSameRun) {
    const BotRun first(2, 7);
    const BotRun second(2, 7);
    ASSERT_EQ(first.status, 0) << first.err.str() << first.out.str();
    ASSERT_EQ(second.status, 0) << second.err.str();
    EXPECT_EQ(first.report.tally.wonLevels, (std::vector<int>{1, 2}));
    EXPECT_EQ(first.report.transcript, second.report.transcript);
    EXPECT_EQ(transcriptHash(first.report.transcript), transcriptHash(second.report.transcript));
    // The run ended as asked: the store committed and the game told to quit.
    EXPECT_EQ(first.report.transcript.end()[-2], "quit");
    EXPECT_EQ(first.store()->getInt(keys::kStartReward), -1) << "the gift was collected through its button";
}

TEST(AutoplayTest, InTheMissionsTheBotFightsWithTheHudAndThrowsTheGrenadesItHas) {
    const BotRun run(3, 1, true, [](GameSession& session) { session.store().setInt(keys::kGernade, 4); });
    ASSERT_EQ(run.status, 0) << run.err.str() << run.out.str();
    EXPECT_EQ(run.report.tally.wonLevels, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(run.report.tally.stars.size(), 3u);
    EXPECT_EQ(run.report.tally.stars[0], 3) << "level 1: in time and healthy";
    const auto store = run.store();
    EXPECT_LT(store->getInt(keys::kGernade), 4) << "grenades were thrown at enemies in reach";
    EXPECT_EQ(store->getInt(keys::kCash), 150 + 170 + 150);
}

TEST(AutoplayTest, StatusLineRedrawsOnlyOnATerminal) {
    const AutoplayStatus fighting{3, 2, 5, 420.0f, 1250};
    struct Row {
        bool terminal;
        std::string expected;
        const char* reason;
    };
    const Row rows[] = {
        {true, "\r\033[Klevel 3 | kills 2/5 | health 420 | gold 1250\r\033[Kscene 2 Level\nlevel 3 | kills 2/5 | health 420 | gold 1250",
         "a terminal: the line is drawn, cleared for a transcript line and drawn again below it"},
        {false, "scene 2 Level\n", "a pipe or a file: only the transcript's plain lines"},
    };
    for (const Row& row : rows) {
        std::ostringstream out;
        AutoplayProgress progress(out, row.terminal);
        progress.status(fighting);
        progress.status(fighting);  // unchanged: not drawn again
        progress.line("scene 2 Level");
        EXPECT_EQ(out.str(), row.expected) << row.reason;
    }
}

// The whole chapter campaign; ctest runs it on its own (label "campaign").
TEST(AutoplayCampaign, WinsTheThirtyLevelsInOrderFromAFirstInstall) {
    const BotRun run(std::nullopt);
    ASSERT_EQ(run.status, 0) << run.err.str() << run.out.str();

    std::vector<int> allLevels;
    int gold = 500;  // the first-run gift
    for (int n = 1; n <= keys::kLevelTotal; ++n) {
        allLevels.push_back(n);
        gold += levelReward(n)->gold;
    }
    EXPECT_EQ(run.report.tally.wonLevels, allLevels);

    // Each pick: the selection opened on the level's own page (the way back from a level
    // chooses it), and every page was seen.
    std::set<int> pages;
    for (const LevelPick& pick : run.report.tally.picks) {
        EXPECT_EQ(pick.openedOn, pageOf(pick.level)) << "level " << pick.level;
        EXPECT_EQ(pick.pickedOn, pageOf(pick.level)) << "level " << pick.level;
        pages.insert(pick.openedOn);
    }
    EXPECT_EQ(pages, (std::set<int>{1, 2, 3}));

    const auto store = run.store();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt(keys::kGold), gold);
    for (int n = 1; n < keys::kLevelTotal; ++n) EXPECT_EQ(store->getInt(*keys::levelKey(n)), 1) << "level " << n;
    EXPECT_EQ(store->getInt(keys::kChapter), 1);
}

// The whole mission campaign; ctest runs it on its own (label "campaign").
TEST(AutoplayMissionCampaign, WinsTheThirtyMissionsFromAFirstInstall) {
    const BotRun run(std::nullopt, 1, true);
    ASSERT_EQ(run.status, 0) << run.err.str() << run.out.str();

    std::vector<int> allLevels;
    int cash = 0;    // a first install has no cash
    int gold = 500;  // the first-run gift
    for (int n = 1; n <= keys::kLevelTotal; ++n) {
        allLevels.push_back(n);
        cash += mission::reward(n)->cash;
        gold += mission::reward(n)->gold;
    }
    EXPECT_EQ(run.report.tally.wonLevels, allLevels);
    ASSERT_EQ(run.report.tally.stars.size(), allLevels.size());
    // Level 1 grades time and health, which a healthy bot always earns.
    EXPECT_EQ(run.report.tally.stars.front(), 3);

    const auto store = run.store();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt(keys::kCash), cash);
    EXPECT_EQ(store->getInt(keys::kGold), gold) << "the bot buys nothing";
    for (int n = 1; n < keys::kLevelTotal; ++n) EXPECT_EQ(store->getInt(*keys::levelKey(n)), 1) << "level " << n;
    for (int n = 1; n <= keys::kLevelTotal; ++n) EXPECT_EQ(store->getInt(*keys::starKey(n, 1)), 1) << "level " << n;
    EXPECT_EQ(store->getInt(keys::kMissionMode), 1);
    // The health star holds for a player who is never badly hurt (the bot ends each level
    // near full health), and the head shots it aims for open the star gate of levels 10..29.
    for (int n = 2; n <= keys::kLevelTotal; ++n) EXPECT_EQ(store->getInt(*keys::starKey(n, 2)), 1) << "level " << n;
    const auto starsOf = [&](int first) {
        int sum = 0;
        for (int n = first; n < first + 10; ++n) {
            for (int k = 1; k <= 3; ++k) sum += store->getInt(*keys::starKey(n, k));
        }
        return sum;
    };
    EXPECT_GE(starsOf(1), 22);
    EXPECT_GE(starsOf(11), 23);
}

}  // namespace
}  // namespace qf::testing
