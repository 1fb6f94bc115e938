/*
 * Replaces a file in two steps. stage writes and flushes a temporary beside the target, and commit
 * renames it into place and then syncs the directory. The temporary's path marks ownership: while
 * it is not empty, the destructor deletes that file.
 */
#include "state/text_file.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace qf {
namespace fs = std::filesystem;
namespace {

std::string failure(const char* verb, const fs::path& file, int error) {
    return std::string("cannot ") + verb + " " + file.string() + ": " + std::strerror(error);
}

// Writes all of `contents` to `fd`, retrying short writes and interruptions.
bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t n = ::write(fd, contents.data(), contents.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero return sets no errno, so one is supplied; stage takes an error of 0 as
            // success.
            if (n == 0) errno = EIO;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes a rename durable; a directory that cannot be opened only loses that guarantee.
void syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

fs::path directoryOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

}  // namespace

std::optional<StagedFile> StagedFile::stage(const fs::path& file, std::string_view contents, std::string& error) {
    // The same directory keeps the rename within one filesystem. mkostemp overwrites the X's in
    // place, hence a mutable string.
    std::string temp = (directoryOf(file) / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // made with rights 0600
    if (fd < 0) {
        error = failure("write", file, errno);
        return std::nullopt;
    }
    int problem = 0;
    if (!writeAll(fd, contents) || ::fsync(fd) != 0) problem = errno;
    // The descriptor is closed even after a failed write, and the first error is the one kept.
    if (::close(fd) != 0 && problem == 0) problem = errno;
    if (problem != 0) {
        error = failure("write", file, problem);
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    return StagedFile(file, fs::path(temp));
}

// Emptying the source's path leaves one owner, so the moved-from object deletes nothing.
StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::exchange(other.temporary_, fs::path())) {}

StagedFile::~StagedFile() {
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool StagedFile::commit(std::string& error) {
    if (temporary_.empty()) {
        error = "cannot write " + target_.string() + ": nothing staged";
        return false;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error = failure("write", target_, errno);
        return false;  // the destructor removes the temporary
    }
    // The temporary's name no longer exists; clearing it disarms the destructor and makes a second
    // commit fail.
    temporary_.clear();
    syncDirectory(directoryOf(target_));
    return true;
}

bool replaceTextFile(const fs::path& file, std::string_view contents, std::string& error) {
    std::optional<StagedFile> staged = StagedFile::stage(file, contents, error);
    return staged.has_value() && staged->commit(error);
}

}  // namespace qf
