// The content rules, applied to each scene built dormant into a runtime of its own.
#include "app/content_check.hpp"

#include <map>

#include "app/strike_types.hpp"
#include "engine/app_services.hpp"
#include "engine/audio_system.hpp"
#include "engine/memory_store.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_loader.hpp"
#include "engine/usage_stats.hpp"
#include "platform/content_rules.hpp"

namespace qf {
namespace {

/// Collects the findings of one scene under one rule. A template's fault shows again on every
/// copy of it in the scene (thirty levels of enemies: hundreds of lines), so findings with the
/// same message fold into the first one (templates come first), which says how many more there are.
class Findings final : public ContentFindings {
public:
    Findings(const SceneEntry& entry, const char* rule, std::vector<ContentFinding>& out)
        : entry_(entry), rule_(rule), out_(out) {}
    void add(std::string objectPath, std::string message) override {
        auto [fold, fresh] = folds_.try_emplace(message, Fold{out_.size(), 0, {}});
        if (!fresh) {
            if (fold->second.more++ == 0) fold->second.firstMore = std::move(objectPath);
            return;
        }
        out_.push_back({entry_.file, std::move(objectPath), rule_, std::move(message)});
    }
    /// Tells each folded finding how many it stands for.
    void finish() {
        for (const auto& [message, fold] : folds_) {
            if (fold.more == 0) continue;
            out_[fold.index].message += " (the same at " + std::to_string(fold.more) +
                                        (fold.more == 1 ? " more object: " : " more objects, first ") +
                                        fold.firstMore + ")";
        }
    }

private:
    struct Fold {
        std::size_t index;  // of the finding in out_
        std::size_t more = 0;
        std::string firstMore;
    };
    const SceneEntry& entry_;
    const char* rule_;
    std::vector<ContentFinding>& out_;
    std::map<std::string, Fold> folds_;
};

void collectDepthFirst(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (GameObject* child : object.children()) collectDepthFirst(*child, out);
}

/// Builds one checked document and applies every rule; a build failure is a finding itself.
void checkScene(const SceneEntry& entry, const SceneDocument& document, const TypeRegistry& registry,
                const ContentRules& rules, std::vector<ContentFinding>& out) {
    MemoryStore store;
    UsageStats stats{""};
    HostAppServices app{AppConfig{}};
    RecordingAudioSystem audio;
    Runtime runtime(RuntimeServices{&store, &stats, &app, &audio}, registry);
    std::vector<GameObject*> roots;
    std::vector<SceneError> errors;
    if (!buildSceneDocument(document, runtime, roots, errors)) {
        for (const SceneError& e : errors) out.push_back({entry.file, e.objectPath, "build", e.text()});
        return;
    }
    ContentScene scene{entry.index, runtime, {}};
    for (const SceneTemplate& t : document.templates) {
        if (GameObject* root = runtime.findTemplate(t.name)) collectDepthFirst(*root, scene.objects);
    }
    for (GameObject* root : roots) collectDepthFirst(*root, scene.objects);
    for (const ContentRule& rule : rules.all()) {
        Findings findings(entry, rule.name, out);
        rule.check(scene, findings);
        findings.finish();
    }
}

}  // namespace

std::string ContentFinding::text() const { return scene + ": " + objectPath + ": " + rule + ": " + message; }

std::vector<ContentFinding> checkContent(const SceneLibrary& library, const TypeRegistry& registry) {
    return checkContent(library, registry, strikeContentRules());
}

std::vector<ContentFinding> checkContent(const SceneLibrary& library, const TypeRegistry& registry,
                                         const ContentRules& rules) {
    std::vector<ContentFinding> findings;
    for (const SceneEntry& entry : library.entries()) {
        SceneReport ignored;  // the scene check prints these itself
        std::optional<SceneDocument> document = library.read(entry, ignored);
        if (document) checkScene(entry, *document, registry, rules, findings);
    }
    return findings;
}

}  // namespace qf
