#pragma once
// A numeric field of another component, bound by the field's name through the reflection
// registry, so a component can show any component's value without code of its own.
#include <string>
#include <type_traits>

#include "platform/component.hpp"
#include "platform/handle.hpp"
#include "platform/log.hpp"
#include "platform/object.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// The field `fieldName` of `targetScript`, looked up again on every access (a plain record
/// the owning component keeps).
template <class T>
struct RemoteField {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, int>, "a health field is a float or an int");

    Ref<Component> targetScript;  ///< the component to read
    std::string fieldName;        ///< the name of one of its registered fields, public or private

    /// The registered field, or nullptr without a target or a field of that name.
    const FieldInfo* GetFieldInfo() const {
        const Component* target = targetScript.get();
        return target != nullptr ? target->type().field(fieldName) : nullptr;
    }
    /// The field's value; 0 without a field, or when the field is of another kind (logged once).
    T Value() const {
        const FieldInfo* info = usable();
        if (info == nullptr) return T{};
        const FieldValue value = info->get(*targetScript.get());
        return std::get<T>(value);
    }
    /// Stores `value` into the field; nothing without a usable field.
    void setValue(T value) const {
        const FieldInfo* info = usable();
        if (info == nullptr) return;
        info->set(*targetScript.get(), FieldValue(value));
    }

private:
    static constexpr FieldKind kKind = std::is_same_v<T, float> ? FieldKind::Float : FieldKind::Int;

    const FieldInfo* usable() const {
        const FieldInfo* info = GetFieldInfo();
        if (info == nullptr || info->kind == kKind) return info;
        if (!warned_) {
            warned_ = true;
            log::error("{}: {}.{} is not a{} field; the bound value reads 0", targetScript->gameObject().path(),
                       targetScript->typeName(), fieldName, kKind == FieldKind::Float ? " float" : "n int");
        }
        return nullptr;
    }
    mutable bool warned_ = false;
};

using RemoteFloatHealth = RemoteField<float>;
using RemoteIntHealth = RemoteField<int>;

}  // namespace qf
