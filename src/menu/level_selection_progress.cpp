/*
 * Draws the player's progress over the level tiles and answers a tap on a locked one with a hint.
 * start() binds OnTile to the tile buttons and draws once; onEnable() draws again, both through
 * refresh(), which asks levelUnlocked, won and nextLevel about the tiles. Progress is never
 * cached: it is read from the store at each redraw and each tap. Tiles are found by name under
 * their page, so a page, tile or child that the scene lacks is skipped.
 */
#include "menu/level_selection_progress.hpp"

#include <fmt/format.h>

#include "menu/level_controller.hpp"
#include "menu/screen_glue.hpp"
#include "platform/log.hpp"
#include "platform/object.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {

namespace {

constexpr int kLevelsPerPage = 10;
constexpr const char* kLockedTile = "#5A616C";  // grey over the button's blue
constexpr const char* kLockedLabel = "#BFC7D1A0";
constexpr const char* kOpenTile = "#FFFFFF";    // white: the button's own look
constexpr const char* kOpenLabel = "#FFFFFF";

// A number without a key counts as not won, and so does a stored value other than 1.
bool won(const SettingsStore& store, int levelNumber) {
    const auto key = keys::levelKey(levelNumber);
    return key && store.getInt(*key) == 1;
}

void paint(GameObject& tile, bool locked) {
    if (auto* image = tile.getComponent<Image>()) image->color = locked ? kLockedTile : kOpenTile;
    if (GameObject* label = tile.child("Label")) {
        if (auto* text = label->getComponent<Text>()) text->color = locked ? kLockedLabel : kOpenLabel;
    }
}

void mark(GameObject& tile, const char* name, bool shown) {
    if (GameObject* child = tile.child(name)) shown ? child->show() : child->hide();
}

}  // namespace

// With 4 as the last level played, the result is 5 once level 4 is won and 4 until then. The final
// level has no successor, so it is returned even when won.
int LevelSelectionProgress::nextLevel(const SettingsStore& store) {
    const int last = store.getInt(keys::kLevelCount);
    if (keys::isLevelNumber(last)) return won(store, last) && last < keys::kLevelTotal ? last + 1 : last;
    for (int n = 1; n <= keys::kLevelTotal; ++n) {
        if (!won(store, n)) return n;
    }
    return keys::kLevelTotal;
}

GameObject* LevelSelectionProgress::tile(int levelNumber) const {
    // Level 10 gives page 0 and level 11 gives page 1.
    const auto page = static_cast<std::size_t>((levelNumber - 1) / kLevelsPerPage);
    GameObject* holder = page < pages.size() ? pages[page].get() : nullptr;
    return holder != nullptr ? holder->child(fmt::format("Level {}", levelNumber)) : nullptr;
}

void LevelSelectionProgress::start() {
    warnUnsetReferences(*this);
    // A second start would otherwise push a second binding onto each button.
    if (bound_) return;
    bound_ = true;
    const Ref<GameObject> self(&gameObject());
    for (int n = 1; n <= keys::kLevelTotal; ++n) {
        GameObject* t = tile(n);
        auto* button = t != nullptr ? t->getComponent<Button>() : nullptr;
        if (button == nullptr) {
            log::warning("{}: LevelSelectionProgress finds no tile button for level {}", gameObject().path(), n);
            continue;
        }
        // Appended, so the bindings the button already has stay in place.
        button->onClick.push_back(Binding{self, "LevelSelectionProgress", "OnTile", OpArg(n)});
    }
    refresh();
}

void LevelSelectionProgress::onEnable() { refresh(); }

void LevelSelectionProgress::refresh() {
    const SettingsStore& store = world().store();
    const int next = nextLevel(store);
    for (int n = 1; n <= keys::kLevelTotal; ++n) {
        GameObject* t = tile(n);
        if (t == nullptr) continue;
        paint(*t, !levelUnlocked(store, n));
        mark(*t, "Done", won(store, n));
        // "LevelCount" can name a level that is still locked, since LevelTest writes it unchecked;
        // such a tile gets no highlight.
        mark(*t, "Next", n == next && levelUnlocked(store, n));
    }
    if (Text* text = hint.get()) text->text.clear();
}

void LevelSelectionProgress::OnTile(int levelNumber) {
    Text* text = hint.get();
    if (text == nullptr) return;
    const bool locked = !levelUnlocked(world().store(), levelNumber);
    // Tapping an open tile writes an empty string, which removes the hint left by an earlier tap.
    text->text = locked ? fmt::format("Win level {} to unlock", levelNumber - 1) : std::string();
}

void LevelSelectionProgress::reflect(TypeBuilder<LevelSelectionProgress>& t) {
    t.field("pages", &LevelSelectionProgress::pages).field("hint", &LevelSelectionProgress::hint);
    t.op("OnTile", &LevelSelectionProgress::OnTile);
}

}  // namespace qf
