/*
 * Matches text against the known skin identifiers, builds the picture file name for a skin and
 * window, and loads that picture as the window's background.
 */
#include "skins/Skin.h"

#include "app/Program.h"
#include "platform/AtomicFile.h"

#include <QImage>

std::optional<QStringView> skinNamed(QStringView text) {
    // The result is the view held in SkinIds, so it does not depend on how long the caller's text
    // lives.
    for (QStringView skin : SkinIds)
        if (text == skin) return skin;
    return std::nullopt;
}

QString SkinPictureName(QStringView skinId, QStringView windowDigit) {
    // "blue" with "2" gives main2blue.jpg; "default" with "3" gives main3.jpg.
    const QStringView suffix = skinId == u"default" ? QStringView() : skinId;
    QString name("main");
    name += windowDigit;
    name += suffix;
    name += u".jpg";
    return name;
}

bool setSkinPicture(Program& program, platform::Form& window, QStringView skinId, QStringView windowDigit) {
    // readFile takes regular files only, so a folder or a pipe in the picture's place cannot block the load.
    const platform::FileReadResult file =
        platform::readFile(program.platform.programFile(SkinPictureName(skinId, windowDigit)));
    if (file.status != platform::FileReadResult::Status::Read) return false;
    QImage picture;
    if (!picture.loadFromData(file.content)) return false;
    window.setPicture(picture);
    return true;
}
