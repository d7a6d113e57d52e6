#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Playlist files (".lis"): as written, one line per entry, a double quote, the path, a double quote,
// CR LF. Paths go to the file as the file system's bytes (platform::encodeFileName) and come back
// through platform::decodeFileName, so a path's bytes, UTF-8 or not, round-trip unchanged.

// The file's bytes for every path, in order; no paths give no bytes. A double quote
// inside a path is written as it is (there is no escape), and reads back cut at that quote.
QByteArray playlistFileContent(const QStringList& paths);

// Writes the playlist file, replacing its whole content atomically: when the file cannot be written it
// keeps what it held. True on success.
bool savePlaylistFile(const QStringList& paths, const QString& path);

// The fields of a playlist file's content, in file order; each becomes one entry. The syntax:
// - Fields are separated by commas and line ends; a line end is CR LF, or a CR or an LF alone.
// - Blanks (spaces) before a field are skipped.
// - A field that starts with a double quote is the text up to the next double quote, commas, blanks and
//   line ends included; whatever stands between the closing quote and the next comma or line end is
//   dropped. A quote that is never closed runs to the end of the file, without a line end at its very
//   end.
// - Any other field is the text up to the next comma or line end, without the blanks at its end.
// - An empty line is one empty field, and so is nothing between two commas, or between a comma and a
//   line end ("a,<CR LF>b" is "a", "", "b").
// - The last field needs no line end; a line end or a comma at the very end of the content gives no
//   further field. No content gives no fields.
QStringList playlistFileFields(QByteArrayView content);

struct PlaylistFileRead {
    QStringList fields;  // the fields read, also when reading failed part way
    // The file could not be opened (missing, a folder, not permitted) or reading it failed part way;
    // then `fields` holds the fields of the complete lines read before the failure.
    bool failed = false;
};
PlaylistFileRead loadPlaylistFile(const QString& path);
