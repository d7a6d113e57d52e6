// Without a sound device. A process of its own, because the reason is printed once per process.
#include "platform/audio/AudioPlayer.h"

#include "support/TestMp3.h"

#include <QFile>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

QStringList warnings;

void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) warnings << message;
}

TEST(NoSoundDevice, WritingANameFailsAndTheReasonIsPrintedOnce) {
    testsupport::TestMp3Folder files;
    const QString mp3 = files.tone("tone.mp3", {.seconds = 0.5});
    // A server address where none listens; ALSA's default device leads to PulseAudio too.
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(files.filePath("no-server")));
    qInstallMessageHandler(recordWarning);

    auto player = platform::makeSoundServerPlayer();
    const bool opened = player->setPlayerFileName(mp3);
    if (opened) {
        qInstallMessageHandler(nullptr);
        GTEST_SKIP() << "a sound device answers without PulseAudio";
    }
    EXPECT_EQ(player->PlayerFileName(), mp3);
    EXPECT_EQ(player->PlayerDuration(), std::nullopt);
    EXPECT_FALSE(player->PlayerPlay());
    EXPECT_FALSE(player->setPlayerFileName(mp3));
    EXPECT_FALSE(platform::makeSoundServerPlayer()->setPlayerFileName(mp3));
    EXPECT_TRUE(player->setPlayerFileName(""));
    qInstallMessageHandler(nullptr);

    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.front().contains("no sound")) << warnings.front().toStdString();
    EXPECT_TRUE(warnings.front().contains("PulseAudio")) << warnings.front().toStdString();
}

}  // namespace
