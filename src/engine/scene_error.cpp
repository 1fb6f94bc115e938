// Scene errors as text, and the report they are gathered in.
#include "engine/scene_error.hpp"

#include <iterator>

namespace qf {

// Renders one scene problem as a single line of text and gathers problems into a report.
// SceneDiagnostics stamps its file name on what it is given and pushes the entry into the
// SceneReport it points at, so that report must outlive it. Reports filled separately are merged
// with append.
std::string SceneError::text() const {
    std::string out;
    auto part = [&out](const std::string& piece) {
        if (piece.empty()) return;
        out += piece;
        out += ": ";
    };
    part(file);
    part(objectPath);
    // Component and field share one part, as in "Door.speed: "; a field without a component stands
    // alone.
    if (!component.empty()) {
        part(field.empty() ? component : component + "." + field);
    } else {
        part(field);
    }
    return out + message;
}

// `other` keeps its entry count, but its strings have been moved from.
void SceneReport::append(SceneReport&& other) {
    errors.insert(errors.end(), std::make_move_iterator(other.errors.begin()),
                  std::make_move_iterator(other.errors.end()));
    warnings.insert(warnings.end(), std::make_move_iterator(other.warnings.begin()),
                    std::make_move_iterator(other.warnings.end()));
}

void SceneDiagnostics::error(std::string objectPath, std::string component, std::string field, std::string message) {
    report_->errors.push_back(
        {file_, std::move(objectPath), std::move(component), std::move(field), std::move(message)});
}

void SceneDiagnostics::warning(std::string objectPath, std::string component, std::string field,
                               std::string message) {
    report_->warnings.push_back(
        {file_, std::move(objectPath), std::move(component), std::move(field), std::move(message)});
}

}  // namespace qf
