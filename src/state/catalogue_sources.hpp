#pragma once
// Where the weapon catalogue comes from and goes to: the file "Weapons.xml" in the directory
// stored under "persistent", and the built-in text resource "Weapon". Each function logs its
// own failure as an error naming the file or the resource, and reports it as none or false.
#include <filesystem>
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
/// Whether `file` exists; none (logged) when the file system cannot tell.
std::optional<bool> catalogueFileExists(const std::filesystem::path& file);

/// Reads and decodes a catalogue file.
std::optional<WeaponAbstract> readCatalogueFile(const std::filesystem::path& file);
/// Decodes the built-in catalogue text.
std::optional<WeaponAbstract> readBuiltInCatalogue(const Files& files);
/// Encodes `catalogue` and replaces `file` with it atomically. A file there that does not
/// decode is first copied to "Weapons.xml.damaged-YYYYMMDD-HHMMSS" (UTC), so nothing is lost.
bool writeCatalogueFile(const std::filesystem::path& file, const WeaponAbstract& catalogue);

/// The level's loadout read: the file under "persistent" if it exists, else the built-in
/// resource parsed as an XML document, written back out to text and decoded. Writes nothing
/// (no file, no stored key).
std::optional<WeaponAbstract> readCatalogueForLevel(World& world);

}  // namespace qf
