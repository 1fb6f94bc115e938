// The WebAssembly build's entry: the page's file system is ready (strike_pre.js waits for
// the saved progress), so the game starts at once and the browser runs its loop.
#include "host/web/web_host.hpp"

int main() { return qf::runWeb(); }
