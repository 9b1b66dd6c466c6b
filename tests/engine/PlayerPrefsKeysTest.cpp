// PlayerPrefs::Keys: the keys held, sorted, without deleted ones, the same after a reopen.
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Walks one store through writes, a deletion, a reopen and a full wipe, comparing the key list at
// each stage.
TEST(PlayerPrefsKeysTest, ListsHeldKeysSortedWithoutDeletedOnesAndAgainAfterReopen) {
    PlayerPrefs::Close();
    std::string pattern = fs::temp_directory_path().string() + "/prefs-keys-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string path = pattern + "/prefs.db";
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    PlayerPrefs::SetInt("total_coins", 10);
    PlayerPrefs::SetFloat("music_value", 0.5f);
    PlayerPrefs::SetString("Music", "no");
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    // Keys sort by byte value, so 'M' (77) comes before 'm' (109); "gone" was set and deleted just
    // above and must not appear.
    const std::vector<std::string> expected{"Music", "music_value", "total_coins"};
    EXPECT_EQ(PlayerPrefs::Keys(), expected);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    // A closed store lists nothing, so the list after the second Open has to come from the file.
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::Keys(), expected);
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(pattern, ec);
}
