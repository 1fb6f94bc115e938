/*
 * Keeps one component as the shared instance across scene loads and tracks whether ads count as
 * initialised, without calling a network. awake() settles which copy owns Instance; start() then
 * acts on that copy alone and seeds isAdsInitialized from a reachability test. After that,
 * InitializeAds() and CheckInitialization() can only turn the flag on, while a further
 * IsInternetConnection() call refreshes isInternetAvailable alone.
 */
#include "menu/quillfen_ad.hpp"

#include "platform/log.hpp"
#include "platform/services.hpp"
#include "platform/world.hpp"

namespace qf {

Ref<QuillfenAd> QuillfenAd::Instance;

void QuillfenAd::awake() {
    // The `first != this` test lets the current holder pass, so a repeated awake() on it would not
    // destroy the shared instance.
    if (QuillfenAd* first = Instance.get(); first != nullptr && first != this) {
        // A scene holding the component was loaded again: the first copy stays the only one.
        world().destroy(gameObject());
        return;
    }
    // Set before the root test, so a component on a child object still serves as Instance; it
    // merely skips keepAlive() below.
    Instance = Ref<QuillfenAd>(this);
    if (gameObject().parent() != nullptr) {
        log::warning("QuillfenAd at {} is not a root object; it will not survive scene loads",
                     gameObject().path());
        return;
    }
    world().keepAlive(gameObject());
}

void QuillfenAd::start() {
    // A copy that removed itself waits for the end of the frame to go; it must not act before.
    if (Instance.get() != this) return;
    // One sample taken at start: a connection that appears later leaves this flag false until
    // InitializeAds() or CheckInitialization() raises it.
    isAdsInitialized = IsInternetConnection();
}

bool QuillfenAd::IsInternetConnection() {
    const Reachability reach = world().app().internetReachability();
    // Any other reachability value counts as offline.
    isInternetAvailable =
        reach == Reachability::ViaCarrierDataNetwork || reach == Reachability::ViaLocalAreaNetwork;
    return isInternetAvailable;
}

void QuillfenAd::InitializeAds() { isAdsInitialized = true; }

bool QuillfenAd::CheckInitialization() {
    // The old value is saved before the flag is raised: starting from false, the first call
    // returns false and the next returns true.
    const bool wasInitialized = isAdsInitialized;
    isAdsInitialized = true;
    return wasInitialized;
}

// Neither parameter is read, so a null sender is harmless.
void QuillfenAd::HandleLargeBannerAdLoaded(const void* /*sender*/, const AdEventArgs& /*arguments*/) {}

void QuillfenAd::reflect(TypeBuilder<QuillfenAd>& t) {
    t.field("adnet_AppID", &QuillfenAd::adnet_AppID)
        .field("adnet_InterID", &QuillfenAd::adnet_InterID)
        .field("adnet_BannerID", &QuillfenAd::adnet_BannerID)
        .field("adnet_LargeBannerID", &QuillfenAd::adnet_LargeBannerID)
        .field("partnerId", &QuillfenAd::partnerId)
        .field("placementId", &QuillfenAd::placementId)
        .field("isInternetAvailable", &QuillfenAd::isInternetAvailable)
        .field("isAdsInitialized", &QuillfenAd::isAdsInitialized);
    t.op("IsInternetConnection", &QuillfenAd::isInternetConnectionOp)
        .op("InitializeAds", &QuillfenAd::InitializeAds)
        .op("CheckInitialization", &QuillfenAd::checkInitializationOp)
        .op("HideLargeAdnetBanner", &QuillfenAd::HideLargeAdnetBanner)
        .op("ShowLargeAdnetBanner", &QuillfenAd::ShowLargeAdnetBanner)
        .op("ShowSmallAdnetBanner", &QuillfenAd::ShowSmallAdnetBanner)
        .op("ShowInterstitial", &QuillfenAd::ShowInterstitial)
        .op("Show_PartnerAdnet", &QuillfenAd::Show_PartnerAdnet)
        .op("Partner_Adnet", &QuillfenAd::Partner_Adnet)
        .op("InitPartnerAds", &QuillfenAd::InitPartnerAds)
        .op("RequestBanner", &QuillfenAd::RequestBanner)
        .op("RequestLargeBanner", &QuillfenAd::RequestLargeBanner)
        .op("RequestingBanner", &QuillfenAd::RequestingBanner)
        .op("RequestingMediumBanner", &QuillfenAd::RequestingMediumBanner)
        .op("RequestInterstitial", &QuillfenAd::RequestInterstitial)
        .op("LoadingAd", &QuillfenAd::LoadingAd)
        .op("ExitAd", &QuillfenAd::ExitAd)
        .op("WinAd", &QuillfenAd::WinAd)
        .op("LoseAd", &QuillfenAd::LoseAd);
}

}  // namespace qf
