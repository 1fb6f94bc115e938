// What the page's tests ask the running game: whether a scenario condition holds, and where a
// UI element is on the canvas (to touch it as a player would). Both are exported to the page.
#include <emscripten.h>

#include <iostream>
#include <string>

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "host/desktop/ui_layout.hpp"
#include "host/headless/scenario_condition_parser.hpp"
#include "host/headless/scenario_conditions.hpp"
#include "host/headless/scenario_lookup.hpp"
#include "host/headless/scenario_words.hpp"
#include "host/web/web_host.hpp"

namespace {

// The reader of one probe text, or a message why it cannot be read.
template <class Read>
bool readProbe(const char* text, const char* what, Read read) {
    qf::GameSession* game = qf::webSession();
    if (game == nullptr) return false;
    try {
        qf::LineReader reader(qf::splitWords(text), game->runtime().registry());
        read(reader, *game);
        return true;
    } catch (const qf::ScriptError& error) {
        std::cerr << "probe: cannot read the " << what << " \"" << text << "\": " << error.message << '\n';
        return false;
    }
}

}  // namespace

/// 1 when the scenario condition holds now, 0 when not (or before the game runs), -1 when
/// it cannot be read.
extern "C" EMSCRIPTEN_KEEPALIVE int qf_check(const char* condition) {
    if (qf::webSession() == nullptr) return 0;
    bool holds = false;
    const bool read = readProbe(condition, "condition", [&](qf::LineReader& reader, qf::GameSession& game) {
        const qf::Condition parsed = qf::parseCondition(reader);
        reader.end();
        holds = qf::evaluateCondition(parsed, game, qf::ScenarioKits{}).holds;
    });
    return read ? (holds ? 1 : 0) : -1;
}

/// "X Y": the centre of an object's UI element in the canvas's CSS pixels (origin top left),
/// as the last frame laid it out; empty when it was not shown or cannot be found. The object
/// is named by its path ("/Canvas/MainFront/Play") or by a scenario reference (`Type.field[i]`).
extern "C" EMSCRIPTEN_KEEPALIVE const char* qf_locate(const char* object) {
    static std::string answer;
    answer.clear();
    const qf::UiLayout* layout = qf::webLayout();
    qf::GameSession* game = qf::webSession();
    if (layout == nullptr || game == nullptr) return answer.c_str();
    const qf::GameObject* found = nullptr;
    if (object[0] == '/') {
        found = game->runtime().find(object);
    } else {
        readProbe(object, "reference", [&](qf::LineReader& reader, qf::GameSession& session) {
            const qf::FieldPath path = reader.fieldPath(qf::PathUse::Reference);
            reader.end();
            found = qf::resolveReference(session.runtime(), path).object;
        });
    }
    const qf::UiElement* element = found != nullptr ? layout->find(*found) : nullptr;
    if (element == nullptr) return answer.c_str();
    // Layout pixels (origin bottom left) to the page's CSS pixels, which are SDL's window points.
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &pointsWide, &pointsHigh);
    const qf::Vec2 screen = layout->screen();
    const float perPixel = pointsWide > 0 ? static_cast<float>(pointsWide) / screen.x : 1.0f;
    const qf::Vec2 centre = element->rect.center();
    answer = fmt::format("{} {}", centre.x * perPixel, (screen.y - centre.y) * perPixel);
    return answer.c_str();
}

/// Writes an int stored key, as a scenario's `store set KEY int VALUE` (benchmarks set up a level).
extern "C" EMSCRIPTEN_KEEPALIVE void qf_store_int(const char* key, int value) {
    if (qf::GameSession* game = qf::webSession()) game->store().setInt(key, value);
}

/// Loads scene `buildIndex` at the end of the next frame, as the game's own loads do.
extern "C" EMSCRIPTEN_KEEPALIVE void qf_load(int buildIndex) {
    if (qf::GameSession* game = qf::webSession()) game->runtime().loadScene(buildIndex);
}
