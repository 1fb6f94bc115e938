// The WebAssembly build's entry (the browser build's counterpart of main.cpp): the page's
// file system is ready (strike_pre.js waits for the saved progress), so the types are
// registered, the game starts and the browser runs its loop.
#include "app/strike_types.hpp"
#include "host/web/web_host.hpp"

int main() {
    qf::registerStrikeTypes();
    return qf::runWeb();
}
