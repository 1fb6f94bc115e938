#pragma once
// A small menu with the weapon shop for the shop's tests: the shop panel holding the
// WeaponController with its tabs, per-weapon buttons, balances and reward popup, the panels
// it opens and leaves to, and a camera tagged "MainCamera" with the audio source the
// buttons click through. As in the shipped menu, every buy button starts shown, every
// upgrade button and every equip button of a weapon that can be bought starts hidden.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "armory/weapon_controller.hpp"
#include "support/game_types.hpp"
#include "platform/audio.hpp"
#include "support/test_world.hpp"

namespace qf::testing {

inline constexpr char kClick[] = "click";
inline constexpr char kBonus[] = "bonus";

/// Stored values as text, by key; a key that reads 0 counts as not written.
using StoreDiff = std::map<std::string, std::string>;

class ShopScene {
public:
    ShopScene() {
        registerPlatformTypes(TypeRegistry::global());
        registerGameTypes(TypeRegistry::global());
        GameObject* camera = world.runtime.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<AudioSource>();
        GameObject* menu = world.runtime.createObject("Menu");
        shopPanel = world.runtime.createObject("Shop", menu);
        shop = shopPanel->addComponent<WeaponController>();
        wire(menu);
    }

    void frames(int n) { world.frames(n); }

    GameObject* object(const Ref<GameObject>& ref) const { return ref.get(); }
    bool shown(const Ref<GameObject>& ref) const { return ref.get() != nullptr && ref->shown(); }
    bool shown(const std::vector<Ref<GameObject>>& list, std::size_t i) const { return shown(list.at(i)); }

    /// Clip names of the one-shots played so far, in order.
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        for (const OneShotPlay& play : world.audio.oneShots()) out.push_back(play.clip);
        return out;
    }

    /// Every stored key that reads other than 0 / empty, with its value.
    StoreDiff snapshot() const {
        StoreDiff out;
        for (const StoredEntry& e : world.store.entries()) {
            if (e.value != "0" && !e.value.empty()) out[e.key] = e.value;
        }
        return out;
    }
    /// The keys whose value differs from `before` (a key gone to 0 shows as "0").
    StoreDiff changedSince(const StoreDiff& before) const {
        StoreDiff now = snapshot();
        StoreDiff out;
        for (const auto& [key, value] : now) {
            auto it = before.find(key);
            if (it == before.end() || it->second != value) out[key] = value;
        }
        for (const auto& [key, value] : before) {
            if (now.count(key) == 0) out[key] = "0";
        }
        return out;
    }

    TestWorld world;
    GameObject* shopPanel = nullptr;
    WeaponController* shop = nullptr;

private:
    Ref<GameObject> make(const std::string& name, GameObject* parent, bool active) {
        GameObject* object = world.runtime.createObject(name, parent);
        object->setActive(active);
        return Ref<GameObject>(object);
    }
    std::vector<Ref<GameObject>> list(const std::string& name, int count, int firstWeapon, bool active) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < count; ++i)
            out.push_back(make(name + " " + std::to_string(firstWeapon + i), shopPanel, active));
        return out;
    }
    Ref<Text> text(const std::string& name) {
        return Ref<Text>(world.runtime.createObject(name, shopPanel)->addComponent<Text>());
    }

    void wire(GameObject* menu) {
        WeaponController& s = *shop;
        s.weaponBuyPanel = Ref<GameObject>(shopPanel);
        s.RupgradePanel = make("Upgrade", menu, false);
        s.weaponUpgrade = s.RupgradePanel;
        s.main1 = make("Main1", menu, false);
        s.main2 = make("Main2", menu, false);
        s.mainS = make("MainS", menu, false);
        s.missionSelection = make("Briefing", menu, false);
        s.cashPanel = make("CashPanel", menu, false);
        s.goldPanel = make("GoldPanel", menu, false);
        s.energyPanel = make("EnergyPanel", menu, false);
        s.rewardedPanel = make("Reward", shopPanel, false);
        s.fresher = make("Fresher", s.rewardedPanel.get(), false);
        s.elite = make("Elite", s.rewardedPanel.get(), false);
        s.particles = make("Particles", shopPanel, false);
        s.rifles = make("RiflesTab", shopPanel, true);
        s.snipers = make("SnipersTab", shopPanel, false);
        s.packages = make("PackagesTab", shopPanel, false);
        s.rifles2 = make("RiflesOn", shopPanel, true);
        s.sniper2 = make("SnipersOn", shopPanel, false);
        s.packages2 = make("PackagesOn", shopPanel, false);
        s.rifleBuy = list("Buy", 4, 2, true);
        s.rifleUpgrade = list("Upgrade", 4, 2, false);
        s.sniperBuy = list("Buy", 4, 7, true);
        s.sniperUpgrade = list("Upgrade", 4, 7, false);
        s.rifleEquip = list("Equip", 5, 1, false);
        s.rifleEquiped = list("Equiped", 5, 1, false);
        s.sniperEquip = list("Equip", 5, 6, false);
        s.sniperEquiped = list("Equiped", 5, 6, false);
        s.rifleEquip[0]->show();
        s.sniperEquip[0]->show();
        s.cash = text("Cash");
        s.gold = text("Gold");
        s.clickSound = kClick;
        s.bonusSound = kBonus;
    }
};

}  // namespace qf::testing
