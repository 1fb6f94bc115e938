#pragma once
// A small world for the weapon catalogue: a runtime over a memory store and files whose
// directories live in a scratch directory, with one object carrying WeaponData.
#include <map>
#include <optional>
#include <string>

#include "engine/memory_store.hpp"
#include "engine/runtime.hpp"
#include "engine/scratch_dir.hpp"
#include "platform/files.hpp"
#include "state/weapon_data.hpp"

namespace qf::testing {

/// Files with every answer settable; resources are texts by name.
class FakeFiles final : public Files {
public:
    std::filesystem::path persistentDataPath() const override { return persistent; }
    std::string applicationIdentifier() const override { return "studio.quillfen.strike"; }
    bool isEditor() const override { return editor; }
    bool isPlaying() const override { return playing; }
    std::optional<std::filesystem::path> deviceRoot() const override { return device; }
    std::optional<std::string> loadResourceText(const std::string& name) const override {
        auto it = resources.find(name);
        return it == resources.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

    std::filesystem::path persistent;
    std::optional<std::filesystem::path> device;
    bool editor = false;
    bool playing = true;
    std::map<std::string, std::string> resources;
};

/// The scratch directory holds "data" (the platform default) and "device" (made on demand).
class CatalogueWorld {
public:
    CatalogueWorld() : runtime(RuntimeServices{&store, nullptr, nullptr, nullptr, nullptr, &files}) {
        TypeRegistry::global().add<WeaponData>("WeaponData");
        WeaponData::resetPersistentDataPaths();
        std::filesystem::create_directories(dataDir());
        files.persistent = dataDir();
        data = runtime.createObject("Store")->addComponent<WeaponData>();
    }
    ~CatalogueWorld() { WeaponData::resetPersistentDataPaths(); }
    CatalogueWorld(const CatalogueWorld&) = delete;
    CatalogueWorld& operator=(const CatalogueWorld&) = delete;

    std::filesystem::path dataDir() const { return scratch / "data"; }
    std::filesystem::path deviceDir() const { return scratch / "device"; }
    std::filesystem::path catalogueFile() const { return dataDir() / "Weapons.xml"; }

    test::ScratchDir scratch;
    MemoryStore store;
    FakeFiles files;
    Runtime runtime;
    WeaponData* data = nullptr;
};

}  // namespace qf::testing
