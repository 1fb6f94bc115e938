// The content check: scene files that pass the scene check but break a content rule give
// exactly one finding each, with its exact text; the shipped content gives none.
#include "app/content_check.hpp"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/strike_types.hpp"
#include "app/validate_command.hpp"
#include "engine/scratch_dir.hpp"

namespace qf {
namespace {

// Runs small JSON scenes through the content check and compares the findings with the expected
// text. Two helpers build the long level lists, and two tables hold the cases: scenes that break
// one rule, and scenes that come near a rule and keep it. For each case the fixture's check()
// writes a scene list and a scene file into a scratch directory, opens them as a SceneLibrary,
// runs the scene check first and then returns what checkContent finds. The tables share one
// struct, and the cases of one test share one directory, so each case overwrites the files it
// needs. The last two tests go through runValidateCommand instead and look at its exit code and
// printed text.
const char* const kSceneFiles[] = {"boot.json", "menu.json", "level.json"};
// Read in step with kSceneFiles: one index picks both the name and the file, and the same number
// is written as the scene's build index. Index 2, for example, gives "Level" and "level.json". The
// two arrays must therefore keep the same length and order.
const char* const kSceneNames[] = {"Boot", "Menu", "Level"};

/// A list field of `count` entries, all `path` but entry `hole`, which is null.
std::string listWithHole(const std::string& path, int count, int hole) {
    // The hole counts from 0, while the findings count levels from 1, so hole 4 in a playerMain
    // list is reported as level 5. A hole outside 0 to count - 1 would leave the list whole. The
    // path goes into the JSON unescaped, so it must hold no quote or backslash.
    std::string list = "[";
    // The null is wrapped in std::string so that both branches have one type and the separator
    // before them, a plain C string, can be joined with +. With path "/S", count 3 and hole 1 the
    // loop builds ["/S", null, "/S"]; no comma goes before entry 0, as i is 0 there.
    for (int i = 0; i < count; ++i) list += (i ? ", " : "") + (i == hole ? std::string("null") : "\"" + path + "\"");
    return list + "]";
}

// Only playerMain has the hole; levelSpawn is filled for all 30 levels, so the scene yields a
// single finding. This string is built at start-up and copied into kBrokenCases, so it has to stay
// defined above that table: globals of one source file are initialised from top to bottom.
const std::string kBrokenLevelList =
    R"({ "objects": [ { "name": "L" }, { "name": "Controller", "components": [ { "type": "GameplayControl",
         "fields": { "playerMain": )" + listWithHole("/L", 30, 4) +
    R"(, "levelSpawn": { "each": "/L", "count": 30 } } } ] } ] })";

/// Groups "G2" .. "G16" of that many enemies, and an EnemiesSpawn whose entry for each level
/// is the group of its total, but level `wrongLevel`'s, which is the group `wrongGroup`.
std::string missionGroups(int wrongLevel, int wrongGroup, const std::string& extraObjects = "",
                          const std::string& firstLevelGroup = "") {
    // Extra objects come first in the array and are followed directly by the groups, so a
    // non-empty extraObjects must end with a comma. The wave case passes such an object, "W", with
    // one enemy outside the wave and one in it. Together they make the 2 that level 1 needs, so
    // its total is right and only the kill count of 2, against 1 enemy out before the wave, is
    // reported.
    std::string objects = extraObjects;
    // The sizes 2 to 16 are exactly the totals that the level formula below can give, so each "/G"
    // path it writes names a group that exists. A change to the formula's range needs the same
    // change here.
    for (int size = 2; size <= 16; ++size) {
        // The group's name and its repeat count come from the same number, so "G3" holds three
        // enemies. Each group ends with a comma, which is valid because the Spawner object always
        // follows the last one.
        objects += R"({ "name": "G)" + std::to_string(size) + R"(", "children": [ { "repeat": )" + std::to_string(size) +
                   R"(, "object": { "name": "E", "components": [ { "type": "EnemyDamageReceiver" } ] } } ] }, )";
    }
    std::string list = "[";
    // Levels count from 1 but the list's entries from 0, so level 5 is written as spawnLevels[4],
    // the index its finding names.
    for (int level = 1; level <= 30; ++level) {
        // Whole-number division gives two levels in a row the same total: levels 1 and 2 need 2,
        // level 5 needs (5 + 1) / 2 + 1 = 4, and level 30 needs 31 / 2 + 1 = 16. The case with
        // wrongLevel 5 and wrongGroup 3 thus puts three enemies where four are needed. A
        // wrongLevel of 0 matches no level and leaves the list right.
        const int group = level == wrongLevel ? wrongGroup : (level + 1) / 2 + 1;
        // A firstLevelGroup replaces level 1's path even if wrongLevel is 1 as well. Left empty,
        // level 1 takes its group from the number like the others.
        const std::string path = level == 1 && !firstLevelGroup.empty() ? firstLevelGroup : "/G" + std::to_string(group);
        // The opening quote is made a std::string because the separator before it is a plain C
        // string, and two of those cannot be joined with +.
        list += (level > 1 ? ", " : "") + std::string("\"") + path + "\"";
    }
    list += "]";
    // The spawner is the last object and has no comma after it, which closes the array correctly
    // after the comma that ends the last group.
    return R"({ "objects": [ )" + objects +
           R"({ "name": "Spawner", "components": [ { "type": "EnemiesSpawn", "fields": { "spawnLevels": )" + list +
           R"( } } ] } ] })";
}

// One row of either table. Rows of kSoundCases leave the finding empty, and their test never reads
// it; it expects no findings at all.
struct BrokenCase {
    // Shown through SCOPED_TRACE when a check fails, which is how a failure inside the loop is
    // traced back to its row.
    const char* reason;
    int sceneIndex;  // 0 boot, 1 menu, 2 level: only the menu and level scenes need a main camera
    // Holds the whole JSON text of the scene file. It is a std::string because some rows are put
    // together at start-up by listWithHole or missionGroups.
    std::string scene;
    // Compared as a whole, so any change to a message's wording has to be made here too. The parts
    // are the file, the object, the rule and the message; the object is a path from "/" for scene
    // objects, a path from "#" for templates, and a bare "/" for a fault of the whole scene.
    std::string finding;
};

// Each scene may break one rule only, since a second finding fails the test. Most rows therefore
// use the boot scene, which needs no main camera; the kit rules row for the level scene brings a
// tagged camera of its own so that only the missing ShooterKitRules is reported. Row 0 is also
// used by the validate test, which expects exactly one error and no warnings from it, so a row put
// in front of it must meet that as well.
const BrokenCase kBrokenCases[] = {
    {"a level list with a hole leaves that level without a root", 0, kBrokenLevelList,
     "boot.json: /Controller: level-lists: GameplayControl.playerMain[4] is empty; level 5 has no level root"},
    {"one lock too many: the selection covers 29 levels after the first", 0,
     R"({ "objects": [ { "name": "Lock" }, { "name": "Levels", "components": [ { "type": "LevelController",
          "fields": { "locks": { "each": "/Lock", "count": 30 } } } ] } ] })",
     "boot.json: /Levels: level-locks: LevelController.locks has 30 entries, needs exactly 29 (one per level after "
     "the first)"},
    {"an empty lock entry leaves a locked level without its icon", 0,
     R"({ "objects": [ { "name": "Lock" }, { "name": "Levels", "components": [ { "type": "LevelController",
          "fields": { "locks": )" + listWithHole("/Lock", 29, 0) + R"( } } ] } ] })",
     "boot.json: /Levels: level-locks: LevelController.locks[0] is empty; level 2 has no lock"},
    {"a spin wheel curve that stops short of the whole turn snaps the wheel at the end", 0,
     R"({ "objects": [ { "name": "Wheel", "components": [ { "type": "SpinWheel", "fields": { "prize": [1],
          "animationCurves": [ { "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 1 } ] },
                               { "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 0.5 } ] } ] } } ] } ] })",
     "boot.json: /Wheel: wheel-curves: SpinWheel.animationCurves[1] runs from 0.000000 to 0.500000, needs 0 at "
     "progress 0 and 1 at progress 1"},
    {"a Flesh collider in a template with no receiver stalls the last bullet", 0,
     R"({ "templates": { "Enemy": { "children": [ { "name": "Body", "tag": "Flesh",
          "components": [ { "type": "BoxCollider" }, { "type": "SphereCollider" } ] } ] } } })",
     "boot.json: #Enemy/Body: flesh-receiver: tagged \"Flesh\" with a collider but no EnemyDamageReceiver or "
     "HitLocationReceiver; the last bullet would stay in slow motion"},
    {"a template's fault shows once, at the template, for every copy made of it", 0,
     R"({ "templates": { "Enemy": { "children": [ { "name": "Body", "tag": "Flesh",
                                                "components": [ { "type": "BoxCollider" } ] } ] } },
         "objects": [ { "repeat": 2, "object": { "instance": "Enemy", "name": "Enemy {n}" } } ] })",
     "boot.json: #Enemy/Body: flesh-receiver: tagged \"Flesh\" with a collider but no EnemyDamageReceiver or "
     "HitLocationReceiver; the last bullet would stay in slow motion (the same at 2 more objects, first "
     "/Enemy 1/Body)"},
    {"the level scene's camera is not tagged, and the tagged object has no camera", 2,
     R"({ "objects": [ { "name": "View", "components": [ { "type": "Camera" } ] },
                       { "name": "Eye", "tag": "MainCamera" } ] })",
     "level.json: /: main-camera: no object tagged \"MainCamera\" carries a Camera; the level controller and the "
     "last bullet look it up"},
    {"a main camera inside a template is not in the menu scene", 1,
     R"({ "templates": { "Rig": { "tag": "MainCamera", "components": [ { "type": "Camera" } ] } } })",
     "menu.json: /: main-camera: no object tagged \"MainCamera\" carries a Camera; the armory screens play their "
     "clicks on its audio source"},
    {"the weapon's bullet is a scene object, not a template", 0,
     R"({ "objects": [ { "name": "Shot" }, { "name": "Gun", "components": [ { "type": "FpsWeapon",
          "fields": { "bullet": "/Shot" } } ] } ] })",
     "boot.json: /Gun: bullet-template: FpsWeapon.bullet '/Shot' is not a template"},
    {"the bullet template has nothing to fly and hit with", 0,
     R"({ "templates": { "Shot": { "components": [ { "type": "SphereCollider", "fields": { "isTrigger": true } } ] } },
         "objects": [ { "name": "Gun",
                        "components": [ { "type": "FpsWeapon", "fields": { "bullet": "#Shot" } } ] } ] })",
     "boot.json: /Gun: bullet-template: FpsWeapon.bullet '#Shot' carries no GunFire"},
    {"the bullet's only trigger is on a child, where its GunFire never hears it", 0,
     R"({ "templates": { "Shot": { "components": [ { "type": "SphereCollider" }, { "type": "GunFire" } ],
          "children": [ { "name": "Tip",
                          "components": [ { "type": "SphereCollider", "fields": { "isTrigger": true } } ] } ] } },
         "objects": [ { "name": "Gun",
                        "components": [ { "type": "FpsWeapon", "fields": { "bullet": "#Shot" } } ] } ] })",
     "boot.json: /Gun: bullet-template: FpsWeapon.bullet '#Shot' has no trigger collider on its root"},
    {"the switchable launcher finds no Bullet template", 0,
     R"({ "objects": [ { "name": "Launcher", "components": [ { "type": "LastBulletFire" } ] } ] })",
     "boot.json: /Launcher: bullet-template: LastBulletFire finds no template 'Bullet' to launch"},
    {"a dead body that is a scene object would be copied while shown", 0,
     R"({ "objects": [ { "name": "Corpse" }, { "name": "Enemy", "components": [ { "type": "EnemyDamageReceiver",
          "fields": { "deadBody": "/Corpse" } } ] } ] })",
     "boot.json: /Enemy: dead-body-template: EnemyDamageReceiver.deadBody '/Corpse' is not a template"},
    {"an impact effect that is a scene object", 0,
     R"({ "objects": [ { "name": "Spark" }, { "name": "Gun", "components": [ { "type": "FpsWeapon",
          "fields": { "impactEffect": "/Spark" } } ] } ] })",
     "boot.json: /Gun: impact-effect-template: FpsWeapon.impactEffect '/Spark' is not a template"},
    {"a hit location that forwards to no character", 0,
     R"({ "objects": [ { "name": "Head", "components": [ { "type": "HitLocationReceiver" } ] } ] })",
     "boot.json: /Head: hit-location-character: HitLocationReceiver.character is empty; hits here reach no character"},
    {"a button on the canvas with no placement lands in the host's fallback column", 0,
     R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [ { "name": "Hud",
          "children": [ { "name": "Pause", "components": [ { "type": "Image" }, { "type": "Button" } ] } ] } ] } ] })",
     "boot.json: /Canvas/Hud/Pause: ui-placement: a UI element (Image) without a RectTransform; the desktop host "
     "stacks it in a column in the middle of its parent"},
    {"a misspelt shape in a template draws nothing the level expects", 0,
     R"({ "templates": { "Crate": { "components": [ { "type": "MeshRenderer", "fields": { "mesh": "cube" } } ] } } })",
     "boot.json: #Crate: render-values: MeshRenderer.mesh 'cube' is not a shape the renderer draws (box, sphere, "
     "capsule, cylinder, plane)"},
    {"a misspelt surface pattern is drawn plain", 0,
     R"({ "objects": [ { "name": "Wall", "components": [ { "type": "MeshRenderer", "fields": { "surface": "brick" } } ] } ] })",
     "boot.json: /Wall: render-values: MeshRenderer.surface 'brick' is not a pattern the renderer draws (\"\" plain, "
     "tiles, bricks, planks, ribs)"},
    {"a colour without its # is no colour", 0,
     R"({ "objects": [ { "name": "Sun", "components": [ { "type": "Light", "fields": { "color": "FFF4E0" } } ] } ] })",
     "boot.json: /Sun: render-values: Light.color 'FFF4E0' is not a colour (#RRGGBB or #RRGGBBAA)"},
    {"two sets of kit rules would count every kill twice", 0,
     R"({ "objects": [ { "name": "A", "components": [ { "type": "ShooterKitRules" } ] },
                       { "name": "B", "components": [ { "type": "ShooterKitRules" } ] } ] })",
     "boot.json: /: kit-rules: 2 ShooterKitRules; each counts every kill, so kills would count 2 times"},
    {"a chapter level without the kit rules never sees a kill", 2,
     R"({ "objects": [ { "name": "Eye", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
                       { "name": "Controller", "components": [ { "type": "GameplayControl",
          "fields": { "playerMain": { "each": "/Eye", "count": 30 }, "levelSpawn": { "each": "/Eye", "count": 30 } } } ] } ] })",
     "level.json: /Controller: kit-rules: GameplayControl in a level scene without ShooterKitRules; no kill or "
     "death would ever be counted"},
    {"a loose part that is no template would be moved off the scene, not copied", 0,
     R"({ "objects": [ { "name": "Hand" }, { "name": "Dummy", "components": [ { "type": "CharacterSetup",
          "fields": { "rightHandModel": "/Hand" } } ] } ] })",
     "boot.json: /Dummy: copy-templates: CharacterSetup.rightHandModel is not a template; a character copies it "
     "(pooled mode aside)"},
    {"a ragdoll template without its RagdollLogic is never dressed or removed", 0,
     R"({ "templates": { "Ragdoll": { "children": [ { "name": "Hips" } ] } },
         "objects": [ { "name": "Dummy", "components": [ { "type": "CharacterSetup", "fields": { "ragdoll": "#Ragdoll" } } ],
                        "children": [ { "name": "Hips" } ] } ] })",
     "boot.json: /Dummy: copy-templates: CharacterSetup.ragdoll (#Ragdoll) has no RagdollLogic on its root; its copy "
     "can be neither dressed nor removed"},
    {"explosion parts with other bone names cannot be posed", 0,
     R"({ "templates": { "Piece": { "components": [ { "type": "RagdollLogic" } ], "children": [ { "name": "Bone" } ] } },
         "objects": [ { "name": "Dummy", "components": [ { "type": "CharacterSetup",
                          "fields": { "explosionParts": ["#Piece"] } } ], "children": [ { "name": "Hips" } ] } ] })",
     "boot.json: /Dummy: copy-templates: CharacterSetup.explosionParts[0] (#Piece) shares no child name with the "
     "character; CopyPose cannot pose it"},
    {"a body part whose marker leads nowhere", 0,
     R"({ "objects": [ { "name": "Arm", "components": [ { "type": "Limb" } ] } ] })",
     "boot.json: /Arm: limb-parent: Limb.parent carries no CharacterSetup; hits on this part reach no character"},
    {"a blood colour without its alpha digits' pair", 0,
     R"({ "objects": [ { "name": "Blood", "components": [ { "type": "ParticleSystem",
          "fields": { "endColor": "#5A00000" } } ] } ] })",
     "boot.json: /Blood: render-values: ParticleSystem.endColor '#5A00000' is not a colour (#RRGGBB or #RRGGBBAA)"},
    {"a fog colour of five digits", 0,
     R"({ "objects": [ { "name": "Sky", "components": [ { "type": "RenderSettings",
          "fields": { "fogColor": "#A0B0C" } } ] } ] })",
     "boot.json: /Sky: render-values: RenderSettings.fogColor '#A0B0C' is not a colour (#RRGGBB or #RRGGBBAA)"},
    {"a mission level without its spawn point places no player", 0,
     R"({ "objects": [ { "name": "S" }, { "name": "Mission", "components": [ { "type": "GameController",
          "fields": { "Players": )" + listWithHole("/S", 30, 4) + R"( } } ] } ] })",
     "boot.json: /Mission: mission-spawns: GameController.Players[4] is empty; level 5 has no spawn point"},
    {"a mission level whose group and waves hold fewer enemies than its total can never be won", 0,
     missionGroups(5, 3),
     "boot.json: /Spawner: mission-totals: EnemiesSpawn.spawnLevels[4] holds 3 enemies with its waves; level 5 "
     "needs 4"},
    {"a wave that needs more kills than the enemies out before it never appears", 0,
     missionGroups(0, 0,
                   R"({ "name": "W", "children": [ { "name": "E", "components": [ { "type": "EnemyDamageReceiver" } ] },
                        { "name": "Wave", "active": false, "children": [ { "name": "E",
                          "components": [ { "type": "EnemyDamageReceiver" } ] } ] },
                        { "name": "Check", "components": [ { "type": "EnemiesSpawner",
                          "fields": { "waves": "/W/Wave", "enemiesKilled": 2 } } ] } ] }, )",
                   "/W"),
     "boot.json: /W/Check: mission-totals: EnemiesSpawner.enemiesKilled 2 needs more kills than the 1 enemies out "
     "before it in level 1; the wave never appears"},
    {"CamWait with nothing beside it to enable", 0,
     R"({ "objects": [ { "name": "View", "components": [ { "type": "CamWait" } ] } ] })",
     "boot.json: /View: cam-wait: CamWait has no CameraSetup beside it to enable"},
    {"a health bar template without its trailing fill", 0,
     R"({ "templates": { "Bar": { "components": [ { "type": "RectTransform" }, { "type": "CanvasGroup" } ],
          "children": [ { "name": "Health", "components": [ { "type": "Image" } ] },
                        { "name": "HealthInfo", "components": [ { "type": "Text" } ] } ] } },
         "objects": [ { "name": "Enemy", "components": [ { "type": "EnemyDamageReceiver" }, { "type": "HealthBar",
          "fields": { "healthLink.targetScript": ".:EnemyDamageReceiver", "healthLink.fieldName": "hitPoints",
                      "HealthbarTemplate": "#Bar" } } ] } ] })",
     "boot.json: /Enemy: health-bar-template: HealthBar.HealthbarTemplate lacks a child \"Background\" with an "
     "Image"},
    {"a health bar bound to a field that is not there", 0,
     R"({ "objects": [ { "name": "Enemy", "components": [ { "type": "EnemyDamageReceiver" }, { "type": "HealthBar",
          "fields": { "healthLink.targetScript": ".:EnemyDamageReceiver", "healthLink.fieldName": "health" } } ] } ] })",
     "boot.json: /Enemy: health-bar-link: HealthBar.healthLink.fieldName \"health\" is not a float field of "
     "EnemyDamageReceiver"},
    {"far-plane culling with no camera to cull for", 0,
     R"({ "objects": [ { "name": "Eye", "components": [ { "type": "ImprovisedOcclusionCulling" } ] } ] })",
     "boot.json: /Eye: camera-effect: ImprovisedOcclusionCulling needs a Camera on the same object"},
};

/// Scenes that come close to a rule without breaking it.
const BrokenCase kSoundCases[] = {
    {"a Flesh object without a collider is never touched by the bullet", 0,
     R"({ "objects": [ { "name": "Skin", "tag": "Flesh" } ] })", ""},
    {"a hit location answers for its Flesh collider", 0,
     R"({ "objects": [ { "name": "Body", "components": [ { "type": "EnemyDamageReceiver" } ], "children": [
          { "name": "Head", "tag": "Flesh", "components": [ { "type": "SphereCollider" },
            { "type": "HitLocationReceiver", "fields": { "character": "/Body" } } ] } ] } ] })", ""},
    {"an empty bullet is hit the ordinary way, and the boot scene needs no camera", 0,
     R"({ "objects": [ { "name": "Gun", "components": [ { "type": "FpsWeapon" } ] } ] })", ""},
    {"a hidden main camera still counts: the level controller shows it", 2,
     R"({ "objects": [ { "name": "Player", "active": false, "children": [ { "name": "Eye", "tag": "MainCamera",
          "components": [ { "type": "Camera" } ] } ] } ] })", ""},
    {"a UI template is placed where it is copied, and a bare group needs no placement", 0,
     R"({ "templates": { "Label": { "components": [ { "type": "Text" } ] } },
         "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [ { "name": "Hud",
          "children": [ { "name": "Ammo", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] } ] } ] })",
     ""},
    {"a pooled character's models are its own scene objects", 0,
     R"({ "objects": [ { "name": "Hand" }, { "name": "Dummy", "components": [ { "type": "CharacterSetup",
          "fields": { "usePooling": true, "rightHandModel": "/Hand" } } ] } ] })", ""},
    {"a health bar without a template only warns at run time; the camera effects sit on a camera", 0,
     R"({ "objects": [ { "name": "Enemy", "components": [ { "type": "EnemyDamageReceiver" }, { "type": "HealthBar",
          "fields": { "healthLink.targetScript": ".:EnemyDamageReceiver", "healthLink.fieldName": "hitPoints" } } ] },
         { "name": "Eye", "components": [ { "type": "Camera" }, { "type": "ImprovisedOcclusionCulling" },
          { "type": "CameraCulling" } ] } ] })",
     ""},
    {"UI components off the canvas are not laid out, and colours may carry an opacity", 0,
     R"({ "objects": [ { "name": "Board", "components": [ { "type": "Image", "fields": { "color": "#10182080" } },
          { "type": "MeshRenderer", "fields": { "mesh": "capsule", "color": "#c8a040" } } ] } ] })",
     ""},
};

// Google Test builds a new fixture for each test, so each test starts with its own scratch
// directory, while the rows looped over inside one test share it. SetUp prepares the types and the
// folder that check() relies on.
class ContentCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before any scene is opened, because check() and the validate command look up
        // component types in the global registry. It runs again for each test, so it has to bear
        // being repeated within one process.
        registerStrikeTypes();
        // An output file stream does not create missing folders. Without this the writes in
        // check() would fail without a word, and the trouble would only show when the library is
        // opened.
        std::filesystem::create_directories(dir / "scenes");
    }
    /// A content dir with the one scene of `c` under its build index.
    std::vector<ContentFinding> check(const BrokenCase& c) {
        // Used as an index into both name arrays with no range check, so a row's sceneIndex must
        // be 0, 1 or 2.
        const int i = c.sceneIndex;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the library reads it. Opening it also empties what the previous row
        // wrote. The list names one scene only, so a menu.json left by an earlier row is not
        // listed when a later row writes boot.json.
        std::ofstream(dir / "scenes" / "scenes.json") << R"({ "scenes": [ { "index": )" << i << R"(, "name": ")"
                                                      << kSceneNames[i] << R"(", "file": ")" << kSceneFiles[i]
                                                      << R"(" } ] })";
        // Written under the same file name as the list entry above; if the two differed, the
        // library would be pointed at a missing or older scene.
        std::ofstream(dir / "scenes" / kSceneFiles[i]) << c.scene;
        std::vector<SceneError> errors;
        std::optional<SceneLibrary> library = SceneLibrary::open(dir.path(), TypeRegistry::global(), errors);
        // EXPECT is used because ASSERT leaves the function with a plain return, which does not
        // compile in one that returns a vector. The failure is recorded here, so the empty result
        // returned on the next line cannot let a row of kSoundCases pass unnoticed.
        EXPECT_TRUE(library && errors.empty());
        // Leaves before the empty optional would be dereferenced below.
        if (!library) return {};
        SceneReport report = library->validateAll();
        // The rows are meant to pass the scene check, so an error here means the row's JSON is at
        // fault and not the content rule. Each one is reported as a failure without stopping, and
        // the content check still runs.
        for (const SceneError& e : report.errors) ADD_FAILURE() << "scene check: " << e.text();
        return checkContent(*library, TypeRegistry::global());
    }

    // Shared by all calls of check() within a test, which is what lets the validate test read the
    // files an earlier call left there.
    test::ScratchDir dir;
};

// Takes the rows in table order. A wrong number of findings ends the whole test at that row, while
// a wrong text is noted and the loop goes on to the next row.
TEST_F(ContentCheck, EachBrokenSceneGivesItsOneFinding) {
    for (const BrokenCase& c : kBrokenCases) {
        // The trace lasts until the end of this pass of the loop, so a failure shows the reason of
        // its own row only. It also covers the failures raised inside check().
        SCOPED_TRACE(c.reason);
        std::vector<ContentFinding> findings = check(c);
        // ASSERT and not EXPECT, because findings[0] on the next line would read past the end of
        // an empty vector.
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings[0].text(), c.finding);
    }
}

TEST_F(ContentCheck, ScenesCloseToARuleGiveNone) {
    for (const BrokenCase& c : kSoundCases) {
        SCOPED_TRACE(c.reason);
        // Adds one failure for each finding, with its text, so a rule that has become too strict
        // shows what it objected to. The loop then carries on with the remaining rows.
        for (const ContentFinding& f : check(c)) ADD_FAILURE() << f.text();
    }
}

TEST_F(ContentCheck, ValidatePrintsFindingsAsErrorsAndFails) {
    // Called only for the files it writes; the findings it returns are dropped. The command below
    // then opens the same directory by itself.
    check(kBrokenCases[0]);
    std::ostringstream out;
    std::ostringstream err;
    // A content finding alone must make the command return 1, since this scene has already passed
    // the scene check inside check().
    EXPECT_EQ(runValidateCommand(dir.path(), TypeRegistry::global(), out, err), 1);
    // The error stream must hold the finding and one line end, with nothing before or after it, so
    // the summary has to go to the other stream.
    EXPECT_EQ(err.str(), kBrokenCases[0].finding + "\n");
    // Also pins the plural forms: "1 scene" and "1 error", but "0 warnings".
    EXPECT_EQ(out.str(), "validate: 1 scene, 1 error, 0 warnings\n");
}

// Reads the real content directory and not the scratch one, so an edit to a shipped scene can fail
// this test with no change to the code.
TEST_F(ContentCheck, TheShippedContentHasNoFindings) {
    std::ostringstream out;
    std::ostringstream err;
    // The error text is attached to the failure message, so when the command fails the log shows
    // which findings caused it.
    EXPECT_EQ(runValidateCommand(QF_CONTENT_DIR, TypeRegistry::global(), out, err), 0) << err.str();
    // Checked apart from the exit code, so that anything printed to the error stream fails the
    // test even when the command returns 0.
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace qf
