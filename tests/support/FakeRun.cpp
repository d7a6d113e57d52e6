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
    program.reset();
    settle();
    player = nullptr;
    ended = false;
    program = std::make_unique<Program>(platform);
    program->onEnd = [this] { ended = true; };
}

void FakeRun::settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
