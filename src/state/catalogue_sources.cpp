#include "state/catalogue_sources.hpp"

#include <ctime>
#include <system_error>

#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"
#include "state/text_file.hpp"
#include "state/weapon_catalogue_xml.hpp"

namespace qf {
namespace fs = std::filesystem;
namespace {

std::optional<std::string> builtInText(const Files& files) {
    std::optional<std::string> text = files.loadResourceText(kBuiltInCatalogueResource);
    if (!text) log::error("weapon catalogue: the built-in resource \"{}\" is missing", kBuiltInCatalogueResource);
    return text;
}

void logBuiltInError(const std::string& error) {
    log::error("weapon catalogue: built-in resource \"{}\": {}", kBuiltInCatalogueResource, error);
}

// "Weapons.xml.damaged-YYYYMMDD-HHMMSS" (UTC), then "-2", "-3"... : a name no kept file has.
std::string damagedName(const fs::path& file, int attempt) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string name = file.string() + ".damaged-" + stamp;
    return attempt == 1 ? name : name + "-" + std::to_string(attempt);
}

// A file about to be replaced that does not decode may hold purchases a later version could
// still recover: a copy is kept under a new name first, never replacing an earlier copy.
// False (logged) when the copy cannot be made, so that the write does not destroy the file.
bool keepUndecodableFileAside(const fs::path& file) {
    std::string error;
    const std::optional<std::string> text = readTextFile(file, error);
    if (!text || decodeCatalogue(*text, error)) return true;  // missing, unreadable or sound
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const fs::path aside = damagedName(file, attempt);
        std::error_code failure;
        if (fs::copy_file(file, aside, fs::copy_options::none, failure)) {
            fs::permissions(aside, fs::perms::owner_read | fs::perms::owner_write, failure);
            log::warning("weapon catalogue: {} does not decode ({}); kept as {} before it is replaced",
                         file.string(), error, aside.string());
            return true;
        }
        if (failure != std::errc::file_exists) break;
    }
    log::error("weapon catalogue: {} does not decode and cannot be kept aside, so it is not replaced", file.string());
    return false;
}

}  // namespace

fs::path catalogueFileIn(const std::string& directory) {
    return fs::path(directory + "/" + kCatalogueFileName);  // the stored directory has no trailing separator
}

std::optional<fs::path> storedCatalogueFile(const SettingsStore& store) {
    const std::string directory = store.getString(keys::kPersistent);
    if (directory.empty()) return std::nullopt;
    return catalogueFileIn(directory);
}

std::optional<bool> catalogueFileExists(const fs::path& file) {
    std::error_code error;
    const bool exists = fs::exists(file, error);
    if (error) {
        log::error("weapon catalogue: cannot look for {}: {}", file.string(), error.message());
        return std::nullopt;
    }
    return exists;
}

std::optional<WeaponAbstract> readCatalogueFile(const fs::path& file) {
    std::string error;
    const std::optional<std::string> text = readTextFile(file, error);
    if (!text) {
        log::error("weapon catalogue: {}", error);
        return std::nullopt;
    }
    std::optional<WeaponAbstract> catalogue = decodeCatalogue(*text, error);
    if (!catalogue) log::error("weapon catalogue {}: {}", file.string(), error);
    return catalogue;
}

std::optional<WeaponAbstract> readBuiltInCatalogue(const Files& files) {
    const std::optional<std::string> text = builtInText(files);
    if (!text) return std::nullopt;
    std::string error;
    std::optional<WeaponAbstract> catalogue = decodeCatalogue(*text, error);
    if (!catalogue) logBuiltInError(error);
    return catalogue;
}

bool writeCatalogueFile(const fs::path& file, const WeaponAbstract& catalogue) {
    if (!keepUndecodableFileAside(file)) return false;
    std::string error;
    if (replaceTextFile(file, encodeCatalogue(catalogue), error)) return true;
    log::error("weapon catalogue: {}", error);
    return false;
}

std::optional<WeaponAbstract> readCatalogueForLevel(World& world) {
    if (const std::optional<fs::path> file = storedCatalogueFile(world.store())) {
        const std::optional<bool> exists = catalogueFileExists(*file);
        if (!exists) return std::nullopt;
        if (*exists) return readCatalogueFile(*file);
    }
    // The built-in route goes through a parsed document and back to text, as the level always has.
    const std::optional<std::string> text = builtInText(world.files());
    if (!text) return std::nullopt;
    std::string error;
    std::optional<WeaponAbstract> catalogue;
    if (const std::optional<std::string> rewritten = rewriteXmlDocument(*text, error)) {
        catalogue = decodeCatalogue(*rewritten, error);
    }
    if (!catalogue) logBuiltInError(error);
    return catalogue;
}

}  // namespace qf
