// Any bytes read as a settings file: a value written reads back, and writing one key leaves another
// key's value as it was.
#include "platform/Profile.h"

#include <cstdint>
#include <cstdlib>

using platform::profileValue;
using platform::profileWithValue;

namespace {

void check(QByteArrayView content, const QString& section) {
    const std::optional<QString> load = profileValue(content, section, "load");

    const std::optional<QByteArray> written = profileWithValue(content, section, "LOAD", "red");
    if (!written || profileValue(*written, section, "load") != QStringLiteral("red")) std::abort();

    const std::optional<QByteArray> other = profileWithValue(content, section, "other", "1");
    if (!other || profileValue(*other, section, "Other") != QStringLiteral("1")) std::abort();
    if (profileValue(*other, section, "load") != load) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    check(content, QString());
    check(content, QStringLiteral("Skins"));
    return 0;
}
