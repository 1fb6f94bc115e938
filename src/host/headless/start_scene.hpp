#pragma once
// The first scene a host loads: the boot scene (build index 0), or one named on the command
// line (`strike --scene MainMenu`), such as a demonstration scene outside the build order.
#include <optional>
#include <string>

namespace qf {

class GameSession;

/// Loads the start scene at once; false with `error` set when it is unknown or fails to load.
bool loadStartScene(GameSession& session, const std::optional<std::string>& name, std::string& error);

}  // namespace qf
