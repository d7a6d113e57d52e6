#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

// The MPEG audio frame-header reader: the version, layer, bitrate and sample rate of the first frame
// header found in the first 4096 bytes of a file, or of what follows the file's ID3v2 tag. No second
// frame confirms the header.

// How many bytes of the file are read, and searched.
inline constexpr qsizetype FrameHeaderDataSize = 4096;

// Bitrates in kbit/s, indexed [column][row] like BitrateTable(column, row): the column is
// layer code + 4 x version bit (7, 6, 5: MPEG-1 Layer I, II, III; 3, 2, 1: MPEG-2 Layer I, II, III),
// the row is the bitrate index. Columns 0 and 4 and rows 0 and 15 hold 0.
using BitrateTableCells = std::array<std::array<std::int16_t, 16>, 8>;

// The 14 row texts of the table, row 1 first: six values of three digits each followed by a comma, in
// the column order 7, 6, 5, 3, 2, 1 ("032,032,032,032,008,008," for row 1).
QStringList bitrateRowTexts();

// The table filled from the row texts: the texts are joined, and each cell takes the number that the
// first three characters spell, after which four characters are dropped. Cells that no text reaches
// hold 0. The window fills its BitrateTable so at every load.
BitrateTableCells fillBitrateTable(const QStringList& rowTexts);

// The 24 bits b1 b2 b3 without their first four and last four bits, as two bytes. Two bytes are read as
// b1 b2 b2; fewer than two cannot be shifted and give nothing. Bytes after the third are ignored.
std::optional<std::array<std::uint8_t, 2>> shift_those_bits(QByteArrayView dIN);

// What one read leaves behind.
struct Mp3Data {
    // Only when a header was decoded. The window sets them in the order of the members: actual_bitrate,
    // LayerName, BitrateKbps, the main window's Text4; on failure it leaves them all as they were.
    struct Decoded {
        std::int32_t actual_bitrate = 0;  // bit/s
        QString LayerName;       // "MPEG-I", "MPEG-II", "MPEG-III"; "MPEG-1"/"MPEG-2" for layer code 0
        double BitrateKbps = 0;  // kbit/s
        QString Text4;           // the sample rate in Hz, as a number text (" 44100")
    };
    std::optional<Decoded> decoded;

    // Always set, last: the four-line info text for lblInfo ("ID: MPEG-1", "Layer: Layer III",
    // "Bitrate:  128000", "Sample rate:  44100", joined by LF), or empty when the read failed.
    QString lblInfo;
};

// The header of the data, which must hold at least FrameHeaderDataSize bytes; only the first
// FrameHeaderDataSize are searched. Less data, no sync, or a first sync whose header bytes lie beyond
// the data fail. Twelve 1-bits are looked for at every half-byte boundary from the start of the data to
// the middle of byte 4095; the first found is taken.
Mp3Data readFrameHeader(QByteArrayView data, const BitrateTableCells& table);

// The length of the ID3v2 tag (header, body and footer) that the data starts with, if it starts with one.
std::optional<qint64> id3v2TagSize(QByteArrayView start);

// The header of the file: its first FrameHeaderDataSize bytes are read in one read, and the file is
// closed before the search. When the file begins with an ID3v2 tag, the FrameHeaderDataSize bytes that
// follow the tag are read instead: most files carry one, often with a picture larger than 4096 bytes. A file
// that is missing, cannot be read or is shorter fails. The file is opened for reading only, so it is never
// created or changed.
Mp3Data readFrameHeaderFile(const QString& MP3File, const BitrateTableCells& table);
