// libFuzzer target for the scenario parser: any script is parsed or refused with one
// "FILE:LINE: message" before anything runs, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/scene_test_types.hpp"
#include "host/headless/scenario_parser.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const qf::TypeRegistry& registry = qf::scene_test::registerSceneTestTypes();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const qf::ScenarioParse parse = qf::parseScenario("fuzz.scenario", text, registry);
    if (!parse.script && parse.error.rfind("fuzz.scenario:", 0) != 0) std::abort();
    return 0;
}
