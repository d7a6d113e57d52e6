// Any bytes read as a playlist file; the fields that hold no double quote survive a save and a load.
#include "playlist/PlaylistFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList fields = playlistFileFields(content);
    if (static_cast<std::size_t>(fields.size()) > size) std::abort();

    const QStringList saved = fields;
    for (const QString& field : saved)
        if (field.contains(u'"')) return 0;
    if (playlistFileFields(playlistFileContent(saved)) != saved) std::abort();
    return 0;
}
