// The weapon catalogue: writing and reading the built-in text, and the store's save-then-load
// round trip on a real file (atomic replacement with its flush to the disk).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/host_files.hpp"
#include "engine/logging.hpp"
#include "engine/memory_store.hpp"
#include "engine/runtime.hpp"
#include "state/weapon_catalogue_xml.hpp"
#include "state/weapon_data.hpp"

namespace qf {
namespace {

std::string builtInText() {
    std::ifstream in(std::string(QF_CONTENT_DIR) + "/resources/Weapon.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

WeaponAbstract builtInCatalogue() {
    std::string error;
    return decodeCatalogue(builtInText(), error).value_or(WeaponAbstract{});
}

void BM_EncodeBuiltInCatalogue(benchmark::State& state) {
    const WeaponAbstract catalogue = builtInCatalogue();
    for (auto _ : state) benchmark::DoNotOptimize(encodeCatalogue(catalogue));
    state.counters["bytes"] = static_cast<double>(encodeCatalogue(catalogue).size());
}
BENCHMARK(BM_EncodeBuiltInCatalogue)->Unit(benchmark::kMicrosecond);

void BM_DecodeBuiltInCatalogue(benchmark::State& state) {
    const std::string text = builtInText();
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(decodeCatalogue(text, error));
}
BENCHMARK(BM_DecodeBuiltInCatalogue)->Unit(benchmark::kMicrosecond);

// What the store does after every purchase or equip: SaveFile, then LoadFile.
void BM_SaveThenLoad(benchmark::State& state) {
    std::string dirTemplate = (std::filesystem::temp_directory_path() / "qf-catalogue-bench-XXXXXX").string();
    const std::filesystem::path dir = ::mkdtemp(dirTemplate.data());
    logging::setStderrLevel(LogLevel::Warning);
    {
        MemoryStore store;
        HostFiles files(dir, QF_CONTENT_DIR);
        Runtime runtime(RuntimeServices{&store, nullptr, nullptr, nullptr, nullptr, &files});
        TypeRegistry::global().add<WeaponData>("WeaponData");
        WeaponData::resetPersistentDataPaths();
        auto* data = runtime.createObject("Store")->addComponent<WeaponData>();
        data->LoadFile();  // the first run writes the file
        for (auto _ : state) {
            data->SaveFile();
            data->LoadFile();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveThenLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qf

BENCHMARK_MAIN();
