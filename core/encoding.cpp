#include "core/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace pinzo {

namespace {

// The C library's converter, opened once per direction and thread.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("CP932 conversion is not available");
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; on a bad sequence calls onBad with the
    // input position and the output so far, which returns how many input
    // bytes to skip, or 0 to give up.
    template <typename OnBad>
    bool run(std::string_view in, std::string& out, OnBad onBad) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.clear();
        char buf[1024];
        char* src = const_cast<char*>(in.data());
        std::size_t left = in.size();
        while (left > 0) {
            char* dst = buf;
            std::size_t room = sizeof buf;
            const std::size_t r = iconv(cd_, &src, &left, &dst, &room);
            out.append(buf, static_cast<std::size_t>(dst - buf));
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
                const std::size_t skip = onBad(out);
                if (skip == 0) return false;
                const std::size_t n = std::min(skip, left);
                src += n;
                left -= n;
            }
        }
        char* dst = buf;
        std::size_t room = sizeof buf;
        iconv(cd_, nullptr, nullptr, &dst, &room);
        out.append(buf, static_cast<std::size_t>(dst - buf));
        return true;
    }

private:
    iconv_t cd_;
};

}  // namespace

std::string cp932ToUtf8(std::string_view bytes) {
    thread_local Converter toUtf8("UTF-8", "CP932");
    std::string out;
    toUtf8.run(bytes, out, [](std::string& o) {
        o += "\xef\xbf\xbd";  // U+FFFD
        return std::size_t{1};
    });
    return out;
}

std::optional<std::string> utf8ToCp932(std::string_view text) {
    thread_local Converter toCp932("CP932", "UTF-8");
    std::string out;
    if (!toCp932.run(text, out, [](std::string&) { return std::size_t{0}; })) return std::nullopt;
    return out;
}

}  // namespace pinzo
