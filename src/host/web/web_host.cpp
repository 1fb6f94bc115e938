// The browser's main loop around the desktop loop, and the page's life cycle.
#include "host/web/web_host.hpp"

#include <emscripten.h>

#include <ctime>
#include <iostream>
#include <memory>
#include <string>

#include "engine/sqlite_store.hpp"
#include "host/desktop/desktop_loop.hpp"
#include "host/web/saved_progress.hpp"

namespace qf {

namespace {

// Where the page's file system holds things (strike_pre.js mounts /data over IndexedDB;
// the build preloads the rest).
constexpr const char* kDataDir = "/data/quillfen-strike";
constexpr const char* kContentDir = "/content";
constexpr const char* kSoundsDir = "/sounds";
constexpr const char* kFontDir = "/fonts";

struct WebGame {
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GameSession> game;
    std::unique_ptr<DesktopLoop> loop;
    std::unique_ptr<SavedProgress> saved;
    double lastFrame = 0.0;
    double stepSeconds = 0.0;  // time spent in step() since the last qf_frame_ms
    int steps = 0;
};

// The page has one game; the browser's callbacks reach it here.
WebGame* current = nullptr;

double secondsNow() { return emscripten_get_now() / 1000.0; }

void showProblem(const std::string& text) {
    std::cerr << "strike: " << text << '\n';
    EM_ASM({ Module.qfShowProblem(UTF8ToString($0)); }, text.c_str());
}

// The game is over (its own quit, or the page closes): everything committed and written through.
void endGame() {
    if (current == nullptr) return;
    emscripten_cancel_main_loop();
    current->loop.reset();
    current->game->shutdown();
    current->saved->flush();
    current->game.reset();
    EM_ASM({ Module.qfGameEnded(); });
}

void step() {
    WebGame& web = *current;
    const double now = secondsNow();
    web.loop->pumpEvents();
    web.loop->frame(now - web.lastFrame);
    web.lastFrame = now;
    web.saved->afterFrame(now);
    web.stepSeconds += secondsNow() - now;
    ++web.steps;
    if (web.loop->closed() || web.loop->quitRequested()) endGame();
}

SessionOptions sessionOptions() {
    SessionOptions options;
    options.dataDir = kDataDir;
    options.contentDir = kContentDir;
    options.app = AppConfig::fromEnvironment(std::nullopt, std::nullopt);
    const bool online = EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
    options.reachability = online ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
    return options;
}

// URLs the game opens go to a new tab, besides the transcript.
void openUrlsInTabs(GameSession& game) {
    auto transcript = std::move(game.app().onUrlOpened);
    game.app().onUrlOpened = [transcript](const std::string& url) {
        if (transcript) transcript(url);
        EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    };
}

}  // namespace

GameSession* webSession() { return current != nullptr ? current->game.get() : nullptr; }

const UiLayout* webLayout() { return current != nullptr && current->loop ? &current->loop->view().layout() : nullptr; }

int runWeb() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The page's own keys (reload, back, zoom) stay with the browser when the game does not want them.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    static WebGame web;
    std::string error;
    WindowOptions canvas;
    canvas.highDensity = true;  // a phone's screen at its full pixel size
    web.window = GlWindow::open(canvas, error);
    if (web.window == nullptr) {
        showProblem(error + " (this browser has no WebGL 2)");
        return 1;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    web.game = GameSession::open(sessionOptions(), transcriptTo(std::cout), error);
    if (web.game == nullptr) {
        showProblem(error);
        return 1;
    }
    openUrlsInTabs(*web.game);
    web.saved = std::make_unique<SavedProgress>(web.game->dataDir() / SqliteStore::kFileName);
    web.loop = std::make_unique<DesktopLoop>(*web.window, *web.game, kSoundsDir);
    web.loop->captureMouseOnlyAfterPress(true);
    if (!web.loop->start(kFontDir, static_cast<unsigned>(std::time(nullptr)), std::nullopt, error)) {
        showProblem(error);
        return 1;
    }
    current = &web;
    web.lastFrame = secondsNow();
    // One frame per animation frame; main returns and the browser calls step from now on.
    emscripten_set_main_loop(step, 0, 0);
    return 0;
}

}  // namespace qf

// The page hides (another tab, the phone locked) or shows again: a level pauses and the
// store commits as on a lost focus, and the progress is written through at once, since a
// hidden page gets no more frames and may be closed without notice.
extern "C" EMSCRIPTEN_KEEPALIVE void qf_page_hidden(int hidden) {
    if (qf::current == nullptr || !qf::current->game) return;
    qf::current->game->runtime().setFocus(hidden == 0);
    if (hidden != 0) qf::current->saved->flush();
}

// The mean time of one step of the main loop (events, frame, drawing calls) since the last
// call, in milliseconds, for the page's benchmark; the browser's own drawing is not in it.
extern "C" EMSCRIPTEN_KEEPALIVE double qf_frame_ms() {
    if (qf::current == nullptr || qf::current->steps == 0) return 0.0;
    const double mean = qf::current->stepSeconds * 1000.0 / qf::current->steps;
    qf::current->stepSeconds = 0.0;
    qf::current->steps = 0;
    return mean;
}
