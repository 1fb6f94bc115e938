// The list of content rules and the paths their findings name.
#include "platform/content_rules.hpp"

#include <algorithm>
#include <cstring>

#include "platform/contract.hpp"

namespace qf {

// The list keeps the pointer and not a copy of the text, so `name` must outlive it; a string
// literal does. Names are compared by content, since equal literals may have different addresses.
void ContentRules::add(const char* name, ContentCheck check) {
    QF_EXPECTS(std::none_of(rules_.begin(), rules_.end(),
                            [name](const ContentRule& rule) { return std::strcmp(rule.name, name) == 0; }),
               "a content rule is registered once under its name");
    rules_.push_back({name, check});
}

namespace {

const GameObject& rootOf(const GameObject& object) {
    const GameObject* top = &object;
    while (top->parent() != nullptr) top = top->parent();
    return *top;
}

}  // namespace

// The template mark is read at the root, so a nested child counts as well.
bool inTemplate(const GameObject& object) { return rootOf(object).isTemplate(); }

// GameObject::path() cannot tell a template's objects from the scene's; findings must.
std::string contentPath(const GameObject& object) {
    // Built from the object upwards by prepending: "/Range/Target" in a scene, "#Range/Target" in
    // a template.
    std::string path;
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) path = "/" + o->name() + path;
    return inTemplate(object) ? "#" + path.substr(1) : path;
}

// `first` is the level of entry 0: with `first` 1, an empty entry 2 is reported as level 3.
void checkLevelEntries(const std::vector<Ref<GameObject>>& list, const std::string& field, int first,
                       const char* what, const GameObject& holder, ContentFindings& out) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]) continue;
        out.add(contentPath(holder), field + "[" + std::to_string(i) + "] is empty; level " +
                                         std::to_string(first + static_cast<int>(i)) + " has no " + what);
    }
}

}  // namespace qf
