#pragma once
// Private state of the Runtime, shared by its source files.
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/owner_list.hpp"
#include "engine/runtime.hpp"
#include "engine/slot_list.hpp"
#include "engine/stage_list.hpp"
#include "platform/render.hpp"

namespace qf {

/// Frame stages that matter to the routine scheduler.
enum class Stage { Outside, Start, Fixed, Update, Routines, LateUpdate, Render, EndOfFrame, Destroys };

struct RoutineEntry {
    unsigned long long id = 0;
    Ref<Component> owner;
    Routine::Handle handle;
    WaitRequest wait;
    double startScaled = 0.0;
    double startReal = 0.0;
    long long eligibleFrame = 0;  // the first frame in which the wait may end
    bool running = false;         // being resumed: its frame must not be destroyed now
    bool dead = false;            // ended or stopped; removed when not running
};

struct ScheduledCall {
    Ref<Component> owner;
    std::function<void()> call;
    double due = 0.0;     // scaled time
    double period = 0.0;  // 0: once
    bool dead = false;
};

struct DelayedDestroy {
    Ref<GameObject> object;
    double due = 0.0;  // scaled time
};

struct Runtime::Impl {
    OwnerList<GameObject, &GameObject::ownerSlot_> objects;  // the owner of every object
    SlotList<GameObject, &GameObject::rootSlot_> roots;     // scene roots in order, kept-alive ones first; holes skipped
    std::vector<GameObject*> buildingRoots;    // roots made by createDormant(.., nullptr) during a build
    std::map<std::string, GameObject*> templates;
    std::map<std::string, GameObject*> buildingTemplates;
    SlotList<Component, &Component::liveSlot_> live;  // every component in attach order; a hole once destroyed
    // Shown, enabled components by stage (Runtime::refreshStages keeps them): those waiting
    // to start, and the started ones whose type has that update.
    StageList starting;
    StageList fixedUpdates;
    StageList updates;
    StageList lateUpdates;
    unsigned long long nextAttachOrder = 1;
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::vector<std::unique_ptr<ScheduledCall>> scheduled;
    std::vector<Ref<GameObject>> pendingDestroys;
    std::vector<DelayedDestroy> delayedDestroys;
    std::optional<int> pendingLoad;
    Ref<GameObject> pointerOver;               // the object whose collision shape the pointer is over
    Ref<Component> pointerCamera;              // the main camera the pointer ray went through last frame
    std::vector<DebugLine> debugLines;         // drawn at the next render stage, then cleared
    unsigned long long nextRoutineId = 1;
    double fixedAccumulator = 0.0;
    Stage stage = Stage::Outside;
    bool building = false;
    std::mt19937 random{1u};
};

}  // namespace qf
