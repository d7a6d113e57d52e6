#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <ctime>

// For bench/run: installed as an application event filter, prints "shown NS" on standard error once
// the first window is on the screen, NS being CLOCK_MONOTONIC in nanoseconds. Header-only, so that the
// benchmark's bare window measures the same moment without linking the player.
class ReportShown final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window && window->isExposed()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Once the expose has been handled, the first frame has been painted and sent.
            QTimer::singleShot(0, this, [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::fprintf(stderr, "shown %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
            });
        }
        return false;
    }
};
