#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QUtf8StringView>

namespace platform {

// File names are bytes; the program holds them as QStrings. UTF-8 names decode as UTF-8. Every byte
// that is not part of valid UTF-8 (a name written in Latin-1, say) becomes one of the lone surrogates
// U+DC80..U+DCFF, which no UTF-8 text decodes to, and encodes back to that byte. So any name read from
// the file system or from a list file comes back to the very same bytes, where QFile::decodeName would
// turn such bytes into U+FFFD for good. For valid UTF-8 both give the same result.
// Defined in this header so that the media-player component, a library of its own, needs no other.
QString decodeFileName(QByteArrayView bytes);
QByteArray encodeFileName(QStringView name);

namespace filenames_detail {

constexpr char16_t EscapeBase = 0xDC00;

inline bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at `at`, or 0 when the bytes there are not one: no overlong
// forms, no surrogates, nothing above U+10FFFF.
inline qsizetype sequenceLength(QByteArrayView bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[at + i]); };
    const qsizetype left = bytes.size() - at;
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return left >= 2 && isContinuation(byte(1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !isContinuation(byte(1)) || !isContinuation(byte(2))) return 0;
        if (lead == 0xE0 && byte(1) < 0xA0) return 0;
        if (lead == 0xED && byte(1) >= 0xA0) return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !isContinuation(byte(1)) || !isContinuation(byte(2)) || !isContinuation(byte(3)))
            return 0;
        if (lead == 0xF0 && byte(1) < 0x90) return 0;
        if (lead == 0xF4 && byte(1) >= 0x90) return 0;
        return 4;
    }
    return 0;
}

// A low surrogate right after a high one is half of a character (U+1F480 is D83D DC80), not a byte.
inline bool isEscape(QStringView name, qsizetype at) {
    const char16_t c = name[at].unicode();
    return c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF && (at == 0 || !name[at - 1].isHighSurrogate());
}

}  // namespace filenames_detail

inline QString decodeFileName(QByteArrayView bytes) {
    using namespace filenames_detail;
    if (QUtf8StringView(bytes.data(), bytes.size()).isValidUtf8()) return QString::fromUtf8(bytes);
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = sequenceLength(bytes, at);
        if (length == 0) {
            name.append(QChar(EscapeBase + static_cast<unsigned char>(bytes[at])));
            ++at;
        } else {
            name.append(QString::fromUtf8(bytes.sliced(at, length)));
            at += length;
        }
    }
    return name;
}

inline QByteArray encodeFileName(QStringView name) {
    using namespace filenames_detail;
    QByteArray bytes;
    qsizetype from = 0;
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (!isEscape(name, at)) continue;
        bytes.append(name.sliced(from, at - from).toUtf8());
        bytes.append(static_cast<char>(name[at].unicode() - EscapeBase));
        from = at + 1;
    }
    if (from == 0) return name.toUtf8();
    bytes.append(name.sliced(from).toUtf8());
    return bytes;
}

}  // namespace platform
