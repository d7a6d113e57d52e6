#pragma once

#include "app/Forms.h"
#include "app/Program.h"
#include "support/Fakes.h"

#include <QDir>
#include <QTemporaryDir>

// A whole program on fakes, in a temporary program folder that is also the current folder.
class FakeRun {
public:
    FakeRun();
    ~FakeRun();
    FakeRun(const FakeRun&) = delete;
    FakeRun& operator=(const FakeRun&) = delete;

    // Recreates the program, as a new run in the same program folder.
    void restart();
    QString programFile(const QString& name) const { return folder.filePath(name); }
    // Calls watcher after every unload of any of the nine windows (of this run of the program).
    void watchUnloads(std::function<void(platform::Form&)> watcher);
    // Deletes the widgets of unloaded windows, as returning to the event loop does.
    static void settle();

    QTemporaryDir folder;
    QString previousCurrent = QDir::currentPath();
    FakeMessageBoxes messageBoxes;
    FakeFileDialogs fileDialogs;
    FakePopupMenus popupMenus;
    FakeShell shell;
    FakeWindowMove windowMove;
    FakeRandom random;
    FakePlayer* player = nullptr;  // the last player the program made
    platform::Platform platform;
    std::unique_ptr<Program> program;
    bool ended = false;
};
