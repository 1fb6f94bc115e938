// The recipe table. Times in seconds, pitches in Hz; every one-shot starts at once (no lead-in
// silence), since the game plays it at the moment of the event.
#include "recipes.hpp"

#include <array>

namespace qf::soundgen {

namespace {

// A hit: instant attack, a fall with no sustain.
constexpr Envelope strike(float decay, float release) {
    return {.attack = 0.0005f, .decay = decay, .sustain = 0.0f, .release = release};
}

// A gun of the player's: a bright crack, a noise body, a low thump and a short room tail.
// The guns differ in weight: a light snap for the pistol, a deep boom for the shotgun.
struct GunVoice {
    float crack;        // gain of the crack over 2 kHz
    float bodyLowpass;  // Hz; darker is heavier
    float bodyDecay;    // seconds
    float thumpFrom;    // Hz, falling to thumpTo
    float thumpTo;
    float thumpDecay;   // seconds
    float tail;         // gain of the room tail
    float tailLength;   // seconds
};

constexpr std::array<Tone, 4> gunTones(const GunVoice& g) {
    return {
        Tone{.wave = Wave::Noise, .length = 0.01f, .gain = g.crack, .envelope = strike(0.03f, 0.02f),
             .highpass = 2000.0f},
        Tone{.wave = Wave::Noise, .length = g.bodyDecay * 1.2f, .gain = 1.0f,
             .envelope = strike(g.bodyDecay, 2.0f * g.bodyDecay), .lowpass = g.bodyLowpass},
        Tone{.wave = Wave::Sine, .length = g.thumpDecay, .pitch = g.thumpFrom, .pitchEnd = g.thumpTo,
             .sweep = g.thumpDecay * 1.3f, .gain = 0.9f, .envelope = strike(g.thumpDecay, 1.3f * g.thumpDecay)},
        Tone{.wave = Wave::Noise, .start = 0.02f, .length = g.tailLength, .gain = g.tail,
             .envelope = {.attack = 0.01f, .decay = g.tailLength * 0.8f, .sustain = 0.0f,
                          .release = g.tailLength * 1.3f},
             .lowpass = 900.0f},
    };
}

constexpr auto kShot = gunTones({0.6f, 3500.0f, 0.07f, 140.0f, 45.0f, 0.09f, 0.25f, 0.15f});
constexpr auto kPistol = gunTones({0.8f, 5000.0f, 0.05f, 180.0f, 60.0f, 0.06f, 0.2f, 0.12f});
constexpr auto kRifle = gunTones({0.7f, 4000.0f, 0.09f, 120.0f, 40.0f, 0.1f, 0.35f, 0.18f});
constexpr auto kShotgun = gunTones({0.5f, 2200.0f, 0.14f, 90.0f, 32.0f, 0.16f, 0.45f, 0.28f});

// The last bullet in slow motion: everything lower and longer, with a rumble and a whoosh.
constexpr std::array kBulletShot{
    Tone{.wave = Wave::Noise, .length = 0.3f, .gain = 1.0f, .envelope = strike(0.25f, 0.6f), .lowpass = 1200.0f},
    Tone{.wave = Wave::Sine, .length = 0.5f, .pitch = 80.0f, .pitchEnd = 28.0f, .sweep = 0.6f, .gain = 1.0f,
         .envelope = strike(0.35f, 0.5f)},
    Tone{.wave = Wave::Triangle, .length = 0.8f, .pitch = 55.0f, .pitchEnd = 35.0f, .gain = 0.4f,
         .envelope = {.attack = 0.05f, .decay = 0.5f, .sustain = 0.0f, .release = 0.6f}, .lowpass = 400.0f},
    Tone{.wave = Wave::Noise, .start = 0.1f, .length = 0.9f, .gain = 0.2f,
         .envelope = {.attack = 0.3f, .decay = 0.6f, .sustain = 0.0f, .release = 0.5f}, .lowpass = 600.0f,
         .highpass = 150.0f},
};

constexpr std::array kBulletImpact{
    Tone{.wave = Wave::Sine, .length = 0.06f, .pitch = 220.0f, .pitchEnd = 60.0f, .sweep = 0.08f, .gain = 1.0f,
         .envelope = strike(0.05f, 0.08f)},
    Tone{.wave = Wave::Noise, .length = 0.04f, .gain = 0.8f, .envelope = strike(0.03f, 0.06f), .lowpass = 5000.0f,
         .highpass = 300.0f},
    Tone{.wave = Wave::Noise, .start = 0.05f, .length = 0.12f, .gain = 0.2f,
         .envelope = {.attack = 0.01f, .decay = 0.06f, .sustain = 0.0f, .release = 0.12f}, .lowpass = 2500.0f,
         .highpass = 800.0f},
};

// A soft UI tick: a falling blip with a touch of noise for the edge.
constexpr std::array kClick{
    Tone{.wave = Wave::Sine, .length = 0.02f, .pitch = 1800.0f, .pitchEnd = 1100.0f, .gain = 1.0f,
         .envelope = strike(0.012f, 0.02f)},
    Tone{.wave = Wave::Noise, .length = 0.004f, .gain = 0.3f, .envelope = strike(0.003f, 0.004f), .highpass = 3000.0f},
};

// Magazine out, a slide, magazine home.
constexpr Tone clack(float start) {
    return {.wave = Wave::Noise, .start = start, .length = 0.015f, .gain = 0.9f, .envelope = strike(0.012f, 0.02f),
            .lowpass = 4000.0f, .highpass = 600.0f};
}
constexpr Tone clackRing(float start) {
    return {.wave = Wave::Square, .start = start, .length = 0.015f, .pitch = 900.0f, .pitchEnd = 500.0f,
            .sweep = 0.02f, .gain = 0.25f, .envelope = strike(0.01f, 0.02f), .lowpass = 3000.0f};
}
constexpr std::array kReload{
    clack(0.0f), clackRing(0.0f),
    Tone{.wave = Wave::Noise, .start = 0.3f, .length = 0.08f, .gain = 0.35f,
         .envelope = {.attack = 0.02f, .decay = 0.05f, .sustain = 0.3f, .release = 0.03f}, .lowpass = 6000.0f,
         .highpass = 1500.0f},
    clack(0.42f), clackRing(0.42f),
};

// An enemy's gun: thinner and higher than the player's, with a little zap, so it reads as theirs.
constexpr std::array kEnemyShot{
    Tone{.wave = Wave::Noise, .length = 0.05f, .gain = 1.0f, .envelope = strike(0.05f, 0.12f), .lowpass = 5000.0f,
         .highpass = 400.0f},
    Tone{.wave = Wave::Sine, .length = 0.06f, .pitch = 260.0f, .pitchEnd = 90.0f, .sweep = 0.08f, .gain = 0.6f,
         .envelope = strike(0.05f, 0.08f)},
    Tone{.wave = Wave::Square, .length = 0.03f, .pitch = 1200.0f, .pitchEnd = 400.0f, .sweep = 0.05f, .gain = 0.15f,
         .envelope = strike(0.03f, 0.03f), .lowpass = 4000.0f},
};

// The player is hit: a falling growl over a dull knock.
constexpr Envelope kGrowl{.attack = 0.005f, .decay = 0.2f, .sustain = 0.3f, .release = 0.1f};
constexpr std::array kHurt{
    Tone{.wave = Wave::Saw, .length = 0.22f, .pitch = 320.0f, .pitchEnd = 170.0f, .sweep = 0.25f, .gain = 0.8f,
         .envelope = kGrowl, .lowpass = 1400.0f},
    Tone{.wave = Wave::Square, .length = 0.22f, .pitch = 160.0f, .pitchEnd = 85.0f, .sweep = 0.25f, .gain = 0.35f,
         .envelope = kGrowl, .lowpass = 900.0f},
    Tone{.wave = Wave::Noise, .length = 0.05f, .gain = 0.4f, .envelope = strike(0.04f, 0.05f), .lowpass = 2000.0f},
};

// Rising C major arpeggio landing on a held chord.
constexpr Tone bell(float start, float length, float pitch, float gain, float release) {
    return {.wave = Wave::Triangle, .start = start, .length = length, .pitch = pitch, .gain = gain,
            .envelope = {.attack = 0.004f, .decay = 0.3f, .sustain = 0.5f, .release = release}, .lowpass = 6000.0f};
}
constexpr Tone warm(float start, float length, float pitch, float gain) {
    return {.wave = Wave::Sine, .start = start, .length = length, .pitch = pitch, .gain = gain,
            .envelope = {.attack = 0.02f, .decay = 0.6f, .sustain = 0.4f, .release = 0.5f}};
}
constexpr std::array kWin{
    bell(0.0f, 0.1f, 523.25f, 0.8f, 0.2f),  bell(0.11f, 0.1f, 659.26f, 0.8f, 0.2f),
    bell(0.22f, 0.1f, 783.99f, 0.8f, 0.2f), bell(0.33f, 0.6f, 1046.5f, 0.8f, 0.5f),
    warm(0.33f, 0.6f, 261.63f, 0.3f),       warm(0.33f, 0.6f, 329.63f, 0.3f),
    warm(0.33f, 0.6f, 392.0f, 0.3f),
};

// Four falling semitones, the last drooping further over a low E.
constexpr Tone sting(float start, float length, float pitch, float pitchEnd) {
    return {.wave = Wave::Square, .start = start, .length = length, .pitch = pitch, .pitchEnd = pitchEnd,
            .gain = 0.5f, .envelope = {.attack = 0.01f, .decay = 0.4f, .sustain = 0.6f, .release = 0.25f},
            .lowpass = 1500.0f};
}
constexpr std::array kLose{
    sting(0.0f, 0.2f, 392.0f, 0.0f),  sting(0.25f, 0.2f, 369.99f, 0.0f),
    sting(0.5f, 0.2f, 349.23f, 0.0f), sting(0.75f, 0.55f, 329.63f, 311.13f),
    warm(0.75f, 0.55f, 82.41f, 0.5f),
};

// A coin: a short B, then a held E a fourth above, as arcade coins go.
constexpr Tone coinNote(float start, float length, float pitch) {
    return {.wave = Wave::Square, .start = start, .length = length, .pitch = pitch, .gain = 0.5f,
            .envelope = {.attack = 0.002f, .decay = 0.15f, .sustain = 0.4f, .release = 0.12f}, .lowpass = 5000.0f};
}
constexpr Tone sparkle(float start, float pitch) {
    return {.wave = Wave::Sine, .start = start, .length = 0.05f, .pitch = pitch, .gain = 0.3f,
            .envelope = strike(0.06f, 0.12f)};
}
constexpr std::array kCoin{coinNote(0.0f, 0.07f, 987.77f), coinNote(0.07f, 0.18f, 1318.51f)};
// A reward: the coin, then a sparkle climbing over it.
constexpr std::array kBonus{
    coinNote(0.0f, 0.07f, 987.77f), coinNote(0.07f, 0.3f, 1318.51f),
    sparkle(0.25f, 1567.98f),       sparkle(0.31f, 1975.53f),
    sparkle(0.37f, 2637.02f),       sparkle(0.43f, 3135.96f),
};

// Menu: C G Am F, a bright triangle arpeggio in sixteenths over a gentle pad.
constexpr Music kMenuMusic{
    .bpm = 100.0f, .beatsPerChord = 2,
    .chords = {Chord{48, {60, 64, 67}}, Chord{43, {59, 62, 67}}, Chord{45, {60, 64, 69}}, Chord{41, {60, 65, 69}}},
    .padGain = 0.1f, .bassStepsPerBeat = 1, .bassGain = 0.35f,
    .arpStepsPerBeat = 4, .arpPattern = {0, 1, 2, 3, 2, 1, 2, 1}, .arpPatternLength = 8,
    .arpWave = Wave::Triangle, .arpGain = 0.22f, .arpLowpass = 3000.0f,
};

// Level: Am F C G with an eighth-note bass pulse, a soft square arpeggio and off-beat ticks.
constexpr Music kLevelMusic{
    .bpm = 124.0f, .beatsPerChord = 4,
    .chords = {Chord{45, {57, 60, 64}}, Chord{41, {57, 60, 65}}, Chord{48, {55, 60, 64}}, Chord{43, {55, 59, 62}}},
    .padGain = 0.08f, .bassStepsPerBeat = 2, .bassGain = 0.45f,
    .arpStepsPerBeat = 2, .arpPattern = {0, 1, 2, 1, 3, 2, 1, 2}, .arpPatternLength = 8,
    .arpWave = Wave::Square, .arpGain = 0.12f, .arpLowpass = 2000.0f, .hatGain = 0.1f,
};

// Loading screen: Am F C G slowly, a sparse sine arpeggio over a fuller pad.
constexpr Music kBootMusic{
    .bpm = 76.0f, .beatsPerChord = 2,
    .chords = {Chord{45, {57, 60, 64}}, Chord{41, {57, 60, 65}}, Chord{48, {55, 60, 64}}, Chord{43, {55, 59, 62}}},
    .padGain = 0.14f, .bassStepsPerBeat = 1, .bassGain = 0.3f,
    .arpStepsPerBeat = 2, .arpPattern = {0, 2, 4, 2}, .arpPatternLength = 4,
    .arpWave = Wave::Sine, .arpGain = 0.25f, .arpLowpass = 4000.0f,
};

// A grenade: a deep thump under a long noise burst.
constexpr std::array kExplosion{
    Tone{.wave = Wave::Noise, .length = 0.5f, .gain = 1.0f, .envelope = strike(0.4f, 0.9f), .lowpass = 900.0f},
    Tone{.wave = Wave::Sine, .length = 0.6f, .pitch = 70.0f, .pitchEnd = 25.0f, .sweep = 0.7f, .gain = 1.0f,
         .envelope = strike(0.4f, 0.7f)},
};

// Ambient beds of the mission levels: slow pads only, no bass or arpeggio to speak of.
constexpr Music kAmbientDay{
    .bpm = 60.0f, .beatsPerChord = 2,
    .chords = {Chord{48, {60, 64, 67}}, Chord{45, {57, 60, 64}}, Chord{41, {57, 60, 65}}, Chord{43, {55, 59, 62}}},
    .padGain = 0.16f, .bassStepsPerBeat = 1, .bassGain = 0.0f,
    .arpStepsPerBeat = 1, .arpPattern = {4, -1, 5, -1}, .arpPatternLength = 4,
    .arpWave = Wave::Sine, .arpGain = 0.05f, .arpLowpass = 2500.0f,
};
constexpr Music kAmbientWind{
    .bpm = 50.0f, .beatsPerChord = 2,
    .chords = {Chord{38, {50, 57, 62}}, Chord{36, {48, 55, 60}}, Chord{38, {50, 57, 62}}, Chord{34, {46, 53, 58}}},
    .padGain = 0.18f, .bassStepsPerBeat = 1, .bassGain = 0.08f,
    .arpStepsPerBeat = 1, .arpPattern = {-1}, .arpPatternLength = 1,
    .arpWave = Wave::Sine, .arpGain = 0.0f, .arpLowpass = 1500.0f, .hatGain = 0.03f,
};
constexpr Music kAmbientNight{
    .bpm = 44.0f, .beatsPerChord = 2,
    .chords = {Chord{40, {52, 55, 59}}, Chord{36, {48, 52, 55}}, Chord{43, {50, 55, 59}}, Chord{38, {50, 53, 57}}},
    .padGain = 0.14f, .bassStepsPerBeat = 1, .bassGain = 0.1f,
    .arpStepsPerBeat = 2, .arpPattern = {5, -1, -1, -1, 4, -1, -1, -1}, .arpPatternLength = 8,
    .arpWave = Wave::Triangle, .arpGain = 0.04f, .arpLowpass = 1800.0f,
};

constexpr std::array kClips{
    ClipRecipe{.name = "shot", .seconds = 0.45f, .peak = 0.9f, .tones = kShot},
    ClipRecipe{.name = "pistol", .seconds = 0.4f, .peak = 0.85f, .tones = kPistol},
    ClipRecipe{.name = "rifle", .seconds = 0.5f, .peak = 0.9f, .tones = kRifle},
    ClipRecipe{.name = "shotgun", .seconds = 0.8f, .peak = 0.9f, .tones = kShotgun},
    ClipRecipe{.name = "bullet_shot", .seconds = 1.6f, .peak = 0.9f, .tones = kBulletShot},
    ClipRecipe{.name = "bullet_impact", .seconds = 0.35f, .peak = 0.85f, .tones = kBulletImpact},
    ClipRecipe{.name = "click", .seconds = 0.06f, .peak = 0.6f, .tones = kClick},
    ClipRecipe{.name = "reload", .seconds = 0.5f, .peak = 0.75f, .tones = kReload},
    ClipRecipe{.name = "enemy_shot", .seconds = 0.35f, .peak = 0.7f, .tones = kEnemyShot},
    ClipRecipe{.name = "hurt", .seconds = 0.4f, .peak = 0.7f, .tones = kHurt},
    ClipRecipe{.name = "win", .seconds = 1.5f, .peak = 0.7f, .tones = kWin},
    ClipRecipe{.name = "lose", .seconds = 1.6f, .peak = 0.65f, .tones = kLose},
    ClipRecipe{.name = "coin", .seconds = 0.4f, .peak = 0.6f, .tones = kCoin},
    ClipRecipe{.name = "bonus", .seconds = 0.7f, .peak = 0.65f, .tones = kBonus},
    ClipRecipe{.name = "menu_music", .peak = 0.5f, .music = &kMenuMusic},
    ClipRecipe{.name = "music_level", .peak = 0.5f, .music = &kLevelMusic},
    ClipRecipe{.name = "boot_music", .peak = 0.5f, .music = &kBootMusic},
    ClipRecipe{.name = "explosion", .seconds = 1.4f, .peak = 0.9f, .tones = kExplosion},
    ClipRecipe{.name = "ambient_day", .peak = 0.35f, .music = &kAmbientDay},
    ClipRecipe{.name = "ambient_wind", .peak = 0.35f, .music = &kAmbientWind},
    ClipRecipe{.name = "ambient_night", .peak = 0.35f, .music = &kAmbientNight},
};

// Two recipes of one name would write one file twice, and the second would win unseen.
constexpr bool namesAreUnique() {
    for (std::size_t i = 0; i < kClips.size(); ++i) {
        if (kClips[i].name.empty()) return false;
        for (std::size_t j = i + 1; j < kClips.size(); ++j) {
            if (kClips[i].name == kClips[j].name) return false;
        }
    }
    return true;
}
static_assert(namesAreUnique(), "every clip recipe needs a name of its own");

}  // namespace

std::span<const ClipRecipe> clipRecipes() { return kClips; }

}  // namespace qf::soundgen
