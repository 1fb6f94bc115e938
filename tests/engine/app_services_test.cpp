// Application services: which URLs are opened, the page settings and reachability.
#include "engine/app_services.hpp"

#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/logging.hpp"

namespace qf {
namespace {


// Checks the host's application services by driving them with tables: addresses go through
// openUrl(), which either records them or warns, page settings are built from flags and
// environment variables, and lists of made-up network interfaces are turned into a reachability.
// The URL and settings tests touch process-wide state, the log listeners and the environment, so
// each step removes or unsets what it added. The override test asks the real machine, and so
// compares only with what that machine answered before.
struct UrlCase {
    const char* url;
    bool opened;
    const char* reason;
};

constexpr UrlCase kUrlCases[] = {
    {"https://quillfen.example/strike", true, "the store page"},
    {"http://quillfen.example/privacy?lang=en#top", true, "plain http with query and fragment"},
    {"HTTPS://QUILLFEN.EXAMPLE/", true, "the scheme is case-insensitive"},
    {"file:///etc/passwd", false, "local files are not web pages"},
    {"javascript:alert(1)", false, "script addresses"},
    {"--help", false, "option-like text must never reach xdg-open"},
    {"https://", false, "no host"},
    {"https:///path", false, "empty host"},
    {"https://quillfen.example/a b", false, "spaces"},
    {"https://quillfen.example/\nfake log line", false, "control characters"},
    {"", false, "empty"},
    {"quillfen.example", false, "no scheme"},
};

TEST(HostAppServices, OpensOnlyHttpAddressesAndWarnsAboutTheRest) {
    // launchBrowser stays false: tests never start a browser.
    HostAppServices app(AppConfig::fromEnvironment("https://s.example/", "https://p.example/"));
    // Filled by the callback, apart from the list the object keeps itself, so the two ways of
    // learning about an opened address are checked against each other.
    std::vector<std::string> reported;
    app.onUrlOpened = [&](const std::string& url) { reported.push_back(url); };
    std::vector<std::string> expected;
    for (const UrlCase& c : kUrlCases) {
        int warnings = 0;
        // A new listener per address keeps the counts apart. It holds a reference to this round's
        // counter, so it must be removed before the round ends.
        const int listener = logging::addListener([&](LogLevel level, const std::string&) {
            if (level == LogLevel::Warning) ++warnings;
        });
        app.openUrl(c.url);
        logging::removeListener(listener);
        if (c.opened) expected.push_back(c.url);
        // A refused address has to give exactly one warning, and an opened one none.
        EXPECT_EQ(warnings, c.opened ? 0 : 1) << c.reason;
    }
    // Compares whole lists, so a refused address that slipped in, a repeated one or a changed
    // order would all show.
    EXPECT_EQ(app.openedUrls(), expected);
    EXPECT_EQ(reported, expected);
}

TEST(AppConfig, EachAddressComesFromItsFlagElseTheEnvironmentElseTheDefault) {
    ::setenv("QUILLFEN_STORE_URL", "https://env.example/store", 1);
    ::setenv("QUILLFEN_PRIVACY_URL", "", 1);  // empty counts as not set
    // Both variables may hold something here, but a flag that is given has to win over them.
    const AppConfig flagged = AppConfig::fromEnvironment("https://flag.example/store", "https://flag.example/privacy");
    // The store address has no flag and falls to the environment. The privacy address has an empty
    // flag and an empty variable, and both count as not given, so it falls through to the default.
    const AppConfig fromEnv = AppConfig::fromEnvironment(std::nullopt, std::string());
    ::unsetenv("QUILLFEN_STORE_URL");
    ::unsetenv("QUILLFEN_PRIVACY_URL");
    // Built after the variables are unset, otherwise the store address would still come from the
    // environment.
    const AppConfig defaults = AppConfig::fromEnvironment(std::nullopt, std::nullopt);

    EXPECT_EQ(flagged.storePageUrl, "https://flag.example/store");
    EXPECT_EQ(flagged.privacyPageUrl, "https://flag.example/privacy");
    EXPECT_EQ(fromEnv.storePageUrl, "https://env.example/store");
    EXPECT_EQ(fromEnv.privacyPageUrl, defaults.privacyPageUrl);
    EXPECT_EQ(defaults.storePageUrl, "https://quillfen.example/strike");
    EXPECT_EQ(defaults.privacyPageUrl, "https://quillfen.example/privacy");
    EXPECT_FALSE(defaults.launchBrowser);
}

struct ReachabilityCase {
    std::vector<NetworkInterface> interfaces;
    Reachability expected;
    const char* reason;
};

// Gives an interface that counts in every respect: up, running, not loopback and with a routable
// address. The test below spoils one property at a time to show that each of them is needed.
NetworkInterface up(std::string name) { return {std::move(name), true, true, false, true}; }

TEST(Reachability, FollowsTheInterfacesThatAreUpWithAnAddress) {
    NetworkInterface loopback = up("lo");
    loopback.loopback = true;
    NetworkInterface down = up("eth0");
    down.up = false;
    NetworkInterface noCarrier = up("wlan0");
    noCarrier.running = false;
    NetworkInterface linkLocalOnly = up("eth1");
    linkLocalOnly.routableAddress = false;

    // An up("eth0") alone gives the local network, so in the rows that expect NotReachable the one
    // changed property makes the difference.
    const ReachabilityCase cases[] = {
        {{}, Reachability::NotReachable, "no interfaces"},
        {{loopback}, Reachability::NotReachable, "loopback does not reach the internet"},
        {{down, noCarrier, linkLocalOnly}, Reachability::NotReachable, "down, not running, link-local only"},
        {{up("eth0")}, Reachability::ViaLocalAreaNetwork, "wired"},
        {{up("wwan0")}, Reachability::ViaCarrierDataNetwork, "mobile modem"},
        {{up("rmnet_data0")}, Reachability::ViaCarrierDataNetwork, "phone data link"},
        {{up("ppp0")}, Reachability::ViaCarrierDataNetwork, "dial-up style link"},
        {{up("wwp0s20f0u6")}, Reachability::ViaCarrierDataNetwork, "USB modem"},
        {{up("wwan0"), up("wlan0")}, Reachability::ViaLocalAreaNetwork, "LAN wins over carrier"},
    };
    for (const auto& c : cases) EXPECT_EQ(reachabilityOf(c.interfaces), c.expected) << c.reason;
}

TEST(Reachability, AnOverrideWinsUntilCleared) {
    HostAppServices app(AppConfig::fromEnvironment(std::nullopt, std::nullopt));
    // Depends on the machine running the test, so it is remembered and not compared with a fixed
    // value.
    const Reachability real = app.internetReachability();
    app.overrideReachability(Reachability::ViaCarrierDataNetwork);
    EXPECT_EQ(app.internetReachability(), Reachability::ViaCarrierDataNetwork);
    // A second override replaces the first without clearing it in between.
    app.overrideReachability(Reachability::NotReachable);
    EXPECT_EQ(app.internetReachability(), Reachability::NotReachable);
    app.overrideReachability(std::nullopt);
    EXPECT_EQ(app.internetReachability(), real);
}

}  // namespace
}  // namespace qf
