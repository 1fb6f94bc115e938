/*
 * Finds, reads and replaces the stored weapon catalogue file, with a resource built into the game
 * as the other source. Each path that touches the stored file goes through one inspection, which
 * sorts it into sound, missing, unreadable or damaged, and the callers differ only in how they
 * treat each state. A level falls back to the built-in text only when no directory is stored or
 * the file is missing. A write inspects first, moves a damaged file aside under a free name, and
 * only then replaces it, so the old content is not lost.
 */
#include "state/catalogue_sources.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include <fcntl.h>

#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/regular_file.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"
#include "state/text_file.hpp"
#include "state/weapon_catalogue_xml.hpp"

namespace qf {
namespace fs = std::filesystem;
namespace {

// Logs the missing resource itself, so callers just return on nullopt without a second message.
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
    // The stamp takes 15 characters for a four-digit year, plus the terminator, so 32 leaves room.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string name = file.string() + ".damaged-" + stamp;
    // The first attempt has no suffix; attempt 2 ends in "-2". The clock is read again on each
    // attempt, so the stamp may also move on between tries.
    return attempt == 1 ? name : name + "-" + std::to_string(attempt);
}

// The read's messages name the file, the decoder's do not.
void logUnusableFile(const fs::path& file, const CatalogueFileRead& read) {
    const bool named = read.problem.find(file.string()) != std::string::npos;
    // Gives "weapon catalogue: problem" when the problem already holds the path, else "weapon
    // catalogue path: problem", so the path is not printed twice.
    log::error("weapon catalogue{}{}: {}", named ? "" : " ", named ? "" : file.string(), read.problem);
}

// Moves without replacing what is there (the data directory's lock keeps other games away).
bool moveToFreeName(const fs::path& from, const fs::path& to) {
#if defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two errors mean the no-replace flag or the call is unsupported, so the slower check
    // below is tried. Any other error is final, and errno stays set for the caller.
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // A file system (or the browser build's C library) without no-replace renames: look first.
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as a name in use.
    if (fs::exists(fs::symlink_status(to, ec))) {
        // Set by hand to match the no-replace rename: keepDamagedCatalogueAside tries another name
        // only on EEXIST.
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

fs::path catalogueFileIn(const std::string& directory) {
    return fs::path(directory + "/" + kCatalogueFileName);  // the stored directory has no trailing separator
}

std::optional<fs::path> storedCatalogueFile(const SettingsStore& store) {
    const std::string directory = store.getString(keys::kPersistent);
    // Without this check an empty directory would yield a path at the file system root.
    if (directory.empty()) return std::nullopt;
    return catalogueFileIn(directory);
}

CatalogueFileRead inspectCatalogueFile(const fs::path& file) {
    CatalogueFileRead read;
    FileRefusal refusal = FileRefusal::None;
    const std::optional<std::string> text =
        readRegularFile(file, kMaxCatalogueFileBytes, read.problem, FileLinks::Refuse, &refusal);
    if (!text) {
        switch (refusal) {
            case FileRefusal::Missing: read.state = CatalogueFileState::Missing; break;
            case FileRefusal::Unreadable: read.state = CatalogueFileState::Unreadable; break;
            // Whatever is neither missing nor unreadable counts as damaged, which allows
            // writeCatalogueFile to move it aside.
            default: read.state = CatalogueFileState::Damaged; break;
        }
        return read;
    }
    read.catalogue = decodeCatalogue(*text, read.problem);
    read.state = read.catalogue ? CatalogueFileState::Sound : CatalogueFileState::Damaged;
    return read;
}

// A missing file is logged as an error here too, whereas readCatalogueForLevel passes over it
// quietly.
std::optional<WeaponAbstract> readCatalogueFile(const fs::path& file) {
    CatalogueFileRead read = inspectCatalogueFile(file);
    if (read.state == CatalogueFileState::Sound) return std::move(read.catalogue);
    logUnusableFile(file, read);
    return std::nullopt;
}

std::optional<WeaponAbstract> readBuiltInCatalogue(const Files& files) {
    const std::optional<std::string> text = builtInText(files);
    if (!text) return std::nullopt;
    std::string error;
    std::optional<WeaponAbstract> catalogue = decodeCatalogue(*text, error);
    if (!catalogue) logBuiltInError(error);
    return catalogue;
}

std::optional<fs::path> keepDamagedCatalogueAside(const fs::path& file, const std::string& problem) {
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const fs::path aside = damagedName(file, attempt);
        // Renamed, not copied: a link moves as a link, a FIFO or a huge file is never read.
        if (moveToFreeName(file, aside)) {
            log::warning("weapon catalogue: {} is damaged ({}); it was kept as {}", file.string(), problem,
                         aside.string());
            return aside;
        }
        // Only a taken name is worth another attempt; a different failure would most likely repeat
        // for every name.
        if (errno != EEXIST) break;
    }
    log::error("weapon catalogue: {} is damaged ({}) and cannot be kept aside ({}), so it is not replaced",
               file.string(), problem, std::strerror(errno));
    return std::nullopt;
}

bool writeCatalogueFile(const fs::path& file, const WeaponAbstract& catalogue) {
    const CatalogueFileRead there = inspectCatalogueFile(file);
    // An unreadable file may still hold a good catalogue, so it is neither moved nor replaced.
    if (there.state == CatalogueFileState::Unreadable) {
        log::error("weapon catalogue: {}; it is not written over, so the change is not saved", there.problem);
        return false;
    }
    // The move must succeed before the replacement below; if it fails, the damaged file stays
    // where it is and the change is not saved.
    if (there.state == CatalogueFileState::Damaged && !keepDamagedCatalogueAside(file, there.problem)) return false;
    std::string error;
    if (replaceTextFile(file, encodeCatalogue(catalogue), error)) return true;
    log::error("weapon catalogue: {}", error);
    return false;
}

std::optional<WeaponAbstract> readCatalogueForLevel(World& world) {
    if (const std::optional<fs::path> file = storedCatalogueFile(world.store())) {
        CatalogueFileRead read = inspectCatalogueFile(*file);
        if (read.state == CatalogueFileState::Sound) return std::move(read.catalogue);
        // An existing but unusable file gives no catalogue at all instead of the built-in one, so
        // the caller must handle nullopt.
        if (read.state != CatalogueFileState::Missing) {
            logUnusableFile(*file, read);
            return std::nullopt;
        }
    }
    // The built-in route goes through a parsed document and back to text, as the level always has.
    const std::optional<std::string> text = builtInText(world.files());
    if (!text) return std::nullopt;
    std::string error;
    std::optional<WeaponAbstract> catalogue;
    // Both steps report into the same error string, so the log below covers whichever one failed.
    if (const std::optional<std::string> rewritten = rewriteXmlDocument(*text, error)) {
        catalogue = decodeCatalogue(*rewritten, error);
    }
    if (!catalogue) logBuiltInError(error);
    return catalogue;
}

}  // namespace qf
