/*
 * Builds a whole program on fakes and lets a test end it and start it again in the same temporary
 * folder. The constructor assembles the platform and leaves the rest to restart(); settle() runs
 * after each program is destroyed, to carry out the widget deletions it left pending.
 */
#include "support/FakeRun.h"

#include <QCoreApplication>

FakeRun::FakeRun()
    : platform{messageBoxes,
               fileDialogs,
               popupMenus,
               shell,
               windowMove,
               random,
               [this] {
                   auto made = std::make_unique<FakePlayer>();
                   // Ownership passes to the caller, so this pointer is good only while the
                   // program keeps the player.
                   player = made.get();
                   return std::unique_ptr<platform::MediaPlayer>(std::move(made));
               },
               folder.path()} {
    QDir::setCurrent(folder.path());
    restart();
}

FakeRun::~FakeRun() {
    program.reset();
    settle();
    QDir::setCurrent(previousCurrent);
}

void FakeRun::restart() {
    // The old program goes before the flags are cleared, so its end cannot set the new run's.
    program.reset();
    settle();
    player = nullptr;
    ended = false;
    program = std::make_unique<Program>(platform);
    program->onEnd = [this] { ended = true; };
}

void FakeRun::settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void FakeRun::watchUnloads(std::function<void(platform::Form&)> watcher) {
    platform::Form* forms[] = {&program->frmMain,   &program->frmList,      &program->frmSkin,
                               &program->frmAbout,  &program->frmListEntry, &program->mp3Info,
                               &program->Equalizer, &program->Form1,        &program->Form2};
    for (platform::Form* form : forms) {
        // Wraps the callback already set, so the watcher added last runs first.
        form->afterUnload = [watcher, previous = form->afterUnload](platform::Form& unloaded) {
            watcher(unloaded);
            if (previous) previous(unloaded);
        };
    }
}
