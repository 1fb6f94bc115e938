/*
 * Wraps the steps that menu screens repeat on scene references, so that an empty reference ends in
 * no action, false or a warning and not in a null access. The helpers resolve their Ref on the
 * spot and keep nothing between calls. warnUnsetReferences() walks the reflected fields instead,
 * so it sees only what a component registers.
 */
#include "menu/screen_glue.hpp"

#include <variant>

#include "platform/audio.hpp"
#include "platform/log.hpp"
#include "platform/reflect.hpp"

namespace qf {

void setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* target = object.get()) target->setActive(shown);
}

void setLabel(const Ref<Text>& label, const std::string& text) {
    if (Text* target = label.get()) target->text = text;
}

bool isShown(const Ref<GameObject>& object) {
    const GameObject* target = object.get();
    return target != nullptr && target->shown();
}

void playClick(const Component& owner, const Ref<GameObject>& cam, const std::string& clip) {
    GameObject* object = cam.get();
    // A missing object and a missing source both end as null here, so one warning covers the two
    // cases.
    AudioSource* source = object != nullptr ? object->getComponent<AudioSource>() : nullptr;
    if (source == nullptr) {
        log::warning("{} at {}: no audio source on its click object; the click is not played", owner.typeName(),
                     owner.gameObject().path());
        return;
    }
    source->playOneShot(clip);
}

void warnUnsetReferences(const Component& owner, std::initializer_list<const char*> skip) {
    for (const FieldInfo& field : owner.type().fields) {
        bool skipped = false;
        for (const char* name : skip) skipped = skipped || field.name == name;
        if (skipped) continue;
        const FieldValue value = field.get(owner);
        bool unset = false;
        // The kind decides which alternative std::get may ask for; a mismatch would throw
        // std::bad_variant_access. Fields of other kinds leave `unset` false and are not reported.
        if (field.kind == FieldKind::Object) unset = !std::get<Ref<GameObject>>(value);
        if (field.kind == FieldKind::ComponentRef) unset = !std::get<Ref<Component>>(value);
        if (unset) log::warning("{} at {}: {} is not set", owner.typeName(), owner.gameObject().path(), field.name);
    }
}

}  // namespace qf
