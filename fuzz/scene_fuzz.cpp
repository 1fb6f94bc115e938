// libFuzzer target for the scene loader (documents, templates, instances, repeats, `each`
// lists, references): any bytes must be loaded or refused with an error naming the file,
// never crash, hang, overflow the stack or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/scene_document.hpp"
#include "engine/scene_test_types.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const qf::TypeRegistry& registry = qf::scene_test::registerSceneTestTypes();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    qf::SceneReport report;
    const std::optional<qf::SceneDocument> document = qf::parseSceneDocument(text, "fuzz.json", registry, report);
    if (!document && report.errors.empty()) std::abort();  // a refusal always says why
    for (const qf::SceneError& error : report.errors) {
        if (error.file != "fuzz.json") std::abort();  // every error names the file
    }
    if (document && document->nodes.size() > qf::scene_limits::kExpandedItems) std::abort();
    return 0;
}
