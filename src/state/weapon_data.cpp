#include "state/weapon_data.hpp"

#include <exception>
#include <utility>

#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

// Every failure inside is already logged and reported as a value; this catches what is left
// (out of memory, a throwing file system call) so that the operation ends with a log line.
template <class Fn>
void catalogueOperation(const char* name, Fn&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        log::error("WeaponData.{}: {}", name, e.what());
    }
}

}  // namespace

void WeaponData::LoadFile() {
    catalogueOperation("LoadFile", [this] {
        SettingsStore& store = world().store();
        if (store.getInt(keys::kFirstXml) == 1) {
            loadChosenFile(store);
        } else {
            firstLoad(store);
        }
    });
}

void WeaponData::loadChosenFile(SettingsStore& store) {
    if (const std::optional<std::filesystem::path> file = storedCatalogueFile(store)) {
        CatalogueFileRead read = inspectCatalogueFile(*file);
        switch (read.state) {
            case CatalogueFileState::Sound: weapons = std::move(*read.catalogue); return;
            case CatalogueFileState::Damaged: restartFromBuiltIn(*file, read.problem); return;
            case CatalogueFileState::Unreadable:
                // It may hold purchases that come back once it can be read again.
                log::error("weapon catalogue: {}; it is left as it is and never written over", read.problem);
                return;
            case CatalogueFileState::Missing: break;
        }
    }
    // The file is gone (or no directory was ever stored): the built-in text for this load
    // only; the next load takes the first-run path and writes the file again.
    store.setInt(keys::kFirstXml, 0);
    if (std::optional<WeaponAbstract> builtIn = readBuiltInCatalogue(world().files())) weapons = std::move(*builtIn);
}

// A damaged file would otherwise leave the catalogue empty, and the next save would write the
// empty one for good: it is kept aside and the catalogue starts again from the built-in text.
void WeaponData::restartFromBuiltIn(const std::filesystem::path& file, const std::string& problem) {
    std::optional<WeaponAbstract> builtIn = readBuiltInCatalogue(world().files());
    if (!builtIn) return;
    weapons = std::move(*builtIn);
    if (!keepDamagedCatalogueAside(file, problem)) return;
    log::info("weapon catalogue: starting again from the built-in catalogue in {}", file.string());
    writeCatalogueFile(file, weapons);
}

void WeaponData::firstLoad(SettingsStore& store) {
    store.setInt(keys::kFirstXml, 1);
    std::optional<WeaponAbstract> builtIn = readBuiltInCatalogue(world().files());
    if (!builtIn) return;
    weapons = std::move(*builtIn);
    const std::optional<std::string> directory = persistentDataPath(world().files());
    store.setString(keys::kPersistent, directory.value_or(""));
    if (!directory) {
        log::error("weapon catalogue: no persistent data directory, so {} is not written", kCatalogueFileName);
        return;
    }
    // A sound catalogue already there (the store was lost, the game reinstalled) holds the
    // player's purchases: it is kept and used, never replaced by the built-in one.
    const std::filesystem::path file = catalogueFileIn(*directory);
    CatalogueFileRead there = inspectCatalogueFile(file);
    if (there.state == CatalogueFileState::Sound) {
        log::info("weapon catalogue: kept the catalogue already in {}", file.string());
        weapons = std::move(*there.catalogue);
        return;
    }
    writeCatalogueFile(file, weapons);  // keeps a damaged file aside, refuses an unreadable one
}

void WeaponData::SaveFile() {
    lastSaveSucceeded_ = false;
    catalogueOperation("SaveFile", [this] {
        const std::optional<std::filesystem::path> file = storedCatalogueFile(world().store());
        if (!file) {
            log::error("weapon catalogue: no directory is stored under \"{}\", so {} is not written", keys::kPersistent,
                       kCatalogueFileName);
            return;
        }
        lastSaveSucceeded_ = writeCatalogueFile(*file, weapons);
    });
}

void WeaponData::reflect(TypeBuilder<WeaponData>& t) {
    t.op("LoadFile", &WeaponData::LoadFile).op("SaveFile", &WeaponData::SaveFile);
    reflectStore(t);  // the store screen's fields and operations (armory/weapon_data_store.cpp)
}

}  // namespace qf
