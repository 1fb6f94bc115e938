/*
 * Loads the scene a session starts in, the one named by the caller or else kBoot, and returns
 * false with a text in `error` when the name is unknown or the load does not happen.
 */
#include "host/headless/start_scene.hpp"

#include "host/session/game_session.hpp"

namespace qf {

bool loadStartScene(GameSession& session, const std::optional<std::string>& name, std::string& error) {
    int index = scenes::kBoot;
    if (name) {
        const std::optional<int> found = session.scenes().indexOf(*name);
        if (!found) {
            error = "there is no scene named \"" + *name + "\" in the scene list";
            return false;
        }
        index = *found;
    }
    // An unchanged count afterwards is taken as a failed load.
    const int before = session.sceneLoads();
    session.runtime().loadSceneNow(index);
    if (session.sceneLoads() == before) {
        error = "scene " + (name ? "\"" + *name + "\"" : std::to_string(index)) +
                " could not be loaded (see the errors above)";
        return false;
    }
    return true;
}

}  // namespace qf
