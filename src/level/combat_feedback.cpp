// The HUD's combat feedback: markers, edge flashes, the health number, the reload ring and
// the weapon's name, driven by the kit's events and read on real time.
#include "level/combat_feedback.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "level/inventory_loadout.hpp"
#include "platform/object.hpp"
#include "platform/shooter_kit.hpp"
#include "platform/world.hpp"

namespace qf {

namespace {

constexpr float kFlashAlpha = 0.75f;  // the edge flash's opacity at its start

void showFor(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get(); o != nullptr && o->activeSelf() != shown) shown ? o->show() : o->hide();
}

// The edge image's opacity as a colour of its red: "#FF2020" and the alpha in hex.
void setFlash(const Ref<Image>& image, float alpha) {
    Image* edge = image.get();
    if (edge == nullptr) return;
    const int byte = static_cast<int>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    edge->color = fmt::format("#FF2020{:02X}", byte);
    GameObject& object = edge->gameObject();
    if (object.activeSelf() != (byte > 0)) byte > 0 ? object.show() : object.hide();
}

}  // namespace

HitSide hitSide(Vec3 forward, Vec3 right, Vec3 towardSource) {
    const float ahead = glm::dot(Vec3(forward.x, 0.0f, forward.z), towardSource);
    const float side = glm::dot(Vec3(right.x, 0.0f, right.z), towardSource);
    if (std::abs(side) > std::abs(ahead)) return side > 0.0f ? HitSide::Right : HitSide::Left;
    return ahead >= 0.0f ? HitSide::Front : HitSide::Back;
}

double CombatFeedback::now() const { return world().time().realtimeSinceStartup; }

void CombatFeedback::awake() {
    ShooterKitEvents& events = world().kitEvents();
    enemyDamaged_ = events.enemyDamaged.connect(*this, [this](EnemyDamageReceiver&, const DamageInfo& hit) {
        if (hit.fromPlayer) hitUntil_ = now() + kMarkerSeconds;
    });
    enemyDied_ = events.enemyDied.connect(*this, [this](EnemyDamageReceiver&, const DamageInfo& hit) {
        if (!hit.fromPlayer) return;
        killUntil_ = now() + kKillSeconds;
        hitUntil_ = -1.0;  // the kill marker stands for this hit
    });
    playerDamaged_ = events.playerDamaged.connect(*this, [this](FpsPlayer& player, float) { onPlayerDamaged(player); });
    playerStarted_ = events.playerStarted.connect(*this, [this](FpsPlayer& player) { player_ = Ref<FpsPlayer>(&player); });
    enemyAttackStarted_ = events.enemyAttackStarted.connect(*this, [this](EnemyAttack& attack) {
        std::erase_if(attackers_, [](const Ref<EnemyAttack>& a) { return !a; });
        attackers_.push_back(Ref<EnemyAttack>(&attack));
    });
    inventoryStarting_ = events.inventoryStarting.connect(
        *this, [this](WeaponInventory& inventory) { inventory_ = Ref<WeaponInventory>(&inventory); });
}

void CombatFeedback::start() {
    showFor(hitMarker, false);
    showFor(killMarker, false);
    for (const Ref<Image>* edge : {&flashFront, &flashBack, &flashLeft, &flashRight}) setFlash(*edge, 0.0f);
    showFor(reloadRing ? Ref<GameObject>(&reloadRing->gameObject()) : Ref<GameObject>(), false);
    if (Text* name = weaponName.get()) name->text.clear();
}

// The side is the one of the nearest enemy that is attacking (the shot came from one of
// them); with none, the nearest live one; with no enemy at all, the front.
void CombatFeedback::onPlayerDamaged(FpsPlayer& player) {
    const GameObject& self = player.gameObject();
    const Vec3 at = self.worldPosition();
    const EnemyAttack* source = nullptr;
    float best = 0.0f;
    bool bestAttacking = false;
    for (const Ref<EnemyAttack>& ref : attackers_) {
        const EnemyAttack* attack = ref.get();
        if (attack == nullptr || !attack->gameObject().shown()) continue;
        const EnemyAI* ai = attack->attackAI();
        const auto* body = attack->gameObject().getComponent<EnemyDamageReceiver>();
        if (body != nullptr && !body->alive()) continue;
        const bool attacking = ai != nullptr && ai->state == static_cast<int>(EnemyState::Attack);
        const float distance = glm::length(attack->gameObject().worldPosition() - at);
        if (source == nullptr || (attacking && !bestAttacking) || (attacking == bestAttacking && distance < best)) {
            source = attack;
            best = distance;
            bestAttacking = attacking;
        }
    }
    HitSide side = HitSide::Front;
    if (source != nullptr) {
        const GameObject* view = world().findWithTag("MainCamera");
        const Quat turn = (view != nullptr ? *view : self).worldRotation();
        Vec3 toward = source->gameObject().worldPosition() - at;
        toward.y = 0.0f;
        if (glm::length(toward) > 1e-4f) side = hitSide(turn * Vec3(0, 0, 1), turn * Vec3(1, 0, 0), glm::normalize(toward));
    }
    flashFrom_[static_cast<int>(side)] = now();
}

void CombatFeedback::update() {
    const double t = now();
    showFor(killMarker, t < killUntil_);
    showFor(hitMarker, t < hitUntil_ && !(t < killUntil_));
    const Ref<Image>* edges[] = {&flashFront, &flashBack, &flashLeft, &flashRight};
    for (int i = 0; i < 4; ++i) {
        const double age = t - flashFrom_[i];
        setFlash(*edges[i], age < kFlashSeconds ? kFlashAlpha * static_cast<float>(1.0 - age / kFlashSeconds) : 0.0f);
    }
    followHealth();
    followWeapon();
}

void CombatFeedback::followHealth() {
    Text* text = healthText.get();
    const FpsPlayer* player = player_.get();
    if (text == nullptr || player == nullptr) return;
    text->text = std::to_string(static_cast<int>(std::ceil(std::max(player->hitPoints, 0.0f))));
}

void CombatFeedback::followWeapon() {
    const WeaponInventory* inventory = inventory_.get();
    if (inventory == nullptr) return;
    if (inventory->current != shownSlot_) {
        // The first weapon is the one the level starts with, not a switch.
        if (shownSlot_ != -2) nameUntil_ = now() + kNameSeconds;
        shownSlot_ = inventory->current;
    }
    if (Text* name = weaponName.get()) name->text = now() < nameUntil_ ? nameOfCurrent() : std::string();
    const FpsWeapon* weapon = inventory->currentWeapon();
    const bool reloading = weapon != nullptr && weapon->reloading;
    if (reloading && reloadStarted_ < 0.0) reloadStarted_ = world().time().time;
    if (!reloading) reloadStarted_ = -1.0;
    float progress = 0.0f;
    if (reloading && weapon->reloadSeconds > 0.0f) {
        progress = std::clamp(static_cast<float>((world().time().time - reloadStarted_) / weapon->reloadSeconds), 0.0f,
                              1.0f);
    }
    // The weapon dips with or without a ring to show the reload on.
    dipWeapon(weapon, reloading ? progress : -1.0f);
    Image* ring = reloadRing.get();
    if (ring == nullptr) return;
    showFor(Ref<GameObject>(&ring->gameObject()), reloading);
    if (reloading && weapon->reloadSeconds > 0.0f) ring->fillAmount = progress;
}

// The weapon's "Model" sinks and comes back up over the reload (progress -1: not reloading);
// its resting place is kept from before the first dip and put back exactly.
void CombatFeedback::dipWeapon(const FpsWeapon* weapon, float progress) {
    GameObject* model = weapon != nullptr ? weapon->gameObject().child("Model") : nullptr;
    if (GameObject* old = dipped_.get(); old != nullptr && old != model) {
        old->transform().localPosition = dipRest_;  // a switch in the middle of a reload
        dipped_ = {};
    }
    if (model == nullptr) return;
    if (progress < 0.0f) {
        if (dipped_) model->transform().localPosition = dipRest_;
        dipped_ = {};
        return;
    }
    if (!dipped_) {
        dipped_ = Ref<GameObject>(model);
        dipRest_ = model->transform().localPosition;
    }
    constexpr float kDip = 0.12f;  // metres at the middle of the reload
    model->transform().localPosition = dipRest_ - Vec3(0.0f, kDip * std::sin(progress * 3.14159265f), 0.0f);
}

// The catalogue's name of the slot's entry where the loadout armed it, else the weapon
// object's own name.
std::string CombatFeedback::nameOfCurrent() const {
    const WeaponInventory* inventory = inventory_.get();
    const FpsWeapon* weapon = inventory != nullptr ? inventory->currentWeapon() : nullptr;
    if (weapon == nullptr) return {};
    if (const auto* loadout = inventory->gameObject().getComponent<InventoryLoadout>()) {
        const WeaponsType& lists = loadout->weapons().weapons;
        const int slot = inventory->current;
        const std::vector<Weapons>& list = slot >= kFirstShotSlot ? lists.shotWeapons : lists.rifleWeapons;
        const int index = slot - (slot >= kFirstShotSlot ? kFirstShotSlot : kFirstRifleSlot);
        if (slot >= kFirstRifleSlot && index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<std::size_t>(index)].Name) {
            return *list[static_cast<std::size_t>(index)].Name;
        }
    }
    return weapon->gameObject().name();
}

void CombatFeedback::reflect(TypeBuilder<CombatFeedback>& t) {
    using C = CombatFeedback;
    t.field("hitMarker", &C::hitMarker).field("killMarker", &C::killMarker);
    t.field("flashFront", &C::flashFront).field("flashBack", &C::flashBack);
    t.field("flashLeft", &C::flashLeft).field("flashRight", &C::flashRight);
    t.field("healthText", &C::healthText).field("reloadRing", &C::reloadRing).field("weaponName", &C::weaponName);
}

}  // namespace qf
