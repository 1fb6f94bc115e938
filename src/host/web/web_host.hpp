#pragma once
// The game in a web page: the desktop host's window, view, input and sound on SDL2's browser
// backend (a canvas with WebGL 2, touch, mouse and keyboard, Web Audio), stepped by the
// browser's main loop (one frame per animation frame), with the data directory kept in
// IndexedDB (SavedProgress). Content, sounds and font are the page's preloaded file system.
namespace qf {

class GameSession;
class UiLayout;

/// Opens the canvas and the game and hands the loop to the browser; returns at once (the
/// page goes on running the game). Returns 1 when the game cannot start (the page shows why).
int runWeb();

/// The running game and the UI layout of its last drawn frame, for the page's probe;
/// nullptr before the game has started and after it has ended.
GameSession* webSession();
const UiLayout* webLayout();

}  // namespace qf
