// Any bytes read as a list file give items (none only for no bytes), and the items survive a save and a
// load. Nothing of a line is lost, whatever its bytes: saved again, the items give back the content with
// every line end written as CR LF.
#include "playlist/ListFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray withCrLfLineEnds(QByteArrayView content) {
    QByteArray lines;
    for (qsizetype i = 0; i < content.size(); ++i) {
        if (content[i] != '\r') {
            lines.append(content[i]);
            continue;
        }
        lines.append("\r\n");
        if (i + 1 < content.size() && content[i + 1] == '\n') ++i;
    }
    if (!lines.endsWith("\r\n")) lines.append("\r\n");
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList items = listFileItems(content);
    if (items.isEmpty() != content.isEmpty()) std::abort();
    for (const QString& item : items)
        if (item.contains(u'\r')) std::abort();
    if (listFileItems(listFileContent(items)) != items) std::abort();
    if (!content.isEmpty() && listFileContent(items) != withCrLfLineEnds(content)) std::abort();
    return 0;
}
