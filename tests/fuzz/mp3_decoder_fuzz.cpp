// Any bytes opened and decoded by the media-player component's decoder: opening fails with a reason or
// gives a rate and a length, and decoding comes to an end or fails with a reason, also after a seek. A
// decode that never ends shows as a timeout. The bytes go to a file because the decoder opens files by
// name, as the player does.
#include "platform/audio/Mp3Decoder.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <unistd.h>

using platform::Mp3Decoder;

namespace {

const QString& inputPath() {
    static const QString path = [] {
        const char* folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return QStringLiteral("%1/mp3_decoder_fuzz.%2.mp3").arg(QLatin1StringView(folder)).arg(::getpid());
    }();
    return path;
}

// Decodes until the end or a failure. More frames than the limit means a decode that runs on without
// end.
void decodeToTheEnd(Mp3Decoder& decoder, std::int64_t limit) {
    std::vector<float> samples(4096 * Mp3Decoder::Channels);
    std::int64_t frames = 0;
    for (;;) {
        const Mp3Decoder::ReadResult result = decoder.read(samples.data(), 4096);
        if (result.frames > 4096) std::abort();
        frames += static_cast<std::int64_t>(result.frames);
        if (frames > limit) std::abort();
        if (result.outcome == Mp3Decoder::Read::End) return;
        if (result.outcome == Mp3Decoder::Read::Failed) {
            if (decoder.error().isEmpty()) std::abort();
            return;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        QFile file(inputPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    auto opened = Mp3Decoder::open(inputPath());
    if (auto* reason = std::get_if<QString>(&opened)) {
        if (reason->isEmpty()) std::abort();
        return 0;
    }
    Mp3Decoder& decoder = *std::get<std::unique_ptr<Mp3Decoder>>(opened);
    if (decoder.rate() <= 0 || decoder.length() <= 0) std::abort();
    // No MPEG frame of 4 bytes or more holds over 1152 sample frames, whatever the scan counted.
    const std::int64_t limit = decoder.length() + (static_cast<std::int64_t>(size) / 4 + 1) * 1152;
    decodeToTheEnd(decoder, limit);
    if (decoder.seek(decoder.length() / 2)) decodeToTheEnd(decoder, limit);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit([] { std::remove(QFile::encodeName(inputPath()).constData()); });
    return 0;
}
