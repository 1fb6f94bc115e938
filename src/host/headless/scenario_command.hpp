#pragma once
// `strike scenario FILE`: parse a script whole, then run it on a fresh game.
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/app_services.hpp"
#include "host/session/game_session.hpp"
#include "host/headless/headless_runner.hpp"
#include "host/headless/scenario_kits.hpp"
#include "platform/reflect.hpp"

namespace qf {

struct ScenarioOptions {
    std::optional<std::filesystem::path> dataDir;  ///< none: a fresh temporary directory, removed afterwards
    double frameTime = kDefaultFrameTime;          ///< real seconds per frame (> 0)
    std::filesystem::path contentDir;              ///< holds scenes/scenes.json
    AppConfig app;
    ScenarioKits kits;                             ///< hooks that replace the session's own kits (tests)
    /// Called with the new session before the script runs (a host installs its hooks).
    std::function<void(GameSession&)> prepare;
    /// Called with the still-open session once the script passed; a non-empty text is a
    /// failure of the run (the screenshot host renders and captures here).
    std::function<std::string(GameSession&)> finish;
};

/// Reads and runs the script at `file`. The transcript and the last line ("scenario ok" or
/// "FILE:LINE: what failed") go to `out`; a file that cannot be read or a game that cannot
/// start goes to `err`. Returns 0 when the script passed, 1 when it failed, 2 on bad usage.
int runScenarioFile(const std::filesystem::path& file, const ScenarioOptions& options, std::ostream& out,
                    std::ostream& err, const TypeRegistry& registry = TypeRegistry::global());

/// As runScenarioFile, with the script given as text; `file` names it in messages.
int runScenarioText(const std::string& file, const std::string& text, const ScenarioOptions& options,
                    std::ostream& out, std::ostream& err, const TypeRegistry& registry = TypeRegistry::global());

}  // namespace qf
