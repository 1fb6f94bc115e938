// The one-shot typewriter on labels the tips script does not cover: an empty label, letters
// beyond ASCII, and a label that is not there.
#include <gtest/gtest.h>

#include <string>

#include "menu/text_array.hpp"
#include "platform/ui.hpp"
#include "support/game_types.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

class TextArray1Test : public ::testing::Test {
protected:
    Text* labelled(const std::string& text) {
        registerPlatformTypes(TypeRegistry::global());
        registerGameTypes(TypeRegistry::global());
        GameObject* object = world.runtime.createObject("Gift");
        Text* label = object->addComponent<Text>();
        label->text = text;
        object->addComponent<TextArray1>();
        return label;
    }
    testing::TestWorld world;
};

TEST_F(TextArray1Test, AnEmptyLabelStaysEmpty) {
    Text* label = labelled("");
    world.seconds(1.0);
    EXPECT_EQ(label->text, "");
}

TEST_F(TextArray1Test, EachLetterIsWholeEvenBeyondAscii) {
    Text* label = labelled("Go \u2192 5\u00A0\u20AC");  // "Go → 5 €": letters of 3, 2 and 3 bytes
    const std::string full = label->text;
    for (int frame = 0; frame < 10 && label->text == full; ++frame) world.frames(1);
    ASSERT_EQ(label->text, "G") << "the label is emptied and the first letter typed";
    std::string last = "G";
    int steps = 1;
    for (int frame = 0; frame < 40 && label->text != "Go \u2192 5\u00A0\u20AC"; ++frame) {
        world.frames(1);
        if (label->text == last) continue;
        ++steps;
        last = label->text;
        // A label never ends halfway through a UTF-8 sequence (no continuation byte left dangling).
        std::size_t lead = last.size();
        while (lead > 0 && (static_cast<unsigned char>(last[lead - 1]) & 0xC0) == 0x80) --lead;
        ASSERT_GT(lead, 0u);
        const auto first = static_cast<unsigned char>(last[lead - 1]);
        const std::size_t want = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        EXPECT_EQ(last.size() - (lead - 1), want) << "after " << steps << " letters: " << last;
    }
    EXPECT_EQ(label->text, "Go \u2192 5\u00A0\u20AC");
    EXPECT_EQ(steps, 8) << "eight letters, one at a time";
}

}  // namespace
}  // namespace qf
