// Turning a chord progression into tones: pad, bass, arpeggio and hi-hat.
#include "music.hpp"

#include <cmath>

namespace qf::soundgen {

namespace {

float hertz(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

float beatSeconds(const Music& music) { return 60.0f / music.bpm; }

float chordSeconds(const Music& music) { return beatSeconds(music) * static_cast<float>(music.beatsPerChord); }

// Sine and triangle together: round, with a little edge so the chord is heard on small speakers.
void addPad(const Music& music, std::vector<Tone>& tones) {
    const float length = chordSeconds(music);
    const Envelope swell{.attack = 0.12f, .decay = 0.8f, .sustain = 0.7f, .release = 0.35f};
    for (std::size_t c = 0; c < music.chords.size(); ++c) {
        const float start = length * static_cast<float>(c);
        for (int note : music.chords[c].notes) {
            tones.push_back({.wave = Wave::Sine, .start = start, .length = length, .pitch = hertz(note),
                             .gain = music.padGain, .envelope = swell});
            tones.push_back({.wave = Wave::Triangle, .start = start, .length = length, .pitch = hertz(note),
                             .gain = music.padGain * 0.4f, .envelope = swell, .lowpass = 1500.0f});
        }
    }
}

void addBass(const Music& music, std::vector<Tone>& tones) {
    const float step = beatSeconds(music) / static_cast<float>(music.bassStepsPerBeat);
    const int steps = music.beatsPerChord * music.bassStepsPerBeat;
    const Envelope pluck{.attack = 0.008f, .decay = 0.25f, .sustain = 0.5f, .release = 0.06f};
    for (std::size_t c = 0; c < music.chords.size(); ++c) {
        for (int s = 0; s < steps; ++s) {
            const float start = chordSeconds(music) * static_cast<float>(c) + step * static_cast<float>(s);
            tones.push_back({.wave = Wave::Triangle, .start = start, .length = step * 0.8f,
                             .pitch = hertz(music.chords[c].bass), .gain = music.bassGain, .envelope = pluck,
                             .lowpass = 700.0f});
        }
    }
}

void addArpeggio(const Music& music, std::vector<Tone>& tones) {
    const float step = beatSeconds(music) / static_cast<float>(music.arpStepsPerBeat);
    const int steps = music.beatsPerChord * music.arpStepsPerBeat;
    const Envelope pluck{.attack = 0.005f, .decay = 0.12f, .sustain = 0.25f, .release = 0.1f};
    for (std::size_t c = 0; c < music.chords.size(); ++c) {
        const Chord& chord = music.chords[c];
        for (int s = 0; s < steps; ++s) {
            const int pick = music.arpPattern[static_cast<std::size_t>(s % music.arpPatternLength)];
            if (pick < 0) continue;
            const int note = chord.notes[static_cast<std::size_t>(pick % 3)] + 12 * (1 + pick / 3);
            const float start = chordSeconds(music) * static_cast<float>(c) + step * static_cast<float>(s);
            tones.push_back({.wave = music.arpWave, .start = start, .length = step * 0.7f, .pitch = hertz(note),
                             .gain = music.arpGain, .envelope = pluck, .lowpass = music.arpLowpass});
        }
    }
}

void addHat(const Music& music, std::vector<Tone>& tones) {
    if (music.hatGain <= 0.0f) return;
    const int beats = music.beatsPerChord * static_cast<int>(music.chords.size());
    const Envelope tick{.attack = 0.001f, .decay = 0.015f, .sustain = 0.0f, .release = 0.02f};
    for (int b = 0; b < beats; ++b) {
        const float start = beatSeconds(music) * (static_cast<float>(b) + 0.5f);
        tones.push_back({.wave = Wave::Noise, .start = start, .length = 0.02f, .gain = music.hatGain,
                         .envelope = tick, .highpass = 6000.0f});
    }
}

}  // namespace

float musicSeconds(const Music& music) { return chordSeconds(music) * static_cast<float>(music.chords.size()); }

std::vector<Tone> musicTones(const Music& music) {
    std::vector<Tone> tones;
    addPad(music, tones);
    addBass(music, tones);
    addArpeggio(music, tones);
    addHat(music, tones);
    return tones;
}

}  // namespace qf::soundgen
