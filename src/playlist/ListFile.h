#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The list files "load1.lst" and "load2.lst": one item a line, item 0 first, every line ending in
// CR LF; no header, count, quoting or escaping. The items are file names and titles, so they go to the
// file as the bytes the file system uses for them (platform::encodeFileName) and come back through
// platform::decodeFileName: a line's bytes, UTF-8 or not, are written back exactly as they were read.

// The file's bytes for these items; no items give no bytes.
QByteArray listFileContent(const QStringList& items);

// Writes the items to the file, replacing its whole content atomically: when the file cannot be
// written it keeps what it held. True on success.
bool saveListFile(const QStringList& items, const QString& path);

// The items of a list file's content. A line ends at CR or at CR LF, neither of which belongs to the
// item; an LF without a CR before it stays in the item; a last line without line end is read whole;
// every line, an empty one too, is one item, so n lines give n items. No content gives no item.
QStringList listFileItems(QByteArrayView content);

// The items of the file. A file that is missing, cannot be read or is empty gives no item: an empty
// queue comes back empty, not as one blank entry. A file that fails part way gives the items of what
// was read before the failure.
QStringList loadListFile(const QString& path);
