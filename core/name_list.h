#pragma once
// The centre and event lists of the edit dialog's two name boxes: most
// recently used first, at most 64 names. Names are Shift-JIS bytes; a name
// is found in the list with letter case ignored, as the box's own search did.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pinzo {

inline constexpr std::size_t kMaxListNames = 64;

// Position of the name in the list, -1 when it is not there.
int findName(const std::vector<std::string>& list, std::string_view name);

// Moves the name at index to the top; nothing for an index outside the list.
void moveNameToTop(std::vector<std::string>& list, int index);

// Removes the listed name; false when it is not there.
bool removeName(std::vector<std::string>& list, std::string_view name);

struct NameBoxState {
    std::string text;   // what the box shows
    int selected = -1;  // the list position shown, -1 for a typed text
};

// Leaving a name box. Line breaks are dropped. A typed text that is blank
// becomes empty; any other typed text goes to the top (a listed one moves
// there, a new one is inserted and the name past 64 drops off). A name that
// was browsed to with the arrow keys (suspended) moves to the top as well.
NameBoxState leaveNameBox(std::vector<std::string>& list, NameBoxState box, bool suspended);

}  // namespace pinzo
