/*
 * Finds the first MPEG audio frame header in a block and turns its bits into bitrate, sample rate
 * and texts. The file reader takes one block, measures a leading ID3v2 tag and, if there is one,
 * reads a second block behind it. The search tests each position for a sync on the byte and half a
 * byte later. Both cases bring the header to the same two bytes, with the sync cut off, so one
 * decoder serves them. The bitrate comes from a table that the caller fills beforehand; a failed
 * read or search gives an empty result.
 */
#include "mp3info/FrameHeader.h"

#include "platform/AtomicFile.h"

#include <QFile>

#include <algorithm>

QStringList bitrateRowTexts() {
    return {
        QStringLiteral("032,032,032,032,008,008,"), QStringLiteral("064,048,040,048,016,016,"),
        QStringLiteral("096,056,048,056,024,024,"), QStringLiteral("128,064,056,064,032,032,"),
        QStringLiteral("160,080,064,080,040,040,"), QStringLiteral("192,096,080,096,048,048,"),
        QStringLiteral("224,112,096,112,056,056,"), QStringLiteral("256,128,112,128,064,064,"),
        QStringLiteral("288,160,128,144,080,080,"), QStringLiteral("320,192,160,160,096,096,"),
        QStringLiteral("352,224,192,176,112,112,"), QStringLiteral("384,256,224,192,128,128,"),
        QStringLiteral("416,320,256,224,144,144,"), QStringLiteral("448,384,320,256,160,160,"),
    };
}

BitrateTableCells fillBitrateTable(const QStringList& rowTexts) {
    BitrateTableCells table{};
    // The rows run on as one string, so a row shorter than 24 characters would shift every later
    // cell.
    const QString text = rowTexts.join(QString());
    qsizetype pos = 0;
    for (int row = 1; row <= 14; ++row) {
        for (const int column : {7, 6, 5, 3, 2, 1}) {
            std::int16_t value = 0;
            // A non-digit or the end of the text stops the number early, yet the position still
            // moves on by four. Row 9, "288,160,128,...", puts 288 in column 7, 160 in column 6
            // and 128 in column 5.
            for (qsizetype i = pos; i < pos + 3 && i < text.size() && text[i].isDigit(); ++i)
                value = static_cast<std::int16_t>(value * 10 + text[i].digitValue());
            table[column][row] = value;
            pos += 4;
        }
    }
    return table;
}

std::optional<std::array<std::uint8_t, 2>> shift_those_bits(QByteArrayView dIN) {
    if (dIN.size() < 2) return std::nullopt;
    const auto b1 = static_cast<std::uint8_t>(dIN[0]);
    const auto b2 = static_cast<std::uint8_t>(dIN[1]);
    const auto b3 = static_cast<std::uint8_t>(dIN.size() >= 3 ? dIN[2] : dIN[1]);
    // The low half of each byte is joined with the high half of the next: FB 90 64 becomes B9 06.
    return std::array<std::uint8_t, 2>{static_cast<std::uint8_t>(((b1 & 0x0F) << 4) | ((b2 & 0xF0) >> 4)),
                                       static_cast<std::uint8_t>(((b2 & 0x0F) << 4) | ((b3 & 0xF0) >> 4))};
}

namespace {

// A whole number with the blank that stands in the sign place of a non-negative one.
QString numberText(std::int32_t number) {
    return (number >= 0 ? QStringLiteral(" ") : QString()) + QString::number(number);
}

// B9 06 has version bit 1, layer code 1 and bitrate index 9, so column 5, row 9 gives 128, hence
// 128000 bit/s; sample-rate index 0 plus 4 picks 44100. The masks keep every index inside its
// table. Bitrate index 0 or 15 and sample-rate index 3 come out as 0.
Mp3Data decode(std::uint8_t headerByte1, std::uint8_t headerByte2, const BitrateTableCells& table) {
    static constexpr std::int32_t sampleRates[8] = {22050, 24000, 16000, 0, 44100, 48000, 32000, 0};
    const int version = (headerByte1 & 0x80) / 128;
    const int layer = (headerByte1 & 0x60) / 32;
    const int bitrateIndex = headerByte1 & 0x0F;
    const int sampleRateIndex = (headerByte2 & 0xC0) / 64;

    Mp3Data::Decoded decoded;
    decoded.actual_bitrate = static_cast<std::int32_t>(table[layer + 4 * version][bitrateIndex]) * 1000;
    const QString versionText = version == 1 ? QStringLiteral("MPEG-1") : QStringLiteral("MPEG-2");
    static const QString layerTexts[4] = {QString(), QStringLiteral("Layer III"), QStringLiteral("Layer II"),
                                          QStringLiteral("Layer I")};
    static const QString layerNames[4] = {QString(), QStringLiteral("MPEG-III"), QStringLiteral("MPEG-II"),
                                          QStringLiteral("MPEG-I")};
    decoded.LayerName = layer == 0 ? versionText : layerNames[layer];
    decoded.BitrateKbps = decoded.actual_bitrate / 1000.0;
    const std::int32_t sampleRate = sampleRates[sampleRateIndex + 4 * version];
    decoded.Text4 = numberText(sampleRate);

    Mp3Data result;
    result.lblInfo = QStringLiteral("ID: ") + versionText + u'\n' + QStringLiteral("Layer: ") +
                     layerTexts[layer] + u'\n' + QStringLiteral("Bitrate: ") +
                     numberText(decoded.actual_bitrate) + u'\n' + QStringLiteral("Sample rate: ") +
                     numberText(sampleRate);
    result.decoded = std::move(decoded);
    return result;
}

}  // namespace

Mp3Data readFrameHeader(QByteArrayView data, const BitrateTableCells& table) {
    if (data.size() < FrameHeaderDataSize) return {};
    data = data.first(FrameHeaderDataSize);
    const auto byte = [&](qsizetype i) { return static_cast<std::uint8_t>(data[i]); };
    // The three bytes from i on, or fewer where the data ends.
    const auto bytesFrom = [&](qsizetype i) {
        return data.sliced(i, std::min<qsizetype>(3, data.size() - i));
    };

    // Position i is byte i + 1 of the file; the last one searched is byte 4095.
    for (qsizetype i = 0; i + 1 < data.size(); ++i) {
        if (byte(i) == 0xFF && (byte(i + 1) & 0xF0) == 0xF0) {
            // The byte after FF begins with the last four sync bits, which the shift cuts off.
            // Near the end of the block two bytes are enough, because the bits that decode uses
            // all lie in them.
            const auto header = shift_those_bits(bytesFrom(i + 1));
            if (!header) return {};
            return decode((*header)[0], (*header)[1], table);
        }
        // Tests for a sync that starts in the middle of byte i. 5F FF B9 06 shifts to FF FB, and
        // the header bytes then stand whole at i + 2 and i + 3, so they need no shift.
        const auto shifted = shift_those_bits(bytesFrom(i));
        if (shifted && (*shifted)[0] == 0xFF && ((*shifted)[1] & 0xF0) == 0xF0) {
            if (i + 3 >= data.size()) return {};
            return decode(byte(i + 2), byte(i + 3), table);
        }
    }
    return {};
}

std::optional<qint64> id3v2TagSize(QByteArrayView start) {
    if (start.size() < 10 || start.first(3) != QByteArrayView("ID3")) return std::nullopt;
    const auto byte = [&](int i) { return static_cast<std::uint8_t>(start[i]); };
    // A real tag never has FF in its two version bytes.
    if (byte(3) == 0xFF || byte(4) == 0xFF) return std::nullopt;
    qint64 size = 0;
    for (int i = 6; i < 10; ++i) {
        if (byte(i) & 0x80) return std::nullopt;  // not synchsafe: no tag
        // Each size byte carries seven bits: 00 00 02 01 means 2 x 128 + 1 = 257, so the tag takes
        // 267 bytes, or 277 with a footer.
        size = (size << 7) | byte(i);
    }
    const bool footer = byte(5) & 0x10;
    return 10 + size + (footer ? 10 : 0);
}

Mp3Data readFrameHeaderFile(const QString& MP3File, const BitrateTableCells& table) {
    const platform::FileReadResult read = platform::readFile(MP3File, FrameHeaderDataSize);
    if (read.status != platform::FileReadResult::Status::Read) return {};
    const std::optional<qint64> tag = id3v2TagSize(read.content);
    // Without a tag the block already read is searched, and no second read is needed.
    if (!tag) return readFrameHeader(read.content, table);

    // A tag, often holding a cover picture, comes before the audio: the search starts after it.
    const platform::FileReadResult audio = platform::readFile(MP3File, FrameHeaderDataSize, *tag);
    if (audio.status != platform::FileReadResult::Status::Read) return {};
    return readFrameHeader(audio.content, table);
}
