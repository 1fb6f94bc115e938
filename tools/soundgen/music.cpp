// Turning a chord progression into tones: pad, bass, arpeggio and hi-hat, pass after pass
// with the variations of the arrangement table.
#include "music.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace qf::soundgen {

namespace {

// How one pass differs from the plain progression.
struct Variation {
    // The defaults describe the plain pass, so a row of kArrangement names only what it changes.
    // Designated initialisers must follow the order of these fields.
    bool bass = true;
    bool hat = true;
    int arpOctave = 0;         // octaves added to the arpeggio
    bool arpReversed = false;  // the pattern played from its end
};

// Pass p of a loop plays row p % size: the plain pass first, so the piece opens as written.
constexpr Variation kArrangement[] = {
    {},
    {.arpOctave = 1},
    {.bass = false, .hat = false, .arpReversed = true},
    {.arpOctave = 1, .arpReversed = true},
};

// `pass` must not be negative. With four rows, pass 4 is plain again and pass 6 is the breakdown
// of row 2.
const Variation& variationOf(int pass) {
    constexpr int rows = static_cast<int>(std::size(kArrangement));
    return kArrangement[pass % rows];
}

// Equal temperament from A4, note 69, at 440 Hz: 12 notes up doubles the pitch, so 81 gives 880
// and 57 gives 220.
float hertz(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

float beatSeconds(const Music& music) { return 60.0f / music.bpm; }

float chordSeconds(const Music& music) { return beatSeconds(music) * static_cast<float>(music.beatsPerChord); }

// Sine and triangle together: round, with a little edge so the chord is heard on small speakers.
void addPad(const Music& music, float offset, std::vector<Tone>& tones) {
    const float length = chordSeconds(music);
    const Envelope swell{.attack = 0.12f, .decay = 0.8f, .sustain = 0.7f, .release = 0.35f};
    for (std::size_t c = 0; c < music.chords.size(); ++c) {
        const float start = offset + length * static_cast<float>(c);
        // Each note makes two tones, so four chords of three notes add 24 tones per pass.
        for (int note : music.chords[c].notes) {
            tones.push_back({.wave = Wave::Sine, .start = start, .length = length, .pitch = hertz(note),
                             .gain = music.padGain, .envelope = swell});
            tones.push_back({.wave = Wave::Triangle, .start = start, .length = length, .pitch = hertz(note),
                             .gain = music.padGain * 0.4f, .envelope = swell, .lowpass = 1500.0f});
        }
    }
}

void addBass(const Music& music, float offset, std::vector<Tone>& tones) {
    const float step = beatSeconds(music) / static_cast<float>(music.bassStepsPerBeat);
    const int steps = music.beatsPerChord * music.bassStepsPerBeat;
    const Envelope pluck{.attack = 0.008f, .decay = 0.25f, .sustain = 0.5f, .release = 0.06f};
    for (std::size_t c = 0; c < music.chords.size(); ++c) {
        for (int s = 0; s < steps; ++s) {
            // Each start is worked out from the indices instead of adding up steps, so rounding
            // errors do not pile up along the piece.
            const float start = offset + chordSeconds(music) * static_cast<float>(c) + step * static_cast<float>(s);
            tones.push_back({.wave = Wave::Triangle, .start = start, .length = step * 0.8f,
                             .pitch = hertz(music.chords[c].bass), .gain = music.bassGain, .envelope = pluck,
                             .lowpass = 700.0f});
        }
    }
}

// The step count restarts at each chord, and so does the pattern. If a chord has fewer steps than
// the pattern, only part of it is heard: kAmbientNight has 4 steps for 8 entries, so a forward
// pass plays entry 5 on the first step, and a reversed pass plays entry 4 on the last.
void addArpeggio(const Music& music, float offset, const Variation& variation, std::vector<Tone>& tones) {
    const float step = beatSeconds(music) / static_cast<float>(music.arpStepsPerBeat);
    const int steps = music.beatsPerChord * music.arpStepsPerBeat;
    const Envelope pluck{.attack = 0.005f, .decay = 0.12f, .sustain = 0.25f, .release = 0.1f};
    for (std::size_t c = 0; c < music.chords.size(); ++c) {
        const Chord& chord = music.chords[c];
        for (int s = 0; s < steps; ++s) {
            const int index = s % music.arpPatternLength;
            const int pick = music.arpPattern[static_cast<std::size_t>(
                variation.arpReversed ? music.arpPatternLength - 1 - index : index)];
            // Must come before the lookup: -1 % 3 is -1, which would turn into a huge index.
            if (pick < 0) continue;
            // pick % 3 chooses the chord note and pick / 3 the octave, on top of one octave that
            // lifts the arpeggio over the pad. With notes 57, 60, 64, a pick of 4 is 60 + 24 = 84,
            // or 96 when arpOctave is 1.
            const int note = chord.notes[static_cast<std::size_t>(pick % 3)] + 12 * (1 + pick / 3 + variation.arpOctave);
            const float start = offset + chordSeconds(music) * static_cast<float>(c) + step * static_cast<float>(s);
            tones.push_back({.wave = music.arpWave, .start = start, .length = step * 0.7f, .pitch = hertz(note),
                             .gain = music.arpGain, .envelope = pluck, .lowpass = music.arpLowpass});
        }
    }
}

void addHat(const Music& music, float offset, std::vector<Tone>& tones) {
    if (music.hatGain <= 0.0f) return;
    const int beats = music.beatsPerChord * static_cast<int>(music.chords.size());
    const Envelope tick{.attack = 0.001f, .decay = 0.015f, .sustain = 0.0f, .release = 0.02f};
    for (int b = 0; b < beats; ++b) {
        // The half beat puts the tick between beats: at 120 bpm the first one falls at 0.25 s, the
        // next at 0.75 s.
        const float start = offset + beatSeconds(music) * (static_cast<float>(b) + 0.5f);
        tones.push_back({.wave = Wave::Noise, .start = start, .length = 0.02f, .gain = music.hatGain,
                         .envelope = tick, .highpass = 6000.0f});
    }
}

}  // namespace

float passSeconds(const Music& music) { return chordSeconds(music) * static_cast<float>(music.chords.size()); }

// kMenuMusic has a pass of 0.6 * 2 * 4 = 4.8 s; 30 / 4.8 is 6.25, so it gets 7 passes and lasts
// 33.6 s. The tempo and beats per chord must be positive, since a pass of zero length would give
// an infinite quotient that cannot be converted to int.
int musicPasses(const Music& music) {
    return std::max(1, static_cast<int>(std::ceil(kMinLoopSeconds / passSeconds(music))));
}

float musicSeconds(const Music& music) { return passSeconds(music) * static_cast<float>(musicPasses(music)); }

// Tones come out pass by pass and layer by layer, not sorted by start time. The pass count is the
// one musicSeconds() uses; if the two differed, the loop would end in a gap or be cut short.
std::vector<Tone> musicTones(const Music& music) {
    std::vector<Tone> tones;
    for (int pass = 0; pass < musicPasses(music); ++pass) {
        const float offset = passSeconds(music) * static_cast<float>(pass);
        const Variation& variation = variationOf(pass);
        addPad(music, offset, tones);
        if (variation.bass) addBass(music, offset, tones);
        addArpeggio(music, offset, variation, tones);
        if (variation.hat) addHat(music, offset, tones);
    }
    return tones;
}

}  // namespace qf::soundgen
