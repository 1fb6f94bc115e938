/*
 * Decides which page addresses the application uses, which web addresses it opens and what kind of
 * network it has. An opened URL passes the check, is recorded, goes to the callback and then, if
 * configured, to an xdg-open child process whose pid is kept until it is reaped. Children are
 * collected without waiting, before the next launch and on destruction. Reachability is worked out
 * afresh from the interface list on each query, unless an override is set; it means that a usable
 * address exists, not that a remote host answered.
 */
#include "engine/app_services.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/log.hpp"

// POSIX leaves this declaration to the program; `launchBrowser` passes it on so that the child
// gets the game's environment.
extern char** environ;

namespace qf {
namespace {

constexpr std::string_view kDefaultStorePageUrl = "https://quillfen.example/strike";
constexpr std::string_view kDefaultPrivacyPageUrl = "https://quillfen.example/privacy";

// Interface name prefixes of mobile data links.
constexpr std::array<std::string_view, 4> kCarrierPrefixes = {"wwan", "rmnet", "ppp", "wwp"};

std::string pick(const std::optional<std::string>& flag, const char* envName, std::string_view fallback) {
    if (flag && !flag->empty()) return *flag;
    const char* env = std::getenv(envName);
    if (env != nullptr && *env != '\0') return env;
    return std::string(fallback);
}

// Matches by prefix, so "wwan0" and "ppp1" count and "wlan0" does not; `substr` copes with names
// shorter than a prefix.
bool isCarrier(std::string_view name) {
    for (std::string_view prefix : kCarrierPrefixes) {
        if (name.substr(0, prefix.size()) == prefix) return true;
    }
    return false;
}

// Only `text` is folded, so `prefix` must be given in lower case. The cast matters because
// `tolower` is undefined for negative values other than EOF.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// An http(s) address with a host and no control characters or spaces: what a browser
// should be handed. Anything else (file:, javascript:, option-like text) is refused.
bool isWebUrl(std::string_view url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://")) rest = 8;
    else if (startsWithNoCase(url, "http://")) rest = 7;
    else return false;
    if (url.size() == rest || url[rest] == '/') return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool routable(const sockaddr* address) {
    if (address == nullptr) return false;
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        const std::uint32_t host = ntohl(v4->sin_addr.s_addr);
        return (host & 0xFFFF0000u) != 0xA9FE0000u;  // 169.254/16: no DHCP answer came
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        return !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr);  // every up interface has one
    }
    return false;
}

}  // namespace

AppConfig AppConfig::fromEnvironment(std::optional<std::string> storeUrlFlag,
                                     std::optional<std::string> privacyUrlFlag) {
    AppConfig config;
    config.storePageUrl = pick(storeUrlFlag, "QUILLFEN_STORE_URL", kDefaultStorePageUrl);
    config.privacyPageUrl = pick(privacyUrlFlag, "QUILLFEN_PRIVACY_URL", kDefaultPrivacyPageUrl);
    return config;
}

Reachability reachabilityOf(const std::vector<NetworkInterface>& interfaces) {
    bool carrier = false;
    for (const NetworkInterface& i : interfaces) {
        if (i.loopback || !i.up || !i.running || !i.routableAddress) continue;
        // A LAN entry decides at once, while a carrier is only remembered, since a later entry may
        // be LAN: rmnet0 followed by wlan0 gives `ViaLocalAreaNetwork`.
        if (!isCarrier(i.name)) return Reachability::ViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? Reachability::ViaCarrierDataNetwork : Reachability::NotReachable;
}

std::vector<NetworkInterface> listNetworkInterfaces() {
    std::vector<NetworkInterface> out;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        log::warning("cannot list network interfaces: {}", std::strerror(errno));
        return out;
    }
    // One entry per address, so an interface name can occur several times. The name is copied
    // because `freeifaddrs` releases the list.
    for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        NetworkInterface entry;
        entry.name = a->ifa_name != nullptr ? a->ifa_name : "";
        entry.up = (a->ifa_flags & IFF_UP) != 0;
        entry.running = (a->ifa_flags & IFF_RUNNING) != 0;
        entry.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        entry.routableAddress = routable(a->ifa_addr);
        out.push_back(std::move(entry));
    }
    ::freeifaddrs(list);
    return out;
}

HostAppServices::HostAppServices(AppConfig config) : config_(std::move(config)) {}

HostAppServices::~HostAppServices() { reapBrowsers(); }

void HostAppServices::openUrl(const std::string& url) {
    if (!isWebUrl(url)) {
        log::warning("refused to open {:?}: only http and https addresses are opened", url);
        return;
    }
    openedUrls_.push_back(url);
    log::info("open URL {}", url);
    if (onUrlOpened) onUrlOpened(url);
    if (config_.launchBrowser) launchBrowser(url);
}

Reachability HostAppServices::internetReachability() const {
    if (reachabilityOverride_) return *reachabilityOverride_;
    return reachabilityOf(listNetworkInterfaces());
}

void HostAppServices::quit() {
    if (!quitRequested_) log::info("quit requested");
    quitRequested_ = true;
}

void HostAppServices::launchBrowser(const std::string& url) {
#if defined(__EMSCRIPTEN__)
    // A web page starts no programs; the browser host opens its URLs itself (onUrlOpened).
    log::warning("cannot open {} with xdg-open in a web page", url);
#else
    reapBrowsers();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser must not read the game's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // argv needs writable strings, hence the local copies. No shell is involved: the URL reaches
    // xdg-open as one argument, whatever characters it holds.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        log::warning("cannot open {} in a browser: xdg-open: {}", url, std::strerror(result));
        return;
    }
    browsers_.push_back(pid);
#endif
}

void HostAppServices::reapBrowsers() {
    // Non-blocking: xdg-open hands over to the browser and ends soon; a slow one is reaped later.
    std::erase_if(browsers_, [](pid_t pid) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        // 0 means still running and keeps the pid; a negative result, such as for a child already
        // collected elsewhere, drops it, or it would stay in the list for good.
        return done == pid || done < 0;
    });
}

}  // namespace qf
