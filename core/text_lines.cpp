#include "core/text_lines.h"

#include <algorithm>
#include <cstring>

namespace pinzo {

namespace {
constexpr char kCtrlZ = '\x1a';
}

LineSplitter::LineSplitter(std::size_t headLimit) : headLimit_(headLimit) {}

bool LineSplitter::emit(std::string_view head, std::size_t length, const TextLineSink& sink) {
    TextLine line{head.substr(0, std::min(head.size(), length)), length, consumed_};
    if (!sink(line)) stopped_ = true;
    return !stopped_;
}

bool LineSplitter::feed(std::string_view chunk, const TextLineSink& sink) {
    if (stopped_) return false;
    std::size_t pos = 0;
    while (pos < chunk.size()) {
        const char* start = chunk.data() + pos;
        const std::size_t rest = chunk.size() - pos;
        const void* lf = std::memchr(start, '\n', rest);
        const void* eof = std::memchr(start, kCtrlZ, lf ? static_cast<const char*>(lf) - start : rest);
        if (eof) {
            // Text mode ends at Ctrl-Z: what came before it is the last line.
            const auto n = static_cast<std::size_t>(static_cast<const char*>(eof) - start);
            consumed_ += n + 1;
            if (carryLength_ == 0 && n == 0) {
                stopped_ = true;
                return false;
            }
            if (carryLength_ == 0) {
                emit({start, n}, n, sink);
            } else {
                carry_.append(start, std::min(n, headLimit_ - std::min(headLimit_, carry_.size())));
                emit(carry_, carryLength_ + n, sink);
            }
            carry_.clear();
            carryLength_ = 0;
            stopped_ = true;
            return false;
        }
        if (!lf) {
            const std::size_t room = headLimit_ - std::min(headLimit_, carry_.size());
            carry_.append(start, std::min(rest, room));
            carryLength_ += rest;
            carryEndsWithCr_ = start[rest - 1] == '\r';
            consumed_ += rest;
            return true;
        }
        const auto n = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
        consumed_ += n + 1;
        pos += n + 1;
        bool ok;
        if (carryLength_ == 0) {
            const std::size_t len = (n > 0 && start[n - 1] == '\r') ? n - 1 : n;
            ok = emit({start, len}, len, sink);
        } else {
            const std::size_t room = headLimit_ - std::min(headLimit_, carry_.size());
            carry_.append(start, std::min(n, room));
            std::size_t len = carryLength_ + n;
            const bool cr = n > 0 ? start[n - 1] == '\r' : carryEndsWithCr_;
            if (cr) {
                --len;
                if (carry_.size() > len) carry_.resize(len);
            }
            ok = emit(carry_, len, sink);
            carry_.clear();
            carryLength_ = 0;
        }
        if (!ok) return false;
    }
    return true;
}

void LineSplitter::finish(const TextLineSink& sink) {
    if (!stopped_ && carryLength_ > 0) emit(carry_, carryLength_, sink);
    carry_.clear();
    carryLength_ = 0;
    stopped_ = true;
}

std::string withoutLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '\r' && c != '\n') out += c;
    }
    return out;
}

void splitTextLines(std::string_view text, const TextLineSink& sink, std::size_t headLimit) {
    LineSplitter splitter(headLimit);
    if (splitter.feed(text, sink)) splitter.finish(sink);
}

}  // namespace pinzo
