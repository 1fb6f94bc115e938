// The health notifications, in the order a listener hears them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fx/health_bar_event_handler.hpp"
#include "fx/health_bar_scene.hpp"

namespace qf {
namespace {

/// Writes down every note its bindings bring.
class FxNoteRecorder : public Component {
public:
    void Note(const std::string& note) { notes.push_back(note); }
    static void reflect(TypeBuilder<FxNoteRecorder>& t) { t.op("Note", &FxNoteRecorder::Note); }
    std::vector<std::string> notes;
};

class HealthBarEventHandlerTest : public testing::FxTest {
protected:
    // The recorder type is added after the base SetUp has registered the game types. The bindings
    // name it by string, so it must be registered before a note can reach it.
    void SetUp() override {
        FxTest::SetUp();
        TypeRegistry::global().add<FxNoteRecorder>("FxNoteRecorder");
    }
};

// The two strings must match the type name given in SetUp and the op name given in reflect.
Binding note(GameObject& target, const char* what) {
    return Binding{Ref<GameObject>(&target), "FxNoteRecorder", "Note", OpArg{std::string(what)}, false};
}

TEST_F(HealthBarEventHandlerTest, HitsHealsARestoreAndADeathNotifyInOrder) {
    testing::HealthBarScene s;
    HealthBar* bar = s.addEnemy(10.0f);
    GameObject& enemy = bar->gameObject();
    auto* recorder = s.world.object("Listener")->addComponent<FxNoteRecorder>();
    auto* events = enemy.addComponent<HealthBarEventHandler>();
    GameObject& listener = recorder->gameObject();
    events->OnHealthDecrease = {note(listener, "decrease")};
    events->OnDeath = {note(listener, "death")};
    events->OnHealthIncrease = {note(listener, "increase")};
    events->OnHalthChange = {note(listener, "change")};
    events->OnHealthRestored = {note(listener, "restored")};
    // Lets the handler run at full health first; whatever is noted in these frames is cleared
    // before the first step.
    s.frames(2);

    struct Step {
        float health;  // set before the frame
        std::vector<std::string> heard;
    };
    // Each step is one frame, and a repeated health checks that a note does not come again. Going
    // from 60 to 100 brings the increase at once but the restore one frame later; dropping to 0
    // brings only the death, with decrease and change a frame behind.
    const Step steps[] = {
        {60.0f, {"decrease", "change"}},
        {60.0f, {}},
        {100.0f, {"increase", "change"}},
        {100.0f, {"restored"}},  // back at full after a hit
        {100.0f, {}},
        {0.0f, {"death"}},
        {0.0f, {"decrease", "change"}},  // the frame after a death: the last health catches up
        {0.0f, {}},
    };
    for (const Step& step : steps) {
        recorder->notes.clear();
        testing::HealthBarScene::hitPoints(*bar) = step.health;
        s.frames(1);
        EXPECT_EQ(recorder->notes, step.heard) << "at health " << step.health;
    }
}

}  // namespace
}  // namespace qf
