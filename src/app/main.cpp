#include "app/Forms.h"
#include "app/Program.h"
#include "app/Signals.h"
#include "platform/audio/MediaPlayer.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("SorvelMp3");
    app.setQuitOnLastWindowClosed(false);

    platform::QtMessageBoxes messageBoxes;
    platform::QtFileDialogs fileDialogs;
    platform::QtPopupMenus popupMenus;
    platform::DesktopShell shell;
    platform::SystemWindowMove windowMove;
    platform::ClockRandom random;
    platform::Platform platform{messageBoxes,
                                fileDialogs,
                                popupMenus,
                                shell,
                                windowMove,
                                random,
                                [] { return std::unique_ptr<platform::MediaPlayer>(); },
                                QCoreApplication::applicationDirPath()};

    Program program(platform);
    program.onEnd = [] { QCoreApplication::exit(0); };
    // A signal closes the main window as the window system would: its Unload keeps the lists.
    onTerminationSignal([&program] {
        if (program.frmMain.isLoaded())
            program.frmMain.widget().close();
        else
            QCoreApplication::exit(0);
    });
    program.frmMain.Show();
    return app.exec();
}
