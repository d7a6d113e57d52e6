// Plays one MP3 file to its end through the media-player component, for whole-process timing:
//   audio-play FILE            to the sound server, in real time
//   audio-play --untimed FILE  decoding only, into the untimed null output
#include "platform/audio/AudioPlayer.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool untimed = arguments.removeAll("--untimed") > 0;
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: audio-play [--untimed] FILE\n");
        return 2;
    }
    auto player =
        untimed ? platform::makePlayer(platform::makeNullOutput()) : platform::makeSoundServerPlayer();
    QObject::connect(player.get(), &platform::MediaPlayer::PlayerEndOfStream, &app, &QCoreApplication::quit);
    if (!player->setPlayerFileName(arguments.front())) {
        std::fprintf(stderr, "audio-play: cannot play %s\n", qUtf8Printable(arguments.front()));
        return 1;
    }
    return app.exec();
}
