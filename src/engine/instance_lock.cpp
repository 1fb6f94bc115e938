#include "engine/instance_lock.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

namespace qf {
namespace {

// The holder writes its process id into the file; a reader may catch it empty or half written.
std::string holderText(const std::filesystem::path& lockFile) {
    std::ifstream in(lockFile);
    long pid = 0;
    if (in >> pid && pid > 0) return fmt::format(" (process {})", pid);
    return {};
}

void writePid(int fd) {
    const std::string text = fmt::format("{}\n", ::getpid());
    if (::ftruncate(fd, 0) != 0) return;
    // The process id is only a hint for the message of a refused second process.
    [[maybe_unused]] const ssize_t ignored = ::pwrite(fd, text.data(), text.size(), 0);
}

}  // namespace

std::optional<InstanceLock> InstanceLock::acquire(const std::filesystem::path& dataDir, std::string& error) {
    const std::filesystem::path file = dataDir / kFileName;
    // O_CLOEXEC: a process we start must not inherit (and so keep) the lock.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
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
    writePid(fd);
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
    // Closing the descriptor drops the lock; the file stays (removing it would race a
    // second process that has just opened it).
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace qf
