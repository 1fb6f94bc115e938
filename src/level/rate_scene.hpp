#pragma once
// A stand-alone five-star rating panel that any scene can hold. One to three stars thank
// the player and close the panel 1 s later; four or five close it at once, record "rated"
// and open the store page 1 s later. Its routines run on this component's own object, so
// that object must not be the panel it closes (hiding it would stop them).
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class RateScene : public Component {
public:
    std::vector<Ref<GameObject>> stars;  ///< the five star images, in order
    Ref<GameObject> later;               ///< the later button
    Ref<GameObject> thanks;              ///< the thank-you text
    Ref<GameObject> rateUS;              ///< the panel itself

    void OnStar1();
    void OnStar2();
    void OnStar3();
    void OnStar4();
    void OnStar5();
    /// Closes the panel.
    void OnLater();

    /// Waits 1 s of scaled time, then closes the panel.
    Routine waiter();
    /// Waits 1 s of scaled time, then opens the store page.
    Routine waitRate();

    static void reflect(TypeBuilder<RateScene>& t);

private:
    static constexpr int kStarCount = 5;
    /// One to three stars: light them, hide the later button, thank, close in a second.
    void thankFor(int count);
    /// Four or five stars: light them, open the store soon, record "rated", close now.
    void rateWith(int count);
    void lightStars(int count);
};

}  // namespace qf
