/*
 * Reads the stored switch once at start, so a later change of it neither hides nor shows the
 * object here.
 */
#include "menu/game_sound.hpp"

#include "menu/screen_glue.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {

void GameSound::start() {
    if (world().store().getInt(keys::kSound) == 0) setShown(music, false);
}

void GameSound::reflect(TypeBuilder<GameSound>& t) { t.field("music", &GameSound::music); }

}  // namespace qf
