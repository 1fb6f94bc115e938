// Pointer enter and exit: the collision shape under the primary pointer, as seen through
// the main camera, tells its object's components when the pointer comes and goes.
#include "engine/runtime_impl.hpp"
#include "platform/camera.hpp"
#include "platform/input.hpp"
#include "platform/physics.hpp"

namespace qf {

namespace {
void tell(Runtime& runtime, GameObject& object, bool entered) {
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.components()) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.get();
        if (c == nullptr || !c->activeAndEnabled()) continue;
        runtime.guarded(*c, entered ? "onPointerEnter" : "onPointerExit", [c, entered] {
            if (entered) c->onPointerEnter();
            else c->onPointerExit();
        });
    }
}
}  // namespace

// The main camera of last frame while it still is one (a walk of the scene per frame costs
// more than the ray), else the one Camera::main finds now.
const Camera* Runtime::pointerCamera() {
    const auto* cached = dynamic_cast<const Camera*>(impl_->pointerCamera.get());
    if (cached != nullptr && cached->activeAndEnabled() && cached->gameObject().tag() == "MainCamera") return cached;
    const Camera* found = Camera::main(*this);
    impl_->pointerCamera = Ref<Component>(const_cast<Camera*>(found));
    return found;
}

void Runtime::deliverPointerEvents() {
    GameObject* over = nullptr;
    if (const Camera* camera = pointerCamera()) {
        const Input& pointer = input();
        const Ray ray = camera->screenPointToRay(pointer.pointerPosition(), pointer.screenSize());
        if (const std::optional<RaycastHit> hit = physics().raycast(ray.origin, ray.direction)) {
            over = hit->object.get();
        }
    }
    GameObject* before = impl_->pointerOver.get();
    if (over == before) return;
    impl_->pointerOver = Ref<GameObject>(over);
    if (before != nullptr) tell(*this, *before, false);
    if (over != nullptr) tell(*this, *over, true);
}

}  // namespace qf
