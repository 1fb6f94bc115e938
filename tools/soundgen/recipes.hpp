#pragma once
// The clips the generator makes: one recipe per clip name the game plays.
#include <span>
#include <string_view>

#include "music.hpp"
#include "synth.hpp"

namespace qf::soundgen {

/// How one clip is made: the tones of a one-shot, or the music of a loop.
struct ClipRecipe {
    std::string_view name;         ///< the clip name the game plays; the file is NAME.wav
    float seconds = 0.0f;          ///< a one-shot's length (a loop takes its music's length)
    float peak = 0.8f;             ///< the loudest sample after normalising, 0..1
    std::span<const Tone> tones{}; ///< a one-shot's tones
    const Music* music = nullptr;  ///< a loop's music (its `tones` stay empty)
    bool loops() const { return music != nullptr; }
};

/// Every clip, each name once.
std::span<const ClipRecipe> clipRecipes();

}  // namespace qf::soundgen
