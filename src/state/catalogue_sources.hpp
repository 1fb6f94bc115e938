#pragma once
// Where the weapon catalogue comes from and goes to: the file "Weapons.xml" in the directory
// stored under "persistent", and the built-in text resource "Weapon". Each function logs its
// own failure as an error naming the file or the resource, and reports it as none or false.
#include <filesystem>
#include <cstddef>
#include <optional>
#include <string>

#include "state/weapon_records.hpp"

namespace qf {

class Files;
class SettingsStore;
class World;

/// The catalogue file's name inside its directory.
inline constexpr char kCatalogueFileName[] = "Weapons.xml";
/// Name of the built-in catalogue text resource (content/resources/Weapon.xml).
inline constexpr char kBuiltInCatalogueResource[] = "Weapon";

/// `directory` followed by "/Weapons.xml".
std::filesystem::path catalogueFileIn(const std::string& directory);
/// The file named by "persistent"; none while "persistent" is empty, so that nothing is ever
/// looked for or written at the filesystem root.
std::optional<std::filesystem::path> storedCatalogueFile(const SettingsStore& store);
/// A catalogue is a few kilobytes; a file far larger is not one (and is not read whole).
inline constexpr std::size_t kMaxCatalogueFileBytes = 1u << 20;

/// What lies at the catalogue file's place.
enum class CatalogueFileState {
    Missing,     ///< nothing there
    Sound,       ///< a catalogue that decodes
    Damaged,     ///< something that is not a catalogue: undecodable, trailing data, too large,
                 ///< a FIFO, a device, a directory or a link (never followed)
    Unreadable,  ///< there but not readable (rights, I/O error): never written over
};

/// The file inspected: its state, the catalogue when Sound, the reason otherwise.
struct CatalogueFileRead {
    CatalogueFileState state = CatalogueFileState::Missing;
    std::optional<WeaponAbstract> catalogue;
    std::string problem;
};

/// Reads and decodes `file` without following a link, without blocking and within the size
/// limit. Logs nothing.
CatalogueFileRead inspectCatalogueFile(const std::filesystem::path& file);

/// Reads and decodes a catalogue file; none, logged, when it is not Sound.
std::optional<WeaponAbstract> readCatalogueFile(const std::filesystem::path& file);
/// Decodes the built-in catalogue text.
std::optional<WeaponAbstract> readBuiltInCatalogue(const Files& files);
/// Moves a damaged file aside to "Weapons.xml.damaged-YYYYMMDD-HHMMSS" (UTC; "-2", "-3"...
/// when taken, never replacing a kept file) and warns where; the path kept, or none (logged
/// as an error) when it cannot be moved.
std::optional<std::filesystem::path> keepDamagedCatalogueAside(const std::filesystem::path& file,
                                                              const std::string& problem);
/// Encodes `catalogue` and replaces `file` with it atomically. A damaged file there is kept
/// aside first; a file that cannot be read is never written over (the write is refused and
/// logged), and neither is a damaged one that cannot be kept aside.
bool writeCatalogueFile(const std::filesystem::path& file, const WeaponAbstract& catalogue);

/// The level's loadout read: the file under "persistent" if it exists, else the built-in
/// resource parsed as an XML document, written back out to text and decoded. Writes nothing
/// (no file, no stored key).
std::optional<WeaponAbstract> readCatalogueForLevel(World& world);

}  // namespace qf
