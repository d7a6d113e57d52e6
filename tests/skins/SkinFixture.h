#pragma once

#include "support/ProgramFixture.h"

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>

#include <optional>
#include <ostream>

// Texts in failure messages, with the NULs of the read buffer made visible.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << QString(text).replace(QChar(0), QStringLiteral("\\0")).toStdString() << '"';
}

// A program folder with a settings file and skin pictures made by the test.
class SkinFixture : public ProgramFixture {
protected:
    QString settingsPath() const { return programFile("Myini.ini"); }

    void writeSettings(const QByteArray& content) {
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    }

    // The settings file's bytes, nothing when there is no such file.
    std::optional<QByteArray> settings() const {
        QFile file(settingsPath());
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        return file.readAll();
    }

    // A small picture of one colour, saved as JPEG in the program's folder.
    void writePicture(const QString& name, QColor color) {
        QImage image(24, 12, QImage::Format_RGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(programFile(name), "JPEG")) << name.toStdString();
    }

    // Every skin picture, each in a colour of its own, so that a wrong file is seen.
    void writeAllPictures() {
        int hue = 0;
        for (const char* skin : {"", "blue", "L", "red", "Iron"})
            for (const char* digit : {"", "2", "3"}) {
                writePicture(QString("main%1%2.jpg").arg(digit, skin), QColor::fromHsv(hue, 200, 220));
                hue += 23;
            }
    }

    // A picture as the program's folder holds it.
    QImage picture(const QString& name) const {
        QImage image(programFile(name));
        EXPECT_FALSE(image.isNull()) << name.toStdString();
        return image;
    }

    // Stands for a window's built-in background, so that a kept background is told from a replaced one.
    static QImage marker() {
        QImage image(5, 5, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        return image;
    }
};
