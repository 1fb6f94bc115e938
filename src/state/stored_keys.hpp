#pragma once
// The catalogue of every stored key the game uses. Screens meet only in these keys, so
// each name is spelled once, here; components use these constants and builders and never
// write a key as a literal of their own. Spellings are exact and case-sensitive
// ("gernade", "Rifle" next to "rifle2").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_store.hpp"

namespace qf::keys {

// Level flow and level results.
inline constexpr char kLevelCount[] = "LevelCount";      ///< int: level chosen or played, 1..30; 0 = none
inline constexpr char kChapter[] = "Chapter";            ///< int: level-selection page to open (2, 3, else 1)
inline constexpr char kInGame[] = "InGame";              ///< int: 1 = menu opens on the level selection
inline constexpr char kTotalEnemies[] = "TotalEnemies";  ///< int: enemies of the level; -1 until known
inline constexpr char kEnemyKilled[] = "EnemyKilled";    ///< int: enemies killed so far in the level
inline constexpr char kPlayerKill[] = "PlayerKill";      ///< int: 1 = the player died in the level
inline constexpr char kDeath[] = "death";                ///< int: chapter losses since the last win
inline constexpr char kStar2[] = "star2";                ///< int: mission star 2 earned this run
inline constexpr char kStar3[] = "star3";                ///< int: mission star 3 earned this run
inline constexpr char kHeadShots[] = "HeadShots";        ///< int: head hits of the mission being played
inline constexpr char kTime[] = "Time";                  ///< int: mission time budget, seconds
inline constexpr char kPlayerHealth[] = "PlayerHealth";  ///< float: player hit points at a mission win
inline constexpr char kPlayerMax[] = "PlayerMax";        ///< float: player maximum at a mission win
inline constexpr char kOneShot[] = "oneshot";            ///< int: 1 = last-bullet camera may run
inline constexpr char kMissionMode[] = "MissionMode";    ///< int: 1 = missions chosen; else chapters

// Currencies and consumables.
inline constexpr char kGold[] = "gold";
inline constexpr char kCash[] = "cash";
inline constexpr char kEnergy[] = "energy";    ///< int: 40 is full
inline constexpr char kGernade[] = "gernade";  ///< int: hand grenades owned (spelled so on purpose)
inline constexpr char kHealth[] = "health";    ///< int: health kits owned

// Armory.
inline constexpr char kPrimaryWeapon[] = "PrimaryWeapon";      ///< int: weapon number 1..10; 0 = empty
inline constexpr char kSecondaryWeapon[] = "SecondaryWeapon";  ///< int: weapon number 1..10; 0 = empty
inline constexpr char kRifle[] = "Rifle";                      ///< int: weapon shown on the upgrade screen
inline constexpr char kWeaponStore[] = "WeaponStore";          ///< int: 1 = store opened from the briefing

// Settings and first-run markers.
inline constexpr char kSound[] = "Sound";                        ///< int: 1 on, 0 off
inline constexpr char kMusic[] = "Music";                        ///< int: 1 on, 0 off
inline constexpr char kMouseSensitivity[] = "MouseSensitivity";  ///< float: 0..1
inline constexpr char kMouseS[] = "MouseS";                      ///< float: mission level's own slider
inline constexpr char kOncer[] = "oncer";                        ///< int: -1 once defaults are written
inline constexpr char kStartReward[] = "startReward";            ///< int: -1 once the gift is collected
inline constexpr char kRated[] = "rated";                        ///< int: 1 = rated with 4 or 5 stars
/// int: exactly 1 = the 3D view always at the screen's resolution; else its resolution adapts
inline constexpr char kAdaptiveResolutionOff[] = "AdaptiveResolutionOff";
/// float: the 3D view's scale the adaptive resolution last settled at (0 = never: full)
inline constexpr char kAdaptiveResolutionScale[] = "AdaptiveResolutionScale";

// Timers and rewards.
inline constexpr char kEnergyTime[] = "energyTime";    ///< string: date-time the energy timer started
inline constexpr char kSpin[] = "spin";                ///< int: 1 = a free spin is available
inline constexpr char kSpinTime[] = "spinTime";        ///< string: date-time of the last free spin
inline constexpr char kRoze[] = "roze";                ///< int: -1 once the first free spin was granted
inline constexpr char kStaticAllow[] = "StaticAllow";  ///< int: 1 = no 120 s cooldown pending
inline constexpr char kVideoAllow[] = "VideoAllow";    ///< int: 1 = no 300 s cooldown pending

// Weapon catalogue file.
inline constexpr char kFirstXml[] = "FirstXML";      ///< int: 1 = the catalogue file was written once
inline constexpr char kPersistent[] = "persistent";  ///< string: directory of "/Weapons.xml"

/// Values of "MissionMode": exactly 1 chooses the missions, anything else the chapters.
inline constexpr int kChapterFlow = 0;
inline constexpr int kMissionFlow = 1;
/// True when "MissionMode" chooses the missions.
inline bool missionFlow(const SettingsStore& store) { return store.getInt(kMissionMode) == kMissionFlow; }

/// Levels run 1..30; every per-level table is keyed by such a number.
inline constexpr int kLevelTotal = 30;
/// Stars per mission level.
inline constexpr int kStarsPerLevel = 3;

/// True for a level number, 1..30.
constexpr bool isLevelNumber(int n) { return n >= 1 && n <= kLevelTotal; }

/// The four upgradable stats of a weapon, spelled D, B, Bu and R in their keys.
enum class WeaponStat { Damage, BurstFire, Bullets, Range };

/// "level"+n, the won marker of level n that unlocks level n + 1; only for n in 1..29
/// (winning level 30 unlocks nothing, so it has no key).
std::optional<std::string> levelKey(int n);
/// "L"+n+"S"+k, star k (1..3) of mission level n (1..30).
std::optional<std::string> starKey(int n, int k);
/// Stat key of weapon 1..10 ("R1D".."R5R" for rifles 1..5, "S1D".."S5R" for snipers 6..10).
std::optional<std::string> statKey(int weaponNumber, WeaponStat stat);
/// Ownership key of a weapon that can be bought: "rifle2".."rifle5" for weapons 2..5,
/// "sniper2".."sniper5" for weapons 7..10; weapons 1 and 6 are always owned and have none.
std::optional<std::string> ownershipKey(int weaponNumber);

/// One key of the catalogue with the one kind it is used with.
struct StoredKeyInfo {
    std::string key;
    StoredKind kind = StoredKind::Int;
};

/// Every key the game uses, fixed names first, then the built families in order.
const std::vector<StoredKeyInfo>& allKeys();
/// The kind of a catalogued key, or nothing for a key the game does not use.
std::optional<StoredKind> kindOf(std::string_view key);

}  // namespace qf::keys
