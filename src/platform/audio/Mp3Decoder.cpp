/*
 * Decodes one MP3 file to interleaved stereo float through a libmpg123 handle that the decoder
 * object owns until its destructor deletes it. open() checks the path, narrows the output formats,
 * scans the file and stores its rate and length before it hands the decoder out. read() and seek()
 * then move the same handle's position and leave the reason for a failure in error_.
 */
#include "platform/audio/Mp3Decoder.h"

#include "platform/FileNames.h"

#include <mpg123.h>

#include <sys/stat.h>

#include <mutex>

namespace platform {

namespace {

QString message(mpg123_handle* handle) { return QString::fromUtf8(mpg123_strerror(handle)); }

}  // namespace

std::variant<std::unique_ptr<Mp3Decoder>, QString> Mp3Decoder::open(const QString& path) {
    // A FIFO or a device would block libmpg123's open, a folder opens and reads as an error.
    const QByteArray nativePath = encodeFileName(path);
    struct stat st {};
    if (::stat(nativePath.constData(), &st) != 0) return QStringLiteral("no such file");
    if (!S_ISREG(st.st_mode)) return QStringLiteral("not a regular file");

    static std::once_flag initialised;
    // libmpg123 is set up before the first handle is made; a second thread opening a file
    // meanwhile waits here until that is done.
    std::call_once(initialised, [] { mpg123_init(); });
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (!handle) return QString::fromUtf8(mpg123_plain_strerror(error));
    // The decoder takes the handle at once, so every early return below also deletes it. message()
    // has copied the error text into a QString by then.
    std::unique_ptr<Mp3Decoder> decoder(new Mp3Decoder(handle));

    // Tags are skipped unread: a large picture costs nothing but the seek past it.
    mpg123_param(handle, MPG123_ADD_FLAGS,
                 MPG123_QUIET | MPG123_GAPLESS | MPG123_FORCE_STEREO | MPG123_SKIP_ID3V2, 0);
    // The format table is emptied first, which leaves stereo float as the one choice at each
    // supported rate; read() relies on this when it counts in frames of 8 bytes.
    mpg123_format_none(handle);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(handle, rates[i], MPG123_STEREO, MPG123_ENC_FLOAT_32);

    if (mpg123_open(handle, nativePath.constData()) != MPG123_OK) return message(handle);
    if (mpg123_scan(handle) != MPG123_OK) return message(handle);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    const int format = mpg123_getformat(handle, &rate, &channels, &encoding);
    if (format == MPG123_DONE) return QStringLiteral("no MPEG audio found");
    if (format != MPG123_OK) return message(handle);
    const off_t length = mpg123_length(handle);
    if (length <= 0 || rate <= 0) return QStringLiteral("no MPEG audio found");
    decoder->rate_ = rate;
    decoder->length_ = length;
    return decoder;
}

Mp3Decoder::~Mp3Decoder() { mpg123_delete(handle_); }

Mp3Decoder::ReadResult Mp3Decoder::read(float* samples, std::size_t capacity) {
    const std::size_t frameBytes = Channels * sizeof(float);
    std::size_t done = 0;
    for (;;) {
        // libmpg123 counts in bytes: a capacity of 1024 frames asks for 8192, and 4096 bytes
        // decoded come back as 512 frames.
        const int result = mpg123_read(handle_, samples, capacity * frameBytes, &done);
        const std::size_t frames = done / frameBytes;
        if (result == MPG123_OK) return {Read::Frames, frames};
        if (result == MPG123_DONE) return {Read::End, frames};
        if (result != MPG123_NEW_FORMAT) {
            error_ = message(handle_);
            return {Read::Failed, frames};
        }
        // The stream was opened with one rate; frames of another mean it is not one file's audio.
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK || rate != rate_) {
            error_ = QStringLiteral("the audio data changes its sample rate");
            return {Read::Failed, 0};
        }
        // A format notice at the unchanged rate is no failure: frames that came with it are handed
        // out, otherwise the loop reads on.
        if (frames > 0) return {Read::Frames, frames};
    }
}

bool Mp3Decoder::seek(std::int64_t frame) {
    if (mpg123_seek(handle_, static_cast<off_t>(frame), SEEK_SET) >= 0) return true;
    error_ = message(handle_);
    return false;
}

}  // namespace platform
