/*
 * Runs a star rating panel with two outcomes. One to three stars swap the later button for a
 * thank-you and close the panel after a delay. Four or five record the rating and hide the panel
 * at once, then open the store page after the same delay. Both paths light the stars first and
 * leave the delayed step to a routine.
 */
#include "level/rate_scene.hpp"

#include "menu/screen_glue.hpp"
#include "platform/services.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

constexpr double kCloseDelay = 1.0;  // scaled seconds

}  // namespace

void RateScene::OnStar1() { thankFor(1); }
void RateScene::OnStar2() { thankFor(2); }
void RateScene::OnStar3() { thankFor(3); }
void RateScene::OnStar4() { rateWith(4); }
void RateScene::OnStar5() { rateWith(5); }

void RateScene::OnLater() { setShown(rateUS, false); }

void RateScene::thankFor(int count) {
    lightStars(count);
    setShown(later, false);
    setShown(thanks, true);
    startRoutine(waiter());
}

void RateScene::rateWith(int count) {
    lightStars(count);
    startRoutine(waitRate());
    // The rating is recorded as soon as the star is pressed, without waiting for the store page to
    // open.
    world().store().setInt(keys::kRated, 1);
    setShown(rateUS, false);
}

void RateScene::lightStars(int count) {
    // Lights the first count stars, so 3 lights entries 0, 1 and 2. The size test covers a shorter
    // list, and stars already lit are not turned off.
    for (std::size_t i = 0; i < stars.size() && i < static_cast<std::size_t>(count); ++i) setShown(stars[i], true);
}

Routine RateScene::waiter() {
    co_await waitSeconds(kCloseDelay);
    setShown(rateUS, false);
}

Routine RateScene::waitRate() {
    co_await waitSeconds(kCloseDelay);
    world().app().openUrl(world().app().storePageUrl());
}

void RateScene::reflect(TypeBuilder<RateScene>& t) {
    t.field("stars", &RateScene::stars).minCount(kStarCount);
    t.field("later", &RateScene::later).field("thanks", &RateScene::thanks).field("rateUS", &RateScene::rateUS);
    t.op("OnStar1", &RateScene::OnStar1).op("OnStar2", &RateScene::OnStar2).op("OnStar3", &RateScene::OnStar3);
    t.op("OnStar4", &RateScene::OnStar4).op("OnStar5", &RateScene::OnStar5).op("OnLater", &RateScene::OnLater);
    t.routine("waiter", &RateScene::waiter).routine("waitRate", &RateScene::waitRate);
}

}  // namespace qf
