#pragma once

#include "platform/audio/AudioOutput.h"
#include "platform/audio/MediaPlayer.h"

#include <memory>

namespace platform {

// The media-player component on libmpg123: one decoder thread per player decodes the held file,
// applies volume and balance and writes to the output. The sound server's player is the one the
// program uses; tests hand in a null or WAV-file output.
//
// When the output cannot start (no sound device), writing a file name fails as any refused request
// does, and the reason is printed once per process on standard error.
std::unique_ptr<MediaPlayer> makeSoundServerPlayer();
std::unique_ptr<MediaPlayer> makePlayer(std::unique_ptr<AudioOutput> output);

}  // namespace platform
