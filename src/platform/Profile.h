#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace platform {

// The two profile (ini-file) functions of the original platform, over a settings file of lines:
//
//   [section]          a header: the name is what stands between the first '[' and the last ']' of
//   key=value          the line; "[]" is the section whose name is empty
//   ; anything else    kept as it is and never matched
//
// - Section and key names are found without regard to case, with blanks (spaces, tabs) around them
//   ignored; lines before the first header belong to no section. Where a section or key appears twice,
//   the first key found, in file order, counts.
// - A value is the text after the first '=', with blanks around it removed and then one pair of matching
//   single or double quotes around it removed, as the original functions read it.
// - Lines end in LF or CR LF; both are read. What this writes ends in CR LF; every other line of the
//   file, its line end and any bytes that are not text (a file that is no settings file at all) are kept
//   byte for byte.
// - Texts are QStrings, stored in the file as UTF-8 (the local 8-bit encoding on Linux); the file's
//   path is converted with encodeFileName.
// - Reading never creates or changes the file. A file that is missing, unreadable or not a regular
//   file (a folder in its place) reads as missing.
// - Writing replaces the whole file atomically (replaceFileContent). It fails, leaving the file as it
//   was, when the file exists but cannot be read (so its other content cannot be kept), when it cannot
//   be written, or when a name or the value would break the file's structure: a line break in any of
//   them, an empty key name, a key name with '=' or starting with '['.

struct ProfileString {
    QString text;   // the value or the default text, cut to bufferSize - 1 characters
    int count = 0;  // its length, without the terminating NUL of the original buffer
};

// The key's value from the section of the file, or `defaultText` when the file, the section or the key
// is missing. Characters are UTF-16 units, and a cut never splits a surrogate pair. A bufferSize below 1
// gives an empty text and 0.
ProfileString GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultText,
                                      int bufferSize, const QString& file);

// Sets the key's value in the section, adding the key at the end of its section, or the section at the
// end of the file, when missing; creates the file when it is missing. A key that already holds exactly
// this value writes nothing.
// True on success.
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file);

// The pure cores of the two functions over the file's bytes.
std::optional<QString> profileValue(QByteArrayView content, const QString& section, const QString& key);
// The new content, or nothing when a name or the value is refused (see above).
std::optional<QByteArray> profileWithValue(QByteArrayView content, const QString& section, const QString& key,
                                           const QString& value);

}  // namespace platform
