/*
 * Animates the loading screen and names the coming level. The two components share no state: the
 * spinner adds a small turn on each update from the unscaled frame time, while the label is
 * composed once per enabling from the level and the flow held in the store.
 */
#include "menu/loading_screen.hpp"

#include <fmt/format.h>

#include "platform/log.hpp"
#include "platform/object.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {

namespace {

constexpr int kLevels = 30;
constexpr int kLevelsPerChapter = 10;

}  // namespace

void RealTimeSpinner::update() {
    // At -300 degrees per second, a frame of 0.02 s adds a turn of -6 degrees.
    const float degrees = degreesPerSecond * static_cast<float>(world().time().unscaledDeltaTime);
    Transform& local = gameObject().transform();
    local.localRotation = local.localRotation * eulerDegrees(Vec3(0.0f, 0.0f, degrees));
}

void RealTimeSpinner::reflect(TypeBuilder<RealTimeSpinner>& t) {
    t.field("degreesPerSecond", &RealTimeSpinner::degreesPerSecond);
}

std::string LoadingLevelText::label(int level, bool missions) {
    if (level < 1 || level > kLevels) return {};
    if (missions) return fmt::format("Mission {}", level);
    // The division is on whole numbers: level 10 gives 9 / 10 + 1 = chapter 1, level 11 gives 10 /
    // 10 + 1 = chapter 2.
    return fmt::format("Level {} \u00B7 Chapter {}", level, (level - 1) / kLevelsPerChapter + 1);
}

void LoadingLevelText::onEnable() {
    Text* text = gameObject().getComponent<Text>();
    if (text == nullptr) {
        log::warning("{}: LoadingLevelText needs a Text on the same object; it does nothing", gameObject().path());
        return;
    }
    const SettingsStore& store = world().store();
    const std::string written = label(store.getInt(keys::kLevelCount), keys::missionFlow(store));
    if (!written.empty()) text->text = written;
}

void LoadingLevelText::reflect(TypeBuilder<LoadingLevelText>& /*t*/) {}

}  // namespace qf
