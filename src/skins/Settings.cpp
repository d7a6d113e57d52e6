#include "skins/Settings.h"

#include "app/Program.h"
#include "platform/Controls.h"
#include "platform/Profile.h"
#include "skins/Skin.h"

namespace {

// The original read buffer: a value holds at most 49 characters and one NUL.
constexpr int ReadBufferSize = 50;

QString settingsFile(Program& program) { return program.platform.programFile("Myini.ini"); }

void showApiError(Program& program) {
    program.platform.messageBoxes.show("An error has occurred while calling the API function", "SorvelMp3",
                                       platform::MessageButtons::OK, platform::MessageIcon::Exclamation);
}

// The profile functions take C strings: a text ends at its first NUL.
QString cString(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

// Removes spaces, and only spaces, from both ends; the NULs that fill the buffer are no spaces.
QString trimSpaces(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    return text.sliced(first, last - first);
}

}  // namespace

void ReadIni(Program& program, const QString& KeyName, QString& KeyValue) {
    const QString path = settingsFile(program);
    // The default text is the file's own path: a missing file, section or key reads as a value that
    // names no skin, without a message.
    const platform::ProfileString read =
        platform::GetPrivateProfileString("", cString(KeyName), path, ReadBufferSize, path);
    if (read.count == 0) {
        showApiError(program);
        return;
    }
    KeyValue = trimSpaces(read.text.leftJustified(ReadBufferSize, QChar(0)));
}

void WriteIni(Program& program, const QString& KeyName, const QString& KeyValue) {
    if (!platform::WritePrivateProfileString("", cString(KeyName), cString(KeyValue), settingsFile(program)))
        showApiError(program);
}

void skinLoadStep(Program& program, platform::Form& window, QString& KeyName, QString& KeyValue,
                  platform::TextBox& txtLoad, const QString& windowDigit) {
    KeyName = "load";
    ReadIni(program, KeyName, KeyValue);
    // The text box keeps the value up to its first NUL, which drops the rest of the buffer.
    txtLoad.setText(KeyValue);
    if (const std::optional<QStringView> skin = skinNamed(txtLoad.Text()))
        setSkinPicture(program, window, *skin, windowDigit);
}
