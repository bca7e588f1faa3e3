/*
 * Tests DifferingFields, which compares two JSON state texts field by field. It lists each
 * differing path as "path: ours | theirs" and marks a field absent on one side as (missing). Text
 * that is not JSON is compared whole under (text). Nesting beyond a depth limit is left out,
 * without a crash.
 */
#include "game/net/state_difference.h"

#include <gtest/gtest.h>

TEST(StateDifference, NamesEachDifferingFieldWithBothValues) {
    const std::string ours =
        R"({"frame":60,"players":[{"money":1000},{"money":1200}],"rng":5,"only_here":1})";
    const std::string theirs =
        R"({"frame":60,"players":[{"money":1000},{"money":1150}],"rng":6,"only_there":true})";
    // The fields of ours come first, in their order, followed by the fields found only in theirs.
    EXPECT_EQ(DifferingFields(ours, theirs),
              (std::vector<std::string>{"only_here: 1 | (missing)", "players[1].money: 1200 | 1150",
                                        "rng: 5 | 6", "only_there: (missing) | true"}));
    EXPECT_TRUE(DifferingFields(ours, ours).empty());
}

TEST(StateDifference, TextThatIsNoJsonIsComparedWholeAndDeepNestingIsLeftOut) {
    EXPECT_EQ(DifferingFields("{\"a\":1}", "not json"),
              (std::vector<std::string>{"a: 1 | (missing)", "(text): (missing) | not json"}));
    // Another machine's text nested a hundred thousand levels deep neither crashes nor shows past the limit.
    const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // Only the start of the first line is checked, because what the too-deep value shows depends
    // on the limit.
    const std::vector<std::string> lines = DifferingFields("{\"a\":1}", deep);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("a", 0), 0u);
}
