// Writing the in-memory data directory through to IndexedDB (strike_pre.js does the writing).
#include "host/web/saved_progress.hpp"

#include <emscripten.h>

#include <system_error>

namespace qf {

SavedProgress::SavedProgress(std::filesystem::path storeFile) : storeFile_(std::move(storeFile)), seen_(stamp()) {}

SavedProgress::Stamp SavedProgress::stamp() const {
    std::error_code ec;
    Stamp now;
    now.modified = std::filesystem::last_write_time(storeFile_, ec);
    if (ec) return {};
    now.size = std::filesystem::file_size(storeFile_, ec);
    return now;
}

void SavedProgress::afterFrame(double now) {
    const Stamp current = stamp();
    if (current == seen_ && now - lastWrite_ < kPeriodSeconds) return;
    seen_ = current;
    lastWrite_ = now;
    flush();
}

void SavedProgress::flush() {
    // Coalesced on the page's side: a write asked for while one runs follows it.
    EM_ASM({ Module.qfSaveProgress(); });
}

}  // namespace qf
