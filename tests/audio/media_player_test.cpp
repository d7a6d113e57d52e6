/*
 * Tests the MP3 player from file name to sound. Most tests make a tone file, play it into a WAV
 * file or a null output, and either compare the samples with a plain run of the same file or watch
 * the position and the end-of-stream reports. An untimed output takes sound as fast as it is
 * decoded, while a paced one lets a test act in mid-play. End reports are queued to the
 * user-interface thread, so a test must run the event loop to receive one; QThread::msleep holds
 * them back, QTest::qWait lets them in. The last test records what a real sound server plays and
 * is skipped where none answers.
 */
#include "platform/audio/AudioPlayer.h"

#include "support/TestMp3.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <memory>

#include <gtest/gtest.h>

namespace {

using platform::MediaPlayer;
using platform::Pacing;
using testsupport::readWav;
using testsupport::TestMp3Folder;
using testsupport::Tone;
using testsupport::WavAudio;

// A ceiling for runs that never end; a wait returns as soon as the report is in.
constexpr int EndTimeoutMs = 20000;

// Turns hundredths of a decibel into a factor on the samples: -2000 is -20 dB, 10^-1 = 0.1, and
// -800 gives about 0.398.
double decibels(double hundredths) { return std::pow(10.0, hundredths / 2000.0); }

// Counts end-of-stream reports and checks that each arrives on the user-interface thread.
struct EndCounter {
    // The connection holds a pointer to this counter, so the counter must stay in place as long as
    // the player can report.
    explicit EndCounter(MediaPlayer& player) {
        // Direct, so the check sees the thread that emits.
        QObject::connect(
            &player, &MediaPlayer::PlayerEndOfStream, &player,
            [this] {
                ++count;
                // Counted rather than asserted here, so a test can check the total at its end.
                if (QThread::currentThread() != QCoreApplication::instance()->thread()) ++offThread;
            },
            Qt::DirectConnection);
    }
    // Waits for a total since the counter was made, not for that many more. QTest::qWait runs the
    // event loop, without which a queued report would never arrive. False means the time ran out.
    bool waitFor(int expected, int timeoutMs = EndTimeoutMs) {
        QElapsedTimer timer;
        timer.start();
        while (count < expected && timer.elapsed() < timeoutMs) QTest::qWait(5);
        return count >= expected;
    }
    int count = 0;
    int offThread = 0;
};

class MediaPlayerTest : public testing::Test {
protected:
    // Runs before the members are destroyed, so a test that moved into the temporary folder has
    // left it when files goes.
    void TearDown() override { QDir::setCurrent(startFolder_); }

    QString wavPath() const { return files.filePath("heard.wav"); }
    // By default the WAV output is untimed and takes float samples; tests that act during playback
    // ask for a paced one.
    std::unique_ptr<MediaPlayer> wavPlayer(Pacing pacing = Pacing::untimed(), bool takesFloat = true) {
        return platform::makePlayer(platform::makeWavFileOutput(wavPath(), pacing, takesFloat));
    }
    // A missing file is recorded as a failure and gives empty audio, so callers need no check of
    // their own.
    WavAudio heard() {
        auto audio = readWav(wavPath());
        EXPECT_TRUE(audio.has_value()) << "no WAV output";
        return audio.value_or(WavAudio{});
    }

    // What the player makes of a file at full volume and centred balance.
    WavAudio reference(const QString& mp3, bool takesFloat = true) {
        // Not wavPath(), so a test can take its reference and still record its own run.
        const QString path = files.filePath("reference.wav");
        {
            // The block destroys the player, and the output with it, before the file is read
            // below.
            auto player =
                platform::makePlayer(platform::makeWavFileOutput(path, Pacing::untimed(), takesFloat));
            EndCounter ends(*player);
            EXPECT_TRUE(player->setPlayerFileName(mp3));
            EXPECT_TRUE(ends.waitFor(1));
        }
        auto audio = readWav(path);
        EXPECT_TRUE(audio.has_value());
        return audio.value_or(WavAudio{});
    }

    // True when audio's frames [from, from + count) equal reference's [referenceFrom, ...).
    static testing::AssertionResult sameFrames(const WavAudio& audio, std::size_t from,
                                               const WavAudio& reference, std::size_t referenceFrom,
                                               std::size_t count) {
        // Checked before the loop, so that neither index can run past its samples.
        if (from + count > audio.frames() || referenceFrom + count > reference.frames())
            return testing::AssertionFailure() << "too few frames";
        // Samples are interleaved, two to a frame, so i / 2 is the frame: with from = 100, i = 5
        // is the right sample of frame 102.
        for (std::size_t i = 0; i < count * 2; ++i) {
            const float got = audio.samples[from * 2 + i];
            const float want = reference.samples[referenceFrom * 2 + i];
            if (std::abs(got - want) > 1e-6f)
                return testing::AssertionFailure()
                       << "frame " << (from + i / 2) << ": " << got << " != " << want;
        }
        return testing::AssertionSuccess();
    }

    TestMp3Folder files;

private:
    // Read when the fixture is built, before a test can change the current folder.
    QString startFolder_ = QDir::currentPath();
};

// ---- duration and decoding

struct DurationCase {
    const char* name;
    Tone tone;
};

class DurationTest : public MediaPlayerTest, public testing::WithParamInterface<DurationCase> {};

// The duration is asked for before any waiting, so it has to be known when the file opens, also
// for files of variable bit rate or with a large tag in front.
TEST_P(DurationTest, IsExactAtOnceAndMatchesWhatIsHeard) {
    const Tone& tone = GetParam().tone;
    const QString mp3 = files.tone("tone.mp3", tone);
    auto player = wavPlayer();
    EndCounter ends(*player);
    ASSERT_TRUE(player->setPlayerFileName(mp3));
    EXPECT_EQ(player->PlayerDuration(), tone.seconds);
    ASSERT_TRUE(ends.waitFor(1));

    const WavAudio audio = heard();
    EXPECT_EQ(audio.sampleRate, tone.sampleRate);
    // Mono files come out on two channels as well, which is why both levels are checked below.
    EXPECT_EQ(audio.channels, 2);
    // Exact to the frame: 2.5 s at 22050 Hz are 55125 frames. That is no whole number of MP3
    // frames, so the padding that fills the last one must not be heard.
    EXPECT_EQ(audio.frames(), static_cast<std::size_t>(tone.seconds * tone.sampleRate));
    // The effective level of a sine is its amplitude over the square root of two: 0.5 gives about
    // 0.354. The tenth allowed either way covers what lossy coding changes.
    const double toneRms = tone.amplitude / std::sqrt(2.0);
    EXPECT_NEAR(audio.rms(0), toneRms, toneRms * 0.1);
    EXPECT_NEAR(audio.rms(1), toneRms, toneRms * 0.1);
    // After the end the position stays at the full length; it does not go back to zero.
    EXPECT_EQ(player->PlayerPosition(), tone.seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DurationTest,
    testing::Values(DurationCase{"Mpeg1Cbr128Stereo", {.seconds = 3}},
                    DurationCase{"Mpeg1VbrStereo", {.seconds = 3, .vbr = true}},
                    DurationCase{"Mpeg2MonoOnBothChannels",
                                 {.seconds = 3, .sampleRate = 22050, .channels = 1, .kbps = 64}},
                    DurationCase{"Mpeg2VbrStereo", {.seconds = 2.5, .sampleRate = 22050, .vbr = true}},
                    DurationCase{"LargePictureTag", {.seconds = 3, .id3PictureBytes = 400000}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- file names

TEST_F(MediaPlayerTest, ABareNameResolvesAgainstTheCurrentFolderWhenWritten) {
    files.tone("tone.mp3");
    auto player = platform::makePlayer(platform::makeNullOutput());
    // Changed after the player was made, so the name must be resolved when it is written, not from
    // the folder the player started in.
    ASSERT_TRUE(QDir::setCurrent(files.path()));
    EXPECT_TRUE(player->setPlayerFileName("tone.mp3"));
    EXPECT_EQ(player->PlayerFileName(), "tone.mp3");

    // The same text now points to a file that does not exist, so writing it again fails and the
    // file opened before is no longer there to play.
    ASSERT_TRUE(QDir::setCurrent(QDir::rootPath()));
    EXPECT_FALSE(player->setPlayerFileName("tone.mp3"));
    EXPECT_EQ(player->PlayerFileName(), "tone.mp3");  // remembered though it did not open
    EXPECT_EQ(player->PlayerDuration(), std::nullopt);
    EXPECT_FALSE(player->PlayerPlay());
}

TEST_F(MediaPlayerTest, TheEmptyNameUnloadsAndSucceeds) {
    // Ten seconds in real time cannot run out during the test, so a report could only come from
    // the unloading.
    const QString mp3 = files.tone("tone.mp3", {.seconds = 10});
    auto player = platform::makePlayer(platform::makeNullOutput(Pacing::realTime()));
    EndCounter ends(*player);
    EXPECT_EQ(player->PlayerFileName(), "");
    ASSERT_TRUE(player->setPlayerFileName(mp3));
    EXPECT_TRUE(player->setPlayerFileName(""));
    EXPECT_EQ(player->PlayerFileName(), "");
    EXPECT_EQ(player->PlayerDuration(), std::nullopt);
    EXPECT_EQ(player->PlayerPosition(), std::nullopt);
    EXPECT_FALSE(player->PlayerPlay());
    // Runs the event loop, so that a wrongly queued report would be delivered and counted.
    QTest::qWait(100);
    EXPECT_EQ(ends.count, 0);
}

// ---- restarting, end of stream

TEST_F(MediaPlayerTest, WritingTheSameNameAgainAfterTheEndPlaysItAgain) {
    const QString mp3 = files.tone("tone.mp3");
    auto player = wavPlayer();
    EndCounter ends(*player);
    ASSERT_TRUE(player->setPlayerFileName(mp3));
    ASSERT_TRUE(ends.waitFor(1));
    ASSERT_TRUE(player->setPlayerFileName(mp3));
    ASSERT_TRUE(ends.waitFor(2));

    const WavAudio audio = heard();
    // A tone lasts one second at 44100 Hz unless told otherwise.
    const std::size_t length = 44100;
    ASSERT_EQ(audio.frames(), 2 * length);
    // Both runs went into the same WAV file, so the second half must repeat the first.
    EXPECT_TRUE(sameFrames(audio, length, audio, 0, length));
}

TEST_F(MediaPlayerTest, WritingTheSameNameAgainWhilePlayingStartsFromTheBeginning) {
    const QString mp3 = files.tone("tone.mp3", {.seconds = 3});
    const WavAudio original = reference(mp3);
    // Paced, so that the file is still playing when its name is written again; untimed, it would
    // be over too soon.
    auto player = wavPlayer(Pacing::realTime(4));
    EndCounter ends(*player);
    ASSERT_TRUE(player->setPlayerFileName(mp3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->PlayerPosition().value_or(0) >= 1.0; }, 5000));
    ASSERT_TRUE(player->setPlayerFileName(mp3));
    EXPECT_LT(*player->PlayerPosition(), 0.1);
    ASSERT_TRUE(ends.waitFor(1));
    // Leaves time for a second report, which would be the wrong one from the first run.
    QTest::qWait(100);
    EXPECT_EQ(ends.count, 1);  // the first run was cut short and never ended

    // Heard: a first part of the file, then the whole file.
    const WavAudio audio = heard();
    const std::size_t length = original.frames();
    // At least a second had been heard before the restart, so the recording is longer than the
    // file by more than that.
    ASSERT_GT(audio.frames(), length + 44100);
    // The whole file comes last, so what is left over is the first run: 180000 recorded frames
    // less 132300 for three seconds leave 47700.
    const std::size_t firstPart = audio.frames() - length;
    EXPECT_TRUE(sameFrames(audio, 0, original, 0, firstPart));
    EXPECT_TRUE(sameFrames(audio, firstPart, original, 0, length));
}

TEST_F(MediaPlayerTest, EndOfStreamComesOncePerEndQueuedToTheUserInterfaceThread) {
    const QString first = files.tone("first.mp3", {.seconds = 0.5});
    const QString second = files.tone("second.mp3", {.seconds = 0.5, .frequency = 880});
    auto player = platform::makePlayer(platform::makeNullOutput());
    EndCounter ends(*player);
    // The first file comes again at the end, so a return to an earlier name is covered too.
    for (const QString& mp3 : {first, second, first}) {
        const int before = ends.count;
        ASSERT_TRUE(player->setPlayerFileName(mp3));
        QThread::msleep(50);  // the untimed decoder is done by now; its report waits for the event loop
        // msleep does not run the event loop, so a count that moved here would mean the report did
        // not go through the queue.
        EXPECT_EQ(ends.count, before);
        ASSERT_TRUE(ends.waitFor(before + 1));
        // A second report of the same end would arrive in this time.
        QTest::qWait(50);
        EXPECT_EQ(ends.count, before + 1);
    }
    EXPECT_EQ(ends.offThread, 0);
}

TEST_F(MediaPlayerTest, AnEndOvertakenByANewCommandIsNotReported) {
    const QString mp3 = files.tone("tone.mp3", {.seconds = 0.5});
    auto player = platform::makePlayer(platform::makeNullOutput());
    EndCounter ends(*player);
    ASSERT_TRUE(player->setPlayerFileName(mp3));
    QThread::msleep(50);  // ended, report queued
    // Any new command makes the waiting report out of date; here it is a seek to the start.
    EXPECT_TRUE(player->setPlayerPosition(0));
    QTest::qWait(100);
    EXPECT_EQ(ends.count, 0);
    // Still zero after 100 ms: a seek after the end moves the position but does not start playing.
    EXPECT_EQ(player->PlayerPosition(), 0.0);
    EXPECT_TRUE(player->PlayerPlay());
    EXPECT_TRUE(ends.waitFor(1));
}

// ---- seeking, pausing, stopping

TEST_F(MediaPlayerTest, SeekLandsOnTheWholeSecondAndPauseHoldsWhatWasHeard) {
    // Variable bit rate, where a position in time cannot be worked out from a byte count alone.
    const QString mp3 = files.tone("tone.mp3", {.seconds = 3, .vbr = true});
    const WavAudio original = reference(mp3);
    auto player = wavPlayer(Pacing::realTime());
    EndCounter ends(*player);
    ASSERT_TRUE(player->setPlayerFileName(mp3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->PlayerPosition().value_or(0) >= 0.3; }, 5000));
    ASSERT_TRUE(player->PlayerPause());
    // The output may not play on after PlayerPause has returned, so this value can be compared
    // exactly below.
    const double pausedAt = *player->PlayerPosition();
    QTest::qWait(200);
    EXPECT_EQ(player->PlayerPosition(), pausedAt);

    ASSERT_TRUE(player->setPlayerPosition(2));
    // A seek while paused shows its target at once and does not resume; PlayerPlay does that.
    EXPECT_EQ(player->PlayerPosition(), 2.0);
    ASSERT_TRUE(player->PlayerPlay());
    ASSERT_TRUE(ends.waitFor(1));

    // Heard: the file up to the pause, then from exactly 2 s to its end.
    const WavAudio audio = heard();
    // Turns the paused time back into whole frames, rounding off the error of the floating-point
    // seconds: 0.31 s is frame 13671.
    const std::size_t beforePause = std::llround(pausedAt * 44100);
    // Nothing is lost or played twice at the pause. With three seconds in the file, 132300 - 88200
    // = 44100 frames follow the seek, so a pause at 0.31 s makes 57771 in total.
    ASSERT_EQ(audio.frames(), beforePause + original.frames() - 2 * 44100);
    EXPECT_TRUE(sameFrames(audio, 0, original, 0, beforePause));
    EXPECT_TRUE(sameFrames(audio, beforePause, original, 2 * 44100, original.frames() - 2 * 44100));
}

TEST_F(MediaPlayerTest, SeekWhilePlayingGoesOnFromThere) {
    const QString mp3 = files.tone("tone.mp3", {.seconds = 4});
    const WavAudio original = reference(mp3);
    auto player = wavPlayer(Pacing::realTime(4));
    EndCounter ends(*player);
    ASSERT_TRUE(player->setPlayerFileName(mp3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->PlayerPosition().value_or(0) >= 0.5; }, 5000));
    ASSERT_TRUE(player->setPlayerPosition(3));
    // Playback runs on between the seek and this reading, so the position is held to a range and
    // not to exactly 3.
    EXPECT_GE(*player->PlayerPosition(), 3.0);
    EXPECT_LT(*player->PlayerPosition(), 3.5);
    ASSERT_TRUE(ends.waitFor(1));

    const WavAudio audio = heard();
    // The last second of a four-second file: 176400 - 132300 = 44100 frames.
    const std::size_t tail = original.frames() - 3 * 44100;
    ASSERT_GT(audio.frames(), tail);
    // Counted back from the end, since how much was heard before the seek differs from run to run.
    EXPECT_TRUE(sameFrames(audio, audio.frames() - tail, original, 3 * 44100, tail));
    EXPECT_EQ(ends.count, 1);
}

TEST_F(MediaPlayerTest, ThePositionIsWhatHasBeenHeardNotWhatWasDecoded) {
    const QString mp3 = files.tone("tone.mp3", {.seconds = 3});
    auto player = platform::makePlayer(platform::makeNullOutput(Pacing::realTime()));
    QElapsedTimer sinceStart;
    // Started before the file is set, so the time measured can never be shorter than the time
    // played.
    sinceStart.start();
    ASSERT_TRUE(player->setPlayerFileName(mp3));
    // The output took a buffer's worth at once; only the time played since counts.
    for (int sample = 0; sample < 10; ++sample) {
        QThread::msleep(50);
        // Read before the position, which may therefore be slightly ahead of it; the 5 ms below
        // allow for that. The 80 ms the other way cover starting up and reading the position in
        // steps.
        const double elapsed = sinceStart.nsecsElapsed() / 1e9;
        const double position = *player->PlayerPosition();
        EXPECT_LE(position, elapsed + 0.005);
        EXPECT_GT(position, elapsed - 0.08);
    }
}

TEST_F(MediaPlayerTest, PauseHoldsThePositionAndPlayGoesOn) {
    const QString mp3 = files.tone("tone.mp3", {.seconds = 5});
    auto player = platform::makePlayer(platform::makeNullOutput(Pacing::realTime()));
    ASSERT_TRUE(player->setPlayerFileName(mp3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->PlayerPosition().value_or(0) >= 0.3; }, 5000));
    ASSERT_TRUE(player->PlayerPause());
    const double pausedAt = *player->PlayerPosition();
    // Not much past the 0.3 s waited for, so sound that is decoded but not yet heard does not
    // count.
    EXPECT_LT(pausedAt, 1.0);
    QTest::qWait(300);
    EXPECT_EQ(player->PlayerPosition(), pausedAt);
    ASSERT_TRUE(player->PlayerPause());  // pausing again changes nothing
    EXPECT_EQ(player->PlayerPosition(), pausedAt);

    ASSERT_TRUE(player->PlayerPlay());
    ASSERT_TRUE(QTest::qWaitFor([&] { return *player->PlayerPosition() > pausedAt + 0.1; }, 5000));
    // Playing goes on from the pause; a position that had gone on counting during the pause or
    // jumped ahead would break this limit.
    EXPECT_LT(*player->PlayerPosition(), pausedAt + 1.0);
}

TEST_F(MediaPlayerTest, StopRewindsToTheStartAndPlayStartsThere) {
    const QString mp3 = files.tone("tone.mp3", {.seconds = 5});
    auto player = platform::makePlayer(platform::makeNullOutput(Pacing::realTime()));
    EndCounter ends(*player);
    ASSERT_TRUE(player->setPlayerFileName(mp3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->PlayerPosition().value_or(0) >= 0.3; }, 5000));
    ASSERT_TRUE(player->PlayerStop());
    // Zero at once, and still zero after the wait below: stopping rewinds and does not play on.
    EXPECT_EQ(player->PlayerPosition(), 0.0);
    QTest::qWait(200);
    EXPECT_EQ(player->PlayerPosition(), 0.0);
    ASSERT_TRUE(player->PlayerPlay());
    ASSERT_TRUE(QTest::qWaitFor([&] { return *player->PlayerPosition() > 0.1; }, 5000));
    EXPECT_LT(*player->PlayerPosition(), 1.0);
    // Stopping is no end of stream, and the second run was not given time to finish.
    EXPECT_EQ(ends.count, 0);
}

// ---- volume and balance

struct GainCase {
    const char* name;
    // Volume and balance are in hundredths of a decibel; left and right are the factors the
    // samples should be multiplied by.
    int volume;
    int balance;
    double left;
    double right;
    bool takesFloat;
};

class GainTest : public MediaPlayerTest, public testing::WithParamInterface<GainCase> {};

// Plays the same tone plainly and with the case's settings, then holds each sample against the
// plain one times its channel's factor.
TEST_P(GainTest, ScalesEachChannelsSamples) {
    const GainCase& gain = GetParam();
    const QString mp3 = files.tone("tone.mp3", {.seconds = 0.5});
    const WavAudio original = reference(mp3);
    auto player = wavPlayer(Pacing::untimed(), gain.takesFloat);
    EndCounter ends(*player);
    // Set before any file is open, so the settings must be kept and applied to the file that
    // follows.
    ASSERT_TRUE(player->setPlayerVolume(gain.volume));
    ASSERT_TRUE(player->setPlayerBalance(gain.balance));
    EXPECT_EQ(player->PlayerBalance(), gain.balance);
    ASSERT_TRUE(player->setPlayerFileName(mp3));
    ASSERT_TRUE(ends.waitFor(1));

    const WavAudio audio = heard();
    ASSERT_EQ(audio.frames(), original.frames());
    EXPECT_EQ(audio.isFloat, gain.takesFloat);
    // A 16-bit device rounds to whole counts, one count at most each way.
    const double tolerance = gain.takesFloat ? 1e-6 : 1.0 / 32768;
    const double gains[2] = {gain.left, gain.right};
    // Counted and checked once, so a wrong gain gives one failure and not one for each sample.
    int mismatches = 0;
    for (std::size_t frame = 0; frame < audio.frames(); ++frame)
        for (int channel = 0; channel < 2; ++channel)
            if (std::abs(audio.at(frame, channel) - original.at(frame, channel) * gains[channel]) > tolerance)
                ++mismatches;
    EXPECT_EQ(mismatches, 0);
    // Silence would match a tiny factor within the tolerance, so the right channel must be heard.
    // Its weakest case is -5000: a factor of 0.00316 on a level of 0.354 gives 0.0011, just above
    // the limit.
    EXPECT_GT(audio.rms(1), 0.001);
}

// Balance only lowers: above zero it takes from the left channel, below zero from the right. It
// adds to the volume in decibels, so -2500 with 1234 leaves the left at -3734, a factor of about
// 0.0136. The last two cases repeat the check on a 16-bit output.
INSTANTIATE_TEST_SUITE_P(
    Settings, GainTest,
    testing::Values(GainCase{"Unity", 0, 0, 1, 1, true},
                    GainCase{"VolumeMinus800", -800, 0, decibels(-800), decibels(-800), true},
                    GainCase{"BalanceRightLowersTheLeft", 0, 5000, decibels(-5000), 1, true},
                    GainCase{"BalanceLeftLowersTheRight", 0, -5000, 1, decibels(-5000), true},
                    GainCase{"VolumeAndBalance", -2500, 1234, decibels(-2500 - 1234), decibels(-2500), true},
                    GainCase{"VolumeMinus800On16Bit", -800, 0, decibels(-800), decibels(-800), false},
                    GainCase{"BalanceOn16Bit", 0, 5000, decibels(-5000), 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaPlayerTest, VolumeOutsideTheComponentsRangeIsRefused) {
    auto player = platform::makePlayer(platform::makeNullOutput());
    // Full volume is 0 and settings go down from there, so even 1 is too much.
    EXPECT_FALSE(player->setPlayerVolume(1));
    EXPECT_FALSE(player->setPlayerBalance(10001));
    // A refused value leaves the setting as it was.
    EXPECT_EQ(player->PlayerBalance(), 0);
}

// Changes volume and balance quickly during playback, then checks that the sound before the drag
// is untouched and that the final gain holds soon after it. What lies between is not compared,
// because the gain is changing there.
TEST_F(MediaPlayerTest, AVolumeDragIsHeardWithinOneOutputBuffer) {
    const QString mp3 = files.tone("tone.mp3", {.seconds = 2});
    const WavAudio original = reference(mp3);
    auto player = wavPlayer(Pacing::realTime());
    EndCounter ends(*player);
    ASSERT_TRUE(player->setPlayerFileName(mp3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->PlayerPosition().value_or(0) >= 0.5; }, 5000));
    const double dragFrom = *player->PlayerPosition();
    // 101 steps from 0 down to -2000 with the balance flipping each time, at least 202 ms in all,
    // as a slider under the mouse would send them.
    for (int step = 0; step <= 100; ++step) {
        ASSERT_TRUE(player->setPlayerVolume(-20 * step));
        ASSERT_TRUE(player->setPlayerBalance(step % 2 ? 100 : -100));
        QThread::msleep(2);
    }
    // The last step left the balance at -100. Centred again, both channels must settle on the
    // volume's factor alone.
    ASSERT_TRUE(player->setPlayerBalance(0));
    const double dragTo = *player->PlayerPosition();
    // Leaves enough of the two seconds after the drag for the settled part to be checked.
    ASSERT_LT(dragTo, 1.5);
    ASSERT_TRUE(ends.waitFor(1));

    const WavAudio audio = heard();
    ASSERT_EQ(audio.frames(), original.frames());
    // One chunk of decoding plus the device buffer, and a margin for the clock.
    const double latency = 1152.0 / 44100 + platform::DeviceBufferSeconds + 0.05;
    // Sound already heard when the drag began can no longer change, so it must equal the plain
    // run.
    const auto unchangedUntil = static_cast<std::size_t>(dragFrom * 44100);
    // The position tells what was heard, while decoding runs ahead of it; sound up to one latency
    // later may still carry an older gain.
    const auto settledFrom = static_cast<std::size_t>((dragTo + latency) * 44100);
    EXPECT_TRUE(sameFrames(audio, 0, original, 0, unchangedUntil));
    // The volume the drag ended on, -2000, is a factor of 0.1.
    const float gain = static_cast<float>(decibels(-2000));
    int mismatches = 0;
    for (std::size_t frame = settledFrom; frame < audio.frames(); ++frame)
        for (int channel = 0; channel < 2; ++channel)
            if (std::abs(audio.at(frame, channel) - original.at(frame, channel) * gain) > 1e-6f) ++mismatches;
    EXPECT_EQ(mismatches, 0);
}

// ---- broken files

enum class Outcome { Fails, Ends, FailsOrEnds };

// One way for a file to be broken and what the player may do with it. make builds the file in the
// test's folder and returns its path; as a plain function pointer it takes lambdas without
// captures only.
struct BrokenCase {
    const char* name;
    Outcome outcome;
    QString (*make)(TestMp3Folder& files);
};

class BrokenFileTest : public MediaPlayerTest, public testing::WithParamInterface<BrokenCase> {};

// The same player gets the broken file and then a good one, so whatever the first leaves behind
// must not disturb the second.
TEST_P(BrokenFileTest, FailsOrEndsAndTheNextFilePlays) {
    const BrokenCase& broken = GetParam();
    const QString good = files.tone("good.mp3", {.seconds = 0.5});
    const QString bad = broken.make(files);
    auto player = platform::makePlayer(platform::makeNullOutput());
    EndCounter ends(*player);

    const bool opened = player->setPlayerFileName(bad);
    if (broken.outcome == Outcome::Fails) {
        EXPECT_FALSE(opened);
    } else if (broken.outcome == Outcome::Ends) {
        EXPECT_TRUE(opened);
    }
    if (opened) {
        // A player stuck on bad data shows up as this wait running out.
        EXPECT_TRUE(ends.waitFor(1)) << "playback of the broken file never ended";
    } else {
        // A failed open leaves no file loaded: there is no duration, and playing is refused.
        EXPECT_EQ(player->PlayerDuration(), std::nullopt);
        EXPECT_FALSE(player->PlayerPlay());
    }
    // One if the broken file opened and ended, zero if it was refused, so the next wait has to
    // count from here.
    const int endsBefore = ends.count;
    ASSERT_TRUE(player->setPlayerFileName(good));
    // Duration and final position must be those of the good file, exactly.
    EXPECT_EQ(player->PlayerDuration(), 0.5);
    EXPECT_TRUE(ends.waitFor(endsBefore + 1));
    EXPECT_EQ(player->PlayerPosition(), 0.5);
}

// The sound file that the cut and noise cases spoil. At 128 kbit/s three seconds take about 48000
// bytes, so byte 24000 lies half way.
QString threeSeconds(TestMp3Folder& files) { return files.tone("whole.mp3", {.seconds = 3}); }

// Files with no audio in them must be refused, and files that start well must open and reach an
// end. Where the bytes may or may not pass for an MP3 header, either is accepted, as long as the
// player does not hang.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFileTest,
    testing::Values(
        BrokenCase{"Missing", Outcome::Fails, [](TestMp3Folder& f) { return f.filePath("missing.mp3"); }},
        BrokenCase{"Folder", Outcome::Fails,
                   [](TestMp3Folder& f) {
                       // The name looks like an MP3 file, so the player has to notice that it is a
                       // folder.
                       QDir(f.path()).mkdir("folder.mp3");
                       return f.filePath("folder.mp3");
                   }},
        BrokenCase{"Fifo", Outcome::Fails,
                   [](TestMp3Folder& f) {
                       // Opening a pipe for reading normally blocks until someone writes to it.
                       // Nobody does here, so a player that simply opened it would hang the test.
                       const QString path = f.filePath("fifo.mp3");
                       ::mkfifo(QFile::encodeName(path).constData(), 0600);
                       return path;
                   }},
        BrokenCase{"Empty", Outcome::Fails, [](TestMp3Folder& f) { return f.empty("empty.mp3"); }},
        BrokenCase{"Text", Outcome::Fails,
                   [](TestMp3Folder& f) { return f.bytes("text.mp3", "not an mp3 file\r\n"); }},
        BrokenCase{
            "TagWithoutAudio", Outcome::Fails,
            [](TestMp3Folder& f) { return f.bytes("tag.mp3", testsupport::id3TagWithPicture(20000)); }},
        BrokenCase{"RandomBytes", Outcome::FailsOrEnds,
                   [](TestMp3Folder& f) { return f.randomBytes("random.mp3", 200000); }},
        BrokenCase{"ManyRandomBytes", Outcome::FailsOrEnds,
                   [](TestMp3Folder& f) { return f.randomBytes("random.mp3", 4000000, 7); }},
        BrokenCase{"TruncatedHeader", Outcome::FailsOrEnds,
                   [](TestMp3Folder& f) { return f.truncated("cut.mp3", threeSeconds(f), 300); }},
        BrokenCase{"TruncatedHalfWay", Outcome::Ends,
                   [](TestMp3Folder& f) { return f.truncated("cut.mp3", threeSeconds(f), 24000); }},
        BrokenCase{"NoiseFromHalfWay", Outcome::Ends,
                   [](TestMp3Folder& f) { return f.corruptedFrom("noise.mp3", threeSeconds(f), 24000); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- shutting down

enum class Moment { Playing, Paused, PlayingOut, EndQueued };

// The parameter is the state the player is in when it is destroyed.
class DestroyTest : public MediaPlayerTest, public testing::WithParamInterface<Moment> {};

TEST_P(DestroyTest, IsCleanAtAnyMoment) {
    const Moment moment = GetParam();
    // 0.1 s is short enough for the decoder to be through while the output is still playing; five
    // seconds keep the other paced cases in mid-file.
    const QString mp3 = files.tone("tone.mp3", {.seconds = moment == Moment::PlayingOut ? 0.1 : 5});
    auto player = platform::makePlayer(
        platform::makeNullOutput(moment == Moment::EndQueued ? Pacing::untimed() : Pacing::realTime()));
    // Declared after the player but read after reset(), so its count also covers the time when the
    // player is gone.
    EndCounter ends(*player);
    ASSERT_TRUE(player->setPlayerFileName(mp3));
    // Sleeps without running the event loop, so in the untimed case the end report is still in the
    // queue at the reset below.
    QThread::msleep(60);  // a short file is now playing out its last buffer
    if (moment == Moment::Paused) {
        ASSERT_TRUE(player->PlayerPause());
    }
    QElapsedTimer timer;
    timer.start();
    player.reset();
    // The destructor must cut playback short: waiting for a five-second file to finish would break
    // this limit.
    EXPECT_LT(timer.elapsed(), 1000);
    QTest::qWait(50);  // a queued report of a destroyed player is never delivered
    EXPECT_EQ(ends.count, 0);
}

INSTANTIATE_TEST_SUITE_P(Moments, DestroyTest,
                         testing::Values(Moment::Playing, Moment::Paused, Moment::PlayingOut,
                                         Moment::EndQueued));

// ---- the real sound server

bool soundServerAnswers() { return testsupport::runProgram("pactl", {"info"}); }

// Records the default sink's monitor while alive.
class Recording {
public:
    // Starts parecord and returns once the server lists a recording stream, or after 200 tries. If
    // the program cannot be started, started() is false and the other calls do nothing.
    explicit Recording(const QString& path) {
        // Kept in a variable because argv holds a pointer into it, which has to stay valid until
        // the spawn.
        const QByteArray file = QFile::encodeName(path);
        const char* argv[] = {"parecord",          "--device=@DEFAULT_MONITOR@",
                              "--file-format=wav", "--format=s16le",
                              "--rate=44100",      "--channels=2",
                              file.constData(),    nullptr};
        // Nothing of ours stays open in it: should the test die before it stops the recorder (a
        // sanitizer's halt), ctest would otherwise wait for the recorder to close the test's output.
        posix_spawn_file_actions_t actions;
        // The actions run in the child, in the order they are added, before parecord starts.
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // Closes everything from descriptor 3 up, after standard output and error have been sent
        // to /dev/null above.
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        // Looks parecord up in PATH and returns an error number, or 0 on success. The -1 marks
        // that there is no child to wait for.
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // Recording once the server lists the stream, so the tone's start is not lost.
        for (int tries = 0; tries < 200 && pid_ > 0 && !listed(); ++tries) QThread::msleep(10);
    }
    ~Recording() { stop(); }
    bool started() const { return pid_ > 0; }
    // Asks the recorder to finish and waits until it has exited, so the WAV file is complete when
    // this returns. The destructor calls it too, so a second call has to be harmless.
    void stop() {
        // Also keeps kill() from getting -1 or 0, which would signal whole groups of processes
        // instead of one.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGINT);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // Marks the child as collected, so its number, which the system may use again, is not
        // signalled later.
        pid_ = -1;
    }

private:
    // pactl prints a line for each recording stream, so blank output means the recorder has not
    // connected yet.
    static bool listed() {
        QByteArray outputs;
        return testsupport::runProgram("pactl", {"list", "short", "source-outputs"}, &outputs) &&
               !outputs.trimmed().isEmpty();
    }
    pid_t pid_ = -1;
};

// Zero crossings per second over the loud frames of one channel.
double frequencyOf(const WavAudio& audio, int channel) {
    std::size_t crossings = 0;
    std::size_t loud = 0;
    // 10 ms at 44100 frames a second, ten full cycles of a 1000 Hz tone.
    const std::size_t window = 441;
    for (std::size_t first = 0; first + window <= audio.frames(); first += window) {
        // Silence before and after the tone would add time without crossings and pull the result
        // down.
        if (audio.rms(channel, first, window) < 0.05) continue;
        loud += window;
        // Compares neighbours inside the window only, 440 pairs to 441 frames, so the result is
        // about 0.2 % low: 998 for 1000 Hz, well within the 20 the test allows.
        for (std::size_t frame = first + 1; frame < first + window; ++frame)
            if ((audio.at(frame - 1, channel) < 0) != (audio.at(frame, channel) < 0)) ++crossings;
    }
    // A cycle crosses zero twice: 2000 crossings in 44100 loud frames make 1000 Hz. With no loud
    // window the answer is 0 and nothing is divided by zero.
    return loud ? crossings / 2.0 / (loud / 44100.0) : 0;
}

// Plays the same tone twice through one player, centred and then with the balance to the right,
// and records what the server puts out. Levels and pitch are taken from the recordings with some
// slack, since the server may process the sound on the way.
TEST_F(MediaPlayerTest, SoundServerPlaysTheToneAndBalanceMovesTheChannelsApart) {
    if (!soundServerAnswers()) GTEST_SKIP() << "no PulseAudio server answers (pactl info fails)";
    const QString mp3 = files.tone("tone.mp3", {.seconds = 1.5, .frequency = 1000});
    auto player = platform::makeSoundServerPlayer();
    EndCounter ends(*player);

    struct Take {
        int balance;
        WavAudio audio;
    } takes[] = {{0, {}}, {3000, {}}};
    for (Take& take : takes) {
        const QString path = files.filePath(QString("recorded%1.wav").arg(take.balance));
        {
            // Its destructor stops the recorder at the end of this block, before the file is read.
            Recording recording(path);
            ASSERT_TRUE(recording.started()) << "parecord does not start";
            // Set before the file starts, so the whole tone is played with it.
            ASSERT_TRUE(player->setPlayerBalance(take.balance));
            ASSERT_TRUE(player->setPlayerFileName(mp3)) << "the server answers but the player cannot open it";
            // The event loop has not run since the file was set, so this end cannot be in the
            // count yet.
            ASSERT_TRUE(ends.waitFor(ends.count + 1));
            // Time for the last of the sound to pass through the server into the recording.
            QTest::qWait(300);
        }
        auto audio = readWav(path);
        ASSERT_TRUE(audio.has_value());
        take.audio = *audio;
    }

    const WavAudio& centred = takes[0].audio;
    const WavAudio& right = takes[1].audio;
    // Recordings carry silence at both ends: compare levels over the loud part only.
    auto loudRms = [](const WavAudio& audio, int channel) {
        double sum = 0;
        std::size_t count = 0;
        for (std::size_t first = 0; first + 441 <= audio.frames(); first += 441) {
            // Judged by the louder channel. At -3000 the left one has a level of about 0.011, so
            // on its own it would count as silence and be skipped throughout.
            if (std::max(audio.rms(0, first, 441), audio.rms(1, first, 441)) < 0.05) continue;
            // Squares are added up and the root taken at the end, since effective levels cannot be
            // averaged directly.
            sum += std::pow(audio.rms(channel, first, 441), 2) * 441;
            count += 441;
        }
        return count ? std::sqrt(sum / count) : 0.0;
    };
    const double toneRms = 0.5 / std::sqrt(2.0);
    EXPECT_NEAR(loudRms(centred, 0), toneRms, 0.1 * toneRms);
    EXPECT_NEAR(loudRms(centred, 1), toneRms, 0.1 * toneRms);
    EXPECT_NEAR(frequencyOf(centred, 0), 1000, 20);
    EXPECT_NEAR(loudRms(right, 1), toneRms, 0.1 * toneRms);
    // -3000 is a factor of about 0.0316, so the ratio has to lie between roughly 0.022 and 0.041.
    EXPECT_NEAR(loudRms(right, 0) / loudRms(right, 1), decibels(-3000), 0.3 * decibels(-3000));
}

}  // namespace
