/*
 * Gives the player tests a running main window and short ways to fill the queue, select a row and
 * send mouse events. The queue is two lists kept in step, titles in List1 and paths in List2, so
 * the helpers change both together. Mouse events are sent synchronously, so their effects can be
 * checked as soon as a helper returns.
 */
#pragma once

#include "support/ProgramFixture.h"

#include <QApplication>
#include <QMouseEvent>

#include <initializer_list>
#include <utility>

// The program started as main() starts it: the main window loaded and shown, nothing else touched.
class MainWindowFixture : public ProgramFixture {
protected:
    MainWindowFixture() {
        program->frmMain.Show();
        // Drops what startup asked of the player, so a test sees only the calls it causes.
        player->calls.clear();
    }

    // Looks the form up through program at each call, so it still gives the current window after a
    // restart().
    frmMain& main() { return program->frmMain; }
    platform::ListBox& list1() { return program->frmList.List1(); }
    platform::ListBox& list2() { return program->frmList.List2(); }

    // Replaces the queue with entries of {title, path}; nothing selected.
    void queue(std::initializer_list<std::pair<QString, QString>> entries) {
        list1().Clear();
        list2().Clear();
        for (const auto& [title, path] : entries) {
            ASSERT_TRUE(list1().AddItem(title));
            ASSERT_TRUE(list2().AddItem(path));
        }
    }
    // A queue of n entries "song<i>.mp3" with paths "/music/song<i>.mp3".
    void queueOf(int n) {
        list1().Clear();
        list2().Clear();
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(list1().AddItem(QString("song%1.mp3").arg(i)));
            ASSERT_TRUE(list2().AddItem(QString("/music/song%1.mp3").arg(i)));
        }
    }
    void select(int index) {
        // The path row is selected first, so whatever answers List1's Click already finds the
        // matching row in List2. The calls this causes are then forgotten.
        ASSERT_TRUE(list2().setListIndex(index));
        ASSERT_TRUE(list1().setListIndex(index));
        player->calls.clear();
    }

    static void mouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
                      QPoint at = {2, 2}) {
        QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
    static void press(QWidget& widget, Qt::MouseButton button, QPoint at = {2, 2}) {
        // Qt counts the pressed button among those held during a press but no longer on its
        // release, hence button here and NoButton below.
        mouse(widget, QEvent::MouseButtonPress, button, button, at);
    }
    static void release(QWidget& widget, Qt::MouseButton button, QPoint at = {2, 2}) {
        mouse(widget, QEvent::MouseButtonRelease, button, Qt::NoButton, at);
    }
    static void hover(QWidget& widget, QPoint at = {2, 2}) {
        // Without a button held, Qt delivers a move only to a widget that has mouse tracking on.
        mouse(widget, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at);
    }
};
