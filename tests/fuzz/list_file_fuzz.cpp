// Any bytes read as a list file give at least one item, and the items survive a save and a load.
#include "playlist/ListFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList items = listFileItems(content);
    if (items.isEmpty()) std::abort();
    for (const QString& item : items)
        if (item.contains(u'\r')) std::abort();
    if (listFileItems(listFileContent(items)) != items) std::abort();
    return 0;
}
