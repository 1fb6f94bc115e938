// libFuzzer target for the scene loader (documents, templates, instances, repeats, `each`
// lists, references): any bytes must be loaded or refused with an error naming the file,
// never crash, hang, overflow the stack or allocate without bound; and the JSON reads as
// nlohmann's own parser reads it: the same tree, or a refusal (nesting past the limit aside).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/scene_document.hpp"
#include "engine/scene_fields.hpp"
#include "engine/scene_test_types.hpp"

namespace {

void checkSameTreeAsNlohmann(std::string_view text) {
    qf::SceneReport report;
    qf::SceneDiagnostics diagnostics("fuzz.json", report);
    const std::optional<qf::scene_json::Json> made = qf::scene_json::parse(text, diagnostics);
    std::optional<qf::scene_json::Json> wanted;
    try {
        wanted = qf::scene_json::Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception&) {
    }
    if (made) {
        if (!wanted || made->dump() != wanted->dump()) std::abort();
    } else if (wanted && (report.errors.empty() || report.errors[0].message.find("levels deep") == std::string::npos)) {
        std::abort();  // refused what nlohmann reads, and not for its nesting
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const qf::TypeRegistry& registry = qf::scene_test::registerSceneTestTypes();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkSameTreeAsNlohmann(text);
    qf::SceneReport report;
    const std::optional<qf::SceneDocument> document = qf::parseSceneDocument(text, "fuzz.json", registry, report);
    if (!document && report.errors.empty()) std::abort();  // a refusal always says why
    for (const qf::SceneError& error : report.errors) {
        if (error.file != "fuzz.json") std::abort();  // every error names the file
    }
    if (document && document->nodes.size() > qf::scene_limits::kExpandedItems) std::abort();
    return 0;
}
