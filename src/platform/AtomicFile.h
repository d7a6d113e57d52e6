#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

// The outcome of a write: ok, or the reason it failed (for the program's log or a test's message).
struct FileWriteResult {
    bool ok = false;
    QString error;

    explicit operator bool() const { return ok; }
};

// Replaces the whole content of the file at `path` with `content`, so that no crash or failure ever
// leaves a half-written file: the bytes go to a new temporary file in the same folder, which is flushed
// to disk and then renamed over the old file. On any failure the old file keeps its content and the
// temporary file is removed. An existing file that may not be written is left alone, as a write in place
// would leave it; one that is replaced keeps its permission bits. A symbolic link to an existing file has
// its target replaced, the link stays. The file is created if it is missing (its folder is not).
// `path` is converted with encodeFileName. Every writer of user data goes through this.
FileWriteResult replaceFileContent(const QString& path, QByteArrayView content);

// Reads a file from `offset` (its start when 0): all of it, or `maxBytes` bytes when maxBytes >= 0; from an
// offset at or past the end, no bytes. Only regular
// files are read: a folder, a pipe or a device is Unreadable, so a reader never blocks or reads without
// end. Never creates or changes the file; the file is closed before this returns.
struct FileReadResult {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    QByteArray content;  // Read: the bytes; Unreadable: the bytes read before a read failed
};
FileReadResult readFile(const QString& path, qsizetype maxBytes = -1, qint64 offset = 0);

}  // namespace platform
