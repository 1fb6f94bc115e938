// Screenshots of the game's main screens, drawn offscreen on the virtual clock: each screen
// shows something, panels cover the level behind them, the text that must be there is
// drawn (the kill counter among it), and the same run gives the same picture.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "app/strike_types.hpp"
#include "host/desktop/screenshot.hpp"
#include "host/desktop/ui_layout.hpp"
#include "kit/touch_control.hpp"
#include "platform/object.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace qf {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

struct Capture {
    Screenshot image;
    std::map<std::string, PixelRect> rects;  // by object path, of the elements shown
    std::set<std::string> tappable;          // of those, the ones a tap at their centre reaches
    std::map<std::string, std::string> texts;  // of those, what the Text on each says
    std::map<std::string, PixelRect> buttons;  // every button shown and seen, by object path
};

// Runs tests/data/screens/NAME.scenario and captures the frame after it, with the screen
// rectangles of `paths`.
std::optional<Capture> capture(const std::string& name, const std::vector<std::string>& paths = {},
                               int width = kWidth, int height = kHeight) {
    registerStrikeTypes();
    ScreenshotOptions options;
    options.scenario = std::filesystem::path(QF_TEST_DATA_DIR) / "screens" / (name + ".scenario");
    options.width = width;
    options.height = height;
    options.frames = 1;
    options.contentDir = QF_CONTENT_DIR;
    options.fontDir = QF_DEFAULT_FONT_DIR;
    Capture result;
    options.inspect = [&](GameSession& game, const UiLayout& layout) {
        for (const std::string& path : paths) {
            const GameObject* object = game.runtime().find(path);
            const UiElement* element = object != nullptr ? layout.find(*object) : nullptr;
            if (element == nullptr) continue;
            result.rects[path] = element->rect;
            if (const Text* text = object->getComponent<Text>()) result.texts[path] = text->text;
            const UiElement* hit = layout.topmostAt(element->rect.center(), [](const GameObject& o) {
                return o.getComponent<Button>() != nullptr || o.getComponent<TouchControl>() != nullptr;
            });
            if (hit == element) result.tappable.insert(path);
        }
        for (const UiElement& element : layout.elements()) {
            const GameObject* object = element.object.get();
            if (object == nullptr || object->getComponent<Button>() == nullptr) continue;
            if (element.interactable && element.alpha > 0.01f) result.buttons[object->path()] = element.rect;
        }
    };
    std::ostringstream transcript;
    std::string error;
    auto image = captureScreenshot(options, transcript, error);
    if (!image) {
        ADD_FAILURE() << name << ": " << error << "\n" << transcript.str();
        return std::nullopt;
    }
    result.image = std::move(*image);
    return result;
}

// A pixel rectangle (origin bottom left) as rows from the top of the image, clipped.
struct Region {
    int x0, y0, x1, y1;
};
Region regionOf(const PixelRect& rect) {
    const int x0 = std::clamp(static_cast<int>(rect.x), 0, kWidth);
    const int x1 = std::clamp(static_cast<int>(rect.x + rect.w), 0, kWidth);
    const int y0 = std::clamp(kHeight - static_cast<int>(rect.y + rect.h), 0, kHeight);
    const int y1 = std::clamp(kHeight - static_cast<int>(rect.y), 0, kHeight);
    return {x0, y0, x1, y1};
}

// Mean absolute difference per channel (0..255) of two images over a region.
double meanDifference(const Screenshot& a, const Screenshot& b, Region r) {
    double sum = 0.0;
    long count = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            for (int c = 0; c < 3; ++c) sum += std::abs(a.at(x, y)[c] - b.at(x, y)[c]);
            count += 3;
        }
    }
    return count == 0 ? 0.0 : sum / static_cast<double>(count);
}

// Distinct colours, each channel quantised to 16 steps.
std::size_t distinctColours(const Screenshot& image) {
    std::set<int> colours;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        colours.insert((image.rgba[i] >> 4) << 8 | (image.rgba[i + 1] >> 4) << 4 | image.rgba[i + 2] >> 4);
    }
    return colours.size();
}

Region whole() { return {0, 0, kWidth, kHeight}; }

TEST(Screenshots, EveryMainScreenShowsSomethingAndDiffersFromTheOthers) {
    const char* screens[] = {"main_menu",        "level_selection", "shop",        "level_play",
                             "level_pause",      "level_win",       "damage_range", "mission_briefing",
                             "mission_play",     "mission_win"};
    std::map<std::string, Screenshot> images;
    for (const char* name : screens) {
        auto shot = capture(name);
        ASSERT_TRUE(shot.has_value());
        ASSERT_EQ(shot->image.width, kWidth);
        // Not blank: a flat or nearly flat picture has a handful of colours.
        EXPECT_GT(distinctColours(shot->image), 40u) << name;
        images[name] = std::move(shot->image);
    }
    for (auto a = images.begin(); a != images.end(); ++a) {
        for (auto b = std::next(a); b != images.end(); ++b) {
            EXPECT_GT(meanDifference(a->second, b->second, whole()), 2.0) << a->first << " looks like " << b->first;
        }
    }
}

TEST(Screenshots, PanelsCoverTheLevelBehindThem) {
    const auto play = capture("level_play");
    ASSERT_TRUE(play.has_value());
    const struct {
        const char* scenario;
        const char* panel;
    } cases[] = {
        {"level_pause", "/Canvas/PausePanel"},
        {"level_win", "/Canvas/WinPanel"},
        {"mission_win", "/Mission/Canvas/WinPanel"},
    };
    for (const auto& c : cases) {
        const auto shot = capture(c.scenario, {c.panel});
        ASSERT_TRUE(shot.has_value());
        ASSERT_EQ(shot->rects.count(c.panel), 1u) << c.panel << " is not shown";
        EXPECT_GT(meanDifference(play->image, shot->image, regionOf(shot->rects.at(c.panel))), 12.0) << c.panel;
    }
}

// The largest difference of one channel of one pixel of two images over a region.
int largestDifference(const Screenshot& a, const Screenshot& b, Region r) {
    int largest = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(a.at(x, y)[c] - b.at(x, y)[c]));
        }
    }
    return largest;
}

// A dialog's card is opaque: over the main menu's buttons it looks exactly as it does with
// nothing behind it, while the menu around the card is dimmed, not hidden, and takes no tap.
TEST(Screenshots, ADialogsCardHidesTheMenuBehindItAndDimsTheRest) {
    const char* frame = "/Canvas/Settings/Frame";
    const char* beside = "/Canvas/MainFront/Video";  // a menu button left of the card
    const auto over = capture("settings", {frame, beside});
    const auto alone = capture("checks/settings_alone", {frame});
    const auto menu = capture("main_menu");
    ASSERT_TRUE(over.has_value() && alone.has_value() && menu.has_value());
    ASSERT_EQ(over->rects.count(frame), 1u);
    Region card = regionOf(over->rects.at(frame));
    card = {card.x0 + 12, card.y0 + 12, card.x1 - 12, card.y1 - 12};  // inside its rounded corners
    EXPECT_LE(largestDifference(over->image, alone->image, card), 2)
        << "the menu shows through the settings card";
    const Region left{0, kHeight / 3, kWidth / 8, 2 * kHeight / 3};  // beside the card: the menu's side buttons
    EXPECT_GT(meanDifference(over->image, menu->image, left), 8.0) << "the menu beside the card is not dimmed";
    EXPECT_GT(distinctColours(over->image), 40u) << "the menu beside the card is hidden";
    ASSERT_EQ(over->rects.count(beside), 1u) << beside << " is not drawn under the dialog";
    EXPECT_EQ(over->tappable.count(beside), 0u) << "a tap beside the dialog reaches the menu behind it";
}

// The loading screen must never look frozen: its spinner turns from one moment to the next.
TEST(Screenshots, TheLoadingSpinnerTurnsBetweenFrames) {
    const char* circle = "/Canvas/LoadingPanel/LoadingScript/Circle";
    const auto early = capture("loading", {circle});
    const auto later = capture("checks/loading_later", {circle});
    ASSERT_TRUE(early.has_value() && later.has_value());
    ASSERT_EQ(early->rects.count(circle), 1u) << "the spinner is not shown";
    EXPECT_GT(meanDifference(early->image, later->image, regionOf(early->rects.at(circle))), 10.0);
    EXPECT_LT(meanDifference(early->image, later->image, {0, 0, kWidth, kHeight / 4}), 1.0)
        << "more than the spinner changed";
}

// Combat feedback is seen: a hit draws the marker at the crosshair, a kill a marker of its
// own there instead, and damage from an enemy ahead reddens the top edge of the screen, not
// the bottom.
TEST(Screenshots, AHitShowsTheMarkerAndAHurtFlashesTheEdgeItCameFrom) {
    const char* marker = "/Canvas/Hud/HitMarker";
    const char* killMarker = "/Canvas/Hud/KillMarker";
    const auto play = capture("level_play");
    const auto hit = capture("checks/level_hit", {marker, killMarker});
    const auto kill = capture("checks/level_kill", {marker, killMarker});
    const auto hurt = capture("checks/level_hurt");
    ASSERT_TRUE(play.has_value() && hit.has_value() && kill.has_value() && hurt.has_value());
    ASSERT_EQ(hit->rects.count(marker), 1u) << "no hit marker after a hit";
    EXPECT_EQ(hit->rects.count(killMarker), 0u) << "a kill marker after a mere hit";
    EXPECT_GT(meanDifference(play->image, hit->image, regionOf(hit->rects.at(marker))), 10.0);
    ASSERT_EQ(kill->rects.count(killMarker), 1u) << "no kill marker after a kill";
    EXPECT_EQ(kill->rects.count(marker), 0u) << "the hit marker shows for a kill";
    const Region killed = regionOf(kill->rects.at(killMarker));
    EXPECT_GT(meanDifference(play->image, kill->image, killed), 10.0) << "the kill marker is not seen";
    EXPECT_GT(meanDifference(hit->image, kill->image, killed), 10.0) << "a kill looks like a hit";
    const auto redness = [](const Screenshot& image, Region r) {
        double sum = 0.0;
        long count = 0;
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x, ++count) sum += image.at(x, y)[0] - (image.at(x, y)[1] + image.at(x, y)[2]) / 2.0;
        }
        return count == 0 ? 0.0 : sum / static_cast<double>(count);
    };
    const Region top{kWidth / 3, 0, 2 * kWidth / 3, 12};  // between the HUD's corners
    const Region bottom{kWidth / 3, kHeight - 12, 2 * kWidth / 3, kHeight};
    EXPECT_GT(redness(hurt->image, top), redness(play->image, top) + 40.0) << "no flash at the top";
    EXPECT_LT(std::abs(redness(hurt->image, bottom) - redness(play->image, bottom)), 5.0) << "the bottom flashed too";
}

// The play controls of both flows sit where thumbs rest, at every supported window size:
// none in the middle third of the view (where the enemies and the gun are), none overlapping
// another or a read-out of the HUD (counters, objectives, ammunition, the minimap), no two
// read-outs overlapping, each control at least 48 pixels across on a 1280 x 720 screen, a
// tap at its middle reaching it (nothing drawn over it takes the touch), and the reload and
// weapon switch within a thumb's reach of the fire button, in the bottom right.
struct WindowSize {
    int width, height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

bool apart(const PixelRect& a, const PixelRect& b) {
    return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
}

TEST(Screenshots, ThePlayControlsLeaveTheViewsMiddleFreeAndNeverOverlap) {
    const struct {
        const char* scenario;
        std::vector<std::string> controls;
        std::vector<std::string> readouts;
        std::string fire;
        std::vector<std::string> besideFire;
    } huds[] = {
        {"level_play",
         {"/Canvas/PlayerControls/FireButton", "/Canvas/PlayerControls/ReloadButton",
          "/Canvas/PlayerControls/SwitchWeaponButton", "/Canvas/PlayerControls/PauseButton",
          "/Canvas/PlayerControls/MoveStick"},
         {"/Canvas/Hud/Ammo", "/Canvas/Hud/HealthBar", "/Canvas/Hud/HealthText", "/Canvas/Hud/NumberEnemies",
          "/Canvas/Hud/Minimap"},
         "/Canvas/PlayerControls/FireButton",
         {"/Canvas/PlayerControls/ReloadButton", "/Canvas/PlayerControls/SwitchWeaponButton"}},
        {"mission_play",
         {"/Mission/Canvas/Controls/SimpleFire", "/Mission/Canvas/Controls/Reload",
          "/Mission/Canvas/Controls/GunChange", "/Mission/Canvas/Controls/Zoom", "/Mission/Canvas/Controls/Crouch",
          "/Mission/Canvas/Controls/Grenade", "/Mission/Canvas/Controls/Health",
          "/Mission/Canvas/Controls/PauseButton", "/Mission/Canvas/Controls/SensButton",
          "/Mission/Canvas/Controls/MoveStick"},
         {"/Canvas/Hud/Ammo", "/Canvas/Hud/HealthBar", "/Canvas/Hud/HealthText", "/Canvas/Hud/NumberEnemies",
          "/Canvas/Hud/Minimap", "/Mission/Canvas/InGame/Countdown", "/Mission/Canvas/InGame/Objectives",
          "/Mission/Canvas/Controls/GrenadeCount", "/Mission/Canvas/Controls/HealthCount",
          "/Mission/Canvas/Controls/Stance"},
         "/Mission/Canvas/Controls/SimpleFire",
         {"/Mission/Canvas/Controls/Reload", "/Mission/Canvas/Controls/GunChange"}},
    };
    const WindowSize sizes[] = {{800, 600}, {1280, 720}, {1920, 1080}, {844, 390}};  // the last: a phone held sideways
    for (const auto& hud : huds) {
        std::vector<std::string> paths = hud.controls;
        paths.insert(paths.end(), hud.readouts.begin(), hud.readouts.end());
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(hud.scenario) + " " + size.name());
            const auto shot = capture(hud.scenario, paths, size.width, size.height);
            ASSERT_TRUE(shot.has_value());
            for (const std::string& path : paths) ASSERT_EQ(shot->rects.count(path), 1u) << path << " is not shown";
            const float third = static_cast<float>(size.width) / 3.0f;
            for (const std::string& control : hud.controls) {
                const PixelRect& r = shot->rects.at(control);
                EXPECT_TRUE(r.x + r.w <= third || r.x >= 2.0f * third) << control << " reaches into the middle third";
                if (size.width == 1280) {
                    EXPECT_GE(std::min(r.w, r.h), 48.0f) << control << " is too small for a thumb";
                }
                EXPECT_EQ(shot->tappable.count(control), 1u) << "a tap at the middle of " << control << " misses it";
            }
            const PixelRect& fire = shot->rects.at(hud.fire);
            EXPECT_GE(fire.x, 2.0f * third) << "the fire button is not on the right";
            EXPECT_LE(fire.center().y, static_cast<float>(size.height) / 2.0f) << "the fire button is not low";
            for (const std::string& control : hud.besideFire) {
                const PixelRect& r = shot->rects.at(control);
                const float reach = std::hypot(r.center().x - fire.center().x, r.center().y - fire.center().y);
                EXPECT_LE(reach, 1.5f * fire.w) << control << " is out of reach of the fire button's thumb";
            }
            for (std::size_t i = 0; i < paths.size(); ++i) {
                for (std::size_t j = i + 1; j < paths.size(); ++j) {
                    EXPECT_TRUE(apart(shot->rects.at(paths[i]), shot->rects.at(paths[j])))
                        << paths[i] << " overlaps " << paths[j];
                }
            }
        }
    }
}

// Every button of every screen is big enough for a thumb on a 1280 x 720 screen.
TEST(Screenshots, EveryButtonIsThumbSizedAt1280x720) {
    const char* screens[] = {"main_menu",        "level_selection", "shop",       "settings",         "spin_wheel",
                             "level_pause",      "level_win",       "mission_briefing", "mission_win", "damage_range",
                             "checks/loadout",   "checks/mission_sensitivity", "checks/mission_rating"};
    for (const char* name : screens) {
        const auto shot = capture(name, {}, 1280, 720);
        ASSERT_TRUE(shot.has_value());
        EXPECT_FALSE(shot->buttons.empty()) << name << " shows no button";
        for (const auto& [path, r] : shot->buttons) {
            EXPECT_GE(std::min(r.w, r.h), 48.0f) << name << ": " << path << " is " << r.w << " x " << r.h;
        }
    }
}

// The main menu at every window shape: its title, the currency read-outs (the energy's refill
// time under its bar) and the buttons each in a place of its own (each button at least 48
// pixels across at 1280 x 720, and reached by a tap at its middle), and the cash read beside
// the gold, on one row with no read-out between them.
TEST(Screenshots, TheMainMenusTitleCurrenciesAndButtonsLieApartWithTheCashBesideTheGold) {
    const std::string gold = "/Canvas/MainBack/GoldBar";
    const std::string cash = "/Canvas/MainBack/CashBar";
    const std::vector<std::string> paths = {
        gold, cash, "/Canvas/MainBack/Title", "/Canvas/MainBack/EnergyBar", "/Canvas/MainBack/EnergyBar/Refill",
        "/Canvas/MainFront/Play", "/Canvas/MainFront/Missions", "/Canvas/MainFront/Shop", "/Canvas/MainFront/Loadout",
        "/Canvas/MainFront/Settings", "/Canvas/MainFront/Exit", "/Canvas/MainFront/Privacy",
        "/Canvas/MainFront/MoreGames", "/Canvas/MainFront/Video", "/Canvas/MainFront/DoubleGoldVideo",
        "/Canvas/MainFront/Spin"};
    const WindowSize sizes[] = {{800, 600}, {1280, 720}, {1920, 1080}, {844, 390}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name());
        const auto shot = capture("main_menu", paths, size.width, size.height);
        ASSERT_TRUE(shot.has_value());
        for (const std::string& path : paths) ASSERT_EQ(shot->rects.count(path), 1u) << path << " is not shown";
        for (std::size_t i = 0; i < paths.size(); ++i) {
            for (std::size_t j = i + 1; j < paths.size(); ++j) {
                EXPECT_TRUE(apart(shot->rects.at(paths[i]), shot->rects.at(paths[j])))
                    << paths[i] << " overlaps " << paths[j];
            }
            const bool button = paths[i].starts_with("/Canvas/MainFront/");
            if (button && size.width == 1280) {
                const PixelRect& r = shot->rects.at(paths[i]);
                EXPECT_GE(std::min(r.w, r.h), 48.0f) << paths[i] << " is too small for a thumb";
            }
            if (button) {
                EXPECT_EQ(shot->tappable.count(paths[i]), 1u) << "a tap at the middle of " << paths[i] << " misses it";
            }
        }
        const PixelRect& g = shot->rects.at(gold);
        const PixelRect& c = shot->rects.at(cash);
        EXPECT_NEAR(c.center().y, g.center().y, 1.0f) << "the cash is not on the gold's row";
        EXPECT_LE(c.x + c.w, g.x) << "the cash is not left of the gold";
        EXPECT_LT(g.x - (c.x + c.w), 0.1f * g.w) << "the cash is not beside the gold";
    }
}

// The mean colour of a region, per channel (0..255).
std::array<double, 3> meanColour(const Screenshot& image, Region r) {
    std::array<double, 3> sum{};
    long count = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x, ++count) {
            for (int c = 0; c < 3; ++c) sum[c] += image.at(x, y)[c];
        }
    }
    for (double& channel : sum) channel = count == 0 ? 0.0 : channel / static_cast<double>(count);
    return sum;
}

double colourDistance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    double largest = 0.0;
    for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(a[c] - b[c]));
    return largest;
}

// The armory's shop and the loadout store mark the tab that is selected the same way (its
// fill, frame and label), and that mark stands out from the tabs beside it.
TEST(Screenshots, BothStoresMarkTheirSelectedTabAlike) {
    const struct {
        const char* scenario;
        std::string selected, other;
    } stores[] = {
        {"shop", "/Canvas/Shop/RifleTab", "/Canvas/Shop/SniperTab"},
        {"checks/loadout", "/Canvas/Store/PrimaryTabPressed", "/Canvas/Store/SecondaryTab"},
    };
    std::vector<std::array<double, 3>> selected, other;
    for (const auto& store : stores) {
        const auto shot = capture(store.scenario, {store.selected, store.other});
        ASSERT_TRUE(shot.has_value());
        ASSERT_EQ(shot->rects.count(store.selected), 1u) << store.selected << " is not shown";
        ASSERT_EQ(shot->rects.count(store.other), 1u) << store.other << " is not shown";
        selected.push_back(meanColour(shot->image, regionOf(shot->rects.at(store.selected))));
        other.push_back(meanColour(shot->image, regionOf(shot->rects.at(store.other))));
        EXPECT_GT(colourDistance(selected.back(), other.back()), 10.0) << store.scenario << ": the selected tab does not stand out";
    }
    EXPECT_LT(colourDistance(selected[0], selected[1]), 6.0) << "the two stores mark the selected tab differently";
    EXPECT_LT(colourDistance(other[0], other[1]), 6.0) << "the two stores draw their other tabs differently";
}

// The loadout store's weapon entries keep each name clear of the entry's corner marks (the
// lock of a weapon not owned, the owned and equipped marks) at every window shape: the
// longest names ("Heron Marksman", "Tidewater Twelve") ran into the lock.
TEST(Screenshots, TheLoadoutsWeaponNamesLieClearOfTheirEntrysMarks) {
    std::vector<std::string> paths;
    for (const char* row : {"PrimaryBottom", "SecondaryBottom"}) {
        for (int n = 1; n <= 3; ++n) {
            const std::string entry = std::string("/Canvas/Store/WeaponsMain/") + row + "/Entry " + std::to_string(n);
            for (const char* part : {"/Name", "/Locked", "/Owned", "/Equiped"}) paths.push_back(entry + part);
        }
    }
    const WindowSize sizes[] = {{800, 600}, {1280, 720}, {1920, 1080}, {844, 390}};
    for (const char* scenario : {"checks/loadout", "checks/loadout_shotguns"}) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(scenario) + " " + size.name());
            const auto shot = capture(scenario, paths, size.width, size.height);
            ASSERT_TRUE(shot.has_value());
            int names = 0;
            int marks = 0;
            for (std::size_t i = 0; i < paths.size(); i += 4) {
                if (shot->rects.count(paths[i]) == 0) continue;
                ++names;
                for (std::size_t j = i + 1; j < i + 4; ++j) {
                    if (shot->rects.count(paths[j]) == 0) continue;
                    ++marks;
                    EXPECT_TRUE(apart(shot->rects.at(paths[i]), shot->rects.at(paths[j])))
                        << paths[i] << " overlaps " << paths[j];
                }
            }
            EXPECT_EQ(names, 3) << "not three weapon entries shown";
            EXPECT_GE(marks, 3) << "too few marks shown to check";
        }
    }
}

// A dialog's title is written on its card at every window shape, not above it over the
// HUD's counters (a title placed from the top of the screen leaves the card on a 4:3 screen).
TEST(Screenshots, ADialogsTitleLiesOnItsCard) {
    const struct {
        const char* scenario;
        const char* card;
        const char* title;
    } dialogs[] = {
        {"checks/mission_sensitivity", "/Mission/Canvas/SensPanel/Frame", "/Mission/Canvas/SensPanel/Title"},
        {"checks/mission_rating", "/Mission/Canvas/RatePanel/Frame", "/Mission/Canvas/RatePanel/Title"},
        {"settings", "/Canvas/Settings/Frame", "/Canvas/Settings/Title"},
    };
    const WindowSize sizes[] = {{800, 600}, {1280, 720}, {1920, 1080}, {844, 390}};
    for (const auto& d : dialogs) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(d.scenario) + " " + size.name());
            const auto shot = capture(d.scenario, {d.card, d.title}, size.width, size.height);
            ASSERT_TRUE(shot.has_value());
            ASSERT_EQ(shot->rects.count(d.card), 1u) << d.card << " is not shown";
            ASSERT_EQ(shot->rects.count(d.title), 1u) << d.title << " is not shown";
            const PixelRect& card = shot->rects.at(d.card);
            const PixelRect& title = shot->rects.at(d.title);
            EXPECT_TRUE(title.y >= card.y && title.y + title.h <= card.y + card.h) << "the title leaves its card";
        }
    }
}

// Light pixels (text is drawn white or in the HUD's yellow on every screen: red and green
// both high) inside a rectangle, and its size.
std::pair<int, int> lightPixels(const Screenshot& image, Region r) {
    int light = 0;
    int total = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x, ++total) {
            const std::uint8_t* p = image.at(x, y);
            if (p[0] > 200 && p[1] > 200) ++light;
        }
    }
    return {light, total};
}

// A label of one line stays in its box at every window shape: none of its glyphs reach the
// band just under the box, where a text too wide for it would wrap its second line, nor the
// band just right of it, where a run of digits too wide for it would stick out.
TEST(Screenshots, AOneLineLabelStaysInItsBox) {
    const struct {
        const char* scenario;
        const char* label;
    } labels[] = {
        {"mission_briefing", "/Canvas/MissionSelection/Reward/Amount"},
        {"checks/mission_briefing_later", "/Canvas/MissionSelection/Reward/Amount"},
        {"checks/shop_full_purse", "/Canvas/Shop/Gold"},
        {"checks/shop_full_purse", "/Canvas/Shop/Cash"},
        {"checks/effects_lab", "/Canvas/Probe Caption"},
    };
    const WindowSize sizes[] = {{800, 600}, {1280, 720}, {1920, 1080}, {844, 390}};
    for (const auto& l : labels) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(l.scenario) + " " + l.label + " " + size.name());
            const auto shot = capture(l.scenario, {l.label}, size.width, size.height);
            ASSERT_TRUE(shot.has_value());
            ASSERT_EQ(shot->rects.count(l.label), 1u) << l.label << " is not shown";
            const PixelRect& box = shot->rects.at(l.label);
            const int left = std::max(0, static_cast<int>(box.x));
            const int right = std::min(size.width, static_cast<int>(box.x + box.w));
            const int top = std::max(0, size.height - static_cast<int>(box.y + box.h));
            const int bottom = std::min(size.height, size.height - static_cast<int>(box.y));
            const int band = static_cast<int>(box.h / 2.0f);
            const Region under{left, bottom, right, std::min(size.height, bottom + band)};
            const Region beside{right, top, std::min(size.width, right + band), bottom};
            EXPECT_LE(lightPixels(shot->image, under).first, 2) << "glyphs under the box: the label wrapped";
            EXPECT_LE(lightPixels(shot->image, beside).first, 2) << "glyphs right of the box: the label is too wide";
        }
    }
}

TEST(Screenshots, EachScreenDrawsTheTextThatMustBeThere) {
    const struct {
        const char* scenario;
        const char* text;
        const char* says;  // a part of what it must say; empty: any text
        const char* reason;
    } cases[] = {
        {"level_play", "/Canvas/Hud/NumberEnemies", "/", "the kill counter"},
        {"main_menu", "/Canvas/MainFront/Play/Label", "Play", "the play button's label"},
        {"level_selection", "/Canvas/LevelPanel/Chapter 1/Level 1/Label", "1", "the first level's number"},
        {"shop", "/Canvas/Shop/Rifles/Rifle 1/Name", "", "the first rifle's name"},
        {"shop", "/Canvas/Shop/Rifles/Rifle 2/Buy/Label", "1500 cash", "the price on a buy button"},
        {"shop", "/Canvas/Shop/Rifles/Rifle 3/Buy/Label", "120 gold", "the price on a buy button for gold"},
        {"checks/loadout", "/Canvas/Store/PriceTag", "150 gold", "the loadout store's price and its currency"},
        {"checks/loadout", "/Canvas/Store/Buy/Label", "Buy \u00B7 150 gold", "the price on the loadout store's buy button"},
        {"damage_range", "/Canvas/Healing/Heal/Label", "", "the healing panel's first button"},
    };
    for (const auto& c : cases) {
        const auto shot = capture(c.scenario, {c.text});
        ASSERT_TRUE(shot.has_value());
        ASSERT_EQ(shot->rects.count(c.text), 1u) << c.reason << " is not shown";
        ASSERT_EQ(shot->texts.count(c.text), 1u) << c.reason << " has no text";
        EXPECT_NE(shot->texts.at(c.text).find(c.says), std::string::npos)
            << c.reason << " says \"" << shot->texts.at(c.text) << "\", not \"" << c.says << "\"";
        // Some of the box is glyphs, most of it is what lies behind them.
        const auto [light, total] = lightPixels(shot->image, regionOf(shot->rects.at(c.text)));
        EXPECT_GT(light, 20) << c.reason;
        EXPECT_LT(light, total / 2) << c.reason;
    }
}

// The minimap is framed on the play area: the player's marker and every enemy's dot inside
// its frame, and no third of it the empty ground around the level.
TEST(Screenshots, TheMinimapShowsThePlayerAndTheEnemiesOnThePlayArea) {
    const char* minimap = "/Canvas/Hud/Minimap";
    const auto shot = capture("level_play", {minimap});
    ASSERT_TRUE(shot.has_value());
    ASSERT_EQ(shot->rects.count(minimap), 1u) << "the minimap is not shown";
    const Region map = regionOf(shot->rects.at(minimap));
    const auto count = [&](Region r, auto&& is) {
        int n = 0;
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x) n += is(shot->image.at(x, y)) ? 1 : 0;
        }
        return n;
    };
    const auto marker = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 170 && p[2] < 110; };
    const auto dot = [](const std::uint8_t* p) { return p[0] > 180 && p[1] < 90 && p[2] < 90; };
    const auto ground = [](const std::uint8_t* p) {  // the map camera's background, around the level
        return std::abs(p[0] - 0x1A) < 8 && std::abs(p[1] - 0x20) < 8 && std::abs(p[2] - 0x26) < 8;
    };
    EXPECT_GT(count(map, marker), 6) << "no player marker";
    EXPECT_GT(count(map, dot), 5 * 6) << "fewer than level 3's five enemy dots";
    const int third = (map.y1 - map.y0) / 3;
    for (int i = 0; i < 3; ++i) {
        const Region band{map.x0, map.y0 + i * third, map.x1, map.y0 + (i + 1) * third};
        const int area = (band.x1 - band.x0) * (band.y1 - band.y0);
        EXPECT_LT(count(band, ground), area / 4) << "third " << i + 1 << " from the top is mostly empty ground";
    }
}

TEST(Screenshots, TheSameRunGivesTheSamePicture) {
    const auto first = capture("level_play");
    const auto second = capture("level_play");
    ASSERT_TRUE(first.has_value() && second.has_value());
    EXPECT_EQ(first->image.rgba, second->image.rgba);
}

}  // namespace
}  // namespace qf
