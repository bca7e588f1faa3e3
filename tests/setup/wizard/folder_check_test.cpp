// The folder page's checks: the grouped size texts, the space codes and the path check.

#include "setup/wizard/folder_check.h"

#include "tests/setup/platform/temp_home.h"

namespace {

TEST(GroupedNumber, RightAlignsWithCommasIn25Characters) {
    EXPECT_EQ(GroupedNumber(1234567), std::string(16, ' ') + "1,234,567");
    EXPECT_EQ(GroupedNumber(0), std::string(24, ' ') + "0");
    EXPECT_EQ(GroupedNumber(999), std::string(22, ' ') + "999");
    EXPECT_EQ(GroupedNumber(1000), std::string(20, ' ') + "1,000");
    EXPECT_EQ(GroupedNumber(9223372036854775807), "9,223,372,036,854,775,807");
    EXPECT_EQ(GroupedNumber(-2048), "-" + std::string(20, ' ') + "2,048");
}

TEST(SpaceCode, ExactlyNoFreeByteMeansUnwritable) {
    EXPECT_EQ(SpaceCode(100, 100), 0);
    EXPECT_EQ(SpaceCode(101, 100), 0);
    EXPECT_EQ(SpaceCode(99, 100), 1);
    EXPECT_EQ(SpaceCode(-1, 100), 1);  // a file system that cannot be read
    EXPECT_EQ(SpaceCode(0, 100), 2);
    EXPECT_EQ(SpaceCode(0, 0), 0);
    // The needed size is compared as a signed number.
    EXPECT_EQ(SpaceCode(5, 0x8000000000000000ULL), 0);
}

using PathCheck = TempHome;

TEST_F(PathCheck, RefusesWhatNamesCannotHoldAndFoldersThatAreNotTheInstallsOwn) {
    std::string share = home_ + "/.local/share";
    EXPECT_EQ(FreeBytesFor("relative/folder"), 0);
    EXPECT_GT(FreeBytesFor(share + "/not/yet/there"), 0);

    struct Case {
        std::string path;
        bool passes;
    };
    const Case cases[] = {
        {share + "/ころころタウン", true},  // hidden parents are ordinary on this system
        {share + "/ころころタウン/", true},
        {"/opt/games/korokoro", true},
        {"C:\\Games\\Koro", true},
        {share + "/Game.1", false},  // a dot in the install's own folder
        {share + "/./Game", false},
        {share + "/../Game", false},
        {share + "//Game", false},
        {"C:\\Games\\\\Koro", false},
        {"/opt/a:b", false},
        {"C:Games", false},
        {"/opt/what?", false},
        {"/opt/a*b", false},
        {"/opt/\"quoted\"", false},
        {"/opt/a<b>", false},
        {"/opt/a|b", false},
        {"", false},
        {"/", false},  // folders the install must never treat as its own
        {home_, false},
        {share, false},
        {home_ + "/Desktop", false},
        {home_ + "/.config", false},
    };
    for (const Case& c : cases) EXPECT_EQ(PassesPathCheck(c.path), c.passes) << c.path;
}

}  // namespace
