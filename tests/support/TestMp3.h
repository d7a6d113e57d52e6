#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace testsupport {

// A synthetic sine tone and how lame encodes it. The defaults give MPEG-1 Layer III, 44.1 kHz,
// stereo, 128 kbit/s CBR. A sample rate of 22050 (or 24000, 16000) gives MPEG-2. lame writes its
// LAME/Xing header, so the decoded length is exactly seconds x sampleRate frames.
struct Tone {
    double seconds = 1.0;
    double frequency = 440.0;
    int sampleRate = 44100;
    int channels = 2;
    bool vbr = false;  // true: lame -V 2; false: CBR at kbps
    int kbps = 128;
    double amplitude = 0.5;  // of full scale
    // Above 0: an ID3v2.3 tag before the audio holding a JPEG picture (APIC frame) padded to
    // exactly this many bytes, so the first audio frame lies beyond it.
    int id3PictureBytes = 0;
};

// A temporary folder of generated test files, removed with the object. Each maker returns the
// file's absolute path, or "" after recording a test failure when a tool (sox, lame) fails.
class TestMp3Folder {
public:
    TestMp3Folder();

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    QString tone(const QString& name, const Tone& tone = {});
    // The first bytes of source.
    QString truncated(const QString& name, const QString& source, qint64 bytes);
    // source with every byte from offset on replaced by noise: it decodes part way, then fails.
    QString corruptedFrom(const QString& name, const QString& source, qint64 offset, unsigned seed = 1);
    QString randomBytes(const QString& name, qint64 bytes, unsigned seed = 1);
    QString empty(const QString& name) { return bytes(name, {}); }
    QString bytes(const QString& name, const QByteArray& contents);

private:
    QTemporaryDir dir_;
};

// Runs a program found on PATH to its end and says whether it exited with status 0; its standard
// output goes to output when given, else with its standard error to /dev/null. Built on
// posix_spawn rather than QProcess, whose vfork confuses ThreadSanitizer into reporting races
// that are not there.
bool runProgram(const QString& program, const QStringList& arguments, QByteArray* output = nullptr);

// An ID3v2.3 tag with one APIC frame holding a JPEG picture padded to pictureBytes.
QByteArray id3TagWithPicture(int pictureBytes);

// Samples read back from a WAV file (16-bit PCM or 32-bit float), as floats at full scale +-1.
struct WavAudio {
    int sampleRate = 0;
    int channels = 0;
    bool isFloat = false;
    std::vector<float> samples;  // interleaved

    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
    float at(std::size_t frame, int channel) const { return samples[frame * channels + channel]; }
    // Root mean square of one channel over [first, first + count).
    double rms(int channel, std::size_t first = 0, std::size_t count = SIZE_MAX) const;
};
std::optional<WavAudio> readWav(const QString& path);

}  // namespace testsupport
