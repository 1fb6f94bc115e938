#pragma once
// The reflection registry: every component type registers its name, its fields (under the
// names scene data uses) and its bound operations. Scene loading, button bindings,
// messages, template copies and scenario lookups all go through it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/component.hpp"
#include "platform/curve.hpp"
#include "platform/handle.hpp"
#include "platform/math.hpp"

namespace qf {

/// The argument of a bound operation: none, or one int, float, bool or string.
using OpArg = std::variant<std::monostate, int, float, bool, std::string>;

enum class ArgKind { None, Int, Float, Bool, String };

/// One operation bound to a button or slider in scene data.
struct Binding {
    Ref<GameObject> target;  ///< the object whose component runs the operation
    std::string component;   ///< registered type name of that component
    std::string operation;   ///< bound operation name
    OpArg arg;               ///< fixed argument from scene data
    bool passValue = false;  ///< slider bindings: pass the slider's value instead of `arg`
};

/// The kinds of reflected field.
enum class FieldKind {
    Int, Float, Bool, String, Vec2, Vec3,
    Object,         ///< Ref<GameObject>: a scene object or a template
    ComponentRef,   ///< Ref<T>: a component of type T (refType)
    IntList, FloatList, StringList,
    ObjectList,     ///< std::vector<Ref<GameObject>>
    ComponentList,  ///< std::vector<Ref<T>>
    Bindings,       ///< std::vector<Binding>
    Curve,          ///< AnimationCurve: keys with tangents
    CurveList,      ///< std::vector<AnimationCurve>
};

/// A field's value in its generic form.
using FieldValue = std::variant<int, float, bool, std::string, Vec2, Vec3, Ref<GameObject>, Ref<Component>,
                                std::vector<int>, std::vector<float>, std::vector<std::string>,
                                std::vector<Ref<GameObject>>, std::vector<Ref<Component>>,
                                std::vector<Binding>, AnimationCurve, std::vector<AnimationCurve>>;

struct TypeInfo;

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    std::string refType;  ///< component type name for ComponentRef and ComponentList
    std::size_t minCount = 0;  ///< lists: scene data must give at least this many entries
    std::function<FieldValue(const Component&)> get;
    /// Sets the field; false if a component reference is not of the field's type.
    std::function<bool(Component&, const FieldValue&)> set;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;  ///< the one argument a binding or message gives (None for several)
    std::function<void(Component&, const OpArg&)> invoke;  ///< operations of no or one argument
    std::vector<ArgKind> args;    ///< every parameter in order (empty: none)
    /// Operations of two or more arguments, each of the kind `args` lists.
    std::function<void(Component&, const std::vector<OpArg>&)> invokeSeveral;

    /// True when a button, slider or message can run it (no or one argument).
    bool bindable() const { return args.size() <= 1; }
    /// Runs it with `values`, one per entry of `args`, of those kinds.
    void call(Component& component, const std::vector<OpArg>& values) const;
};

/// The per-frame callbacks a component type overrides (bits of TypeInfo::frameCallbacks).
namespace frame_callbacks {
inline constexpr unsigned kFixedUpdate = 1u << 0;
inline constexpr unsigned kUpdate = 1u << 1;
inline constexpr unsigned kLateUpdate = 1u << 2;
inline constexpr unsigned kAll = kFixedUpdate | kUpdate | kLateUpdate;
}  // namespace frame_callbacks

struct TypeInfo {
    std::string name;
    /// The frame callbacks C overrides: the runtime visits a component only in the stages its
    /// type has. Every one unless the type was registered by TypeRegistry::add.
    unsigned frameCallbacks = frame_callbacks::kAll;
    std::type_index cppType = typeid(void);
    const TypeInfo* base = nullptr;  ///< registered base type, if any
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance;  ///< dynamic type test
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    /// The field of that name here or in a base type, or nullptr.
    const FieldInfo* field(const std::string& fieldName) const;
    /// The operation of that name here or in a base type, or nullptr.
    const OperationInfo* operation(const std::string& opName) const;
    /// True if this type is `other` or derives from it.
    bool isA(const TypeInfo& other) const;
};

namespace reflect_detail {
// Whether C or a base of it below Component overrides the callback: naming it through C then
// gives a member of another class than Component. An override C hides (private, protected)
// cannot be named here and counts as one.
#define QF_OVERRIDES(C, callback) \
    [] { \
        if constexpr (requires { &C::callback; }) \
            return !std::is_same_v<decltype(&C::callback), void (Component::*)()>; \
        else \
            return true; \
    }()

template <class C>
constexpr unsigned frameCallbacksOf() {
    return (QF_OVERRIDES(C, fixedUpdate) ? frame_callbacks::kFixedUpdate : 0u) |
           (QF_OVERRIDES(C, update) ? frame_callbacks::kUpdate : 0u) |
           (QF_OVERRIDES(C, lateUpdate) ? frame_callbacks::kLateUpdate : 0u);
}
#undef QF_OVERRIDES

template <class M> struct FieldTraits;
template <> struct FieldTraits<int> { static constexpr FieldKind kind = FieldKind::Int; };
template <> struct FieldTraits<float> { static constexpr FieldKind kind = FieldKind::Float; };
template <> struct FieldTraits<bool> { static constexpr FieldKind kind = FieldKind::Bool; };
template <> struct FieldTraits<std::string> { static constexpr FieldKind kind = FieldKind::String; };
template <> struct FieldTraits<Vec2> { static constexpr FieldKind kind = FieldKind::Vec2; };
template <> struct FieldTraits<Vec3> { static constexpr FieldKind kind = FieldKind::Vec3; };
template <> struct FieldTraits<Ref<GameObject>> { static constexpr FieldKind kind = FieldKind::Object; };
template <> struct FieldTraits<std::vector<int>> { static constexpr FieldKind kind = FieldKind::IntList; };
template <> struct FieldTraits<std::vector<float>> { static constexpr FieldKind kind = FieldKind::FloatList; };
template <> struct FieldTraits<std::vector<std::string>> { static constexpr FieldKind kind = FieldKind::StringList; };
template <> struct FieldTraits<std::vector<Ref<GameObject>>> { static constexpr FieldKind kind = FieldKind::ObjectList; };
template <> struct FieldTraits<std::vector<Binding>> { static constexpr FieldKind kind = FieldKind::Bindings; };
template <> struct FieldTraits<AnimationCurve> { static constexpr FieldKind kind = FieldKind::Curve; };
template <> struct FieldTraits<std::vector<AnimationCurve>> { static constexpr FieldKind kind = FieldKind::CurveList; };
template <class T> struct FieldTraits<Ref<T>> { static constexpr FieldKind kind = FieldKind::ComponentRef; using Target = T; };
template <class T> struct FieldTraits<std::vector<Ref<T>>> { static constexpr FieldKind kind = FieldKind::ComponentList; using Target = T; };

template <class A> struct ArgTraits;
template <> struct ArgTraits<int> { static constexpr ArgKind kind = ArgKind::Int; };
template <> struct ArgTraits<float> { static constexpr ArgKind kind = ArgKind::Float; };
template <> struct ArgTraits<bool> { static constexpr ArgKind kind = ArgKind::Bool; };
template <> struct ArgTraits<std::string> { static constexpr ArgKind kind = ArgKind::String; };

/// Narrows a generic component reference to Ref<T>; empty stays empty, a wrong type fails.
template <class T>
bool narrow(const Ref<Component>& from, Ref<T>& to) {
    Component* raw = from.get();
    if (raw == nullptr) {
        to = Ref<T>();
        return true;
    }
    T* typed = dynamic_cast<T*>(raw);
    if (typed == nullptr) return false;
    to = Ref<T>(typed);
    return true;
}

const TypeInfo* findByCppType(std::type_index type);
}  // namespace reflect_detail

/// Builds the TypeInfo of component class C; handed to `C::reflect`.
template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// Registers a field under its scene-data name.
    template <class M>
    TypeBuilder& field(std::string name, M C::*member) {
        return fieldAt<M>(std::move(name), [member](auto& c) -> auto& { return c.*member; });
    }

    /// Registers a field reached through `access`, a generic callable returning a reference
    /// to it for a `C&` and a `const C&`: a member of a plain record the component holds,
    /// registered under a dotted name ("alphaSettings.onHit.duration").
    template <class M, class Access>
    TypeBuilder& fieldAt(std::string name, Access access) {
        using Traits = reflect_detail::FieldTraits<M>;
        FieldInfo f;
        f.name = std::move(name);
        f.kind = Traits::kind;
        if constexpr (Traits::kind == FieldKind::ComponentRef) {
            f.refType = typeid(typename Traits::Target).name();
            f.get = [access](const Component& c) -> FieldValue {
                return Ref<Component>(access(static_cast<const C&>(c)));
            };
            f.set = [access](Component& c, const FieldValue& v) {
                return reflect_detail::narrow(std::get<Ref<Component>>(v), access(static_cast<C&>(c)));
            };
        } else if constexpr (Traits::kind == FieldKind::ComponentList) {
            f.refType = typeid(typename Traits::Target).name();
            f.get = [access](const Component& c) -> FieldValue {
                std::vector<Ref<Component>> out;
                for (const auto& r : access(static_cast<const C&>(c))) out.emplace_back(r);
                return out;
            };
            f.set = [access](Component& c, const FieldValue& v) {
                const auto& in = std::get<std::vector<Ref<Component>>>(v);
                std::vector<Ref<typename Traits::Target>> out(in.size());
                for (std::size_t i = 0; i < in.size(); ++i) {
                    if (!reflect_detail::narrow(in[i], out[i])) return false;
                }
                access(static_cast<C&>(c)) = std::move(out);
                return true;
            };
        } else {
            f.get = [access](const Component& c) -> FieldValue { return access(static_cast<const C&>(c)); };
            f.set = [access](Component& c, const FieldValue& v) {
                access(static_cast<C&>(c)) = std::get<M>(v);
                return true;
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// Lists read by index: scene data must hold at least `count` entries.
    TypeBuilder& minCount(std::size_t count) {
        info_.fields.back().minCount = count;
        return *this;
    }

    /// Registers an operation without argument.
    TypeBuilder& op(std::string name, void (C::*fn)()) {
        return addOp(std::move(name), ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<C&>(c).*fn)(); });
    }
    TypeBuilder& op(std::string name, void (C::*fn)(int)) {
        return addOp(std::move(name), ArgKind::Int,
                     [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(std::get<int>(a)); });
    }
    TypeBuilder& op(std::string name, void (C::*fn)(float)) {
        return addOp(std::move(name), ArgKind::Float,
                     [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(std::get<float>(a)); });
    }
    TypeBuilder& op(std::string name, void (C::*fn)(bool)) {
        return addOp(std::move(name), ArgKind::Bool,
                     [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(std::get<bool>(a)); });
    }
    TypeBuilder& op(std::string name, void (C::*fn)(const std::string&)) {
        return addOp(std::move(name), ArgKind::String,
                     [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(std::get<std::string>(a)); });
    }
    /// Registers an operation of two or more int, float, bool or string arguments (scripts
    /// call it; buttons cannot bind it).
    template <class... A>
        requires(sizeof...(A) >= 2)
    TypeBuilder& op(std::string name, void (C::*fn)(A...)) {
        return addSeveral(std::move(name), [fn](C& c, auto&&... a) { (c.*fn)(a...); },
                          static_cast<std::tuple<std::remove_cvref_t<A>...>*>(nullptr));
    }
    /// Registers a routine as an operation: calling it starts the routine on the component.
    TypeBuilder& routine(std::string name, Routine (C::*fn)()) {
        return addOp(std::move(name), ArgKind::None,
                     [fn](Component& c, const OpArg&) { c.startRoutine((static_cast<C&>(c).*fn)()); });
    }
    /// Registers a routine of two or more arguments: calling it starts the routine.
    template <class... A>
        requires(sizeof...(A) >= 2)
    TypeBuilder& routine(std::string name, Routine (C::*fn)(A...)) {
        return addSeveral(std::move(name), [fn](C& c, auto&&... a) { c.startRoutine((c.*fn)(a...)); },
                          static_cast<std::tuple<std::remove_cvref_t<A>...>*>(nullptr));
    }

private:
    TypeBuilder& addOp(std::string name, ArgKind arg, std::function<void(Component&, const OpArg&)> fn) {
        OperationInfo op{std::move(name), arg, std::move(fn), {}, {}};
        if (arg != ArgKind::None) op.args.push_back(arg);
        info_.operations.push_back(std::move(op));
        return *this;
    }
    template <class Fn, class... A>
    TypeBuilder& addSeveral(std::string name, Fn fn, std::tuple<A...>*) {
        OperationInfo op{std::move(name), ArgKind::None, {}, {reflect_detail::ArgTraits<A>::kind...}, {}};
        op.invokeSeveral = [fn](Component& c, const std::vector<OpArg>& values) {
            [&]<std::size_t... I>(std::index_sequence<I...>) {
                fn(static_cast<C&>(c), std::get<A>(values.at(I))...);
            }(std::index_sequence_for<A...>{});
        };
        info_.operations.push_back(std::move(op));
        return *this;
    }
    TypeInfo& info_;
};

/// Every registered component type, by name and by C++ type.
class TypeRegistry {
public:
    /// The registry of the process (types are registered once at start-up).
    static TypeRegistry& global();

    /// Registers C under `name`; `Base` (optional) is its registered base type.
    /// C must have `static void reflect(TypeBuilder<C>&)`.
    template <class C, class Base = void>
    void add(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->cppType = typeid(C);
        info->frameCallbacks = reflect_detail::frameCallbacksOf<C>();
        if constexpr (!std::is_void_v<Base>) info->base = reflect_detail::findByCppType(typeid(Base));
        info->create = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
        info->isInstance = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
        TypeBuilder<C> builder(*info);
        C::reflect(builder);
        insert(std::move(info));
    }

    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(std::type_index type) const;
    /// The registered type whose C++ type name (typeid().name()) is `cppName`.
    const TypeInfo* findByCppName(const std::string& cppName) const;
    std::vector<const TypeInfo*> all() const;

private:
    void insert(std::unique_ptr<TypeInfo> info);
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::map<std::type_index, const TypeInfo*> byCppType_;
};

}  // namespace qf
