#pragma once

// The drive, folder and file lists of a folder-choosing dialog. On Linux the "drives" are the mounted
// file systems. Paths are absolute, cleaned, and joined with a single "/". A folder that vanishes or
// cannot be read never crashes a list: it shows what it can.

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

namespace platform {

// An absolute path of `name` in `folder`, with one "/" between them, also when the folder is "/".
QString joinPath(const QString& folder, const QString& name);

// The mounted file systems' root folders: "/" first, then the others sorted by path. Mount points
// that are not folders (a single file bound into place) are left out.
QStringList mountedDrives();

// The drive that holds `path`: the root of the file system it lies on.
QString driveOf(const QString& path);

// Where a folder list goes when a drive is chosen: the process's current folder when it lies on that
// drive, otherwise the drive's root.
QString currentFolderOn(const QString& drive);

// Chooses a drive. Shows the drive of the process's current folder when created. Change comes only
// when the user picks a different drive.
class DriveListBox final : public QComboBox {
    Q_OBJECT
public:
    explicit DriveListBox(QWidget* parent);

    // The chosen drive's root folder.
    QString Drive() const;
    // Fails when `drive` is not one of the listed drives.
    [[nodiscard]] bool setDrive(const QString& drive);

signals:
    void Change();

private:
    bool settingByCode_ = false;
};

// Browses folders: the open folder's ancestors from "/" down, the open folder itself, then its
// sub-folders sorted by name (hidden ones left out). A double-click on a row opens that folder.
// Shows the process's current folder when created.
class DirListBox final : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent);

    // The folder opened last.
    QString Path() const { return path_; }
    // Opens a folder; fails, changing nothing, when it is missing or not a folder. A folder whose
    // content cannot be read opens with no sub-folders.
    [[nodiscard]] bool setPath(const QString& path);
    // The open folder's sub-folders.
    int ListCount() const { return count() - ancestorRows_; }
    // Sub-folder i's path for i >= 0; -1 is the open folder, -2 its parent, and so on up to "/".
    // "" out of range.
    QString List(int index) const;

signals:
    // The open folder changed.
    void Change();

private:
    void fill();

    QString path_;
    int ancestorRows_ = 0;  // the ancestors and the open folder itself
};

// The files of one folder whose names match a wildcard pattern without regard to letter case;
// hidden files, sub-folders and special files (devices, pipes, sockets) are left out; sorted by name
// without regard to case. Shows the process's current folder when created.
class FileListBox final : public QListWidget {
    Q_OBJECT
public:
    FileListBox(QWidget* parent, const QString& pattern);

    QString Path() const { return path_; }
    // Lists a folder's files; fails, changing nothing, when the folder is missing or cannot be read.
    [[nodiscard]] bool setPath(const QString& path);
    QString Pattern() const { return pattern_; }
    int ListCount() const { return count(); }
    // File i's name; "" out of range.
    QString List(int index) const;

private:
    QString path_;
    QString pattern_;
};

}  // namespace platform
