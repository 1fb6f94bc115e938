#include "menu/text_array.hpp"

#include <algorithm>
#include <functional>
#include <iterator>

#include "platform/log.hpp"
#include "platform/object.hpp"

namespace qf {
namespace {

constexpr const char* kTips[] = {"Upgrade your Weapons", "Buy new weapons", "Spin every 12 hour", "Get Daily Bonus"};
constexpr float kNoExtraPause = -1.0f;

// The label on the owner's own object; a missing one is logged and nothing is typed.
Ref<Text> ownLabel(const Component& owner) {
    Text* label = owner.gameObject().getComponent<Text>();
    if (label == nullptr) log::warning("{} at {}: no Text on its object", owner.typeName(), owner.gameObject().path());
    return Ref<Text>(label);
}

// The length of the UTF-8 character starting with `lead` (a stray byte counts as one).
std::size_t characterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Appends `message` to the label a character at a time (whole UTF-8 sequences, so the label
// never holds half a letter): each letter, then a frame, then the pause; `done` at the end.
Routine typeOnto(Ref<Text> label, std::string message, float letterPause, std::function<void()> done) {
    for (std::size_t at = 0; at < message.size();) {
        const std::size_t length = std::min(characterLength(static_cast<unsigned char>(message[at])), message.size() - at);
        if (Text* t = label.get()) t->text += message.substr(at, length);
        at += length;
        co_await nextFrame();
        co_await waitSeconds(letterPause);
    }
    if (done) done();
}

}  // namespace

void TextArray::start() {
    text.assign(std::begin(kTips), std::end(kTips));
    invokeRepeating([this] { t1(); }, kFirstTip, kTipPeriod);
    letterPause = kNoExtraPause;
}

void TextArray::t1() {
    textComp = ownLabel(*this);
    if (Text* label = textComp.get()) label->text.clear();
    if (i >= 0 && i < static_cast<int>(text.size())) message = text[i];
    startRoutine(TypeText());
}

Routine TextArray::TypeText() {
    // The routine ends with its owner, so `this` is alive whenever the end is reached.
    return typeOnto(textComp, message, letterPause, [this] { i = i + 1 == static_cast<int>(std::size(kTips)) ? 0 : i + 1; });
}

void TextArray::reflect(TypeBuilder<TextArray>& t) {
    t.field("letterPause", &TextArray::letterPause).field("message", &TextArray::message);
    t.field("textComp", &TextArray::textComp).field("text", &TextArray::text).field("i", &TextArray::i);
    t.op("t1", &TextArray::t1).routine("TypeText", &TextArray::TypeText);
}

void TextArray1::start() {
    invoke([this] { t1(); }, kDelay);
    letterPause = kNoExtraPause;
}

void TextArray1::t1() {
    textComp = ownLabel(*this);
    Text* label = textComp.get();
    if (label == nullptr) return;
    message = label->text;
    label->text.clear();
    startRoutine(TypeText());
}

Routine TextArray1::TypeText() { return typeOnto(textComp, message, letterPause, {}); }

void TextArray1::reflect(TypeBuilder<TextArray1>& t) {
    t.field("letterPause", &TextArray1::letterPause).field("message", &TextArray1::message);
    t.field("textComp", &TextArray1::textComp);
    t.op("t1", &TextArray1::t1).routine("TypeText", &TextArray1::TypeText);
}

}  // namespace qf
