// The engine's UI, audio and camera components: clicks, slider changes, sounds, main camera.
#include <gtest/gtest.h>

#include "platform/audio.hpp"
#include "platform/camera.hpp"
#include "platform/ui.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

/// A binding target that writes down what it was asked.
class Tally : public Component {
public:
    // Sums the amounts of the calls that arrive, so several bindings can be told apart from one.
    // It keeps growing until a test sets it back to zero.
    int total = 0;
    std::vector<float> levels;
    void add(int amount) { total += amount; }
    void setLevel(float level) { levels.push_back(level); }
    // The names given here are the strings a Binding has to carry, so bind("add", 2) reaches add
    // only while both spellings agree.
    static void reflect(TypeBuilder<Tally>& t) { t.op("add", &Tally::add).op("setLevel", &Tally::setLevel); }
};

class PlatformComponents : public ::testing::Test {
protected:
    void SetUp() override {
        // Types go into the global registry before the first component is added. SetUp runs before
        // each test, so the same registrations are repeated there.
        registerPlatformTypes(TypeRegistry::global());
        TypeRegistry::global().add<Tally>("Tally");
        // The tally sits on an object of its own, so hiding a panel or a button never hides the
        // binding's target as well.
        tally = world.runtime.createObject("tally")->addComponent<Tally>();
    }
    // With passValue set, the control's current value is handed to the operation, which is why the
    // slider test can leave arg empty. The binding points at the tally's object and does not own
    // it.
    Binding bind(const char* operation, OpArg arg = {}, bool passValue = false) {
        return Binding{&tally->gameObject(), "Tally", operation, std::move(arg), passValue};
    }
    testing::TestWorld world;
    Tally* tally = nullptr;
};

// The first row is the working press and every later row switches off one condition, so a failing
// reason names the condition that was ignored.
TEST_F(PlatformComponents, AButtonRunsItsBindingsOnlyWhenShownEnabledAndInteractable) {
    struct Case {
        bool parentShown, objectShown, enabled, interactable, runs;
        const char* reason;
    };
    const Case cases[] = {
        {true, true, true, true, true, "an ordinary press"},
        {true, false, true, true, false, "the button itself is hidden"},
        {false, true, true, true, false, "its panel is hidden"},
        {true, true, false, true, false, "the component is disabled"},
        {true, true, true, false, false, "greyed out"},
    };
    for (const Case& c : cases) {
        GameObject* panel = world.runtime.createObject("panel");
        auto* button = world.runtime.createObject("button", panel)->addComponent<Button>();
        // Two different amounts show that the whole list runs: 2 + 3 = 5, while a single call
        // would leave 2 or 3.
        button->onClick = {bind("add", 2), bind("add", 3)};
        panel->setActive(c.parentShown);
        button->gameObject().setActive(c.objectShown);
        button->setEnabled(c.enabled);
        button->interactable = c.interactable;
        // The tally is shared by all rows. Without this reset the 5 from the first row would still
        // be there when the second expects 0.
        tally->total = 0;
        EXPECT_EQ(button->click(), c.runs) << c.reason;
        EXPECT_EQ(tally->total, c.runs ? 5 : 0) << c.reason;
    }
}

TEST_F(PlatformComponents, ASliderClampsAndRunsItsBindingsOnlyOnAChange) {
    auto* slider = world.runtime.createObject("slider")->addComponent<Slider>();
    slider->minValue = 0.5f;
    slider->maxValue = 2.0f;
    // A plain field write runs no binding, so 1.0 is the starting point and does not appear in the
    // recorded levels.
    slider->value = 1.0f;
    slider->onValueChanged = {bind("setLevel", OpArg{}, true)};

    slider->setValue(1.5f);
    slider->setValue(1.5f);   // unchanged: no call
    slider->setValue(9.0f);   // clamped to the top
    slider->setValue(3.0f);   // clamps to the same top: no call
    slider->setValue(-1.0f);  // clamped to the bottom
    slider->setValueWithoutNotify(1.25f);
    // The bindings receive the clamped value, not the requested one: 9.0 arrives as 2.0 and -1.0
    // as 0.5. The last write adds no entry but still moves value to 1.25.
    EXPECT_EQ(tally->levels, (std::vector<float>{1.5f, 2.0f, 0.5f}));
    EXPECT_FLOAT_EQ(slider->value, 1.25f);
}

TEST_F(PlatformComponents, AnAudioSourcePlaysWhileShownAndRecordsOneShots) {
    GameObject* object = world.runtime.createObject("music");
    // Hidden before the source is added, so playOnAwake, clip and volume can be set before
    // anything starts; show() then begins playback.
    object->hide();
    auto* source = object->addComponent<AudioSource>();
    source->playOnAwake = true;
    source->clip = "theme";
    source->volume = 0.5f;
    EXPECT_FALSE(source->isPlaying());
    object->show();
    EXPECT_TRUE(source->isPlaying());

    // Without an argument the source's own clip is used, here "theme".
    source->playOneShot();
    source->playOneShot("click");
    source->mute = true;
    source->playOneShot("click");
    object->hide();
    EXPECT_FALSE(source->isPlaying());
    source->playOneShot("click");  // a hidden source plays nothing

    // Four one-shot calls leave three records: the muted one is kept at volume 0, the hidden one
    // is dropped. Playback started by show() is not listed here.
    const auto& plays = world.audio.oneShots();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].clip, "theme");
    EXPECT_EQ(plays[0].sourcePath, "/music");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_EQ(plays[1].clip, "click");
    EXPECT_FLOAT_EQ(plays[2].volume, 0.0f);  // muted
}

TEST_F(PlatformComponents, TheMainCameraIsTheFirstShownTaggedObjectWithACamera) {
    EXPECT_EQ(Camera::main(world.runtime), nullptr);
    // Both decoys are created before the real camera. One is tagged and has a camera but is
    // hidden, the other is shown and tagged but has no camera, so a search that stopped at the
    // first tag would miss the right one.
    GameObject* hidden = world.runtime.createObject("hidden");
    hidden->setTag("MainCamera");
    hidden->addComponent<Camera>();
    hidden->hide();
    GameObject* bare = world.runtime.createObject("bare");
    bare->setTag("MainCamera");
    GameObject* real = world.runtime.createObject("real");
    real->setTag("MainCamera");
    auto* camera = real->addComponent<Camera>();
    EXPECT_EQ(Camera::main(world.runtime), camera);
}

}  // namespace
}  // namespace qf
