// Whole-file replacement of the game's own files.
#include "state/text_file.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/scratch_dir.hpp"

namespace qf {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Masks off the file type bits that st_mode also holds, leaving the nine permission bits.
unsigned modeOf(const fs::path& path) {
    // The word struct is required, because a function of the same name hides the type.
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(TextFile, AFileIsReplacedWholeWithOwnerOnlyRightsAndNoTemporaryLeft) {
    test::ScratchDir scratch;
    const fs::path file = scratch / "Weapons.xml";
    // The unnamed stream closes at the end of the statement, so the old text is on disk before the
    // replacement starts.
    std::ofstream(file) << "old contents that are longer than the new";
    ::chmod(file.c_str(), 0644);
    std::string error;
    ASSERT_TRUE(replaceTextFile(file, "new", error)) << error;
    EXPECT_EQ(test::ScratchDir::read(file), "new");
    // The old file had 0644, so the result shows that its rights are not carried over.
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1)
        << "a temporary file was left behind";

    // A missing parent directory is not created: the call returns false and names the path in the
    // error.
    EXPECT_FALSE(replaceTextFile(scratch / "missing/Weapons.xml", "x", error));
    EXPECT_THAT(error, HasSubstr("missing/Weapons.xml"));
}

}  // namespace
}  // namespace qf
