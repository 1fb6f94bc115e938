#pragma once
// The choice between the two level flows in the level scene. The scene holds both the
// chapter controller and the mission controller, each with the objects of its flow; as the
// scene is made, before anything starts, this shows the objects of the flow chosen on the
// main menu ("MissionMode" 1: missions, else chapters) and hides the other flow's, so the
// two controllers never run together (they would overwrite each other's counters).
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class LevelFlow : public Component {
public:
    std::vector<Ref<GameObject>> chapterObjects;  ///< shown in chapter mode only
    std::vector<Ref<GameObject>> missionObjects;  ///< shown in mission mode only
    bool missions = false;                        ///< the flow chosen

    /// Reads "MissionMode" and shows one flow's objects, hiding the other's.
    void awake() override;
    static void reflect(TypeBuilder<LevelFlow>& t);
};

}  // namespace qf
