// The mine field's mines, goal and level manager.
#include "damage/mine_field.hpp"

#include "damage/character_setup.hpp"
#include "damage/demo_scenes.hpp"
#include "damage/limb.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace qf {

namespace {
// Runs the mine field from trigger to restart. A body part entering a mine explodes its character,
// ExplodeCharacter answers the explosion event with Lose, and a collider on the goal mover's layer
// makes MineWin call Win. Both look up the manager by tag at start; without one they log a warning
// and later do nothing.
Ref<MineLevelManager> findManager(const Component& asking) {
    GameObject* holder = asking.world().findWithTag(demo_scenes::kLevelManagerTag);
    auto* manager = holder != nullptr ? holder->getComponent<MineLevelManager>() : nullptr;
    if (manager == nullptr) {
        log::warning("{}: {}: no MineLevelManager on an object tagged \"{}\"", asking.gameObject().path(),
                     asking.typeName(), demo_scenes::kLevelManagerTag);
    }
    return Ref<MineLevelManager>(manager);
}
}  // namespace

void MineLevelManager::Lose() {
    // The object is optional; the restart runs without it.
    if (deadObj) deadObj->show();
    startRoutine(RestartLevel());
}

void MineLevelManager::Win() {
    if (winObj) winObj->show();
    startRoutine(RestartLevel());
}

Routine MineLevelManager::RestartLevel() {
    // The wait counts scaled time, so at half speed these 3 seconds last 6 real ones.
    co_await waitSeconds(kRestartSeconds);
    world().reloadScene();
}

void MineLevelManager::MainMenu() { world().loadScene(demo_scenes::kHub); }

void MineLevelManager::reflect(TypeBuilder<MineLevelManager>& t) {
    t.field("deadObj", &MineLevelManager::deadObj)
        .field("winObj", &MineLevelManager::winObj)
        .op("Lose", &MineLevelManager::Lose)
        .op("Win", &MineLevelManager::Win)
        .routine("RestartLevel", &MineLevelManager::RestartLevel)
        .op("MainMenu", &MineLevelManager::MainMenu);
}

// Goes from the collider's object through its Limb to the character, and ignores the contact if a
// link is absent. The direction runs from mine to part with its length kept: a mine at x = 1 and a
// part at x = 3 give 2 along x.
void MineScript::onTriggerEnter(Collider& other) {
    GameObject& part = other.gameObject();
    if (part.layer() != layers::kLimb) return;
    const auto* limb = part.getComponent<Limb>();
    if (limb == nullptr || !limb->parent) return;
    GameObject& character = *limb->parent;
    auto* setup = character.getComponent<CharacterSetup>();
    if (setup == nullptr) return;
    // The mine stays armed: every further part that enters blows the character up again.
    setup->ExplodeBody(character.worldPosition(), part.worldPosition() - gameObject().worldPosition());
}

void ExplodeCharacter::start() { manager = findManager(*this); }

void ExplodeCharacter::OnExplosion(Vec3, Vec3) {
    if (MineLevelManager* m = manager.get()) m->Lose();
}

void ExplodeCharacter::reflect(TypeBuilder<ExplodeCharacter>& t) { t.field("manager", &ExplodeCharacter::manager); }

void MineWin::start() { manager = findManager(*this); }

void MineWin::onTriggerEnter(Collider& other) {
    // The layer alone decides; no Limb or CharacterSetup is needed to win.
    if (other.gameObject().layer() != demo_scenes::kGoalMoverLayer) return;
    if (MineLevelManager* m = manager.get()) m->Win();
}

void MineWin::reflect(TypeBuilder<MineWin>& t) { t.field("manager", &MineWin::manager); }

}  // namespace qf
