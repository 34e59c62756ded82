/*
 * Holds the splitter's slow path. feed itself handles each line that lies whole in one chunk
 * before any Ctrl-Z, and next() takes the rest: lines that span chunks, and the line a Ctrl-Z
 * ends. The carry keeps at most headLimit bytes of a spanning line while carryLength_ counts its
 * whole length.
 */
#include "core/text_lines.h"

#include <algorithm>
#include <cstring>

namespace pinzo {

namespace {
constexpr char kCtrlZ = '\x1a';
}

LineSplitter::LineSplitter(std::size_t headLimit) : headLimit_(headLimit) {}

std::size_t LineSplitter::findEnd(std::string_view chunk) {
    const void* z = std::memchr(chunk.data(), kCtrlZ, chunk.size());
    return z ? static_cast<std::size_t>(static_cast<const char*>(z) - chunk.data()) : chunk.size();
}

LineSplitter::Step LineSplitter::next(std::string_view chunk, std::size_t& pos, std::size_t eof, TextLine& line) {
    const char* start = chunk.data() + pos;
    const std::size_t rest = chunk.size() - pos;
    const void* lf = std::memchr(start, '\n', rest);
    const std::size_t toEof = eof - pos;
    // The chunk's Ctrl-Z comes before the next LF, so the bytes up to it are the last line. No CR
    // is dropped here, and consumed_ counts the Ctrl-Z itself.
    if (toEof < rest && (!lf || start + toEof < static_cast<const char*>(lf))) {
        // Text mode ends at Ctrl-Z: what came before it is the last line.
        const std::size_t n = toEof;
        consumed_ += n + 1;
        pos = chunk.size();
        if (carryLength_ == 0 && n == 0) return Step::End;
        if (carryLength_ == 0) {
            line = TextLine{{start, n}, n, consumed_};
        } else {
            carry_.append(start, std::min(n, headLimit_ - std::min(headLimit_, carry_.size())));
            const std::size_t length = carryLength_ + n;
            line = TextLine{std::string_view(carry_).substr(0, std::min(carry_.size(), length)), length, consumed_};
        }
        return Step::Last;
    }
    if (!lf) {
        const std::size_t room = headLimit_ - std::min(headLimit_, carry_.size());
        carry_.append(start, std::min(rest, room));
        carryLength_ += rest;
        // Lets a chunk that opens with LF drop a CR that closed the previous chunk.
        carryEndsWithCr_ = start[rest - 1] == '\r';
        consumed_ += rest;
        pos = chunk.size();
        return Step::Partial;
    }
    const auto n = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
    consumed_ += n + 1;
    pos += n + 1;
    if (carryLength_ == 0) {
        const std::size_t len = (n > 0 && start[n - 1] == '\r') ? n - 1 : n;
        line = TextLine{{start, len}, len, consumed_};
        return Step::Line;
    }
    const std::size_t room = headLimit_ - std::min(headLimit_, carry_.size());
    carry_.append(start, std::min(n, room));
    std::size_t len = carryLength_ + n;
    // When n is 0 the CR can only be the carry's last byte: a carry of "AB\r" followed by "\n"
    // gives len 3 - 1 = 2 and the head "AB".
    const bool cr = n > 0 ? start[n - 1] == '\r' : carryEndsWithCr_;
    if (cr) {
        --len;
        if (carry_.size() > len) carry_.resize(len);
    }
    line = TextLine{std::string_view(carry_).substr(0, std::min(carry_.size(), len)), len, consumed_};
    // The line views carry_, so feed clears the carry only after the sink has returned.
    carryPending_ = true;
    return Step::Line;
}

std::string withoutLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '\r' && c != '\n') out += c;
    }
    return out;
}

}  // namespace pinzo
