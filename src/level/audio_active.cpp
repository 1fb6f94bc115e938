/*
 * The level number is read from the settings store before the routine starts, because the routine
 * looks up its sound by that number after the wait. A level with no table entry leaves the objects
 * as they were.
 */
#include "level/audio_active.hpp"

#include "level/mission_tables.hpp"
#include "menu/screen_glue.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {

void AudioActive::start() {
    levelNumber = world().store().getInt(keys::kLevelCount);
    startRoutine(showSound());
}

Routine AudioActive::showSound() {
    co_await waitSeconds(kDelay);
    const std::optional<int> sound = mission::ambientSound(levelNumber);
    if (!sound) co_return;
    const Ref<GameObject>* sounds[] = {&sound1, &sound2, &sound3};
    // The table counts from 1, so 2 picks sounds[1], which is sound2; the number must stay within
    // 1..3.
    setShown(*sounds[*sound - 1], true);
}

void AudioActive::reflect(TypeBuilder<AudioActive>& t) {
    t.field("sound1", &AudioActive::sound1).field("sound2", &AudioActive::sound2);
    t.field("sound3", &AudioActive::sound3).field("sound4", &AudioActive::sound4);
    t.field("sound5", &AudioActive::sound5).field("levelNumber", &AudioActive::levelNumber);
    t.routine("showSound", &AudioActive::showSound);
}

}  // namespace qf
