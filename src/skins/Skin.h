#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

class Program;
namespace platform {
class Form;
}

// The five skins, in the order the skin-load step tries them. Identifiers are compared exactly:
// letter case counts and no blanks are ignored.
inline constexpr std::array<QStringView, 5> SkinIds{u"default", u"blue", u"L", u"red", u"Iron"};

// The skin that `text` names, if any.
std::optional<QStringView> skinNamed(QStringView text);

// A skin picture's file name in the program's folder: "main" + window digit ("" for the main window,
// "2" for the equalizer, "3" for the playlist) + the identifier ("" for "default") + ".jpg".
QString SkinPictureName(QStringView skinId, QStringView windowDigit);

// Makes the skin's picture the window's background. A picture that is missing or cannot be read as a
// picture leaves the window's background as it was, silently; false then.
bool setSkinPicture(Program& program, platform::Form& window, QStringView skinId, QStringView windowDigit);
