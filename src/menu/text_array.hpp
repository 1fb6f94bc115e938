#pragma once
// Typewriter labels. TextArray types the four gameplay tips one after another on the label
// of its own object, a new tip from an empty label every 3 s; TextArray1 types, once,
// whatever its label already shows. Each letter takes a frame and the letter pause.
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/routine.hpp"
#include "platform/ui.hpp"

namespace qf {

class TextArray : public Component {
public:
    static constexpr double kFirstTip = 0.1;   ///< scaled seconds from start to the first tip
    static constexpr double kTipPeriod = 3.0;  ///< scaled seconds from one tip to the next

    float letterPause = 0.1f;   ///< extra pause after each letter (s); -1 from start
    std::string message;        ///< the tip being typed
    Ref<Text> textComp;         ///< the label on this object
    std::vector<std::string> text = std::vector<std::string>(4);  ///< the tips, filled at start
    int i = 0;                  ///< the tip to type next, 0..3

    /// Fills the tips; t1 after 0.1 s and every 3 s; letterPause := -1.
    void start() override;
    /// Empties the label and starts typing tip i.
    void t1();
    /// Types `message` onto the label letter by letter, then moves on to the next tip.
    Routine TypeText();

    static void reflect(TypeBuilder<TextArray>& t);
};

class TextArray1 : public Component {
public:
    static constexpr double kDelay = 0.1;  ///< scaled seconds from start to the typing

    float letterPause = 0.1f;  ///< extra pause after each letter (s); -1 from start
    std::string message;       ///< the label's text, as it was when the typing began
    Ref<Text> textComp;        ///< the label on this object

    /// t1 once after 0.1 s; letterPause := -1.
    void start() override;
    /// Takes the label's text, empties the label and starts typing it.
    void t1();
    /// Types `message` onto the label letter by letter.
    Routine TypeText();

    static void reflect(TypeBuilder<TextArray1>& t);
};

}  // namespace qf
