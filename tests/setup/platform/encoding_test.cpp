#include "setup/platform/text_encoding.h"

#include <gtest/gtest.h>

namespace {

TEST(ExternalText, Utf8StaysAndShiftJisIsConverted) {
    EXPECT_EQ(ExternalTextToUtf8("ID=ソフト\r\n"), "ID=ソフト\r\n");
    EXPECT_EQ(ExternalTextToUtf8("\xEF\xBB\xBFname"), "name");
    // ソ is 0x83 0x5C in Shift-JIS: its second byte is a backslash.
    EXPECT_EQ(ExternalTextToUtf8("\x83\x5C\x83\x74\x83\x67\\x"), "ソフト\\x");
    // 0x80 and 0xA0 mean nothing in CP932.
    EXPECT_EQ(ExternalTextToUtf8("a\x80z"), "a\xEF\xBF\xBDz");
}

TEST(ExternalText, RejectsMalformedUtf8) {
    EXPECT_TRUE(IsValidUtf8("plain ASCII and ひらがな 😀"));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong '/'
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(IsValidUtf8("\xE3\x81"));          // cut short
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // above U+10FFFF
}

TEST(ExternalText, NamesCompareIgnoringAsciiCaseOnly) {
    EXPECT_TRUE(EqualIgnoringAsciiCase("BasicOption", "basicoption"));
    EXPECT_FALSE(EqualIgnoringAsciiCase("abc", "abd"));
    EXPECT_FALSE(EqualIgnoringAsciiCase("ÄBC", "äbc"));
}

}  // namespace
