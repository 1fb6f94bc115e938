// libFuzzer target for the scene manifest: any bytes give entries or errors, and no entry
// ever names a file outside the scenes folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/scene_manifest.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<qf::SceneError> errors;
    const std::optional<std::vector<qf::SceneEntry>> entries = qf::parseSceneManifest(text, errors);
    if (!entries && errors.empty()) std::abort();
    for (const qf::SceneEntry& entry : entries.value_or(std::vector<qf::SceneEntry>{})) {
        const std::filesystem::path file(entry.file);
        if (file.empty() || file.is_absolute()) std::abort();
        for (const auto& part : file) {
            if (part == "..") std::abort();  // the folder is never left
        }
        if (entry.name.empty() || entry.index < 0) std::abort();
    }
    return 0;
}
