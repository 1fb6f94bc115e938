// The data directory: where it is, that it is private, and atomic file replacement.
#include "engine/data_dir.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/scratch_dir.hpp"

namespace qf {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Tests how the data directory is chosen from a flag, these three environment variables and the
// user database, and how it is created on disk. The choice is tested by setting all three
// variables anew for every row, so nothing leaks from one row to the next, with an Environment
// object putting the caller's values back at the end. The creation test works in a scratch
// directory and reads the resulting permission bits back with modeOf().
constexpr std::array<const char*, 3> kVariables = {"QUILLFEN_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Sets the variables for one case and puts the old values back afterwards.
class Environment {
public:
    // An unset variable is saved as nullopt and an empty one as an empty string, so that each
    // comes back as it was.
    Environment() {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // Runs also when a test leaves early, so later tests in the same process see the old
    // environment.
    ~Environment() {
        for (const auto& [name, value] : saved_) set(name.c_str(), value ? value->c_str() : nullptr);
    }
    // nullptr removes the variable, while "" sets it to an empty value. The rows need both, since
    // the two are different states that should resolve alike.
    static void set(const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    // Holds copies of the values, because the pointer getenv() gives may not outlive a later
    // setenv() of the same name.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Reads the user database and not HOME, so the result stays the same while the test changes HOME.
// It is empty when the user has no entry, and the rows then expect an empty path.
std::string userHome() {
    const passwd* entry = getpwuid(getuid());
    return entry ? entry->pw_dir : "";
}

struct DirCase {
    const char* reason;
    std::optional<fs::path> flag;
    const char* quillfen;  // nullptr: unset
    const char* xdg;
    const char* home;
    std::string expected;
};

TEST(DataDir, ResolutionOrder) {
    const DirCase cases[] = {
        {"the command line wins over every variable", fs::path("/flag/dir"), "/q", "/xdg", "/home/p", "/flag/dir"},
        {"the game's own variable comes next", std::nullopt, "/q", "/xdg", "/home/p", "/q"},
        {"then the XDG data home", std::nullopt, nullptr, "/xdg", "/home/p", "/xdg/quillfen-strike"},
        {"an empty variable counts as unset", std::nullopt, "", "/xdg", "/home/p", "/xdg/quillfen-strike"},
        {"an empty flag counts as not given", fs::path(), "/q", nullptr, "/home/p", "/q"},
        {"a relative XDG data home is ignored, as XDG says", std::nullopt, nullptr, "rel/xdg", "/home/p",
         "/home/p/.local/share/quillfen-strike"},
        {"the home directory last", std::nullopt, nullptr, nullptr, "/home/p", "/home/p/.local/share/quillfen-strike"},
        {"a relative HOME is ignored like a relative XDG data home", std::nullopt, nullptr, nullptr, "rel/home",
         userHome().empty() ? "" : userHome() + "/.local/share/quillfen-strike"},
        {"no HOME: the user's home from the user database", std::nullopt, nullptr, nullptr, nullptr,
         userHome().empty() ? "" : userHome() + "/.local/share/quillfen-strike"},
    };
    // Has to exist before the first set() below, or it would save a row's values as the old ones.
    Environment restore;
    for (const DirCase& c : cases) {
        Environment::set("QUILLFEN_DATA_DIR", c.quillfen);
        Environment::set("XDG_DATA_HOME", c.xdg);
        Environment::set("HOME", c.home);
        EXPECT_EQ(resolveDataDir(c.flag), fs::path(c.expected)) << c.reason;
    }
}

// Keeps the set-id and sticky bits along with the rwx bits. A path that cannot be read gives 0,
// which matches none of the modes expected here.
unsigned modeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

TEST(DataDir, IsMadeWithItsParentsForTheOwnerOnly) {
    test::ScratchDir scratch;
    // Neither "share" nor the directory below it exists yet, so both have to be made.
    const fs::path dir = scratch / "share/quillfen-strike";
    std::string error;
    ASSERT_TRUE(ensurePrivateDir(dir, error)) << error;
    EXPECT_EQ(modeOf(dir), 0700u);
    EXPECT_EQ(modeOf(dir.parent_path()), 0700u) << "a parent we made";

    ::chmod(dir.c_str(), 0755);
    // The mode was just loosened to 0755, and a second call must succeed without tightening it
    // again.
    ASSERT_TRUE(ensurePrivateDir(dir, error)) << error;
    EXPECT_EQ(modeOf(dir), 0755u) << "an existing directory is never changed";

    // A regular file stands where the directory should be. The call has to fail and name the path
    // in its message, and it has to fail as well when the file is a parent.
    std::ofstream(scratch / "plain") << "x";
    EXPECT_FALSE(ensurePrivateDir(scratch / "plain", error));
    EXPECT_THAT(error, HasSubstr((scratch / "plain").string()));
    EXPECT_FALSE(ensurePrivateDir(scratch / "plain/below", error)) << "under a file";
    EXPECT_FALSE(ensurePrivateDir(fs::path(), error)) << "no directory could be resolved";
}

}  // namespace
}  // namespace qf
