// DemoHub: the demonstration scenes' hub buttons.
#include "damage/demo_hub.hpp"

#include "platform/world.hpp"

namespace qf {

void DemoHub::OpenScene(const std::string& name) { world().loadScene(name); }

void DemoHub::BackToGame() { world().loadScene(scenes::kBoot); }

void DemoHub::reflect(TypeBuilder<DemoHub>& t) {
    t.op("OpenScene", &DemoHub::OpenScene).op("BackToGame", &DemoHub::BackToGame);
}

}  // namespace qf
