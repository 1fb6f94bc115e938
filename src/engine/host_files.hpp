#pragma once
// Files as the desktop and headless hosts give them: the data directory as the persistent
// directory, built-in resources from the content directory, and an optional device root
// under which the phone storage paths resolve.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/files.hpp"

namespace qf {

class HostFiles final : public Files {
public:
    /// `dataDir`: the persistent directory; `contentDir`: holds resources/NAME.xml or .txt;
    /// `deviceRoot`: none (the desktop default) leaves the phone storage paths absent.
    HostFiles(std::filesystem::path dataDir, std::filesystem::path contentDir,
              std::optional<std::filesystem::path> deviceRoot = std::nullopt);

    std::filesystem::path persistentDataPath() const override { return dataDir_; }
    std::string applicationIdentifier() const override { return "studio.quillfen.strike"; }
    bool isEditor() const override { return false; }
    bool isPlaying() const override { return true; }
    std::optional<std::filesystem::path> deviceRoot() const override { return deviceRoot_; }
    /// content/resources/NAME.xml, else NAME.txt; none for a missing file or a name that is
    /// not one plain file name (letters, digits, "_", "-", ".", not starting with ".").
    std::optional<std::string> loadResourceText(const std::string& name) const override;

private:
    std::filesystem::path dataDir_;
    std::filesystem::path resourceDir_;
    std::optional<std::filesystem::path> deviceRoot_;
};

/// $QUILLFEN_DEVICE_ROOT as an absolute path; none when it is unset or empty.
std::optional<std::filesystem::path> deviceRootFromEnvironment();

}  // namespace qf
