#pragma once
// The engine log's back end: standard error always, the log file once opened, and listeners.
// Every function is safe to call at any time, from any thread, before anything is opened.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/log.hpp"

namespace qf::logging {

// Receives every line at any level, with the bare message (no prefix).
using Listener = std::function<void(LogLevel level, const std::string& message)>;

// Starts writing to `file` (e.g. strike.log in the data directory), appending; replaces an
// earlier file. A file that cannot be opened is reported on standard error and skipped.
void openFile(const std::filesystem::path& file);

// Lines below `min` no longer reach standard error (the file and listeners still get them).
// Default: Info.
void setStderrLevel(LogLevel min);

// Adds a listener; returns its id for removeListener. Listeners may log themselves. Lines
// are delivered outside the lock: one written on another thread while the listener is
// removed may still reach it.
int addListener(Listener listener);

// Removes the listener with this id; an unknown id is ignored.
void removeListener(int id);

// Flushes and closes the log file; standard error and listeners stay.
void shutdown();

}  // namespace qf::logging
