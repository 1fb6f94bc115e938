#pragma once
// Parsing a whole scenario script before anything runs: every line is read and every type,
// field and operation it names is checked against the registry.
#include <optional>
#include <string>

#include "host/headless/scenario_script.hpp"

namespace qf {

/// The parsed script, or the first error as "FILE:LINE: message".
struct ScenarioParse {
    std::optional<ScenarioScript> script;
    std::string error;
};

/// Parses `text`; `file` is the name that messages start with.
ScenarioParse parseScenario(const std::string& file, const std::string& text, const TypeRegistry& registry);

}  // namespace qf
