#pragma once
// The keyboard in the desktop input: W A S D and the arrow keys move, and every key
// is held in the touch-input kit under SDL's name for it, which is the kit's naming ("R",
// "Escape", "Space", "Left Shift", "Up").
#include <map>
#include <set>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "host/desktop/input_frame.hpp"

namespace qf {

class KeyboardInput {
public:
    /// A key went down or up; repeats of a held key are ignored.
    void handle(const SDL_KeyboardEvent& event);
    /// Adds the move keys' direction, the held keys and the keys pressed in this pump. A key
    /// pressed and released within one pump is held for this frame, so a quick tap is seen.
    void contribute(InputFrame& frame) const;
    /// Forgets this pump's presses (after the frame is written).
    void endFrame();
    /// Releases every key at once (the window lost the focus and will not see their ups).
    void releaseAll();

private:
    // Keys by keycode, so that the up releases the name the down held.
    std::map<SDL_Keycode, std::string> held_;
    std::vector<std::string> pressed_;
    // Move keys by scancode: the position on the keyboard counts, not the letter, so W A S D
    // sit under the left hand on every layout.
    std::set<SDL_Scancode> heldMoves_;
    std::set<SDL_Scancode> pressedMoves_;
};

}  // namespace qf
