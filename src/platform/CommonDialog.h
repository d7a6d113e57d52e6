#pragma once

#include <QString>

#include <optional>

namespace platform {

// What the user did in an open or save dialog.
struct DialogAnswer {
    std::optional<QString> path;  // the chosen file's full path; empty on cancel
};

// The open and save dialogs themselves; they wait for the user.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // nameFilters: Qt filter texts such as "MP3 Files (*.mp3)".
    virtual DialogAnswer open(const QString& title, const QStringList& nameFilters,
                              const QString& presetName) = 0;
    virtual DialogAnswer save(const QString& title, const QStringList& nameFilters,
                              const QString& presetName) = 0;
};

class QtFileDialogs final : public FileDialogs {
public:
    DialogAnswer open(const QString& title, const QStringList& nameFilters,
                      const QString& presetName) override;
    DialogAnswer save(const QString& title, const QStringList& nameFilters,
                      const QString& presetName) override;
};

// The common-dialog component: set the members, show the dialog, read the result.
//
// A confirmed choice moves the process's current folder to the chosen file's folder, so bare names
// handed to the player afterwards resolve there.
class CommonDialog {
public:
    explicit CommonDialog(FileDialogs& dialogs) : dialogs_(dialogs) {}

    // True: a cancel makes the show call fail. False: a cancel returns normally and FileName keeps
    // its preset.
    bool CancelError = false;
    QString FileName;
    // "Description|pattern" pairs, e.g. "MP3 Files|*.mp3"; patterns match without regard to case.
    QString Filter;
    // A 16-bit count of characters; a chosen path that does not fit makes the show call fail.
    int MaxFileSize = 260;
    QString DialogTitle;
    int Flags = 0;

    // Both return false when the show call fails (a cancel with CancelError set, or a name too long).
    bool ShowOpen();
    bool ShowSave();

    // The chosen file's bare name, without its folder.
    QString FileTitle() const { return fileTitle_; }
    // Whether the last show ended in a cancel; tells a cancelled save from a confirmed preset name.
    bool Cancelled() const { return cancelled_; }

private:
    bool finish(const DialogAnswer& answer);

    FileDialogs& dialogs_;
    QString fileTitle_;
    bool cancelled_ = false;
};

// "MP3 Files|*.mp3" -> {"MP3 Files (*.[mM][pP]3)"}: Qt's dialogs match patterns with case on Linux.
QStringList qtNameFilters(const QString& filter);

// The open-file step shared by the main window's open button and the playlist's "File" commands.
struct ChosenFile {
    QString path;
    QString title;
};
std::optional<ChosenFile> ChooseMp3File(CommonDialog& dialog, std::optional<int> flags = std::nullopt);

}  // namespace platform
