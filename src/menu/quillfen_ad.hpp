#pragma once
// The game's single advertising component. The first one created becomes the shared
// Instance and survives every scene load; later copies remove themselves at creation.
// It records at start whether the internet is reachable; every ad hook does nothing
// (no ad network is called), so a caller may rely only on the call returning.
#include <string>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// What an ad network hands its event handlers besides the sender; nothing is read from it.
struct AdEventArgs {
    std::string message;
};

class QuillfenAd : public Component {
public:
    /// The shared instance callers reach the hooks through; empty until the first is created.
    static Ref<QuillfenAd> Instance;

    std::string adnet_AppID;          ///< ad network application id (scene data)
    std::string adnet_InterID;        ///< interstitial unit id (scene data)
    std::string adnet_BannerID;       ///< banner unit id (scene data)
    std::string adnet_LargeBannerID;  ///< large banner unit id (scene data)
    std::string partnerId;            ///< the game's id at the partner ad network (scene data)
    std::string placementId = "video";  ///< placement name at the partner network
    bool isInternetAvailable = false;   ///< result of the last internet test
    bool isAdsInitialized = false;      ///< whether the ad layer counts as initialised

    /// Becomes Instance and is kept alive, or destroys its own object when one already lives.
    void awake() override;
    /// isAdsInitialized := IsInternetConnection() (the shared instance only).
    void start() override;

    /// True when the internet is reachable by carrier data or local network; also stored.
    bool IsInternetConnection();
    /// isAdsInitialized := true.
    void InitializeAds();
    /// Returns isAdsInitialized as it was on entry and leaves it true.
    bool CheckInitialization();

    // Ad hooks: each does nothing and changes no game state.
    void HideLargeAdnetBanner() {}
    void ShowLargeAdnetBanner() {}
    void ShowSmallAdnetBanner() {}
    void ShowInterstitial() {}
    void Show_PartnerAdnet() {}
    void Partner_Adnet() {}
    void InitPartnerAds() {}
    void RequestBanner() {}
    void RequestLargeBanner() {}
    void RequestingBanner() {}
    void RequestingMediumBanner() {}
    void RequestInterstitial() {}
    /// Handler for a loaded large banner (an ad-network event; not bound in scene data).
    void HandleLargeBannerAdLoaded(const void* sender, const AdEventArgs& arguments);
    void LoadingAd() {}
    void ExitAd() {}
    void WinAd() {}
    void LoseAd() {}

    static void reflect(TypeBuilder<QuillfenAd>& t);

private:
    // Bound forms of the two tests, whose results a button has nowhere to put.
    void isInternetConnectionOp() { IsInternetConnection(); }
    void checkInitializationOp() { CheckInitialization(); }
};

}  // namespace qf
