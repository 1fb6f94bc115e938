// `strike validate`.
#include "app/validate_command.hpp"

#include "engine/scene_library.hpp"

namespace qf {

int runValidateCommand(const std::filesystem::path& contentDir, const TypeRegistry& registry, std::ostream& out,
                       std::ostream& err) {
    SceneReport report;
    std::optional<SceneLibrary> library = SceneLibrary::open(contentDir, registry, report.errors);
    const std::size_t scenes = library ? library->entries().size() : 0;
    if (library) report.append(library->validateAll());
    for (const SceneError& e : report.errors) err << e.text() << '\n';
    for (const SceneError& w : report.warnings) err << "warning: " << w.text() << '\n';
    out << "validate: " << scenes << (scenes == 1 ? " scene, " : " scenes, ") << report.errors.size()
        << (report.errors.size() == 1 ? " error, " : " errors, ") << report.warnings.size()
        << (report.warnings.size() == 1 ? " warning" : " warnings") << '\n';
    return report.ok() ? 0 : 1;
}

int runValidateCommand(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err) {
    return runValidateCommand(contentDir, TypeRegistry::global(), out, err);
}

}  // namespace qf
