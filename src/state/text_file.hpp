#pragma once
// Atomic replacement for the game's own files (the weapon catalogue; reads go through
// platform/regular_file.hpp). A replacement is staged in a temporary file beside the target,
// flushed to the disk, then renamed over it, so a reader or a crash sees the old file or the
// new one whole.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace qf {

/// Replaces `file` with `contents` (rights 0600); false with `error` naming the file, and
/// `file` untouched, when it cannot.
bool replaceTextFile(const std::filesystem::path& file, std::string_view contents, std::string& error);

/// New contents written in full and flushed to a temporary file in the target's directory,
/// not yet in place. Dropped without commit(), the temporary is removed.
class StagedFile {
public:
    /// Writes and flushes the temporary; none with `error` naming `file` when it cannot.
    static std::optional<StagedFile> stage(const std::filesystem::path& file, std::string_view contents,
                                           std::string& error);
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile();

    /// Renames the temporary over the target; false with `error` (the target untouched).
    bool commit(std::string& error);
    /// The temporary file ("." + name + ".tmp-XXXXXX" beside the target).
    const std::filesystem::path& temporary() const { return temporary_; }

private:
    StagedFile(std::filesystem::path target, std::filesystem::path temporary)
        : target_(std::move(target)), temporary_(std::move(temporary)) {}
    std::filesystem::path target_;
    std::filesystem::path temporary_;  ///< empty once committed or moved from
};

}  // namespace qf
