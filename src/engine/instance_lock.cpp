#include "engine/instance_lock.hpp"

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/data_dir.hpp"
#include "platform/log.hpp"

namespace qf {
namespace {

// The holder writes its process id into the lock file; a reader may catch it empty or half written.
std::string holderText(const std::filesystem::path& lockFile) {
    std::string ignored;
    const int fd = openOwnFile(lockFile, O_RDONLY, ignored);
    if (fd < 0) return {};
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    ::close(fd);
    const long pid = n > 0 ? std::strtol(text, nullptr, 10) : 0;
    return pid > 0 ? fmt::format(" (process {})", pid) : std::string();
}

// The process id is only a hint for the message of a refused second process: a lock file
// that is a link or not ours is left alone (the lock itself is on the directory).
void writePid(const std::filesystem::path& lockFile) {
    std::string error;
    const int fd = openOwnFile(lockFile, O_RDWR | O_CREAT, error);
    if (fd < 0) {
        log::warning("{}; the process id of this game is not written there", error);
        return;
    }
    const std::string text = fmt::format("{}\n", ::getpid());
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t ignored = ::pwrite(fd, text.data(), text.size(), 0);
    }
    ::close(fd);
}

}  // namespace

std::optional<InstanceLock> InstanceLock::acquire(const std::filesystem::path& dataDir, std::string& error) {
    const std::filesystem::path file = dataDir / kFileName;
    // The lock is on the directory itself, so removing the lock file cannot let a second game
    // in. O_CLOEXEC: a process we start must not inherit (and so keep) the lock.
    const int fd = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = fmt::format("cannot lock the data directory {}: {}", dataDir.string(), std::strerror(errno));
        return std::nullopt;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int failure = errno;
        ::close(fd);
        if (failure == EWOULDBLOCK) {
            error = fmt::format(
                "the data directory {} is in use by another Quillfen Strike process{}; "
                "close it first or choose another directory with --data-dir",
                dataDir.string(), holderText(file));
        } else {
            error = fmt::format("cannot lock the data directory {}: {}", dataDir.string(), std::strerror(failure));
        }
        return std::nullopt;
    }
    writePid(file);
    return InstanceLock(dataDir, fd);
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : dir_(std::move(other.dir_)), fd_(std::exchange(other.fd_, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        release();
        dir_ = std::move(other.dir_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

InstanceLock::~InstanceLock() { release(); }

void InstanceLock::release() {
    // Closing the directory's descriptor drops the lock; the lock file stays (it only names
    // the holder).
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace qf
