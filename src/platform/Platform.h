#pragma once

#include "platform/CommonDialog.h"
#include "platform/Menu.h"
#include "platform/MessageBoxes.h"
#include "platform/Random.h"
#include "platform/Shell.h"
#include "platform/WindowMove.h"
#include "platform/audio/MediaPlayer.h"

#include <QString>

#include <functional>
#include <memory>

namespace platform {

// The outside services the windows reach. main() builds the real ones; tests put in fakes.
struct Platform {
    MessageBoxes& messageBoxes;
    FileDialogs& fileDialogs;
    PopupMenus& popupMenus;
    Shell& shell;
    WindowMove& windowMove;
    Random& random;
    std::function<std::unique_ptr<MediaPlayer>()> makePlayer;
    // The folder of the executable: settings, list files and skin pictures live there.
    QString programFolder;

    // A file in the program's folder.
    QString programFile(const QString& name) const { return programFolder + '/' + name; }
};

}  // namespace platform
