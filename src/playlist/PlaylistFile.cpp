/*
 * Writes a playlist as one quoted path a line, and reads it back as fields separated by commas or
 * line ends, quoted or not. Loading also tells the caller whether the read finished.
 */
#include "playlist/PlaylistFile.h"

#include "platform/AtomicFile.h"
#include "platform/FileNames.h"

QByteArray playlistFileContent(const QStringList& paths) {
    QByteArray content;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        content.append('"');
        content.append(platform::encodeFileName(paths[i]));
        content.append("\"\r\n");
    }
    return content;
}

bool savePlaylistFile(const QStringList& paths, const QString& path) {
    return platform::replaceFileContent(path, playlistFileContent(paths)).ok;
}

namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
bool isDelimiter(char c) { return c == ',' || isLineEnd(c); }

}  // namespace

// A quoted field may hold commas and line ends; text between its closing quote and the next
// delimiter is dropped. So "a,b" x,c with those quotes gives a,b and c.
QStringList playlistFileFields(QByteArrayView content) {
    QStringList fields;
    const qsizetype size = content.size();
    qsizetype pos = 0;
    while (pos < size) {
        while (pos < size && content[pos] == ' ') ++pos;
        QByteArrayView field;
        if (pos < size && content[pos] == '"') {
            const qsizetype close = content.indexOf('"', pos + 1);
            // Without a closing quote the field takes all the rest, less one final line end. The
            // tests against pos + 1 stop the trimming at the opening quote.
            if (close < 0) {
                qsizetype end = size;
                if (end > pos + 1 && content[end - 1] == '\n') --end;
                if (end > pos + 1 && content[end - 1] == '\r') --end;
                field = content.sliced(pos + 1, end - pos - 1);
                pos = size;
            } else {
                field = content.sliced(pos + 1, close - pos - 1);
                pos = close + 1;
                while (pos < size && !isDelimiter(content[pos])) ++pos;
            }
        } else {
            const qsizetype start = pos;
            while (pos < size && !isDelimiter(content[pos])) ++pos;
            qsizetype end = pos;
            while (end > start && content[end - 1] == ' ') --end;
            field = content.sliced(start, end - start);
        }
        // CR LF counts as one delimiter. A delimiter at the very end adds no field, whereas a,,b
        // gives an empty one in the middle.
        if (pos < size) {
            const char delimiter = content[pos++];
            if (delimiter == '\r' && pos < size && content[pos] == '\n') ++pos;
        }
        fields.append(platform::decodeFileName(field));
    }
    return fields;
}

PlaylistFileRead loadPlaylistFile(const QString& path) {
    const platform::FileReadResult read = platform::readFile(path);
    if (read.status == platform::FileReadResult::Status::Read)
        return {playlistFileFields(read.content), false};
    // A read that broke off may have cut its last line; keep only the lines that ended.
    qsizetype complete = read.content.size();
    while (complete > 0 && !isLineEnd(read.content[complete - 1])) --complete;
    // If a read breaks off after a, CR LF, b, only a is kept, since b may be half a path. With no
    // line end at all the list is empty.
    return {playlistFileFields(QByteArrayView(read.content).first(complete)), true};
}
