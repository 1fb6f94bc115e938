// `strike validate`.
#include "app/validate_command.hpp"

#include "app/content_check.hpp"
#include "engine/scene_library.hpp"

namespace qf {

// Gathers everything first and prints afterwards, so the output is grouped: errors, then rule
// findings, then warnings, then the summary.
int runValidateCommand(const std::filesystem::path& contentDir, const TypeRegistry& registry, std::ostream& out,
                       std::ostream& err) {
    SceneReport report;
    // No library means the content could not be opened; the later checks are skipped, the count is
    // 0 scenes, and the errors collected so far are still printed.
    std::optional<SceneLibrary> library = SceneLibrary::open(contentDir, registry, report.errors);
    const std::size_t scenes = library ? library->entries().size() : 0;
    if (library) report.append(library->validateAll());
    // The content rules need built scenes, so they run only on scenes that pass the check above.
    std::vector<ContentFinding> findings;
    if (library) findings = checkContent(*library, registry);
    for (const SceneError& e : report.errors) err << e.text() << '\n';
    for (const ContentFinding& f : findings) err << f.text() << '\n';
    for (const SceneError& w : report.warnings) err << "warning: " << w.text() << '\n';
    // Findings count as errors and so make the command fail; warnings are only reported. One scene
    // with two errors prints "validate: 1 scene, 2 errors, 0 warnings".
    const std::size_t errors = report.errors.size() + findings.size();
    out << "validate: " << scenes << (scenes == 1 ? " scene, " : " scenes, ") << errors
        << (errors == 1 ? " error, " : " errors, ") << report.warnings.size()
        << (report.warnings.size() == 1 ? " warning" : " warnings") << '\n';
    return errors == 0 ? 0 : 1;
}

int runValidateCommand(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err) {
    return runValidateCommand(contentDir, TypeRegistry::global(), out, err);
}

}  // namespace qf
