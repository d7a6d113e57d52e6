#pragma once

#include <QString>

class Program;
namespace platform {
class Form;
class TextBox;
}  // namespace platform

// The settings pair that the main, playlist and equalizer windows and the skin chooser each carry,
// over their own window-level KeyName and KeyValue, on "Myini.ini" in the program's folder, section
// with the empty name. A failing profile call shows "An error has occurred while calling the API
// function" (OK, exclamation icon, titled "SorvelMp3") and the caller goes on.

// KeyValue becomes the whole 50-character read buffer with spaces trimmed from both ends: the value
// (at most 49 characters) followed by the NULs after it. A missing file, section or key reads as the
// settings file's own path, cut to 49 characters. An empty value counts as a failure: the message,
// and KeyValue stays as it was.
void ReadIni(Program& program, const QString& KeyName, QString& KeyValue);
// Stores KeyValue under KeyName; creates the file when it is missing.
void WriteIni(Program& program, const QString& KeyName, const QString& KeyValue);

// The skin-load step in a skinned window's Load: reads "load" through ReadIni into txtLoad and, when
// its text names a skin, makes that skin's picture for this window its background. windowDigit: ""
// for the main window, "2" for the equalizer, "3" for the playlist.
void skinLoadStep(Program& program, platform::Form& window, QString& KeyName, QString& KeyValue,
                  platform::TextBox& txtLoad, const QString& windowDigit);
