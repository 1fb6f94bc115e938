#pragma once
// Short looping pieces: a chord progression played as a soft pad, a bass line, an arpeggio
// and optional hi-hat ticks, turned into tones for the synthesiser.
#include <array>
#include <vector>

#include "synth.hpp"

namespace qf::soundgen {

/// One chord of a progression: a bass note and three chord notes (MIDI numbers, 60 = middle C).
struct Chord {
    int bass = 0;
    std::array<int, 3> notes{};
};

/// A loop of four chords, played over and over with variations (an arpeggio an octave up or
/// turned round, a breakdown without bass and hi-hat) until the loop lasts kMinLoopSeconds.
/// Its length is a whole number of passes, so it repeats in time.
struct Music {
    float bpm = 100.0f;
    int beatsPerChord = 2;
    std::array<Chord, 4> chords{};
    float padGain = 0.12f;           ///< each pad note (sine and triangle, held for the chord)
    int bassStepsPerBeat = 1;        ///< bass notes per beat (2: an eighth-note pulse)
    float bassGain = 0.4f;
    int arpStepsPerBeat = 2;         ///< arpeggio notes per beat
    std::array<int, 8> arpPattern{}; ///< chord note per step: 0..2, 3..5 an octave up, -1 a rest
    int arpPatternLength = 8;        ///< steps of the pattern used, 1..8; it repeats across the chord
    Wave arpWave = Wave::Triangle;
    float arpGain = 0.3f;
    float arpLowpass = 3000.0f;      ///< Hz; keeps the arpeggio soft
    float hatGain = 0.0f;            ///< 0: no hi-hat; otherwise a tick on every off-beat eighth
};

/// The shortest loop: a piece heard for minutes must not repeat every few seconds.
inline constexpr float kMinLoopSeconds = 30.0f;

/// Seconds of one pass through the progression.
float passSeconds(const Music& music);

/// Passes in the loop: as few as reach kMinLoopSeconds.
int musicPasses(const Music& music);

/// Seconds of the whole loop: musicPasses() passes.
float musicSeconds(const Music& music);

/// The tones of the whole loop, to render as a looping clip of musicSeconds().
std::vector<Tone> musicTones(const Music& music);

}  // namespace qf::soundgen
