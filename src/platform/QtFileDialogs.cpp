/*
 * Shows a modal Qt file dialog and returns the chosen path. Opening and saving share run and
 * differ only in the accept mode and the title used when the caller gives none. A cancelled
 * dialog, or one without a selection, yields a default-constructed answer.
 */
#include "platform/CommonDialog.h"

#include <QFileDialog>

namespace platform {

namespace {

DialogAnswer run(QFileDialog::AcceptMode mode, const QString& title, const QStringList& nameFilters,
                 const QString& presetName) {
    QFileDialog dialog(nullptr, title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::AnyFile : QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters);
    dialog.setDirectory(QDir::current());
    // A save dialog that replaces without asking, and an open dialog that returns any typed name.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Comes after setDirectory because an absolute preset path moves the dialog to its own folder,
    // which a later setDirectory would undo.
    if (!presetName.isEmpty()) dialog.selectFile(presetName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return {dialog.selectedFiles().first()};
}

}  // namespace

DialogAnswer QtFileDialogs::open(const QString& title, const QStringList& nameFilters,
                                 const QString& presetName) {
    return run(QFileDialog::AcceptOpen, title.isEmpty() ? QStringLiteral("Open") : title, nameFilters,
               presetName);
}

DialogAnswer QtFileDialogs::save(const QString& title, const QStringList& nameFilters,
                                 const QString& presetName) {
    return run(QFileDialog::AcceptSave, title.isEmpty() ? QStringLiteral("Save As") : title, nameFilters,
               presetName);
}

}  // namespace platform
