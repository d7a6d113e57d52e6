#pragma once

// Mouse events go through the window system's path: the window picks the control under the pointer
// and the toolkit decides whether the event reaches the window beneath, as it does for a real mouse.
#define QTEST_QPA_MOUSE_HANDLING

#include "support/ProgramFixture.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// The program as main() starts it, driven through its windows.
class WholeProgram : public ProgramFixture {
protected:
    WholeProgram() {
        // Every menu of the program goes through the popup service: a menu that the toolkit opens of
        // its own would wait for a user who is not there.
        QObject::connect(&popupWatch, &QTimer::timeout, &closeToolkitMenu);
        popupWatch.start(20);
        start();
    }

    void start() {
        program->frmMain.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->frmMain.widget()));
        player->calls.clear();
        popupMenus.popped.clear();
    }
    void restartProgram() {
        restart();
        start();
    }

    QTimer popupWatch;

    // Runs the event loop, timers included, until the caption is the one expected or a while has passed.
    static QString captionOnceItIs(platform::Label& label, const QString& expected) {
        (void)QTest::qWaitFor([&] { return label.Caption() == expected; }, 2000);
        return label.Caption();
    }

    frmMain& main() { return program->frmMain; }
    frmList& list() { return program->frmList; }

    // A point of a control, in its window's coordinates: by default the middle of the control.
    static QPoint inWindow(QWidget& control, std::optional<QPoint> at = std::nullopt) {
        return control.mapTo(control.window(), at.value_or(control.rect().center()));
    }
    // The window system's window that holds the control; a hidden window has none to press on.
    static QWindow& handle(QWidget& control) {
        QWindow* window = control.window()->windowHandle();
        if (!window) qFatal("%s is not on the screen", qPrintable(control.window()->objectName()));
        return *window;
    }
    // The pointer moves onto the control without a button held. The toolkit drops a move to where the
    // pointer already is, as after a restart in the same place: the pointer comes from a pixel beside.
    static void moveOnto(QWidget& control, std::optional<QPoint> at = std::nullopt) {
        const QPoint target = inWindow(control, at);
        QTest::mouseMove(&handle(control), target + QPoint(1, 0));
        QTest::mouseMove(&handle(control), target);
    }
    static void pressOn(QWidget& control, Qt::MouseButton button, std::optional<QPoint> at = std::nullopt) {
        QTest::mousePress(&handle(control), button, {}, inWindow(control, at));
        closeToolkitMenu();
    }
    static void releaseOn(QWidget& control, Qt::MouseButton button, std::optional<QPoint> at = std::nullopt) {
        QTest::mouseRelease(&handle(control), button, {}, inWindow(control, at));
        closeToolkitMenu();
    }
    static void closeToolkitMenu() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            ADD_FAILURE() << "the toolkit opened a menu of its own: " << popup->metaObject()->className();
            popup->close();
        }
    }
    static void clickOn(QWidget& control, std::optional<QPoint> at = std::nullopt) {
        QTest::mouseClick(&handle(control), Qt::LeftButton, {}, inWindow(control, at));
    }

    // Records the order in which the windows unload, and what the list files held at each unload.
    struct Unload {
        QString window;
        QByteArray load1;
        QByteArray load2;
    };
    std::vector<Unload> unloads;
    void recordUnloads() {
        watchUnloads([this](platform::Form& unloaded) {
            unloads.push_back({unloaded.Name(), fileBytes("load1.lst"), fileBytes("load2.lst")});
        });
    }
    std::vector<QString> unloadOrder() const {
        std::vector<QString> names;
        for (const Unload& unload : unloads) names.push_back(unload.window);
        return names;
    }

    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(programFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray fileBytes(const QString& name) const {
        QFile file(programFile(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    static QStringList items(platform::ListBox& box) {
        QStringList result;
        for (int i = 0; i < box.ListCount(); ++i) result << box.List(i);
        return result;
    }
    // Replaces the queue with entries whose titles are the bare names of their paths.
    void queueOf(const QStringList& paths) {
        list().List1().Clear();
        list().List2().Clear();
        for (const QString& path : paths) {
            ASSERT_TRUE(list().List_Add(list().List1(), path.section('/', -1)));
            ASSERT_TRUE(list().List_Add(list().List2(), path));
        }
    }
};
