#pragma once
// How a health bar's opacity follows its state. Speeds are the largest change of opacity
// per frame; a speed of 0 or less sets the opacity at once.

namespace qf {

/// The flash after a health change.
struct OnHit {
    float fadeSpeed = 0.1f;   ///< from the flash back to defaultAlpha
    float onHitAlpha = 1.0f;  ///< opacity during the flash
    float duration = 1.0f;    ///< seconds of scaled time the flash lasts after any change
};

struct AlphaSettings {
    float defaultAlpha = 0.7f;      ///< a damaged bar once the flash is over
    float defaultFadeSpeed = 0.1f;  ///< fading out when hidden by distance or off screen
    float fullAplpha = 1.0f;        ///< at full health, and when the bar is made
    float fullFadeSpeed = 0.1f;
    float nullAlpha = 0.0f;         ///< a dead bar
    float nullFadeSpeed = 0.1f;
    OnHit onHit;
};

}  // namespace qf
