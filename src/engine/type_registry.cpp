// The reflection registry and type lookups.
#include <stdexcept>

#include "platform/log.hpp"
#include "platform/reflect.hpp"

namespace qf {

// Searches from the most derived type towards the root, so a derived field hides a base field of
// the same name. The result points into the type's own field list and stays valid only while that
// list is unchanged.
const FieldInfo* TypeInfo::field(const std::string& fieldName) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == fieldName) return &f;
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::operation(const std::string& opName) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        for (const OperationInfo& op : t->operations) {
            if (op.name == opName) return &op;
        }
    }
    return nullptr;
}

// A bindable operation receives one argument: {5, 7} passes 5 and drops 7, and an empty list
// passes a default OpArg. Other operations get the whole list and must cope with its length
// themselves.
void OperationInfo::call(Component& component, const std::vector<OpArg>& values) const {
    if (!bindable()) {
        invokeSeveral(component, values);
        return;
    }
    invoke(component, values.empty() ? OpArg{} : values.front());
}

// Compares addresses, not names, so it relies on one TypeInfo per type. A type counts as being
// itself.
bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

TypeRegistry& TypeRegistry::global() {
    // Built on first use, so a registration made during static initialisation still finds a
    // constructed registry.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    const std::string name = info->name;
    if (byName_.count(name) != 0) return;  // registering twice keeps the first (tests re-register)
    // The raw pointer has to be taken before the move below empties info. byName_ owns the object;
    // byCppType_ only borrows it.
    byCppType_[info->cppType] = info.get();
    byName_[name] = std::move(info);
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byCppType_.find(type);
    return it == byCppType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::findByCppName(const std::string& cppName) const {
    // The index is keyed by type_index, so a name needs a linear scan. The text matched is the
    // implementation's type.name(), not the registered name.
    for (const auto& [type, info] : byCppType_) {
        if (cppName == type.name()) return info;
    }
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    out.reserve(byName_.size());
    for (const auto& [name, info] : byName_) out.push_back(info.get());
    return out;
}

namespace reflect_detail {
const TypeInfo* findByCppType(std::type_index type) { return TypeRegistry::global().find(type); }
}  // namespace reflect_detail

// Unlike the find() lookups, which return null, this throws for an unregistered type, so callers
// get a reference without checking.
const TypeInfo& typeInfoOf(const std::type_info& type) {
    const TypeInfo* info = TypeRegistry::global().find(std::type_index(type));
    if (info == nullptr) {
        // A broken contract, not bad data: every component class is registered at start-up.
        throw std::logic_error(std::string("component type not registered: ") + type.name());
    }
    return *info;
}

}  // namespace qf
