/*
 * Fills three lists for choosing a drive, a folder and a file from what the file system reports at
 * that moment. Paths are made absolute and cleaned before they are stored or shown, so they can be
 * compared as plain text. The folder and file lists check a new path before they touch their rows,
 * so a refused path leaves the old content standing. The lists don't know of each other: whoever
 * owns them passes a chosen drive or folder on, with currentFolderOn() giving the folder that goes
 * with a drive.
 */
#include "platform/DriveDirFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>

#include <dirent.h>

#include <algorithm>

namespace platform {

namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int DepthRole = Qt::UserRole + 1;

// Relative paths are taken from the process's current folder, and "." and ".." are worked out as
// text: "/home/a/../b" becomes "/home/b". Symbolic links are not resolved.
QString absoluteClean(const QString& path) { return QDir::cleanPath(QDir(path).absolutePath()); }

// Case-insensitive, so "b.mp3" follows "A.mp3"; names equal but for case keep a fixed order.
void sortByName(QStringList& names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
}

// QDir lists an unreadable folder as empty; only opening it tells the two apart.
bool canList(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return false;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return false;
    ::closedir(dir);
    return true;
}

// Draws each row indented by its depth, so the folder list reads as a path going down.
class IndentDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented(option);
        // Only the left edge moves, by 8 pixels a level: a row of depth 3 starts 24 pixels in and
        // still ends at the same right edge.
        indented.rect.adjust(index.data(DepthRole).toInt() * 8, 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }
};

}  // namespace

QString joinPath(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QStringList mountedDrives() {
    QStringList drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // A root that has several mounts on it is reported more than once but listed once.
        if (volume.isValid() && QFileInfo(root).isDir() && !drives.contains(root)) drives.append(root);
    }
    std::sort(drives.begin(), drives.end(), [](const QString& a, const QString& b) {
        // When exactly one of the two is "/", that one comes first; otherwise the paths compare as
        // text, so "/" is never less than itself, as std::sort requires.
        if ((a == "/") != (b == "/")) return a == "/";
        return a < b;
    });
    // Even if the system reports no usable volume the list has one entry, which driveOf() also
    // falls back on.
    if (!drives.contains("/")) drives.prepend("/");
    return drives;
}

// Climbs one folder at a time: with only "/mnt" present, "/mnt/a/b" is tried, then "/mnt/a", then
// "/mnt". The path is absolute, so the climb ends at "/" at the latest.
QString driveOf(const QString& path) {
    // A path that is gone lies on the drive of its nearest existing ancestor.
    QString existing = absoluteClean(path);
    while (!QFileInfo::exists(existing) && existing != "/") existing = QFileInfo(existing).path();
    const QStorageInfo volume(existing);
    return volume.isValid() ? volume.rootPath() : QStringLiteral("/");
}

QString currentFolderOn(const QString& drive) {
    const QString current = absoluteClean(QDir::currentPath());
    // The comparison is by text, so `drive` must be spelled as driveOf() spells it.
    return driveOf(current) == drive ? current : drive;
}

// ---- DriveListBox

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent) {
    settingByCode_ = true;
    for (const QString& drive : mountedDrives()) {
        const QString label = QStorageInfo(drive).name();
        // The volume's label is only for show; the item's data keeps the bare root, which Drive()
        // returns and setDrive() searches for.
        addItem(label.isEmpty() ? drive : drive + " [" + label + "]", drive);
    }
    // findData() gives -1 for a drive that is not listed; the first entry, "/", is chosen then.
    setCurrentIndex(std::max(0, findData(driveOf(QDir::currentPath()))));
    settingByCode_ = false;
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!settingByCode_) emit Change();
    });
}

QString DriveListBox::Drive() const { return currentData().toString(); }

bool DriveListBox::setDrive(const QString& drive) {
    const int index = findData(drive);
    if (index < 0) return false;
    // currentIndexChanged is emitted inside setCurrentIndex(), so the flag needs to be up just for
    // that call to keep Change for the user's own choices.
    settingByCode_ = true;
    setCurrentIndex(index);
    settingByCode_ = false;
    return true;
}

// ---- DirListBox

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new IndentDelegate(this));
    path_ = absoluteClean(QDir::currentPath());
    fill();
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // A folder removed since it was listed just stays closed.
        (void)setPath(item->data(PathRole).toString());
    });
}

bool DirListBox::setPath(const QString& path) {
    const QString folder = absoluteClean(path);
    if (!QFileInfo(folder).isDir()) return false;
    // Opening the same folder again still rereads its sub-folders, but emits no Change.
    const bool changed = folder != path_;
    path_ = folder;
    fill();
    // Emitted last, so that a handler calling Path() or List() finds the new folder.
    if (changed) emit Change();
    return true;
}

QString DirListBox::List(int index) const {
    // With "/home/a" open, the rows "/", "/home" and "/home/a" make ancestorRows_ 3. List(0) is
    // then row 3, the first sub-folder; List(-1) is row 2, the open folder; List(-3) is row 0,
    // "/"; List(-4) is out of range.
    const int row = ancestorRows_ + index;
    if (index < -ancestorRows_ || row >= count()) return {};
    return item(row)->data(PathRole).toString();
}

void DirListBox::fill() {
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto addRow = [this](const QIcon& icon, const QString& text, const QString& path, int depth) {
        // Constructing the item with the list as its parent appends it and gives the list
        // ownership; clear() deletes it.
        auto* row = new QListWidgetItem(icon, text, this);
        row->setData(PathRole, path);
        row->setData(DepthRole, depth);
    };

    addRow(open, "/", "/", 0);
    QString ancestor;
    const QStringList parts = path_.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        ancestor += u'/' + part;
        // count() is read before the row is added, so it equals the number of rows above: "/" has
        // depth 0, the first part 1, the next 2.
        addRow(open, part, ancestor, count());
    }
    ancestorRows_ = count();

    QStringList folders = QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    sortByName(folders);
    // All sub-folders share one depth, a step deeper than the open folder, whose depth is
    // ancestorRows_ - 1.
    for (const QString& folder : folders) addRow(closed, folder, joinPath(path_, folder), ancestorRows_);
    setCurrentRow(ancestorRows_ - 1);
}

// ---- FileListBox

FileListBox::FileListBox(QWidget* parent, const QString& pattern) : QListWidget(parent), pattern_(pattern) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Set ahead of setPath(), so that Path() names the current folder even when that folder cannot
    // be listed.
    path_ = absoluteClean(QDir::currentPath());
    (void)setPath(path_);
}

bool FileListBox::setPath(const QString& path) {
    const QString folder = absoluteClean(path);
    if (!canList(folder)) return false;
    QStringList files = QDir(folder).entryList({pattern_}, QDir::Files);
    sortByName(files);
    path_ = folder;
    clear();
    addItems(files);
    return true;
}

QString FileListBox::List(int index) const {
    const QListWidgetItem* file = item(index);
    return file ? file->text() : QString();
}

}  // namespace platform
