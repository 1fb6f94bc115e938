#pragma once
// A small upgrade screen for tests: the camera with its audio source, the shop panel and the
// upgrade panel holding WeaponUpgradation with one object (and label or bar) per field. The
// panel starts hidden, so the store can be prepared before `open()` runs the screen's start.
#include <map>
#include <string>

#include "armory/weapon_upgradation.hpp"
#include "support/game_types.hpp"
#include "platform/audio.hpp"
#include "platform/shooter_kit.hpp"
#include "platform/ui.hpp"
#include "support/test_world.hpp"

namespace qf::testing {

class UpgradeScreen {
public:
    static constexpr char kClick[] = "click";

    UpgradeScreen() {
        registerPlatformTypes(TypeRegistry::global());
        registerKitTypes(TypeRegistry::global());
        registerGameTypes(TypeRegistry::global());
        GameObject* camera = world.runtime.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<AudioSource>();
        shop = world.runtime.createObject("WeaponBuyPanel");
        shop->hide();
        panel = world.runtime.createObject("WeaponUpPanel");
        panel->hide();
        screen = panel->addComponent<WeaponUpgradation>();
        wire();
    }

    /// Shows the screen and runs its first frame (start and the first update).
    void open() {
        panel->show();
        world.frames(1);
    }
    /// Runs a bound operation by its registered name, as a button would.
    void call(const std::string& operation) {
        const OperationInfo* op = screen->type().operation(operation);
        ASSERT_NE(op, nullptr) << operation;
        op->invoke(*screen, {});
    }
    /// Click sounds played so far.
    int clicks() const {
        int n = 0;
        for (const OneShotPlay& play : world.audio.oneShots()) n += play.clip == kClick ? 1 : 0;
        return n;
    }
    /// Every stored key with its value, to prove that nothing was written.
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> out;
        for (const StoredEntry& entry : world.store.entries()) out[entry.key] = entry.value;
        return out;
    }
    static bool shown(const Ref<GameObject>& object) { return object && object->shown(); }
    static bool shown(const Ref<Text>& label) { return label && label->gameObject().shown(); }
    static std::string text(const Ref<Text>& label) { return label ? label->text : "<unset>"; }
    static float fill(const Ref<Image>& bar) { return bar ? bar->fillAmount : -1.0f; }

    TestWorld world;
    GameObject* shop = nullptr;
    GameObject* panel = nullptr;
    WeaponUpgradation* screen = nullptr;

private:
    GameObject* part(const std::string& name, bool active = true) {
        GameObject* object = world.runtime.createObject(name, panel);
        object->setActive(active);
        return object;
    }
    Ref<Text> label(const std::string& name) { return Ref<Text>(part(name)->addComponent<Text>()); }
    Ref<Image> bar(const std::string& name) { return Ref<Image>(part(name)->addComponent<Image>()); }
    Ref<GameObject> object(const std::string& name, bool active = true) { return Ref<GameObject>(part(name, active)); }

    void wire() {
        WeaponUpgradation& s = *screen;
        s.clickSound = kClick;
        s.cashCount = label("CashCount");
        s.goldCount = label("GoldCount");
        s.GunName = label("GunName");
        s.gunType = label("GunType");
        s.damageRate = label("DamageRate");
        s.burstRate = label("BurstRate");
        s.bulletsRate = label("BulletsRate");
        s.rangeRate = label("RangeRate");
        s.goldRate = label("GoldRate");
        s.cashRate = label("CashRate");
        s.damageBar = bar("DamageBar");
        s.burstBar = bar("BurstBar");
        s.bulletsBar = bar("BulletsBar");
        s.rangeBar = bar("RangeBar");
        // No stat is selected when the screen first opens (the shipped scene's choice too).
        s.damageP = object("DamageP", false);
        s.burstP = object("BurstP", false);
        s.bulletsP = object("BulletsP", false);
        s.rangeP = object("RangeP", false);
        s.canDamage = object("CanDamage");
        s.canBurst = object("CanBurst");
        s.canBullets = object("CanBullets");
        s.canRange = object("CanRange");
        s.buyUpgrade = object("BuyUpgrade");
        s.fullyUpgraded = object("FullyUpgraded", false);
        s.gold = object("GoldIcon");
        s.cash = object("CashIcon");
        s.left = object("Left");
        s.right = object("Right");
        s.equip = object("Equip");
        s.equiped = object("Equiped", false);
        s.cashBuy = object("CashBuy", false);
        s.goldBuy = object("GoldBuy", false);
        s.particleEffect = object("Particles", false);
        s.weaponUpPanel = Ref<GameObject>(panel);
        s.weaponBuyPanel = Ref<GameObject>(shop);
    }
};

}  // namespace qf::testing
