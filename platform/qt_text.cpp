/*
 * Converts between Shift-JIS (CP932) bytes and QString through core/encoding's UTF-8 converters.
 * fromCp932 skips the converter for pure ASCII; toCp932 first converts the whole text and only
 * falls back to character-by-character conversion when that fails.
 */
#include "platform/qt_text.h"

#include <QByteArray>

#include <algorithm>
#include <optional>

#include "core/encoding.h"

namespace pinzo {

QString fromCp932(std::string_view bytes) {
    // Most texts are digits and dates: ASCII is the same in Shift-JIS.
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Bytes below 0x80 read the same as Latin-1, so this path is exact; empty input also takes it
    // and yields an empty string.
    if (ascii) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return QString::fromStdString(cp932ToUtf8(bytes));
}

std::string toCp932(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    if (std::optional<std::string> whole =
            utf8ToCp932(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())))) {
        return *whole;
    }
    // Per-character fallback: a character with no Shift-JIS form becomes "?" while its neighbours
    // keep their bytes.
    std::string out;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is converted as one character, giving one "?" at most; a high surrogate
        // in the last position is taken alone.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray one = text.mid(i, n).toUtf8();
        out += utf8ToCp932(std::string_view(one.constData(), static_cast<std::size_t>(one.size()))).value_or("?");
        i += n;
    }
    return out;
}

}  // namespace pinzo
