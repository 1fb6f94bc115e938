#pragma once
// A small component for the scenario tests: fields of every kind a scenario names, and
// operations that reach the services a transcript shows.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/reflect.hpp"
#include "platform/services.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace qf::testing {

class ScenarioProbe : public Component {
public:
    int count = 0;           ///< Bump adds 1
    int updates = 0;         ///< frames updated since start
    float level = 0.0f;
    bool flag = false;
    std::string label;
    Ref<GameObject> panel;
    std::vector<Ref<GameObject>> panels;
    Ref<Text> caption;
    Ref<GameObject> marker;
    std::string now;         ///< the local date and time at the last update
    int touches = 0;         ///< frames that saw the pointer go down
    int releases = 0;        ///< frames that saw it come up

    void update() override {
        ++updates;
        now = formatIsoLocal(world().clock().now());
        if (world().input().pointerPressed()) ++touches;
        if (world().input().pointerReleased()) ++releases;
    }
    void Bump() { ++count; }
    void SetLevel(float value) { level = value; }
    void SetLabel(const std::string& text) { label = text; }
    void Place(int slot, float amount, const std::string& text) {
        count = slot;
        level = amount;
        label = text;
    }
    void Send() { world().analytics().customEvent("probeSent", {{"count", count}, {"level", 7}}); }
    void OpenPage() { world().app().openUrl("https://example.org/probe"); }
    void Warn() { log::warning("probe warns at {}", count); }
    void Fail() { throw std::runtime_error("probe failed on purpose"); }
    void Quit() { world().app().quit(); }

    static void reflect(TypeBuilder<ScenarioProbe>& t) {
        t.field("count", &ScenarioProbe::count)
            .field("updates", &ScenarioProbe::updates)
            .field("level", &ScenarioProbe::level)
            .field("flag", &ScenarioProbe::flag)
            .field("label", &ScenarioProbe::label)
            .field("panel", &ScenarioProbe::panel)
            .field("panels", &ScenarioProbe::panels)
            .field("caption", &ScenarioProbe::caption)
            .field("marker", &ScenarioProbe::marker)
            .field("now", &ScenarioProbe::now)
            .field("touches", &ScenarioProbe::touches)
            .field("releases", &ScenarioProbe::releases)
            .op("Place", &ScenarioProbe::Place)
            .op("Bump", &ScenarioProbe::Bump)
            .op("SetLevel", &ScenarioProbe::SetLevel)
            .op("SetLabel", &ScenarioProbe::SetLabel)
            .op("Send", &ScenarioProbe::Send)
            .op("OpenPage", &ScenarioProbe::OpenPage)
            .op("Warn", &ScenarioProbe::Warn)
            .op("Fail", &ScenarioProbe::Fail)
            .op("Quit", &ScenarioProbe::Quit);
    }
};

/// Registers the platform types and the probe in the global registry (once is enough;
/// registering again keeps the first).
inline void registerProbeTypes() {
    registerPlatformTypes(TypeRegistry::global());
    TypeRegistry::global().add<ScenarioProbe>("ScenarioProbe");
}

}  // namespace qf::testing
