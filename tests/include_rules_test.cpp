// The arrows of the house, checked: every #include of every file under src/ may only point
// where its room is allowed to look (docs/runtime.md, "Include rules"). A crossing names the
// file and the line, so the fault is found where it was written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace qf {
namespace {

constexpr std::string_view kGameFolders[] = {"state", "level", "armory", "menu", "damage", "fx"};
constexpr std::string_view kHosts[] = {"host/session", "host/headless", "host/desktop", "host/web"};
constexpr std::string_view kOtherRooms[] = {"platform", "engine", "kit", "app"};

bool isGame(std::string_view room) {
    return std::find(std::begin(kGameFolders), std::end(kGameFolders), room) != std::end(kGameFolders);
}

/// One forbidden arrow: files of room `from` never include `to`. Rooms are folders of src/
/// ("kit", "host/desktop"), "game" (any game folder), "host" (any host), or a library.
struct Arrow {
    std::string_view from;
    std::string_view to;
};

constexpr Arrow kForbidden[] = {
    {"platform", "engine"}, {"platform", "kit"}, {"platform", "game"}, {"platform", "host"},
    {"platform", "app"}, {"platform", "SQLite"}, {"platform", "Bullet"}, {"platform", "SDL"},
    {"platform", "OpenGL"},
    {"engine", "kit"}, {"engine", "game"}, {"engine", "host"}, {"engine", "app"}, {"engine", "SDL"},
    {"engine", "OpenGL"},
    {"kit", "engine"}, {"kit", "game"}, {"kit", "host"}, {"kit", "app"}, {"kit", "SQLite"},
    {"kit", "Bullet"}, {"kit", "SDL"}, {"kit", "OpenGL"},
    {"game", "engine"}, {"game", "kit"}, {"game", "host"}, {"game", "app"}, {"game", "SQLite"},
    {"game", "Bullet"}, {"game", "SDL"}, {"game", "OpenGL"},
    {"host/session", "host/headless"}, {"host/session", "host/desktop"}, {"host/session", "host/web"},
    {"host/session", "app"}, {"host/session", "SDL"}, {"host/session", "OpenGL"},
    {"host/headless", "host/desktop"}, {"host/headless", "host/web"}, {"host/headless", "app"},
    {"host/headless", "SDL"}, {"host/headless", "OpenGL"},
    {"host/desktop", "host/web"}, {"host/desktop", "app"},
    {"host/web", "app"},
};

/// The libraries the arrows name, by the headers they are included through.
struct LibraryHeader {
    std::string_view prefix;
    std::string_view library;
};
constexpr LibraryHeader kLibraryHeaders[] = {
    {"sqlite3.h", "SQLite"},         {"btBulletDynamicsCommon.h", "Bullet"}, {"BulletCollision/", "Bullet"},
    {"BulletDynamics/", "Bullet"},   {"LinearMath/", "Bullet"},              {"bullet/", "Bullet"},
    {"SDL.h", "SDL"},                {"SDL2/", "SDL"},                       {"epoxy/", "OpenGL"},
    {"GL/", "OpenGL"},               {"GLES3/", "OpenGL"},
};

/// The room of a path inside src/ ("level/gun_fire.hpp": "level"), or empty when it is none.
std::string roomOf(std::string_view path) {
    for (std::string_view host : kHosts) {
        if (path.substr(0, host.size() + 1) == std::string(host) + "/") return std::string(host);
    }
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return {};
    const std::string_view top = path.substr(0, slash);
    const bool known = isGame(top) || std::find(std::begin(kOtherRooms), std::end(kOtherRooms), top) !=
                                          std::end(kOtherRooms);
    return known ? std::string(top) : std::string();
}

/// What an included name points at: a room of src/, a library of the arrows, or nothing known.
std::string targetOf(std::string_view included, bool angled) {
    for (const LibraryHeader& header : kLibraryHeaders) {
        if (included.substr(0, header.prefix.size()) == header.prefix) return std::string(header.library);
    }
    return angled ? std::string() : roomOf(included);
}

bool matches(std::string_view pattern, std::string_view room) {
    if (pattern == "game") return isGame(room);
    if (pattern == "host") return room.substr(0, 5) == "host/";
    return pattern == room;
}

bool forbidden(std::string_view from, std::string_view to) {
    return std::any_of(std::begin(kForbidden), std::end(kForbidden),
                       [&](const Arrow& a) { return matches(a.from, from) && matches(a.to, to); });
}

/// What the include on `line` of `file` (a path inside src/) crosses, if it crosses an arrow.
std::optional<std::string> crossing(std::string_view file, const std::string& line) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::smatch m;
    if (!std::regex_search(line, m, include)) return std::nullopt;
    const std::string from = roomOf(file);
    const std::string to = targetOf(m[2].str(), m[1].str() == "<");
    if (from.empty() || to.empty() || from == to || !forbidden(from, to)) return std::nullopt;
    const bool isRoom = !roomOf(to + "/").empty();
    return "includes " + m[1].str() + m[2].str() + (m[1].str() == "<" ? ">" : "\"") + ": " + from +
           "/ never includes " + (isGame(to) ? "the game (" + to + "/)" : isRoom ? to + "/" : to);
}

/// Every crossing of every file under `src`, as "src/FILE:LINE: what".
std::vector<std::string> crossingsUnder(const std::filesystem::path& src) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h")) continue;
        const std::string file = std::filesystem::relative(entry.path(), src).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (auto what = crossing(file, line)) found.push_back("src/" + file + ":" + std::to_string(number) + ": " + *what);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

struct LineCase {
    const char* reason;
    const char* file;
    const char* line;
    bool crosses;
};

const LineCase kLineCases[] = {
    {"the game never reaches into the runtime", "level/gun_fire.cpp", R"(#include "engine/runtime.hpp")", true},
    {"game folders include each other", "level/game_flow.cpp", R"(#include "menu/screen_glue.hpp")", false},
    {"the game sees the kit through platform/ only", "menu/a.cpp", R"(#include "kit/touch_input.hpp")", true},
    {"the kit knows nothing of the game", "kit/fps_weapon.cpp", R"(#  include "level/gun_fire.hpp")", true},
    {"the engine never includes a host", "engine/runtime.cpp", R"(#include "host/desktop/gl_context.hpp")", true},
    {"the engine is where Bullet lives", "engine/physics_world.cpp", "#include <btBulletDynamicsCommon.h>", false},
    {"the game never opens the store's database itself", "damage/limbs.cpp", "#include <sqlite3.h>", true},
    {"no window in the game", "fx/shake.cpp", "#include <SDL2/SDL.h>", true},
    {"the platform includes nothing of the kit", "platform/world.hpp", R"(#include "kit/touch_input.hpp")", true},
    {"the shared session knows no particular host", "host/session/game_session.cpp",
     R"(#include "host/headless/scenario_runner.hpp")", true},
    {"a host uses the shared session", "host/desktop/desktop_host.hpp", R"(#include "host/session/game_session.hpp")",
     false},
    {"a headless host has no window", "host/headless/a.cpp", "#include <epoxy/gl.h>", true},
    {"app/ wires it all", "app/strike_command.cpp", R"(#include "host/desktop/desktop_host.hpp")", false},
    {"a commented-out include is no include", "level/a.cpp", R"(// #include "engine/runtime.hpp")", false},
};

TEST(IncludeRules, EachArrowIsRecognisedOnItsLine) {
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(crossing(c.file, c.line).has_value(), c.crosses) << c.file << ": " << c.line;
    }
}

TEST(IncludeRules, NoFileOfTheSourceTreeCrossesAnArrow) {
    const std::vector<std::string> found = crossingsUnder(QF_SOURCE_DIR "/src");
    std::string listed;
    for (const std::string& f : found) listed += f + "\n";
    EXPECT_TRUE(found.empty()) << listed;
}

TEST(IncludeRules, EveryFolderOfTheSourceTreeIsARoom) {
    // A new folder must take its place in the rules above, or its includes go unchecked.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(QF_SOURCE_DIR "/src")) {
        if (!entry.is_regular_file()) continue;
        const std::string file =
            std::filesystem::relative(entry.path(), QF_SOURCE_DIR "/src").generic_string();
        EXPECT_FALSE(roomOf(file).empty()) << "src/" << file << " is in no room the include rules know";
    }
}

}  // namespace
}  // namespace qf
