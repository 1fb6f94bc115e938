/*
 * Reads the gold balance from the store and writes the same decimal text to three labels. start(),
 * lateUpdate() and the reflected UpdatingGold operation share one path, so `gold` is only a copy
 * that the next call overwrites; spending must change the stored value.
 */
#include "menu/update_gold.hpp"

#include <string>

#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

void setLabel(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

}  // namespace

void UpdateGold::start() { UpdatingGold(); }

void UpdateGold::lateUpdate() { UpdatingGold(); }

void UpdateGold::UpdatingGold() {
    gold = world().store().getInt(keys::kGold);
    const std::string text = std::to_string(gold);
    setLabel(mainGold, text);
    setLabel(levelGold, text);
    setLabel(weaponGold, text);
}

void UpdateGold::reflect(TypeBuilder<UpdateGold>& t) {
    t.field("mainGold", &UpdateGold::mainGold).field("levelGold", &UpdateGold::levelGold);
    t.field("weaponGold", &UpdateGold::weaponGold).field("gold", &UpdateGold::gold);
    t.op("UpdatingGold", &UpdateGold::UpdatingGold);
}

}  // namespace qf
