#pragma once
// The catalogue-backed weapon store's catalogue: `WeaponData` owns the weapon catalogue,
// loads it from "Weapons.xml" (or the built-in text on a first run) and saves it back, and
// chooses the persistent directory the file lives in. The store screens work on the
// catalogue through catalogue() and mutableCatalogue() and call SaveFile and LoadFile.
#include <optional>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "state/catalogue_sources.hpp"
#include "state/weapon_records.hpp"

namespace qf {

class Files;
class SettingsStore;

class WeaponData : public Component {
public:
    /// Builds the catalogue from the file under "persistent", or from the built-in text on a
    /// first run (then chooses the directory, stores it and writes the file). A failure is
    /// logged, stops the load there and leaves the catalogue as it was.
    void LoadFile();
    /// Replaces the file under "persistent" with the catalogue; a failure is logged.
    void SaveFile();

    /// The catalogue as last loaded or changed.
    const WeaponAbstract& catalogue() const { return weapons; }
    /// The catalogue, for the store screens to change before SaveFile.
    WeaponAbstract& mutableCatalogue() { return weapons; }

    // The persistent directory, probed once per process. Phone storage paths resolve under
    // Files::deviceRoot(); with no device root they are absent and nothing is touched.
    /// The chosen directory: the first candidate, or none.
    static std::optional<std::string> persistentDataPath(const Files& files);
    /// The candidates in order (internal, external, platform default), computed on first use.
    static const std::vector<std::string>& persistentDataPaths(const Files& files);
    /// The platform default inside the editor or when not playing; else the phone's app
    /// directory on shared storage, then in internal storage; none if neither is usable.
    static std::optional<std::string> persistentDataPathInternal(const Files& files);
    /// None inside the editor or when not playing; else the first usable memory card.
    static std::optional<std::string> persistentDataPathExternal(const Files& files);
    /// "/" + components joined by "/", under the device root: made if its parent exists,
    /// returned if writable; none otherwise (a failure is logged).
    static std::optional<std::string> GetPersistentDataPath(const Files& files,
                                                            const std::vector<std::string>& components);
    /// True when a file with a random name can be made and removed in the directory.
    static bool IsDirectoryWritable(const std::string& path);
    /// Forgets the candidate list so that the next use probes again (tests).
    static void resetPersistentDataPaths();

    static void reflect(TypeBuilder<WeaponData>& t);

private:
    void loadChosenFile(SettingsStore& store);
    void firstLoad(SettingsStore& store);

    WeaponAbstract weapons;
};

}  // namespace qf
