#pragma once
// Splits Shift-JIS text into lines the way the old program's C runtime read
// them in text mode: LF ends a line, a CR right before it is dropped, a
// Ctrl-Z ends the text, and a last line without LF still counts.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pinzo {

struct TextLine {
    // The line's bytes: all of them, or at least the splitter's head limit
    // for a longer line; enough for every check the readers make.
    std::string_view head;
    // The whole length of the line in bytes, without its line end.
    std::size_t length = 0;
    // Bytes of the input consumed up to and including this line's end.
    std::uint64_t end = 0;
};

// Return false from the callback to stop reading.
using TextLineSink = std::function<bool(const TextLine&)>;

class LineSplitter {
public:
    // Lines longer than headLimit are delivered with only their first
    // headLimit bytes, so memory stays small whatever the input holds.
    explicit LineSplitter(std::size_t headLimit = 4096);

    // Feeds the next chunk; returns false once the sink stopped or a Ctrl-Z
    // ended the text (further input is then ignored).
    bool feed(std::string_view chunk, const TextLineSink& sink);
    // Delivers a last line that had no line feed.
    void finish(const TextLineSink& sink);
    // Bytes of a line that has begun but not yet ended.
    std::size_t pendingLength() const { return carryLength_; }

private:
    bool emit(std::string_view head, std::size_t length, const TextLineSink& sink);

    std::size_t headLimit_;
    std::string carry_;  // head of a line that spans chunks
    std::size_t carryLength_ = 0;
    bool carryEndsWithCr_ = false;
    std::uint64_t consumed_ = 0;
    bool stopped_ = false;
};

// The text without its CR and LF bytes: a name must fit on one line of the
// files it is written to. Neither byte is ever part of a double-byte
// character, so the rest stays whole.
std::string withoutLineBreaks(std::string_view text);

// Convenience for text held in memory.
void splitTextLines(std::string_view text, const TextLineSink& sink, std::size_t headLimit = 4096);

}  // namespace pinzo
