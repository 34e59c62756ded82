/*
 * Tests LineSplitter, which takes text in chunks of any size and hands each line to a sink as a
 * TextLine with its head, its length and the offset just past its end. The split helper feeds the
 * chunks in order and stops as soon as feed reports that the sink refused a line. It calls finish
 * only when feeding did not stop, so that a last line without a line feed is delivered. The
 * expectations show that CR LF ends a line, a lone CR stays inside it, and Ctrl-Z ends the text.
 */
#include "core/text_lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace pinzo {
namespace {

// Only the head's first headLimit characters are kept, so a splitter that hands over a longer head
// still compares equal.
struct Seen {
    std::string head;
    std::size_t length;
    std::uint64_t end;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> split(std::string_view text, std::size_t chunk, std::size_t headLimit) {
    std::vector<Seen> seen;
    LineSplitter s(headLimit);
    auto sink = [&](const TextLine& l) {
        seen.push_back({std::string(l.head.substr(0, std::min(l.head.size(), headLimit))), l.length, l.end});
        return true;
    };
    bool more = true;
    // A false from feed means the sink asked to stop, so no later chunk is fed.
    for (std::size_t at = 0; more && at < text.size(); at += chunk) more = s.feed(text.substr(at, chunk), sink);
    if (more) s.finish(sink);
    return seen;
}

TEST(LineSplitter, ReadsLikeTextMode) {
    // "xyzxyzxyzx" has length 10 but its head is cut to 5 characters. The last end is 29 because
    // it counts the Ctrl-Z byte that follows "last".
    const std::vector<Seen> expected{
        {"ab", 2, 4}, {"", 0, 5}, {"a\rb", 3, 10}, {"xyzxy", 10, 22}, {"", 0, 24}, {"last", 4, 29},
    };
    const std::string text = "ab\r\n\na\rb\r\nxyzxyzxyzx\r\n\r\nlast\x1aignored\r\n";
    // Every chunk size, so that lines and CR LF pairs break at every spot.
    for (std::size_t chunk = 1; chunk <= text.size(); ++chunk) EXPECT_EQ(split(text, chunk, 5), expected) << chunk;
}

TEST(LineSplitter, LastLineWithoutLineFeed) {
    EXPECT_EQ(split("a\r\nbc", 2, 10), (std::vector<Seen>{{"a", 1, 3}, {"bc", 2, 5}}));
    EXPECT_EQ(split("a\r\n", 2, 10), (std::vector<Seen>{{"a", 1, 3}}));
    // A lone CR at the very end stays in the line, giving length 2 with nothing after it.
    EXPECT_EQ(split("a\r", 1, 10), (std::vector<Seen>{{"a\r", 2, 2}}));
    EXPECT_TRUE(split("", 1, 10).empty());
    // Ctrl-Z at the start yields no line at all.
    EXPECT_TRUE(split("\x1a" "abc", 1, 10).empty());
    EXPECT_EQ(split("a\r\n\x1a" "b\r\n", 1, 10), (std::vector<Seen>{{"a", 1, 3}})) << "Ctrl-Z at a line start";
}

TEST(LineSplitter, StopsWhenTheSinkSaysSo) {
    int calls = 0;
    // The sink refuses on its second call, so "c" is never delivered.
    splitTextLines("a\nb\nc\n", [&](const TextLine&) { return ++calls < 2; });
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace pinzo
