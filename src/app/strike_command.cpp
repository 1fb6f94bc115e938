// The `strike` command line, parsed with CLI11 and handed to the hosts and subcommands.
#include "app/strike_command.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>

#include <CLI/CLI.hpp>

#include "app/store_command.hpp"
#include "app/strike_types.hpp"
#include "app/validate_command.hpp"
#include "engine/app_services.hpp"
#include "engine/data_dir.hpp"
#include "engine/logging.hpp"
#include "host/desktop/desktop_host.hpp"
#include "host/desktop/screenshot.hpp"
#include "host/headless/headless_runner.hpp"
#include "host/headless/scenario_command.hpp"

namespace qf {
namespace {

using OptionalText = std::optional<std::string>;

// Flags of the top level; the subcommands take some of them again after their own name.
struct TopFlags {
    bool headless = false;
    bool autoplay = false;
    // Stays empty when the flag is absent, which keeps "not given" apart from 0: a screenshot then
    // falls back to 1 frame, while the window and headless runs receive the empty value itself.
    std::optional<long long> frames;
    std::optional<int> levels;
    bool missions = false;
    std::optional<unsigned> seed;
    std::optional<double> dt;
    OptionalText dataDir, content, storeUrl, privacyUrl;
    OptionalText screenshot, scenario, size, scene;
};

struct ScenarioFlags {
    std::string file;
    std::optional<double> dt;
    OptionalText dataDir, content;
};

// Holds only the data directory; the words list, get or set and what follows them are read from
// the subcommand's leftover arguments instead.
struct StoreFlags {
    OptionalText dataDir;
};

// Picks the subcommand's value, then the top-level one, then the directory fixed at build time, so
// the result is always usable as a path. Modes without a flag of their own pass {} for `own`.
std::filesystem::path contentDir(const OptionalText& own, const OptionalText& top) {
    if (own) return *own;
    if (top) return *top;
    return QF_DEFAULT_CONTENT_DIR;
}

// Same precedence as contentDir, but with no default: an empty result tells the receiver that the
// user named no directory, and the choice is left to it.
std::optional<std::filesystem::path> pathFlag(const OptionalText& own, const OptionalText& top) {
    if (own) return std::filesystem::path(*own);
    if (top) return std::filesystem::path(*top);
    return std::nullopt;
}

// "WxH" in pixels, each at least 1.
bool parseSize(const std::string& text, int& width, int& height) {
    char x = 0;
    std::istringstream in(text);
    // For "1280x720" this reads 1280, the letter and 720, then peek finds the end. "1280x720p"
    // fails at peek, "1280X720" at the letter and "0x720" at the range test. Since >> skips
    // blanks, "1280 x 720" passes too. A failed parse may already have changed width or height, so
    // callers give up on false.
    return static_cast<bool>(in >> width >> x >> height) && x == 'x' && in.peek() == EOF && width > 0 && height > 0;
}

// The window's options from the flags; false (with the reason on `err`) for bad usage.
bool desktopOptions(const TopFlags& top, DesktopOptions& options, std::ostream& err) {
    // Zero is accepted here, unlike in the screenshot mode, which needs at least one frame.
    if (top.frames && *top.frames < 0) {
        err << "strike: --frames must not be negative\n";
        return false;
    }
    // The values are positional: data directory, content directory, addresses, and a last one left
    // empty. Their order has to follow the session type.
    options.session = {pathFlag({}, top.dataDir), contentDir({}, top.content),
                       AppConfig::fromEnvironment(top.storeUrl, top.privacyUrl), std::nullopt};
    // parseSize writes straight into the window options; without --size their own default size
    // stays.
    if (top.size && !parseSize(*top.size, options.window.width, options.window.height)) {
        err << "strike: --size must be WIDTHxHEIGHT in pixels, e.g. 1280x720\n";
        return false;
    }
    options.seed = top.seed;
    options.frames = top.frames;
    options.startScene = top.scene;
    options.soundsDir = QF_DEFAULT_SOUNDS_DIR;
    options.fontDir = QF_DEFAULT_FONT_DIR;
    return true;
}

// Bad flags return 2 before the log level is touched or a window is opened.
int runDesktopFlags(const TopFlags& top, std::ostream& out, std::ostream& err) {
    DesktopOptions options;
    if (!desktopOptions(top, options, err)) return 2;
    logging::setStderrLevel(LogLevel::Error);  // warnings are in the transcript already
    return runDesktop(options, out, err);
}

// Copies --frames unchecked, so a caller must reject negative values first: runHeadlessFlags does
// it itself, runDesktopAutoplayFlags through desktopOptions.
HeadlessOptions headlessOptions(const TopFlags& top) {
    HeadlessOptions options;
    options.session = {pathFlag({}, top.dataDir), contentDir({}, top.content),
                       AppConfig::fromEnvironment(top.storeUrl, top.privacyUrl), std::nullopt};
    options.frames = top.frames;
    options.frameTime = top.dt.value_or(kDefaultFrameTime);
    options.autoplay = top.autoplay;
    options.autoplayLevels = top.levels;
    options.autoplayMissions = top.missions;
    options.seed = top.seed;
    options.startScene = top.scene;
    return options;
}

// The window and the bot get separate option sets built from the same flags, so both see the same
// seed, frame limit and start scene. desktopOptions goes first because it is the one that
// validates.
int runDesktopAutoplayFlags(const TopFlags& top, std::ostream& out, std::ostream& err) {
    DesktopOptions options;
    if (!desktopOptions(top, options, err)) return 2;
    logging::setStderrLevel(LogLevel::Error);
    return runDesktopAutoplay(options, headlessOptions(top), out, err);
}

// Requires --screenshot to be set, as its value is read without a test; runStrike calls this only
// in that case.
int runScreenshotFlags(const TopFlags& top, std::ostream& out, std::ostream& err) {
    ScreenshotOptions options;
    options.file = *top.screenshot;
    // Clamping before the cast keeps a huge long long from overflowing int. A missing flag gives
    // 1, 250000 becomes 100000, and -5 becomes 0, which the next test rejects.
    options.frames = static_cast<int>(std::clamp<long long>(top.frames.value_or(1), 0, 100000));
    if (options.frames < 1) {
        err << "strike --screenshot: --frames must be at least 1\n";
        return 2;
    }
    if (top.scenario) options.scenario = std::filesystem::path(*top.scenario);
    if (top.size && !parseSize(*top.size, options.width, options.height)) {
        err << "strike --screenshot: --size must be WIDTHxHEIGHT in pixels, e.g. 640x360\n";
        return 2;
    }
    options.dataDir = pathFlag({}, top.dataDir);
    options.contentDir = contentDir({}, top.content);
    options.fontDir = QF_DEFAULT_FONT_DIR;
    options.frameTime = top.dt.value_or(kDefaultFrameTime);
    options.app = AppConfig::fromEnvironment(top.storeUrl, top.privacyUrl);
    logging::setStderrLevel(LogLevel::Error);
    return runScreenshot(options, out, err);
}

// Checks the frame count here because headlessOptions does not, then runs with the shared option
// set.
int runHeadlessFlags(const TopFlags& top, std::ostream& out, std::ostream& err) {
    if (top.frames && *top.frames < 0) {
        err << "strike: --frames must not be negative\n";
        return 2;
    }
    logging::setStderrLevel(LogLevel::Error);  // warnings are in the transcript already
    return runHeadless(headlessOptions(top), out, err);
}

int runScenarioFlags(const ScenarioFlags& own, const TopFlags& top, std::ostream& out, std::ostream& err) {
    ScenarioOptions options;
    options.dataDir = pathFlag(own.dataDir, top.dataDir);
    // The frame time falls through three levels: the subcommand's --dt, the top-level --dt, then
    // kDefaultFrameTime.
    options.frameTime = own.dt ? *own.dt : top.dt.value_or(kDefaultFrameTime);
    options.contentDir = contentDir(own.content, top.content);
    // The two addresses have no flag after the word scenario, so they come from the top level
    // alone.
    options.app = AppConfig::fromEnvironment(top.storeUrl, top.privacyUrl);
    logging::setStderrLevel(LogLevel::Error);
    return runScenarioFile(own.file, options, out, err);
}

int runStoreFlags(const std::vector<std::string>& args, const StoreFlags& own, const TopFlags& top,
                  std::ostream& out, std::ostream& err) {
    const std::filesystem::path dataDir = resolveDataDir(pathFlag(own.dataDir, top.dataDir));
    // An empty path means that neither a flag nor the fallbacks gave a directory; stopping here
    // keeps the store command from being run on an empty path.
    if (dataDir.empty()) {
        err << "strike store: no data directory: give --data-dir, or set QUILLFEN_DATA_DIR or HOME\n";
        return 1;
    }
    return runStoreCommand(args, dataDir, out, err);
}

// Each option is bound by reference to a field of `top`, so `top` must outlive the parse, and its
// fields hold the given values only after it.
void addTopFlags(CLI::App& app, TopFlags& top) {
    app.add_flag("--headless", top.headless, "run the game on a virtual clock with no window");
    app.add_option("--frames", top.frames, "stop after N frames (window, headless); screenshot: frames drawn (default 1)");
    app.add_option("--dt", top.dt, "real seconds per frame of the virtual clock (default 1/30)");
    app.add_option("--data-dir", top.dataDir, "the directory the game writes to");
    app.add_option("--content", top.content, "the content directory (scenes)");
    app.add_option("--store-url", top.storeUrl, "address of the game's store page");
    app.add_option("--privacy-url", top.privacyUrl, "address of the privacy-policy page");
    app.add_flag("--autoplay", top.autoplay, "let the bot play (in the window, or headless with --headless)");
    app.add_option("--levels", top.levels, "autoplay: stop once N levels are won (default: once level 30 is won)");
    app.add_flag("--missions", top.missions, "autoplay: play the missions instead of the chapters");
    app.add_option("--seed", top.seed, "the world's random seed (autoplay default 1)");
    app.add_option("--screenshot", top.screenshot, "draw offscreen and write the last frame to this PNG file");
    app.add_option("--scenario", top.scenario, "screenshot: run this scenario script first");
    app.add_option("--scene", top.scene, "start on the scene of that name (e.g. MainMenu, the damage demos' hub)");
    app.add_option("--size", top.size, "window or screenshot size in pixels, WIDTHxHEIGHT (default 1280x720)");
}

}  // namespace

// Registers the types, describes the command line, parses it, then hands over to exactly one mode,
// whose return value becomes the exit status.
int runStrike(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Has to precede every mode: validate, for one, checks scenes against the global registry
    // filled here.
    registerStrikeTypes();
    CLI::App app{"Quillfen Strike", "strike"};
    // At most one subcommand is allowed; with none, the top-level flags choose the mode.
    app.require_subcommand(0, 1);
    TopFlags top;
    addTopFlags(app, top);

    ScenarioFlags scenarioFlags;
    CLI::App* scenario = app.add_subcommand("scenario", "run a scenario script");
    scenario->add_option("FILE", scenarioFlags.file, "the script")->required();
    scenario->add_option("--data-dir", scenarioFlags.dataDir, "data directory (default: a fresh one, removed after)");
    scenario->add_option("--dt", scenarioFlags.dt, "real seconds per frame (default 1/30)");
    scenario->add_option("--content", scenarioFlags.content, "the content directory");

    OptionalText validateContent;
    CLI::App* validate = app.add_subcommand("validate", "check all content");
    validate->add_option("--content", validateContent, "the content directory");

    StoreFlags storeFlags;
    CLI::App* store =
        app.add_subcommand("store", "inspect the settings store: list | get KEY [KIND] | set KEY KIND VALUE");
    store->add_option("--data-dir", storeFlags.dataDir, "the data directory");
    store->allow_extras();  // list|get|set and their words go to the store command as they are

    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    try {
        // The parser consumes the vector it is given, which is another reason to pass a copy
        // rather than `args`.
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as a ParseError, with exit code 0, and stays a success.
        // CLI11's other codes all become 2, the status for bad usage.
        return app.exit(e, out, err) == 0 ? 0 : 2;
    }
    // A subcommand wins over the mode flags, and the order of the tests below settles
    // combinations: --screenshot beats --headless, and --headless beats --autoplay, so `--headless
    // --autoplay` plays without a window while `--autoplay` alone opens one.
    if (scenario->parsed()) return runScenarioFlags(scenarioFlags, top, out, err);
    if (validate->parsed()) return runValidateCommand(contentDir(validateContent, top.content), out, err);
    if (store->parsed()) return runStoreFlags(store->remaining(), storeFlags, top, out, err);
    if (top.screenshot) return runScreenshotFlags(top, out, err);
    if (top.headless) return runHeadlessFlags(top, out, err);
    if (top.autoplay) return runDesktopAutoplayFlags(top, out, err);
    return runDesktopFlags(top, out, err);
}

}  // namespace qf
