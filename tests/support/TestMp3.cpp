/*
 * Makes MP3 and other test files and reads WAV files back as samples. A tone goes from sox to a
 * WAV, through lame to an MP3, and may then get an ID3 tag with a picture put in front. Damaged
 * files start as a copy in memory of an existing one and leave through the same writer as random
 * and literal bytes. A tool or file that fails along the way is recorded as a test failure,
 * whereas the WAV reader only answers with nullopt.
 */
#include "support/TestMp3.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

bool runTool(const QString& program, const QStringList& arguments) {
    if (runProgram(program, arguments)) return true;
    ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString() << " failed";
    return false;
}

bool writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size()) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return false;
    }
    return true;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

QByteArray noise(qint64 count, unsigned seed) {
    std::mt19937 generator(seed);
    QByteArray bytes(count, Qt::Uninitialized);
    for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// Noise compresses badly, so the picture is near its pixel count times three; shrink until it fits.
QByteArray jpegOfAtMost(int bytes) {
    // Three bytes to a pixel: 30000 allowed bytes start at a side of 100, then 90, 81 and so on.
    int side = std::max(8, static_cast<int>(std::sqrt(bytes / 3.0)));
    for (;;) {
        QImage image(side, side, QImage::Format_RGB32);
        std::mt19937 generator(side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) image.setPixel(x, y, generator() | 0xFF000000u);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 90);
        // At the floor of 8 the JPEG is cut instead, so the result never exceeds bytes and the
        // caller's padding cannot be negative. The shrinking cannot pass the floor, as 9 * 9 / 10
        // is 8.
        if (jpeg.size() <= bytes || side <= 8) return jpeg.left(bytes);
        side = side * 9 / 10;
    }
}

void appendBigEndian32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

// Seven bits to a byte with the top bit clear, highest first: 1000 is 7 * 128 + 104 and becomes 00
// 00 07 68. Bits from 28 up are dropped.
QByteArray syncsafe(quint32 value) {
    QByteArray out;
    for (int shift = 21; shift >= 0; shift -= 7) out.append(static_cast<char>((value >> shift) & 0x7F));
    return out;
}

}  // namespace

bool runProgram(const QString& program, const QStringList& arguments, QByteArray* output) {
    std::vector<QByteArray> words{program.toLocal8Bit()};
    for (const QString& argument : arguments) words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipe[2] = {-1, -1};
    // Close-on-exec keeps the pipe's own ends out of the child; the copy that dup2 makes as its
    // standard output stays open.
    if (output && ::pipe2(pipe, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output) {
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must go first or read would never see the end of the output. Reading
    // comes before waitpid, since a child that fills the pipe would block and never exit. After a
    // failed spawn this still runs: read meets the end at once and both ends get closed.
    if (output) {
        ::close(pipe[1]);
        char buffer[4096];
        for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) output->append(buffer, got);
        ::close(pipe[0]);
    }
    if (spawned != 0) return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TestMp3Folder::TestMp3Folder() { EXPECT_TRUE(dir_.isValid()) << "no temporary folder"; }

QString TestMp3Folder::tone(const QString& name, const Tone& tone) {
    const QString wav = filePath(name + ".wav");
    const QString mp3 = filePath(name);
    if (!runTool("sox", {"-n", "-r", QString::number(tone.sampleRate), "-c", QString::number(tone.channels),
                         "-b", "16", wav, "synth", QString::number(tone.seconds, 'g', 12), "sine",
                         QString::number(tone.frequency), "vol", QString::number(tone.amplitude)}))
        return {};
    // lame takes kHz, so 44100 becomes 44.1; naming the rate stops it from choosing a lower one
    // for a low bit rate.
    QStringList encode{"--quiet", "--resample", QString::number(tone.sampleRate / 1000.0)};
    if (tone.vbr)
        encode << "-V"
               << "2";
    else
        encode << "--cbr"
               << "-b" << QString::number(tone.kbps);
    encode << wav << mp3;
    const bool encoded = runTool("lame", encode);
    QFile::remove(wav);
    if (!encoded) return {};
    // The MP3 is read whole before writeFile truncates that same path.
    if (tone.id3PictureBytes > 0 && !writeFile(mp3, id3TagWithPicture(tone.id3PictureBytes) + readFile(mp3)))
        return {};
    return mp3;
}

QString TestMp3Folder::truncated(const QString& name, const QString& source, qint64 bytes) {
    return TestMp3Folder::bytes(name, readFile(source).left(bytes));
}

QString TestMp3Folder::corruptedFrom(const QString& name, const QString& source, qint64 offset,
                                     unsigned seed) {
    QByteArray contents = readFile(source);
    // The size stays the same: in a file of 1000 bytes, offset 600 keeps 600 and overwrites 400.
    // An offset at or past the end gives a plain copy.
    if (offset < contents.size())
        contents.replace(offset, contents.size() - offset, noise(contents.size() - offset, seed));
    return bytes(name, contents);
}

QString TestMp3Folder::randomBytes(const QString& name, qint64 bytes, unsigned seed) {
    return TestMp3Folder::bytes(name, noise(bytes, seed));
}

QString TestMp3Folder::bytes(const QString& name, const QByteArray& contents) {
    const QString path = filePath(name);
    return writeFile(path, contents) ? path : QString();
}

QByteArray id3TagWithPicture(int pictureBytes) {
    QByteArray picture = jpegOfAtMost(pictureBytes);
    picture.append(
        QByteArray(pictureBytes - picture.size(), '\0'));  // after the end marker; readers ignore it
    // Sizes go in front of what they measure, so the tag is built from the inside out. A picture
    // of 1000 bytes gets 14 bytes before it, which makes the frame size 1014; the frame header of
    // 10 gives 1024 for the tag size, stored as 00 00 08 00.
    QByteArray body;
    body.append('\0');  // ISO-8859-1 description
    body.append("image/jpeg");
    body.append('\0');
    body.append('\x03');  // front cover
    body.append('\0');    // empty description
    body.append(picture);
    QByteArray frame("APIC");
    appendBigEndian32(frame, static_cast<quint32>(body.size()));
    frame.append(2, '\0');  // frame flags
    frame.append(body);
    // The length is given because the text holds zero bytes, at which it would otherwise end.
    QByteArray tag("ID3\x03\x00\x00", 6);
    tag.append(syncsafe(static_cast<quint32>(frame.size())));
    tag.append(frame);
    return tag;
}

double WavAudio::rms(int channel, std::size_t first, std::size_t count) const {
    // The default count is handled apart, since first + SIZE_MAX would wrap. A range past the end
    // is clipped and an empty one gives 0.
    const std::size_t last = std::min(frames(), count == SIZE_MAX ? frames() : first + count);
    if (first >= last) return 0;
    double sum = 0;
    for (std::size_t frame = first; frame < last; ++frame)
        sum += double(at(frame, channel)) * at(frame, channel);
    return std::sqrt(sum / double(last - first));
}

std::optional<WavAudio> readWav(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray data = file.readAll();
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE") return std::nullopt;
    WavAudio audio;
    int bits = 0;
    bool haveFormat = false;
    for (qsizetype at = 12; at + 8 <= data.size();) {
        const QByteArray id = data.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(data.constData() + at + 4);
        const qsizetype body = at + 8;
        // Recorders that stream leave the size open (0 or all ones): take what the file holds.
        const qsizetype length = std::min<qsizetype>(size, data.size() - body);
        // length is already cut to the file's end, so 16 bytes are enough for every field read up
        // to body + 15.
        if (id == "fmt " && length >= 16) {
            const quint16 format = qFromLittleEndian<quint16>(data.constData() + body);
            audio.channels = qFromLittleEndian<quint16>(data.constData() + body + 2);
            audio.sampleRate = static_cast<int>(qFromLittleEndian<quint32>(data.constData() + body + 4));
            bits = qFromLittleEndian<quint16>(data.constData() + body + 14);
            // 0xFFFE is the extensible form, whose real format sits 24 bytes in; hence the need
            // for 26.
            audio.isFloat = format == 3 || (format == 0xFFFE && bits == 32 && length >= 26 &&
                                            qFromLittleEndian<quint16>(data.constData() + body + 24) == 3);
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            const int sampleBytes = bits / 8;
            if (audio.channels <= 0 || !(bits == 16 || (bits == 32 && audio.isFloat))) return std::nullopt;
            const qsizetype count = length / sampleBytes;
            audio.samples.resize(static_cast<std::size_t>(count));
            for (qsizetype i = 0; i < count; ++i) {
                const char* sample = data.constData() + body + i * sampleBytes;
                if (audio.isFloat) {
                    const quint32 raw = qFromLittleEndian<quint32>(sample);
                    std::memcpy(&audio.samples[i], &raw, 4);
                } else {
                    // -32768 becomes -1, 16384 becomes 0.5 and 32767 stays just under 1.
                    audio.samples[i] = qFromLittleEndian<qint16>(sample) / 32768.0f;
                }
            }
            return audio;
        }
        // Chunks start on even offsets: a body of 5 bytes at 20 puts the next header at 26. Each
        // step advances by at least 8, so the walk ends.
        at = body + length + (length & 1);
    }
    return std::nullopt;
}

}  // namespace testsupport
