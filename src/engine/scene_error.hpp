#pragma once
// Errors and warnings about scene data, as values that name where they are.
#include <string>
#include <vector>

namespace qf {

/// One problem in scene data: the file, the object path, the component, the field and what is wrong.
struct SceneError {
    std::string file;        ///< file name as the manifest gives it ("level.json")
    std::string objectPath;  ///< "/Canvas/Pause", "#Enemy/Body" inside a template; may be empty
    std::string component;   ///< registered component type name; may be empty
    std::string field;       ///< field name, with "[i]" for a list entry; may be empty
    std::string message;

    /// "FILE: /Obj/Path: Type.field: message", leaving out the parts that are empty.
    std::string text() const;
};

/// What checking scene data found. Errors stop a scene from loading; warnings do not.
struct SceneReport {
    std::vector<SceneError> errors;
    std::vector<SceneError> warnings;

    bool ok() const { return errors.empty(); }
    /// Moves the other report's errors and warnings to the end of this one.
    void append(SceneReport&& other);
};

/// Adds errors and warnings about one file to a report.
class SceneDiagnostics {
public:
    SceneDiagnostics(std::string file, SceneReport& report) : file_(std::move(file)), report_(&report) {}

    void error(std::string objectPath, std::string component, std::string field, std::string message);
    void warning(std::string objectPath, std::string component, std::string field, std::string message);
    const std::string& file() const { return file_; }
    /// Number of errors in the report so far (to tell whether a part added any).
    std::size_t errorCount() const { return report_->errors.size(); }
    /// Number of warnings in the report so far.
    std::size_t warningCount() const { return report_->warnings.size(); }

private:
    std::string file_;
    SceneReport* report_;
};

}  // namespace qf
