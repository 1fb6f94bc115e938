#pragma once
// What the HUD tells the player about the fight, on real time so it reads the same in slow
// motion: a hit marker at the crosshair for every hit the player lands (a distinct one for a
// kill), a red flash at the screen's edge toward the enemy that did damage, the health as a
// number beside the bar, a ring over the ammunition while the weapon reloads (and the weapon
// dipping out of the way), and the name of the weapon in hand for a second after a switch.
// It listens to the world's kit events and only shows: the fight itself is the kit's.
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/kit_events.hpp"
#include "platform/reflect.hpp"
#include "platform/ui.hpp"

namespace qf {

class EnemyAttack;
class FpsPlayer;
class FpsWeapon;
class WeaponInventory;

/// The screen edge a hit came from, seen from the player's view.
enum class HitSide { Front, Back, Left, Right };

/// The side of `towardSource` (the world direction from the player to what hurt it) for a
/// view facing `forward` with `right` to its right; the largest component wins, ahead wins ties.
HitSide hitSide(Vec3 forward, Vec3 right, Vec3 towardSource);

class CombatFeedback : public Component {
public:
    Ref<GameObject> hitMarker;   ///< shown kMarkerSeconds after a hit
    Ref<GameObject> killMarker;  ///< shown kKillSeconds after a kill (instead of the hit marker)
    Ref<Image> flashFront, flashBack, flashLeft, flashRight;  ///< edge flashes; their alpha fades
    Ref<Text> healthText;        ///< the player's hit points, rounded up
    Ref<Image> reloadRing;       ///< shown while the weapon in hand reloads; fill = progress
    Ref<Text> weaponName;        ///< the weapon in hand, for kNameSeconds after a switch

    static constexpr double kMarkerSeconds = 0.15;  ///< real seconds
    static constexpr double kKillSeconds = 0.4;
    static constexpr double kFlashSeconds = 0.6;
    static constexpr double kNameSeconds = 1.0;

    /// Connects to the kit's events.
    void awake() override;
    /// Hides every mark until something happens.
    void start() override;
    /// Fades the marks and flashes, follows health, reload and the weapon in hand.
    void update() override;
    static void reflect(TypeBuilder<CombatFeedback>& t);

private:
    void onPlayerDamaged(FpsPlayer& player);
    void followHealth();
    void followWeapon();
    std::string nameOfCurrent() const;
    void dipWeapon(const FpsWeapon* weapon, float progress);
    double now() const;

    std::vector<Ref<EnemyAttack>> attackers_;  // every enemy gun that started, the dead ones dropped
    Ref<FpsPlayer> player_;
    Ref<WeaponInventory> inventory_;
    double hitUntil_ = -1.0, killUntil_ = -1.0, nameUntil_ = -1.0;
    double flashFrom_[4] = {-10.0, -10.0, -10.0, -10.0};
    int shownSlot_ = -2;         // the slot last seen in hand (-2: none seen yet)
    double reloadStarted_ = -1.0;  // scaled time the reload began, while one runs
    Ref<GameObject> dipped_;       // the weapon model lowered for a reload, while it is
    Vec3 dipRest_{0.0f};           // its local position before the dip
    Connection enemyDamaged_, enemyDied_, playerDamaged_, playerStarted_, enemyAttackStarted_, inventoryStarting_;
};

}  // namespace qf
