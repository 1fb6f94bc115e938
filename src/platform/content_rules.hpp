#pragma once
// Content rules: checks of scene data that passes the scene check but that a folder's
// components cannot work with (a per-level list with holes, a template without the component
// its user copies it for). Each folder registers the rules of its own components; the content
// check of `strike validate` builds every scene dormant and applies them all.
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace qf {

class World;

/// One scene built dormant (no component has woken) for the content check.
struct ContentScene {
    int buildIndex = 0;        ///< 0 boot, 1 menu, 2 level, as the scene list gives it
    const World& world;        ///< the throwaway world the scene is built in (findTemplate)
    /// Every object: the templates first, then the scene's roots, each depth-first.
    std::vector<GameObject*> objects;
};

/// Where a rule reports what it finds. The same message at several objects is shown once,
/// at the first (templates come first), with a count of the others.
class ContentFindings {
public:
    virtual ~ContentFindings() = default;
    /// One finding at `objectPath` (contentPath() of the object; "/" for the whole scene).
    virtual void add(std::string objectPath, std::string message) = 0;
};

/// A rule: reads the scene, reports each fault; never changes the scene.
using ContentCheck = void (*)(const ContentScene& scene, ContentFindings& findings);

/// One named rule ("flesh-receiver"); the name leads each of its findings.
struct ContentRule {
    const char* name;
    ContentCheck check;
};

/// The rules of every registered folder, applied in the order they were added.
class ContentRules {
public:
    /// Adds a rule; `name` must be new (a second rule under one name is a broken contract).
    void add(const char* name, ContentCheck check);
    const std::vector<ContentRule>& all() const { return rules_; }

private:
    std::vector<ContentRule> rules_;
};

/// True when `object` belongs to a template (its root is one).
bool inTemplate(const GameObject& object);
/// The object's path as findings name it: "/Level/Controller", "#Enemy/Body" inside a template.
std::string contentPath(const GameObject& object);

/// Reports each empty entry of `list` at `holder`, where entry i stands for number `first + i`:
/// "FIELD[4] is empty; level 5 has no WHAT".
void checkLevelEntries(const std::vector<Ref<GameObject>>& list, const std::string& field, int first,
                       const char* what, const GameObject& holder, ContentFindings& out);

/// Calls `fn(object, component)` for every object of the scene (templates included) and
/// every component of it that is a T.
template <class T, class Fn>
void forEachWith(const ContentScene& scene, Fn&& fn) {
    for (GameObject* object : scene.objects) {
        for (const auto& c : object->components()) {
            if (auto* typed = dynamic_cast<T*>(c.get())) fn(*object, *typed);
        }
    }
}

}  // namespace qf
