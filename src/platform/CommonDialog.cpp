/*
 * Turns a dialog's answer into the component's state: filters are translated for Qt, the dialog is
 * shown, and finish stores the path and title and moves the current folder.
 */
#include "platform/CommonDialog.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QStringList qtNameFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split('|');
    // A last part without a partner is dropped: "A|*.a|B" gives one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            QString caseless;
            for (const QChar c : pattern.trimmed()) {
                if (c.isLetter() && c.toLower() != c.toUpper())
                    caseless += QString("[%1%2]").arg(c.toLower()).arg(c.toUpper());
                else
                    caseless += c;
            }
            patterns << caseless;
        }
        // Both texts go in with one arg call, so a "%2" in the description stays as it is.
        result << QString("%1 (%2)").arg(parts[i].trimmed(), patterns.join(' '));
    }
    return result;
}

bool CommonDialog::ShowOpen() { return finish(dialogs_.open(DialogTitle, qtNameFilters(Filter), FileName)); }

bool CommonDialog::ShowSave() { return finish(dialogs_.save(DialogTitle, qtNameFilters(Filter), FileName)); }

bool CommonDialog::finish(const DialogAnswer& answer) {
    cancelled_ = !answer.path.has_value();
    if (cancelled_) return !CancelError;
    const QString path = QDir::cleanPath(QFileInfo(*answer.path).absoluteFilePath());
    // Checked before anything is stored, so a refused path leaves FileName, the title and the
    // current folder alone. With 260, 259 characters still fit.
    if (path.size() >= MaxFileSize) return false;
    FileName = path;
    fileTitle_ = QFileInfo(path).fileName();
    QDir::setCurrent(QFileInfo(path).absolutePath());
    return true;
}

// No value means a cancel or a path too long. The settings made here stay on the dialog
// afterwards.
std::optional<ChosenFile> ChooseMp3File(CommonDialog& dialog, std::optional<int> flags) {
    dialog.CancelError = true;
    dialog.FileName = "";
    dialog.Filter = "MP3 Files|*.mp3";
    if (flags) dialog.Flags = *flags;
    dialog.MaxFileSize = 32000;
    if (!dialog.ShowOpen()) return std::nullopt;
    return ChosenFile{dialog.FileName, dialog.FileTitle()};
}

}  // namespace platform
