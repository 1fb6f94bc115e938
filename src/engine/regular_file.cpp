/*
 * Reads a whole regular file into a string, up to a size limit given by the caller. The path is
 * opened first, and type and size are then asked of the open descriptor, so the checks hold for
 * the very file that is read even if the path is replaced meanwhile. Each refusal goes through one
 * lambda that sets the kind and the error text and yields nullopt; on success the error text is
 * left untouched.
 */
#include "platform/regular_file.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

namespace qf {
namespace {

// Closes the descriptor on every way out of the reader. Copying is deleted because two owners
// would close the same number twice, and the second close could hit a file opened since.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Words that fit between "it is" and "not a regular file"; asked only once S_ISREG has failed.
std::string describeType(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "of an unknown kind";
}

}  // namespace

std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& error, FileLinks links, FileRefusal* refusal) {
    // Takes the kind when the caller passed no pointer, so the code below need not test for null.
    FileRefusal ignored = FileRefusal::None;
    FileRefusal& why = refusal != nullptr ? *refusal : ignored;
    const auto refuse = [&](FileRefusal kind, const std::string& reason) {
        why = kind;
        error = fmt::format("cannot read {}: {}", file.string(), reason);
        return std::nullopt;
    };
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the type is checked before any read.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == FileLinks::Refuse ? O_NOFOLLOW : 0);
    const Descriptor fd(::open(file.c_str(), flags));
    if (fd.get() < 0) {
        // Saved at once, since later library calls may overwrite errno.
        const int failure = errno;
        if (failure == ENOENT) return refuse(FileRefusal::Missing, std::strerror(failure));
        if (failure == ELOOP && links == FileLinks::Refuse) {
            return refuse(FileRefusal::NotARegularFile, "it is a symbolic link, which is not followed");
        }
        return refuse(FileRefusal::Unreadable, std::strerror(failure));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return refuse(FileRefusal::Unreadable, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) {
        return refuse(FileRefusal::NotARegularFile, "it is " + describeType(info.st_mode) + ", not a regular file");
    }
    const std::string tooLarge = fmt::format("it is larger than the limit of {} bytes", maxBytes);
    // Refuses before reading anything. A file of exactly maxBytes passes: with a limit of 100, 100
    // bytes are read and 101 refused.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return refuse(FileRefusal::TooLarge, tooLarge);
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        // A signal came before any data was read, so trying again loses nothing.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse(FileRefusal::Unreadable, std::strerror(errno));
        if (n == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) return refuse(FileRefusal::TooLarge, tooLarge);
        text.append(buffer, static_cast<std::size_t>(n));
    }
    // Clears whatever kind the caller's variable held before.
    why = FileRefusal::None;
    return text;
}

}  // namespace qf
