#pragma once
// `strike validate`: checks every scene of the content directory against the registered
// component types.
#include <filesystem>
#include <ostream>

#include "platform/reflect.hpp"

namespace qf {

/// Checks the manifest, every scene it lists and then the content rules (app/content_check.hpp)
/// of the scenes that pass; prints each error, finding and warning on a line
/// of its own to `err` and a summary line to `out`. Returns 0 when there are no errors, else 1.
int runValidateCommand(const std::filesystem::path& contentDir, const TypeRegistry& registry, std::ostream& out,
                       std::ostream& err);

/// The same against TypeRegistry::global() (the game's types must be registered first).
int runValidateCommand(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err);

}  // namespace qf
