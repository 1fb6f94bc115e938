// The sprite table covers the content: every sprite a scene names has a look, every look
// can be drawn (its boxes have room, its glyphs are in the font), and names resolve as
// the content writes them.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/desktop/font_atlas.hpp"
#include "host/desktop/sprite_styles.hpp"

namespace qf::testing {
namespace {

// Checks the sprite table from two sides: names are looked up through findSpriteStyle, and the
// table itself is walked through spriteStyles. The scene test first gathers SpriteUse records by a
// recursive walk over the parsed JSON, keeping the file name so that a failure can say where a
// sprite is named. The other tests look up names written here, compare the boxes of the weapons,
// and load a font to test glyph layers. The tests share no state, so their order does not matter.
struct SpriteUse {
    std::string file;
    std::string sprite;
};

// Repeats write "{n}" and "{i}" into names; any count stands for all of them.
std::string expanded(std::string sprite) {
    // Both markers are three characters long, which the fixed length in the replace call relies
    // on. "weapon_{n}" becomes "weapon_1".
    for (const auto& [marker, value] : {std::pair{"{n}", "1"}, std::pair{"{i}", "0"}}) {
        // The search starts over from the front after a replacement; it ends because neither value
        // contains a marker.
        for (auto at = sprite.find(marker); at != std::string::npos; at = sprite.find(marker))
            sprite.replace(at, 3, value);
    }
    return sprite;
}

// Appends to `out` without clearing it, so one vector can gather the uses of several files.
// Numbers, strings and nulls match neither branch, which ends the recursion.
void collectSprites(const nlohmann::json& node, const std::string& file, std::vector<SpriteUse>& out) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            // A "sprite" key holding an object or array is not a name itself and is searched like
            // other values.
            if (key == "sprite" && value.is_string())
                out.push_back({file, expanded(value.get<std::string>())});
            else
                collectSprites(value, file, out);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) collectSprites(value, file, out);
    }
}

TEST(SpriteStylesTest, EverySpriteTheScenesNameHasALook) {
    std::vector<SpriteUse> uses;
    // Subdirectories are not entered. A missing directory throws, which fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QF_CONTENT_DIR) / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // Malformed JSON throws here, so a broken scene fails the test rather than being skipped.
        collectSprites(nlohmann::json::parse(in), entry.path().filename().string(), uses);
    }
    // With no uses the loop below would pass without checking a thing.
    ASSERT_FALSE(uses.empty()) << "the scenes name sprites";
    for (const SpriteUse& use : uses) {
        EXPECT_NE(findSpriteStyle(use.sprite), nullptr)
            << use.file << " names the sprite \"" << use.sprite << "\", which sprite_styles.cpp does not know";
    }
}

TEST(SpriteStylesTest, TheOnScreenControlsAndScreensHaveLooks) {
    for (const char* sprite : {"panel", "button", "crosshair", "move_stick", "look_pad", "fire_button", "reload_button",
                               "pause_button", "switch_weapon", "star", "star_lit", "coin", "logo"}) {
        EXPECT_NE(findSpriteStyle(sprite), nullptr) << sprite;
    }
}

TEST(SpriteStylesTest, NamesResolveExactlyOrByTheirFamily) {
    struct Case {
        const char* reason;
        const char* sprite;
        const char* style;  // nullptr: no look, a plain rectangle
    };
    // The family's entry is named with its trailing underscore: "shotgun_4" resolves to
    // "shotgun_", while "shotgun" lacks the underscore and finds nothing.
    const Case cases[] = {
        {"an exact name", "star_lit", "star_lit"},
        {"a name that merely starts like another is its own", "star", "star"},
        {"a numbered weapon without a look of its own belongs to its family", "shotgun_4", "shotgun_"},
        {"a family needs its number", "shotgun", nullptr},
        {"an empty sprite", "", nullptr},
        {"an unknown sprite", "dragon", nullptr},
        {"names are case-sensitive, as in the scene data", "Panel", nullptr},
    };
    for (const Case& c : cases) {
        const SpriteStyle* style = findSpriteStyle(c.sprite);
        if (c.style == nullptr) {
            EXPECT_EQ(style, nullptr) << c.reason;
        } else {
            // ASSERT rather than EXPECT, because the next line reads through the pointer.
            ASSERT_NE(style, nullptr) << c.reason;
            EXPECT_EQ(style->name, c.style) << c.reason;
        }
    }
}

// The shop shows its ten weapons side by side, the loadout its three rifles and three
// shotguns one by one: each needs a picture of its own.
TEST(SpriteStylesTest, EveryWeaponOfBothStoresHasAPictureOfItsOwn) {
    // Flattens a look to four numbers per layer. Colours, shapes and glyphs are left out, so two
    // weapons that differ in colour alone count as the same picture.
    const auto boxes = [](const SpriteStyle& style) {
        std::vector<float> out;
        for (const SpriteLayer& layer : style.layers) out.insert(out.end(), {layer.box.x0, layer.box.y0, layer.box.x1, layer.box.y1});
        return out;
    };
    std::vector<std::string> names;
    for (int n = 1; n <= 10; ++n) names.push_back("weapon_" + std::to_string(n));
    for (int n = 1; n <= 3; ++n) names.insert(names.end(), {"rifle_" + std::to_string(n), "shotgun_" + std::to_string(n)});
    std::vector<std::vector<float>> seen;
    for (const std::string& name : names) {
        const SpriteStyle* style = findSpriteStyle(name);
        ASSERT_NE(style, nullptr) << name;
        // A fallback still returns a style, but under the family's name: "shotgun_2" would come
        // back as "shotgun_".
        EXPECT_EQ(style->name, name) << name << " falls back to its family";
        const std::vector<float> shape = boxes(*style);
        // Searched before the shape is added, or it would find itself. One differing coordinate is
        // enough to pass.
        EXPECT_EQ(std::find(seen.begin(), seen.end(), shape), seen.end()) << name << " looks like another";
        seen.push_back(shape);
    }
}

TEST(SpriteStylesTest, EveryLookCanBeDrawn) {
    FontAtlas fonts;
    std::string error;
    ASSERT_TRUE(fonts.load(QF_DEFAULT_FONT_DIR, error)) << error;
    constexpr std::string_view kFeltNotSeen[] = {"look_pad"};  // touch areas drawn as nothing on purpose
    for (const SpriteStyle& style : spriteStyles()) {
        if (std::find(std::begin(kFeltNotSeen), std::end(kFeltNotSeen), style.name) != std::end(kFeltNotSeen)) {
            // The exemption is checked too: a listed look that gains a first layer fails here.
            EXPECT_EQ(style.layers[0].shape, SpriteShape::None) << style.name << " is meant to draw nothing";
            continue;
        }
        ASSERT_NE(style.layers[0].shape, SpriteShape::None) << style.name << " has no layers";
        for (const SpriteLayer& layer : style.layers) {
            // The first None layer ends the look; what follows it is unused and may have an empty
            // box.
            if (layer.shape == SpriteShape::None) break;
            EXPECT_LT(layer.box.x0, layer.box.x1) << style.name;
            EXPECT_LT(layer.box.y0, layer.box.y1) << style.name;
            EXPECT_GT(layer.color.a, 0.0f) << style.name << " has an invisible layer";
            if (layer.shape != SpriteShape::Glyph) continue;
            std::u32string text;
            decodeUtf8(layer.glyph, text);
            // An empty text would skip the glyph loop and pass unnoticed.
            EXPECT_FALSE(text.empty()) << style.name;
            for (char32_t c : text) {
                EXPECT_TRUE(fonts.hasGlyph(c, FontFace::Bold))
                    << style.name << " draws U+" << std::hex << static_cast<unsigned>(c) << ", which the font lacks";
            }
        }
    }
}

}  // namespace
}  // namespace qf::testing
