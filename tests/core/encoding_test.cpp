#include "core/encoding.h"

#include <gtest/gtest.h>

namespace pinzo {
namespace {

TEST(Encoding, RoundTripsTheCharactersScoreFilesHold) {
    const char* texts[] = {
        "ラウンドワン梅田店", "ﾎﾞｳﾘﾝｸﾞ", "①㈱№", "髙﨑", "ABC 123 ~\\", "～－", "", "ピンゾー Ver.4.50",
    };
    for (const char* t : texts) {
        const auto bytes = utf8ToCp932(t);
        ASSERT_TRUE(bytes.has_value()) << t;
        EXPECT_EQ(cp932ToUtf8(*bytes), t);
    }
    EXPECT_EQ(utf8ToCp932("ア").value(), "\x83\x41");
    EXPECT_EQ(utf8ToCp932("ｱ").value(), "\xb1");
    EXPECT_EQ(utf8ToCp932("\\").value(), "\\");
}

TEST(Encoding, BytesWithoutAUnicodeFormShowAsReplacement) {
    EXPECT_EQ(cp932ToUtf8("a\x82"), "a\xef\xbf\xbd");
    EXPECT_EQ(cp932ToUtf8("\x85\x40x"), "\xef\xbf\xbd@x");  // unassigned row: lead byte only is dropped
    EXPECT_EQ(utf8ToCp932("🎳"), std::nullopt);
    EXPECT_EQ(utf8ToCp932("\xff"), std::nullopt);
}

}  // namespace
}  // namespace pinzo
