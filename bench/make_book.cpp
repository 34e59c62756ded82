// Writes a generated score file: the shipped sample or a large book for
// measurements.
//   pinzo-make-book sample OUT      the sample of data/sample.txt
//   pinzo-make-book largest OUT     5000 page records

#include <cstdio>
#include <string>
#include <string_view>

#include "bench/book_generator.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: pinzo-make-book sample|largest OUT\n", stderr);
        return 64;
    }
    const std::string_view kind = argv[1];
    if (kind != "largest" && kind != "sample") {
        std::fputs("usage: pinzo-make-book sample|largest OUT\n", stderr);
        return 64;
    }
    const std::string bytes = kind == "largest" ? pinzo::bench::largestBook() : pinzo::bench::generateScoreFile({});
    std::FILE* f = std::fopen(argv[2], "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
