// The sprite table: every sprite name the content uses, and how it is drawn.
#include "host/desktop/sprite_styles.hpp"

#include <iterator>

namespace qf {

namespace {

// The palette, so related sprites stay of one family.
constexpr Color kWhite = rgb(0xFFFFFF);
constexpr Color kControlPlate = rgb(0x262C36, 0.72f);  // on-screen controls over the 3D view
constexpr Color kControlEdge = rgb(0xFFFFFF, 0.55f);
constexpr Color kAccent = rgb(0x2C6BD6);
constexpr Color kTrack = rgb(0x151A22, 0.8f);
constexpr Color kGold = rgb(0xF2B632);
constexpr Color kGoldDeep = rgb(0x9C6A0E);
constexpr Color kHighlight = rgb(0xFFD54A);
constexpr Color kGreen = rgb(0x2FA84F);
constexpr Color kRed = rgb(0xE5484D);
constexpr Color kSteel = rgb(0x6A727E);
constexpr Color kGunmetal = rgb(0x3A3F47);
constexpr Color kWood = rgb(0x7A5230);

// Marks a layer as a detail that keeps its own colour on a tinted sprite.
constexpr SpriteLayer detail(SpriteLayer layer) {
    layer.detail = true;
    return layer;
}

constexpr SpriteLayer plate(Color color, float rounding = 0.0f, SpriteBox box = {}) {
    return {SpriteShape::Plate, color, box, rounding, 0.0f, {}, false};
}
constexpr SpriteLayer frame(Color color, float thickness, float rounding = 0.0f, SpriteBox box = {}) {
    return {SpriteShape::Frame, color, box, rounding, thickness, {}, false};
}
constexpr SpriteLayer circle(Color color, SpriteBox box = {}) {
    return {SpriteShape::Circle, color, box, 0.0f, 0.0f, {}, false};
}
constexpr SpriteLayer ring(Color color, float thickness, SpriteBox box = {}) {
    return {SpriteShape::Ring, color, box, 0.0f, thickness, {}, false};
}
constexpr SpriteLayer bar(Color color, float rounding, SpriteBox box = {}) {
    return {SpriteShape::Bar, color, box, rounding, 0.0f, {}, false};
}
constexpr SpriteLayer radialBar(Color color, float thickness) {
    return {SpriteShape::RadialBar, color, {}, 0.0f, thickness, {}, false};
}
constexpr SpriteLayer glyph(std::string_view text, Color color, SpriteBox box = {}) {
    return {SpriteShape::Glyph, color, box, 0.0f, 0.0f, text, false};
}
constexpr SpriteLayer cross(Color color, float thickness, SpriteBox box = {}) {
    return {SpriteShape::Cross, color, box, 0.0f, thickness, {}, false};
}
constexpr SpriteLayer sector(Color color) { return {SpriteShape::Sector, color, {}, 0.0f, 0.0f, {}, false}; }
constexpr SpriteLayer slash(Color color, float thickness, SpriteBox box = {}) {
    return {SpriteShape::Slash, color, box, 0.0f, thickness, {}, false};
}

// A round on-screen control: a translucent disc with a light rim, the icon on top.
constexpr SpriteLayer kControlDisc = circle(kControlPlate);
constexpr SpriteLayer kControlRim = detail(ring(kControlEdge, 0.05f));
constexpr SpriteBox kIconBox{0.18f, 0.18f, 0.82f, 0.82f};
constexpr SpriteBox kSpeakerBox{0.05f, 0.15f, 0.55f, 0.85f};
constexpr SpriteBox kBanknoteBox{0.0f, 0.2f, 1.0f, 0.8f};

constexpr std::array<SpriteLayer, kMaxSpriteLayers> kCoin{circle(kGold), detail(ring(kGoldDeep, 0.1f)),
                                                          detail(glyph("$", kGoldDeep, {0.22f, 0.22f, 0.78f, 0.78f}))};

// Weapons keep their materials on any tint.
constexpr std::array<SpriteLayer, kMaxSpriteLayers> kRifle{
    detail(plate(kGunmetal, 0.2f, {0.0f, 0.38f, 0.2f, 0.62f})),     // stock
    detail(plate(kSteel, 0.15f, {0.18f, 0.44f, 0.72f, 0.66f})),     // body
    detail(plate(kGunmetal, 0.0f, {0.7f, 0.52f, 1.0f, 0.6f})),      // barrel
    detail(plate(kGunmetal, 0.2f, {0.42f, 0.16f, 0.52f, 0.46f}))};  // magazine

// The ten weapons of the shop, each its own silhouette: stock, receiver, barrel and one
// telling part (a magazine, a carry handle, a scope), in its own materials.
constexpr Color kPolymer = rgb(0x565D67);  // light enough to read on the dark cards
constexpr Color kBarrel = rgb(0x8A929E);
constexpr Color kTan = rgb(0xA8926A);
constexpr Color kOlive = rgb(0x5B6B45);

struct GunParts {
    SpriteBox stock, body, barrel, part;
    Color stockColor, bodyColor, partColor;
};

constexpr std::array<SpriteLayer, kMaxSpriteLayers> gun(const GunParts& g) {
    return {detail(plate(g.stockColor, 0.25f, g.stock)), detail(plate(g.bodyColor, 0.15f, g.body)),
            detail(plate(kBarrel, 0.0f, g.barrel)), detail(plate(g.partColor, 0.25f, g.part))};
}

constexpr std::array<std::array<SpriteLayer, kMaxSpriteLayers>, 10> kWeaponLooks{
    // mp5: short and boxy, a straight magazine.
    gun({{0.04f, 0.44f, 0.2f, 0.6f}, {0.18f, 0.42f, 0.6f, 0.66f}, {0.58f, 0.52f, 0.78f, 0.6f},
         {0.42f, 0.12f, 0.5f, 0.44f}, kPolymer, kSteel, kPolymer}),
    // ak47: wood stock, long barrel, a deep magazine in wood.
    gun({{0.0f, 0.34f, 0.24f, 0.58f}, {0.22f, 0.44f, 0.64f, 0.64f}, {0.62f, 0.52f, 0.98f, 0.59f},
         {0.4f, 0.08f, 0.52f, 0.46f}, kWood, kSteel, kWood}),
    // m4: black, with a carry handle over the receiver.
    gun({{0.02f, 0.42f, 0.2f, 0.6f}, {0.18f, 0.42f, 0.64f, 0.66f}, {0.62f, 0.5f, 0.96f, 0.57f},
         {0.28f, 0.66f, 0.5f, 0.78f}, kPolymer, kSteel, kPolymer}),
    // c46: a bullpup, no stock beyond the receiver, the magazine behind the grip.
    gun({{0.04f, 0.4f, 0.16f, 0.62f}, {0.14f, 0.38f, 0.7f, 0.68f}, {0.68f, 0.5f, 1.0f, 0.58f},
         {0.16f, 0.1f, 0.28f, 0.4f}, kPolymer, kOlive, kPolymer}),
    // mk16: tan, a thick receiver, a short magazine.
    gun({{0.0f, 0.4f, 0.2f, 0.64f}, {0.18f, 0.4f, 0.66f, 0.72f}, {0.64f, 0.5f, 0.9f, 0.6f},
         {0.4f, 0.16f, 0.5f, 0.42f}, kTan, kTan, kPolymer}),
    // AS50: heavy and long, a scope.
    gun({{0.0f, 0.36f, 0.22f, 0.6f}, {0.2f, 0.42f, 0.6f, 0.62f}, {0.58f, 0.47f, 1.0f, 0.57f},
         {0.28f, 0.66f, 0.54f, 0.8f}, kPolymer, kSteel, kPolymer}),
    // 32A: a long wooden stock, a thin barrel, a small scope.
    gun({{0.0f, 0.34f, 0.36f, 0.56f}, {0.34f, 0.44f, 0.58f, 0.6f}, {0.56f, 0.5f, 1.0f, 0.54f},
         {0.36f, 0.62f, 0.58f, 0.72f}, kWood, kSteel, kPolymer}),
    // ksr-29: olive, a big scope.
    gun({{0.0f, 0.38f, 0.26f, 0.62f}, {0.24f, 0.44f, 0.62f, 0.62f}, {0.6f, 0.5f, 1.0f, 0.56f},
         {0.24f, 0.64f, 0.62f, 0.86f}, kOlive, kOlive, kPolymer}),
    // dragunov: a skeleton wooden stock, the scope set forward.
    gun({{0.0f, 0.42f, 0.3f, 0.58f}, {0.28f, 0.46f, 0.6f, 0.6f}, {0.58f, 0.51f, 1.0f, 0.55f},
         {0.44f, 0.62f, 0.64f, 0.72f}, kWood, kSteel, kPolymer}),
    // msr-Elite: tan stock, a thick suppressed barrel, a long scope.
    gun({{0.0f, 0.38f, 0.22f, 0.64f}, {0.2f, 0.42f, 0.56f, 0.64f}, {0.54f, 0.47f, 1.0f, 0.6f},
         {0.22f, 0.66f, 0.56f, 0.8f}, kTan, kGunmetal, kPolymer}),
};

// A pump shotgun: the family's look, and the first shotgun's.
constexpr std::array<SpriteLayer, kMaxSpriteLayers> kShotgun{
    detail(plate(kWood, 0.25f, {0.0f, 0.36f, 0.28f, 0.6f})),     // stock
    detail(plate(kSteel, 0.1f, {0.26f, 0.46f, 0.56f, 0.64f})),   // receiver
    detail(plate(kGunmetal, 0.0f, {0.54f, 0.5f, 1.0f, 0.62f})),  // barrel
    detail(plate(kWood, 0.3f, {0.6f, 0.38f, 0.82f, 0.5f}))};     // pump

// The loadout's three rifles and three shotguns, each its own silhouette too.
constexpr std::array<std::array<SpriteLayer, kMaxSpriteLayers>, 6> kLoadoutLooks{
    // Marsh Carbine: short, olive, a short barrel and magazine.
    gun({{0.08f, 0.42f, 0.26f, 0.6f}, {0.24f, 0.42f, 0.6f, 0.64f}, {0.58f, 0.51f, 0.8f, 0.59f},
         {0.4f, 0.18f, 0.48f, 0.44f}, kOlive, kOlive, kPolymer}),
    // Reedcutter AR: a long black receiver with a sight block on top.
    gun({{0.0f, 0.4f, 0.2f, 0.62f}, {0.18f, 0.42f, 0.68f, 0.64f}, {0.66f, 0.5f, 0.98f, 0.58f},
         {0.4f, 0.64f, 0.5f, 0.74f}, kGunmetal, kPolymer, kGunmetal}),
    // Heron Marksman: a long wooden stock, a long thin barrel, a long scope.
    gun({{0.0f, 0.36f, 0.3f, 0.58f}, {0.28f, 0.44f, 0.6f, 0.6f}, {0.58f, 0.5f, 1.0f, 0.55f},
         {0.3f, 0.62f, 0.62f, 0.74f}, kWood, kSteel, kPolymer}),
    // Bogside Pump: the pump shotgun.
    kShotgun,
    // Fenwick Auto: black polymer, a box magazine under the receiver.
    gun({{0.02f, 0.4f, 0.24f, 0.6f}, {0.22f, 0.42f, 0.62f, 0.64f}, {0.6f, 0.5f, 0.96f, 0.6f},
         {0.38f, 0.14f, 0.52f, 0.44f}, kPolymer, kGunmetal, kPolymer}),
    // Tidewater Twelve: two barrels side by side over a short wooden fore-end.
    gun({{0.0f, 0.34f, 0.3f, 0.58f}, {0.28f, 0.44f, 0.46f, 0.62f}, {0.44f, 0.56f, 1.0f, 0.64f},
         {0.44f, 0.46f, 1.0f, 0.54f}, kWood, kSteel, kBarrel}),
};

constexpr SpriteStyle kStyles[] = {
    // Screens and buttons.
    // A card is opaque, so nothing behind it shows through its text; a panel covering the
    // screen is drawn as a screen or, over other UI, as a dimmed backdrop with a card
    // around its content (panel_look.hpp).
    {"panel", false, {plate(rgb(0x0E141E), 0.03f), detail(frame(rgb(0xFFFFFF, 0.08f), 0.004f, 0.03f))}},
    {"panel_screen", false, {plate(rgb(0x0E141E, 0.84f), 0.03f), detail(frame(rgb(0xFFFFFF, 0.08f), 0.004f, 0.03f))}},
    {"dialog_backdrop", false, {detail(plate(rgb(0x05080D, 0.72f)))}},
    {"dialog_card", false, {plate(rgb(0x1B2836), 0.04f), detail(frame(rgb(0xFFFFFF, 0.16f), 0.004f, 0.04f))}},
    {"button", false, {plate(kAccent, 0.22f), detail(frame(rgb(0xFFFFFF, 0.28f), 0.05f, 0.22f))}},
    // Both stores mark their chosen tab with this over the button, so they read alike.
    {"highlight", false, {plate(rgb(0xFFD54A, 0.12f), 0.12f), frame(kHighlight, 0.05f, 0.12f)}},
    {"stat_selected", false, {plate(rgb(0xFFFFFF, 0.14f), 0.2f), detail(frame(kHighlight, 0.04f, 0.2f))}},
    {"logo", false,
     {detail(glyph("QUILLFEN STRIKE", rgb(0x000000, 0.5f), {0.01f, -0.03f, 1.01f, 0.97f})),  // shadow
      glyph("QUILLFEN STRIKE", kHighlight)}},
    {"loading_circle", false, {ring(rgb(0xFFFFFF, 0.18f), 0.12f), radialBar(kWhite, 0.12f)}},
    // Bars: the fill takes the Image's colour, the track stays dark.
    {"health_bar", false, {detail(plate(kTrack, 0.3f)), bar(kRed, 0.3f, {0.015f, 0.15f, 0.985f, 0.85f})}},
    // The floating health bar's pieces: a dark track and fills painted by Image.color.
    {"bar_track", false, {plate(kTrack, 0.3f)}},
    {"bar_fill", false, {bar(kWhite, 0.3f, {0.02f, 0.18f, 0.98f, 0.82f})}},
    {"stat_bar", false, {detail(plate(kTrack, 0.3f)), bar(rgb(0x3FA9F5), 0.3f, {0.01f, 0.15f, 0.99f, 0.85f})}},
    // The level's on-screen controls.
    {"crosshair", false, {cross(rgb(0xFFFFFF, 0.9f), 0.08f)}},
    // Combat feedback: a white cross for a hit, a red one in a ring for a kill, red screen edges.
    {"hit_marker", false, {glyph("\u2715", rgb(0xFFFFFF, 0.95f))}},
    {"kill_marker", false, {detail(ring(rgb(0xFF4040, 0.9f), 0.08f)), glyph("\u2715", rgb(0xFF4040))}},
    {"damage_edge", false, {plate(rgb(0xFF2020))}},
    {"move_stick", false, {ring(rgb(0xFFFFFF, 0.45f), 0.05f), circle(rgb(0xFFFFFF, 0.35f), {0.3f, 0.3f, 0.7f, 0.7f})}},
    // The look area (the right half of the screen) is felt, not seen: a faint plate over it
    // cost a software renderer a blend of half the screen's pixels each frame for a tint of
    // about 1%.
    {"look_pad", false, {}},
    {"fire_button", false,
     {circle(rgb(0xD83A3A, 0.8f)), kControlRim, detail(cross(kWhite, 0.08f, {0.26f, 0.26f, 0.74f, 0.74f}))}},
    {"reload_button", false, {kControlDisc, kControlRim, detail(glyph("\u21BB", kWhite, kIconBox))}},
    {"switch_weapon", false, {kControlDisc, kControlRim, detail(glyph("\u21C4", kWhite, kIconBox))}},
    // The mission's own controls, of the same family: a scope, a stance arrow, a first-aid
    // cross, a grenade, and a gear for the look sensitivity.
    {"zoom_button", false,
     {kControlDisc, kControlRim, detail(ring(kWhite, 0.08f, {0.26f, 0.26f, 0.74f, 0.74f})),
      detail(cross(kWhite, 0.06f, {0.2f, 0.2f, 0.8f, 0.8f}))}},
    {"crouch_button", false, {kControlDisc, kControlRim, detail(glyph("\u21E9", kWhite, kIconBox))}},
    {"health_kit_button", false, {kControlDisc, kControlRim, detail(glyph("\u271A", rgb(0xFF5A5A), kIconBox))}},
    {"grenade_button", false,
     {kControlDisc, kControlRim, detail(circle(rgb(0x8A9A5B), {0.3f, 0.2f, 0.7f, 0.6f})),
      detail(plate(kSteel, 0.3f, {0.43f, 0.58f, 0.57f, 0.76f}))}},
    {"look_button", false, {kControlDisc, kControlRim, detail(glyph("\u2699", kWhite, kIconBox))}},
    {"pause_button", false,
     {kControlDisc, kControlRim, detail(plate(kWhite, 0.2f, {0.34f, 0.3f, 0.45f, 0.7f})),
      detail(plate(kWhite, 0.2f, {0.55f, 0.3f, 0.66f, 0.7f}))}},
    {"minimap", false, {plate(rgb(0x10161C, 0.7f), 0.04f), detail(frame(rgb(0xFFFFFF, 0.6f), 0.015f, 0.04f))}},
    // Sound and music switches.
    {"sound_on", false, {glyph("\u25C0", kWhite, kSpeakerBox), glyph(")))", kWhite, {0.5f, 0.15f, 0.95f, 0.85f})}},
    {"sound_off", false,
     {glyph("\u25C0", rgb(0xFFFFFF, 0.5f), kSpeakerBox), detail(glyph("\u2715", kRed, {0.5f, 0.2f, 0.95f, 0.8f}))}},
    {"music_on", false, {glyph("\u266B", kWhite)}},
    {"music_off", false,
     {glyph("\u266B", rgb(0xFFFFFF, 0.45f)), detail(slash(kRed, 0.08f, {0.1f, 0.1f, 0.9f, 0.9f}))}},
    // The adaptive resolution's switch: a grid of pixels, struck through while it is off.
    {"resolution_on", false, {glyph("\u25A6", kWhite)}},
    {"resolution_off", false,
     {glyph("\u25A6", rgb(0xFFFFFF, 0.45f)), detail(slash(kRed, 0.08f, {0.1f, 0.1f, 0.9f, 0.9f}))}},
    // Rewards, money and ratings.
    {"star", false, {glyph("\u2605", rgb(0x5A5F6A))}},
    {"star_lit", false, {glyph("\u2605", rgb(0xFFC83A))}},
    {"sparkle", false, {glyph("\u2726", rgb(0xFFE27A))}},
    {"coin", false, kCoin},
    {"gold", false, kCoin},
    {"cash", false,
     {plate(rgb(0x3FA34D), 0.2f, kBanknoteBox), detail(frame(rgb(0x1E6B2A), 0.08f, 0.2f, kBanknoteBox)),
      detail(glyph("$", kWhite, {0.0f, 0.24f, 1.0f, 0.76f}))}},
    {"energy", false,
     {circle(rgb(0x2C8BD6)), detail(ring(rgb(0x17365E), 0.1f)), detail(glyph("\u26A1", kHighlight, kIconBox))}},
    {"grenade", false,
     {circle(rgb(0x5B6B3A), {0.15f, 0.0f, 0.85f, 0.7f}),                       // body
      detail(plate(kGunmetal, 0.3f, {0.38f, 0.62f, 0.62f, 0.8f})),              // fuse
      detail(ring(kSteel, 0.25f, {0.56f, 0.7f, 0.8f, 0.94f})),                  // pin ring
      detail(plate(rgb(0x3E4A28), 0.4f, {0.3f, 0.28f, 0.7f, 0.36f}))}},         // groove
    // The spin wheel: a dark disc with a gold rim and hub, slices painted by their Image
    // colour, and the pointer above it.
    {"wheel", false, {circle(rgb(0x1B2836)), detail(ring(kGold, 0.03f))}},
    {"wheel_segment", false, {sector(rgb(0x2C6BD6))}},
    {"wheel_rim", false,
     {detail(ring(kGold, 0.035f)), detail(circle(kGoldDeep, {0.43f, 0.43f, 0.57f, 0.57f})),
      detail(circle(kGold, {0.45f, 0.45f, 0.55f, 0.55f}))}},
    {"wheel_pointer", false,
     {detail(glyph("\u25BC", rgb(0x000000, 0.45f), {0.04f, -0.06f, 1.04f, 0.94f})), glyph("\u25BC", kRed)}},
    // The armory's markers and weapons.
    {"equipped", false, {circle(kGreen), detail(glyph("\u2713", kWhite, kIconBox))}},
    // Owned is a plain dot, so a card that is owned and equipped shows one tick, not two.
    {"owned", false, {ring(rgb(0x9FD9A8, 0.9f), 0.14f), detail(circle(rgb(0x9FD9A8), {0.32f, 0.32f, 0.68f, 0.68f}))}},
    {"upgrade_available", false, {circle(kGreen), detail(glyph("\u25B2", kWhite, {0.22f, 0.2f, 0.78f, 0.76f}))}},
    {"lock", false,
     {ring(rgb(0xC8CDD6), 0.2f, {0.28f, 0.4f, 0.72f, 0.9f}),           // shackle
      plate(rgb(0xC8CDD6), 0.15f, {0.18f, 0.05f, 0.82f, 0.58f}),       // body
      detail(circle(rgb(0x2A2F38), {0.43f, 0.22f, 0.57f, 0.38f}))}},  // keyhole
    {"weapon_1", false, kWeaponLooks[0]},
    {"weapon_2", false, kWeaponLooks[1]},
    {"weapon_3", false, kWeaponLooks[2]},
    {"weapon_4", false, kWeaponLooks[3]},
    {"weapon_5", false, kWeaponLooks[4]},
    {"weapon_6", false, kWeaponLooks[5]},
    {"weapon_7", false, kWeaponLooks[6]},
    {"weapon_8", false, kWeaponLooks[7]},
    {"weapon_9", false, kWeaponLooks[8]},
    {"weapon_10", false, kWeaponLooks[9]},
    {"rifle_1", false, kLoadoutLooks[0]},
    {"rifle_2", false, kLoadoutLooks[1]},
    {"rifle_3", false, kLoadoutLooks[2]},
    {"shotgun_1", false, kLoadoutLooks[3]},
    {"shotgun_2", false, kLoadoutLooks[4]},
    {"shotgun_3", false, kLoadoutLooks[5]},
    {"weapon_", true, kRifle},
    {"rifle_", true, kRifle},
    {"shotgun_", true, kShotgun},
};

constexpr bool namesAreUnique() {
    for (std::size_t i = 0; i < std::size(kStyles); ++i) {
        for (std::size_t j = i + 1; j < std::size(kStyles); ++j) {
            if (kStyles[i].name == kStyles[j].name) return false;
        }
    }
    return true;
}
static_assert(namesAreUnique(), "a sprite name stands for one look");

bool matches(const SpriteStyle& style, std::string_view sprite) {
    return style.prefix ? sprite.starts_with(style.name) : sprite == style.name;
}

}  // namespace

const SpriteStyle* findSpriteStyle(std::string_view sprite) {
    if (sprite.empty()) return nullptr;
    const SpriteStyle* best = nullptr;
    for (const SpriteStyle& style : kStyles) {
        if (!matches(style, sprite)) continue;
        if (!style.prefix) return &style;
        if (best == nullptr || style.name.size() > best->name.size()) best = &style;
    }
    return best;
}

const SpriteStyle& defaultButtonStyle() {
    static const SpriteStyle& button = *findSpriteStyle("button");
    return button;
}

std::span<const SpriteStyle> spriteStyles() { return kStyles; }

}  // namespace qf
