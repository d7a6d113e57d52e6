#include "app/Forms.h"
#include "app/Program.h"
#include "app/ReportShown.h"
#include "app/Signals.h"
#include "platform/audio/AudioPlayer.h"

#include <QApplication>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

int main(int argc, char** argv) {
    // Without a display the toolkit would abort with a message about its platform plugins, which tells
    // a newcomer nothing about what to do.
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("QT_QPA_PLATFORM")) {
        std::fprintf(stderr,
                     "Sorvel Mp3: there is no display to show its windows on (neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set).\n"
                     "Start it from a terminal of a desktop session, or on a virtual X server:\n"
                     "    xvfb-run -a %s\n",
                     argc > 0 ? argv[0] : "sorvel-mp3");
        return 2;
    }
    // Qt's X11 backing store in shared memory waits for the X server after each frame it sends before it
    // paints the next one: a round trip for every step of the title scroll. The windows are small, so
    // sending their pixels over the connection costs less. Whoever sets the variable decides; it is read
    // when the connection opens and is not handed on to the programs that the shell starts.
    const bool sharedMemoryOff = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (sharedMemoryOff) qputenv("QT_XCB_NO_MITSHM", "1");
    // Reading the font configuration takes about a sixth of the start, and nothing needs it before the
    // main window's first control: it is read while the toolkit connects to the display.
    std::thread fontConfiguration([] { FcInit(); });
    QApplication app(argc, argv);
    fontConfiguration.join();
    if (sharedMemoryOff) qunsetenv("QT_XCB_NO_MITSHM");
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
                                platform::makeSoundServerPlayer,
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
    ReportShown reportShown;
    if (isSet("SORVEL_REPORT_SHOWN")) app.installEventFilter(&reportShown);
    program.frmMain.Show();
    return app.exec();
}
