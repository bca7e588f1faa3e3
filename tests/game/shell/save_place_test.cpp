/*
 * Checks how ChooseSaveFolders picks the folder saves are written to and the one also read, from
 * where the game's data folder was found, whether it is writable, and the user's data folder. A
 * writable Current or ProgramFolder folder is written beside the game; otherwise the user's folder
 * is written and the game's own read; an Installed folder is never used.
 */
#include "game/shell/save_place.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(SavePlace, BesideAWritableGameFolderElseInTheUsersDataFolder) {
    // The user's save folder is the user data folder with "korokoro/savedata" added, as every row
    // with "/home/user/.local/share" expects.
    const fs::path beside = "savedata", users = "/home/user/.local/share/korokoro/savedata";
    struct Case {
        DataFolder found;
        bool writable;
        const char* user_data;
        // An empty path means no folder for that role: with no user data folder and an unwritable
        // game folder, nothing is written and the game's own folder is only read.
        fs::path written, also_read;
    };
    const Case cases[] = {
        {DataFolder::Current, true, "/home/user/.local/share", beside, users},
        {DataFolder::ProgramFolder, true, "/home/user/.local/share", beside, users},
        {DataFolder::ProgramFolder, false, "/home/user/.local/share", users, beside},
        {DataFolder::Missing, false, "/home/user/.local/share", users, beside},
        // An installed game's data folder is never written, not even by a user who could.
        {DataFolder::Installed, true, "/home/user/.local/share", users, {}},
        {DataFolder::Installed, false, "/home/user/.local/share", users, {}},
        // No user data folder: only the game's own folder is left.
        {DataFolder::Current, true, "", beside, {}},
        {DataFolder::Current, false, "", {}, beside},
        {DataFolder::Installed, false, "", {}, {}},
    };
    for (const Case& c : cases) {
        const SaveFolders folders = ChooseSaveFolders(c.found, c.writable, c.user_data);
        EXPECT_EQ(folders.written, c.written)
            << static_cast<int>(c.found) << " " << c.writable << " " << c.user_data;
        EXPECT_EQ(folders.also_read, c.also_read)
            << static_cast<int>(c.found) << " " << c.writable << " " << c.user_data;
    }
}

}  // namespace
