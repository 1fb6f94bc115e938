/*
 * Copies one stored integer into the Text on the same object late in each frame. start() only logs
 * what is missing; lateUpdate() repeats both tests itself, so a Text or key supplied later still
 * takes effect.
 */
#include "menu/stored_count_text.hpp"

#include "platform/log.hpp"
#include "platform/object.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace qf {

void StoredCountText::start() {
    if (gameObject().getComponent<Text>() == nullptr) {
        log::warning("{}: StoredCountText needs a Text on the same object; it shows nothing", gameObject().path());
    } else if (key.empty()) {
        // Reached only when a Text exists, so an object lacking both logs just the first warning.
        log::warning("{}: StoredCountText names no stored key; it shows nothing", gameObject().path());
    }
}

void StoredCountText::lateUpdate() {
    Text* text = gameObject().getComponent<Text>();
    if (text == nullptr || key.empty()) return;
    text->text = std::to_string(world().store().getInt(key));
}

void StoredCountText::reflect(TypeBuilder<StoredCountText>& t) { t.field("key", &StoredCountText::key); }

}  // namespace qf
