#pragma once
// Files as the game sees them: the application's data directories, built-in text resources,
// and the device root under which the phone storage paths resolve.
#include <filesystem>
#include <optional>
#include <string>

namespace qf {

class Files {
public:
    virtual ~Files() = default;
    /// The platform's default persistent data directory (the data directory on the desktop).
    virtual std::filesystem::path persistentDataPath() const = 0;
    /// The application identifier ("studio.quillfen.strike").
    virtual std::string applicationIdentifier() const = 0;
    /// True inside the editor tool (never, in this game's hosts).
    virtual bool isEditor() const = 0;
    /// True while the game plays (always, once a host runs it).
    virtual bool isPlaying() const = 0;
    /// The directory under which absolute phone storage paths ("/storage/sdcard0") resolve;
    /// none on the desktop, so those candidates are absent and the real root is never touched.
    virtual std::optional<std::filesystem::path> deviceRoot() const = 0;
    /// A built-in text resource by name (content/resources/NAME.*), or none.
    virtual std::optional<std::string> loadResourceText(const std::string& name) const = 0;
};

}  // namespace qf
