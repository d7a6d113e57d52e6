/*
 * Converts between a list of items and the bytes of a list file, and reads or writes such files.
 * Saving and loading go through the two in-memory functions, so the format is settled there alone.
 */
#include "playlist/ListFile.h"

#include "platform/AtomicFile.h"
#include "platform/FileNames.h"

#include <cstring>

QByteArray listFileContent(const QStringList& items) {
    QByteArray content;
    for (const QString& item : items) {
        content.append(platform::encodeFileName(item));
        content.append("\r\n");
    }
    return content;
}

bool saveListFile(const QStringList& items, const QString& path) {
    return platform::replaceFileContent(path, listFileContent(items)).ok;
}

QStringList listFileItems(QByteArrayView content) {
    QStringList items;
    const qsizetype size = content.size();
    if (size == 0) return items;
    qsizetype pos = 0;
    for (;;) {
        const char* cr = pos < size
                             ? static_cast<const char*>(std::memchr(content.data() + pos, '\r', size - pos))
                             : nullptr;
        const qsizetype end = cr ? cr - content.data() : size;
        items.append(platform::decodeFileName(content.sliced(pos, end - pos)));
        // Two exits: here the last line had no line end, so "a\r\nb" stops after b.
        if (end == size) break;
        pos = end + 1;
        if (pos < size && content[pos] == '\n') ++pos;
        // Content used up by a line end stops here, so "a\r\n" gives one item and no empty second
        // one.
        if (pos == size) break;
    }
    return items;
}

QStringList loadListFile(const QString& path) {
    // Missing and unreadable files have no content, which reads as no item.
    return listFileItems(platform::readFile(path).content);
}
