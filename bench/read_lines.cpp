// The floor of the view's cost (view_cost.sh): a program that only reads a
// score file and holds its lines.
//   pinzo-read-lines FILE      prints the number of lines
//
// It leaves the allocator as it is, like pinzo-cli, which it is compared
// with: baseline.h tunes it for the in-process benchmarks.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: pinzo-read-lines FILE\n", stderr);
        return 64;
    }
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f) {
        std::perror(argv[1]);
        return 2;
    }
    std::string bytes;
    char buf[1 << 16];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
    std::fclose(f);

    std::vector<std::string> lines;
    const std::string_view all = bytes;
    for (std::size_t at = 0; at < all.size();) {
        std::size_t lf = all.find('\n', at);
        if (lf == std::string_view::npos) lf = all.size();
        const std::size_t end = lf > at && all[lf - 1] == '\r' ? lf - 1 : lf;
        lines.emplace_back(all.substr(at, end - at));
        at = lf + 1;
    }
    std::printf("%zu\n", lines.size());
    return 0;
}
