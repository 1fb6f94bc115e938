// The `strike scenario` command: parse first, then a game on a (fresh) data directory.
#include "host/headless/scenario_command.hpp"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/session/game_session.hpp"
#include "host/headless/damage_bridge.hpp"
#include "host/headless/kit_bridge.hpp"
#include "host/headless/scenario_clock.hpp"
#include "host/headless/scenario_parser.hpp"
#include "host/headless/scenario_runner.hpp"

namespace qf {
namespace {

// A fresh data directory (owner-only, as mkdtemp makes it) that is removed with everything in it.
class TemporaryDataDir {
public:
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable string.
    // `path_` is set only on success, which leaves the destructor nothing to remove after a
    // failure.
    bool make(std::string& error) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillfen-scenario-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            error = "cannot make a temporary data directory under " + std::filesystem::temp_directory_path().string();
            return false;
        }
        path_ = pattern;
        return true;
    }
    ~TemporaryDataDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor;
        // whatever could not be deleted simply stays on disk.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The session's own kits, with any hook the caller gave in their place.
ScenarioKits sessionKits(GameSession& game, const ScenarioKits& given) {
    // The session's hooks are filled in first and then replaced one by one, so a caller may give a
    // single hook and keep the rest. An empty hook tests false and changes nothing. A hook newly
    // added to ScenarioKits needs its own `prefer` call below, or a caller's replacement for it is
    // ignored.
    ScenarioKits kits = kitScenarioHooks(game.runtime(), game.input());
    addDamageScenarioHooks(game.runtime(), kits);
    const auto prefer = [](auto& own, const auto& other) {
        if (other) own = other;
    };
    prefer(kits.key, given.key);
    prefer(kits.button, given.button);
    prefer(kits.axis, given.axis);
    prefer(kits.pointer, given.pointer);
    prefer(kits.pointerDown, given.pointerDown);
    prefer(kits.killEnemies, given.killEnemies);
    prefer(kits.shootEnemy, given.shootEnemy);
    prefer(kits.hurtPlayer, given.hurtPlayer);
    prefer(kits.killPlayer, given.killPlayer);
    prefer(kits.enemiesAlive, given.enemiesAlive);
    prefer(kits.hitLimb, given.hitLimb);
    prefer(kits.explodeCharacter, given.explodeCharacter);
    return kits;
}

int runParsed(const ScenarioScript& script, const ScenarioOptions& options, std::ostream& out, std::ostream& err) {
    TemporaryDataDir temporary;
    // A scenario is a world of its own: no network, whatever the machine has.
    ScenarioClock clock;
    // The session receives the address of `clock`, so the clock must stay declared above `game`:
    // locals are destroyed in reverse order, and the game has to go first.
    SessionOptions session{options.dataDir, options.contentDir, options.app, Reachability::NotReachable, &clock};
    std::string error;
    // With a directory given by the caller, `temporary` never gets a path, so the caller's files
    // survive the run.
    if (!session.dataDir) {
        if (!temporary.make(error)) {
            err << "strike scenario: " << error << '\n';
            return 1;
        }
        session.dataDir = temporary.path();
    }
    // The session goes (and commits) before its temporary directory is removed.
    auto game = GameSession::open(session, transcriptTo(out), error);
    if (game == nullptr) {
        err << "strike scenario: " << error << '\n';
        return 1;
    }
    if (options.prepare) options.prepare(*game);
    // The runner gets the same clock the session was opened with, so script and game share one
    // date and time. The hooks are gathered only after `prepare` has run.
    ScenarioRunner runner(*game, script, options.frameTime, clock, sessionKits(*game, options.kits));
    std::optional<std::string> failure = runner.run();
    // `finish` is skipped once the script has failed, so its text cannot replace the script's own
    // failure.
    if (!failure && options.finish) {
        std::string finished = options.finish(*game);
        if (!finished.empty()) failure = std::move(finished);
    }
    out << (failure ? *failure : "scenario ok") << '\n';
    return failure ? 1 : 0;
}

}  // namespace

int runScenarioText(const std::string& file, const std::string& text, const ScenarioOptions& options,
                    std::ostream& out, std::ostream& err, const TypeRegistry& registry) {
    if (!(options.frameTime > 0.0) || !std::isfinite(options.frameTime)) {
        err << "strike scenario: --dt must be a positive number of seconds\n";
        return 2;
    }
    // The whole script is parsed before a session opens, so a mistake on its last line is reported
    // without running a frame or creating a data directory.
    const ScenarioParse parsed = parseScenario(file, text, registry);
    if (!parsed.script) {
        out << parsed.error << '\n';
        return 1;
    }
    return runParsed(*parsed.script, options, out, err);
}

int runScenarioFile(const std::filesystem::path& file, const ScenarioOptions& options, std::ostream& out,
                    std::ostream& err, const TypeRegistry& registry) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << "strike scenario: cannot read " << file.string() << '\n';
        return 1;
    }
    // Inserting the buffer of an empty file sets failbit on `text`, but str() still yields an
    // empty script, which goes to the parser like any other.
    std::ostringstream text;
    text << in.rdbuf();
    return runScenarioText(file.string(), text.str(), options, out, err, registry);
}

}  // namespace qf
