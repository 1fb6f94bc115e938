// HealingEvents and HealingStarterScript.
#include "damage/healing.hpp"

#include <algorithm>

#include "damage/limb_table.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace qf {

namespace {
// Only the upper end is limited: 90 plus 25 with a maximum of 100 gives 100. A value already above
// its maximum is lowered to it, and a negative amount subtracts with no floor.
void raise(float& value, float amount, float maximum) { value = std::min(value + amount, maximum); }
}  // namespace

void HealingEvents::HealTotal(float amount, GameObject* target) {
    if (target == nullptr) return;
    world().deliver<IHealingEventHandler>(*target, [amount](IHealingEventHandler& h) { h.AddHealth(amount); });
}

void HealingEvents::HealAllLimbs(float amount, GameObject* target) {
    if (target == nullptr) return;
    world().deliver<IHealingEventHandler>(*target, [amount](IHealingEventHandler& h) { h.AddLimbHealth(amount); });
}

void HealingEvents::HealSpecificLimb(float amount, int limbID, GameObject* target) {
    if (target == nullptr) return;
    world().deliver<IHealingEventHandler>(
        *target, [amount, limbID](IHealingEventHandler& h) { h.AddLimbHealthSelective(amount, limbID); });
}

void HealingStarterScript::start() {
    setup = Ref<CharacterSetup>(gameObject().getComponent<CharacterSetup>());
    if (!setup) log::warning("{}: HealingStarterScript: no CharacterSetup on this object; heals do nothing",
                             gameObject().path());
}

// The lookup is repeated as long as setup is empty, and the result is null when the object has no
// CharacterSetup, so callers must test it.
CharacterSetup* HealingStarterScript::character() {
    // A heal may come before this handler's start (the same frame the character appears).
    if (!setup) setup = Ref<CharacterSetup>(gameObject().getComponent<CharacterSetup>());
    return setup.get();
}

void HealingStarterScript::AddHealth(float amount) {
    if (CharacterSetup* c = character()) raise(c->health, amount, c->maxHealth);
}

void HealingStarterScript::AddLimbHealth(float amount) {
    CharacterSetup* c = character();
    if (c == nullptr) return;
    // The loop ends at the first id without a row, so healing ids must run from 0 without gaps, or
    // the parts after a gap would get nothing.
    for (int id = 0; const limb_table::Row* row = limb_table::byHealingId(id); ++id) {
        // Each part gets the full amount, not a share: a heal of 10 adds up to 10 to every one,
        // and total health stays as it was.
        raise(c->*row->health, amount, c->*row->maxHealth);
    }
}

void HealingStarterScript::AddLimbHealthSelective(float amount, int limbID) {
    CharacterSetup* c = character();
    // Healing ids and limb ids part ways after 8: the first extra is healing id 9 but limb id 11.
    // Passing limb id 11 here would heal the third extra instead.
    const limb_table::Row* row = limb_table::byHealingId(limbID);
    if (c == nullptr || row == nullptr) return;  // another healing id heals nothing
    raise(c->*row->health, amount, c->*row->maxHealth);
}

void HealingStarterScript::reflect(TypeBuilder<HealingStarterScript>& t) {
    t.field("setup", &HealingStarterScript::setup);
}

}  // namespace qf
