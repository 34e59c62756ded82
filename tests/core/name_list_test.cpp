/*
 * Tests the recent-names list behind a name box. leaveNameBox files the box's text into the list,
 * usually moving it to the top, and returns the box's new text and selection. Names match
 * regardless of letter case, the list keeps at most 64 entries, and moveNameToTop, removeName and
 * findName edit or search it by index or by name.
 */
#include "core/name_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pinzo {
namespace {

using Names = std::vector<std::string>;

// Names C1 to Cn, in order.
Names numbered(int n) {
    Names names;
    for (int i = 1; i <= n; ++i) names.push_back("C" + std::to_string(i));
    return names;
}

TEST(NameList, LeavingTheBox) {
    const struct {
        const char* what;
        Names list;
        NameBoxState box;
        bool suspended;
        Names listAfter;
        NameBoxState boxAfter;
    } cases[] = {
        {"a new name goes to the top", {"A", "B"}, {"New", -1}, false, {"New", "A", "B"}, {"New", 0}},
        {"line breaks are dropped", {"A"}, {"Ne\r\nw", -1}, false, {"New", "A"}, {"New", 0}},
        {"blanks become empty", {"A"}, {" \t ", -1}, false, {"A"}, {"", -1}},
        {"an empty box changes nothing", {"A", "B"}, {"", -1}, false, {"A", "B"}, {"", -1}},
        {"a typed listed name moves up", {"A", "B", "C"}, {"C", -1}, false, {"C", "A", "B"}, {"C", 0}},
        {"letter case is ignored", {"A", "Bowl"}, {"BOWL", -1}, false, {"Bowl", "A"}, {"BOWL", -1}},
        {"a shown item stays where it is", {"A", "B", "C"}, {"C", 2}, false, {"A", "B", "C"}, {"C", 2}},
        {"a browsed item moves up", {"A", "B", "C"}, {"C", 2}, true, {"C", "A", "B"}, {"C", 0}},
        {"the top item stays", {"A", "B"}, {"A", 0}, true, {"A", "B"}, {"A", 0}},
        {"an edited item is typed text", {"A", "B", "C"}, {"Cx", 2}, true, {"Cx", "A", "B", "C"}, {"Cx", 0}},
    };
    // With suspended false, a shown item (selected 2) stays in place; with it true, a browsed item
    // moves to the top. Typed text that only differs in case moves the listed spelling up, while
    // the box keeps its own text and selection -1. Text edited from an item counts as new.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Names list = c.list;
        const NameBoxState after = leaveNameBox(list, c.box, c.suspended);
        EXPECT_EQ(list, c.listAfter);
        EXPECT_EQ(after.text, c.boxAfter.text);
        EXPECT_EQ(after.selected, c.boxAfter.selected);
    }
}

TEST(NameList, AtMostSixtyFourNames) {
    Names list = numbered(64);
    // At 64 names, a new name goes on top and the last one, C64, is dropped.
    const NameBoxState after = leaveNameBox(list, {"New", -1}, false);
    ASSERT_EQ(list.size(), 64u);
    EXPECT_EQ(list.front(), "New");
    EXPECT_EQ(list.back(), "C63");
    EXPECT_EQ(after.selected, 0);

    // A listed name does not push one out.
    list = numbered(64);
    // Moving a listed name up leaves the count at 64.
    leaveNameBox(list, {"C64", -1}, false);
    ASSERT_EQ(list.size(), 64u);
    EXPECT_EQ(list.front(), "C64");
    EXPECT_EQ(list.back(), "C63");
}

TEST(NameList, MoveAndRemove) {
    Names list = {"A", "B", "C"};
    moveNameToTop(list, 2);
    EXPECT_EQ(list, (Names{"C", "A", "B"}));
    // Indices past the end or negative leave the list unchanged.
    moveNameToTop(list, 3);
    moveNameToTop(list, -1);
    EXPECT_EQ(list, (Names{"C", "A", "B"}));

    // Removal matches regardless of case and reports whether a name was removed.
    EXPECT_TRUE(removeName(list, "a"));
    EXPECT_EQ(list, (Names{"C", "B"}));
    EXPECT_FALSE(removeName(list, "Z"));
    // findName gives the index of a case-insensitive match, or -1.
    EXPECT_EQ(findName(list, "b"), 1);
    EXPECT_EQ(findName(list, "Z"), -1);
}

}  // namespace
}  // namespace pinzo
