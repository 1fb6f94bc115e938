#pragma once
// The lock that makes one game process the only user of a data directory.
#include <filesystem>
#include <optional>
#include <string>

namespace qf {

/// An exclusive lock on a data directory (flock on the directory itself; "strike.lock" only
/// names the holder's process id), held until the object dies or the process ends; the kernel
/// drops it when a process is killed. Two holders never coexist, not even two in one process,
/// and removing the lock file changes nothing.
class InstanceLock {
public:
    /// File name of the holder's process id inside the data directory.
    static constexpr const char* kFileName = "strike.lock";

    /// Takes the lock without waiting. Empty, with a message naming the directory (and the
    /// holder's process id when known), when another holder has it or the file cannot be made.
    static std::optional<InstanceLock> acquire(const std::filesystem::path& dataDir, std::string& error);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    /// The locked data directory.
    const std::filesystem::path& directory() const { return dir_; }

private:
    InstanceLock(std::filesystem::path dir, int fd) : dir_(std::move(dir)), fd_(fd) {}
    void release();

    std::filesystem::path dir_;
    int fd_ = -1;
};

}  // namespace qf
