#pragma once

#include "support/ProgramFixture.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTest>

// A program whose playlist window the test drives, with helpers for the list files in the program's
// folder and for the two lists of the queue.
class PlaylistFixture : public ProgramFixture {
protected:
    PlaylistFixture() { startProgram(); }

    // A run starts with the main window shown and the playlist window not loaded.
    void startProgram() { program->frmMain.Show(); }
    void restartProgram() {
        restart();
        startProgram();
    }

    frmList& list() { return program->frmList; }

    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(programFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray fileBytes(const QString& name) {
        QFile file(programFile(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    bool fileExists(const QString& name) { return QFile::exists(programFile(name)); }

    static QStringList items(platform::ListBox& box) {
        QStringList result;
        for (int i = 0; i < box.ListCount(); ++i) result << box.List(i);
        return result;
    }
    QStringList titles() { return items(list().List1()); }
    QStringList paths() { return items(list().List2()); }

    // The queue with nothing in it.
    void emptyQueue() {
        list().List1().Clear();
        list().List2().Clear();
    }
    void addEntry(const QString& title, const QString& path) {
        ASSERT_TRUE(list().List_Add(list().List1(), title));
        ASSERT_TRUE(list().List_Add(list().List2(), path));
    }
    // An empty queue, then entries whose titles are the bare names of their paths.
    void queueOf(const QStringList& entryPaths) {
        emptyQueue();
        for (const QString& path : entryPaths) addEntry(path.section('/', -1), path);
    }

    // A mouse event delivered straight to a widget, as the window system would.
    static void mouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, QPoint at,
                      Qt::MouseButtons held = Qt::NoButton) {
        QMouseEvent event(type, at, widget.mapToGlobal(at), button, held | button, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
    static void moveOver(QWidget& widget) {
        mouse(widget, QEvent::MouseMove, Qt::NoButton, widget.rect().center());
    }
};
