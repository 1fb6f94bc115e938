// A trigger that burns away whatever enters it, then removes itself.
#include "fx/dissolve_effects.hpp"
#include "platform/physics.hpp"
#include "platform/world.hpp"

namespace qf {

namespace {
// The cast matches any component derived from Collider, so an object carrying several has all of
// them switched. Children are not visited.
void setCollidersEnabled(GameObject& object, bool enabled) {
    for (const auto& component : object.components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get())) collider->setEnabled(enabled);
    }
}
}  // namespace

// With checkForTag off, whatever enters becomes the target and the trigger keeps its own renderers
// and colliders. With it on, only a matching tag counts, and the trigger then hides its meshes and
// stops colliding while the target burns.
void DissolveOnContact::onTriggerEnter(Collider& other) {
    GameObject& entering = other.gameObject();
    if (checkForTag) {
        if (entering.tag() != objectTag) return;
        for (const auto& component : gameObject().components()) {
            if (auto* renderer = dynamic_cast<MeshRenderer*>(component.get())) renderer->setEnabled(false);
        }
        // Once retagged, the target no longer matches another trigger looking for the same tag,
        // unless that tag is "Untagged" itself.
        entering.setTag("Untagged");
        setCollidersEnabled(gameObject(), false);
    }
    collided = true;
    collidedObject = Ref<GameObject>(&entering);
}

void DissolveOnContact::update() {
    if (!collided) return;
    GameObject* target = collidedObject.get();
    if (target == nullptr) return;  // it was removed before it burnt away
    arm(*target, false);            // again every frame, as the look may have been changed meanwhile
    const auto dt = static_cast<float>(world().time().deltaTime);
    // Until the returned amount falls below kDoneBelow the target keeps its colliders. After that
    // the target loses them but stays in the world, as only the trigger object is destroyed.
    if (dissolve::step(*target, sliceAmount, dt, dissolveSpeed) < kDoneBelow) {
        setCollidersEnabled(*target, false);
        world().destroy(gameObject());
    }
}

void DissolveOnContact::reflect(TypeBuilder<DissolveOnContact>& t) {
    reflectLook(t);
    t.field("checkForTag", &DissolveOnContact::checkForTag)
        .field("objectTag", &DissolveOnContact::objectTag)
        .field("collidedObject", &DissolveOnContact::collidedObject)
        .field("collided", &DissolveOnContact::collided);
}

void DissolveOnSceneLoad::start() { dissolve = true; }

// Runs from start until the returned amount falls below kStopBelow, then clears the flag, so later
// frames return at once. The object itself stays.
void DissolveOnSceneLoad::update() {
    if (!dissolve) return;
    const auto dt = static_cast<float>(world().time().deltaTime);
    if (dissolve::step(gameObject(), sliceAmount, dt, dissolveSpeed) < kStopBelow) dissolve = false;
}

void DissolveOnSceneLoad::reflect(TypeBuilder<DissolveOnSceneLoad>& t) {
    t.field("dissolveSpeed", &DissolveOnSceneLoad::dissolveSpeed)
        .field("sliceAmount", &DissolveOnSceneLoad::sliceAmount)
        .field("dissolve", &DissolveOnSceneLoad::dissolve);
}

void DissolveRandomPattern::awake() {
    dissolve::setPatternOffset(gameObject(), dissolve::randomPatternOffset(world()));
}

void DissolveRandomPattern::reflect(TypeBuilder<DissolveRandomPattern>& /*t*/) {}

}  // namespace qf
