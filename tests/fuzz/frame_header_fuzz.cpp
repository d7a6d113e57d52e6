// The frame-header reader against a plain restatement of its search: the first run of twelve 1-bits
// at a half-byte boundary up to the middle of byte 4095, whose header bits must lie inside the data.
#include "mp3info/FrameHeader.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

const BitrateTableCells table = fillBitrateTable(bitrateRowTexts());

struct Reference {
    std::int32_t bitrate;
    int sampleRate;
};

std::optional<Reference> reference(QByteArrayView data) {
    if (data.size() < FrameHeaderDataSize) return std::nullopt;
    const auto nibble = [&](qsizetype k) {
        const auto byte = static_cast<std::uint8_t>(data[k / 2]);
        return k % 2 == 0 ? byte >> 4 : byte & 0x0F;
    };
    const qsizetype nibbles = 2 * FrameHeaderDataSize;
    for (qsizetype k = 0; k + 2 < nibbles; ++k) {
        if (nibble(k) != 0xF || nibble(k + 1) != 0xF || nibble(k + 2) != 0xF) continue;
        if (k + 5 >= nibbles) return std::nullopt;
        const int headerByte1 = nibble(k + 3) << 4 | nibble(k + 4);
        const int version = headerByte1 >> 7, layer = (headerByte1 >> 5) & 3,
                  bitrateIndex = headerByte1 & 0x0F;
        const int sampleRateIndex = nibble(k + 5) >> 2;
        static constexpr int rates[8] = {22050, 24000, 16000, 0, 44100, 48000, 32000, 0};
        return Reference{table[layer + 4 * version][bitrateIndex] * 1000,
                         rates[sampleRateIndex + 4 * version]};
    }
    return std::nullopt;
}

void check(QByteArrayView data) {
    const Mp3Data result = readFrameHeader(data, table);
    const std::optional<Reference> expected = reference(data);
    if (result.decoded.has_value() != expected.has_value()) std::abort();
    if (result.lblInfo.isEmpty() == result.decoded.has_value()) std::abort();
    if (!expected) return;
    if (result.decoded->actual_bitrate != expected->bitrate) std::abort();
    if (result.decoded->BitrateKbps * 1000 != expected->bitrate) std::abort();
    if (result.decoded->Text4 != u' ' + QString::number(expected->sampleRate)) std::abort();
    if (result.lblInfo.count(u'\n') != 3 || !result.lblInfo.endsWith(result.decoded->Text4)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    check(input);
    // Short inputs also at the start and at the end of a full block, where the search meets its edges.
    if (input.size() < FrameHeaderDataSize) {
        QByteArray block(FrameHeaderDataSize, '\0');
        block.replace(0, input.size(), input.toByteArray());
        check(block);
        block.fill('\0');
        block.replace(FrameHeaderDataSize - input.size(), input.size(), input.toByteArray());
        check(block);
    }
    return 0;
}
