/*
 * Keeps the edit dialog's name lists in most-recently-used order. findName is the single lookup:
 * it matches case-insensitively through sameNameIgnoringCase and returns the first hit, which
 * moveNameToTop and removeName act on. leaveNameBox settles a box's text against the list when the
 * box is left. It promotes, inserts or clears as needed, changes the list in place and returns the
 * box's new state.
 */
#include "core/name_list.h"

#include <algorithm>

#include "core/center_import.h"

namespace pinzo {

int findName(const std::vector<std::string>& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (sameNameIgnoringCase(list[i], name)) return static_cast<int>(i);
    }
    return -1;
}

void moveNameToTop(std::vector<std::string>& list, int index) {
    // Index 0 is already at the top and is left alone; for {A,B,C,D} and index 2 the list becomes
    // {C,A,B,D}, and the others keep their order.
    if (index <= 0 || index >= static_cast<int>(list.size())) return;
    const auto at = list.begin() + index;
    std::rotate(list.begin(), at, at + 1);
}

bool removeName(std::vector<std::string>& list, std::string_view name) {
    const int at = findName(list, name);
    if (at < 0) return false;
    // Only the first match is removed.
    list.erase(list.begin() + at);
    return true;
}

namespace {
// Empty text counts as blank too, because all_of holds on an empty range.
bool blank(std::string_view text) {
    // Shift-JIS trail bytes are never below 0x40, so a byte test is safe.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}
}  // namespace

NameBoxState leaveNameBox(std::vector<std::string>& list, NameBoxState box, bool suspended) {
    std::erase_if(box.text, [](char c) { return c == '\r' || c == '\n'; });
    // The box shows a list item only when its index is in range and its text matches byte for
    // byte; any other text, one differing only in case included, is handled as typed.
    const bool shownItem = box.selected >= 0 && box.selected < static_cast<int>(list.size()) &&
                           list[static_cast<std::size_t>(box.selected)] == box.text;
    if (!shownItem) {
        box.selected = -1;
        if (blank(box.text)) {
            box.text.clear();
        } else {
            if (const int at = findName(list, box.text); at >= 0) {
                moveNameToTop(list, at);
            } else {
                list.insert(list.begin(), box.text);
                // With 64 names, the insertion makes 65 and the last, least recent name is
                // dropped.
                if (list.size() > kMaxListNames) list.resize(kMaxListNames);
            }
            // A name listed in other letter case keeps the typed text.
            if (list.front() == box.text) box.selected = 0;
        }
    }
    // Only a browsed item below the top moves; at index 0 it is already there.
    if (suspended && box.selected > 0) {
        moveNameToTop(list, box.selected);
        box.selected = 0;
    }
    return box;
}

}  // namespace pinzo
