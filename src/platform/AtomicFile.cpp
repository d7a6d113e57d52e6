/*
 * Replaces whole files and reads regular ones through POSIX calls on native byte paths. A
 * replacement follows a fixed order: resolve the link, create a temporary file beside the target,
 * copy the permission bits, write, flush, close, rename, then sync the folder. Flushing must come
 * before the rename, or a crash could leave the final name on content that never reached the disk.
 * writeAll and createTemporary report their reason through errno, so the caller has to pick it up
 * before another call changes it.
 */
#include "platform/AtomicFile.h"

#include "platform/FileNames.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// All three values go into one arg call, so a "%3" inside a file name is not taken for a place
// marker.
QString failure(const char* what, const QByteArray& nativePath, int error) {
    return QStringLiteral("%1 %2: %3")
        .arg(QLatin1StringView(what), decodeFileName(nativePath), qt_error_string(error));
}

// Write to the target of a link, not over the link itself; a dangling link is replaced.
QByteArray resolvedTarget(const QByteArray& nativePath) {
    // lstat describes the link itself; stat would follow it and S_ISLNK could not be true.
    struct stat st {};
    if (::lstat(nativePath.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return nativePath;
    // realpath needs room for PATH_MAX bytes when it is handed a buffer.
    char resolved[PATH_MAX];
    if (::realpath(nativePath.constData(), resolved) == nullptr) return nativePath;
    return QByteArray(resolved);
}

bool writeAll(int fd, QByteArrayView content) {
    const char* data = content.data();
    qsizetype left = content.size();
    while (left > 0) {
        // write may take fewer bytes than asked: of 10 bytes it may take 4, and the next round
        // offers the other 6. A signal before the first byte gives EINTR, which is no failure.
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// A fresh name beside the target; O_EXCL makes sure it is ours. The mode lets the umask decide, as an
// ordinary create would.
int createTemporary(const QByteArray& target, QByteArray& temporaryPath) {
    // "/a/b.txt" splits into "/a/" and "b.txt"; a bare "b.txt" has slash -1 and so an empty folder
    // and the whole name. Staying in the target's folder matters because rename cannot move a file
    // across file systems.
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray() : target.left(slash + 1);
    const QByteArray name = target.mid(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath =
            folder + '.' + name + ".tmp-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int fd = ::open(temporaryPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try; other errors go straight back with errno
        // set.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The rename is an entry in the folder, so the folder needs its own fsync to make it last through
// a crash. Failure is not reported, since the new content is already in place by then.
void syncFolderOf(const QByteArray& target) {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileWriteResult replaceFileContent(const QString& path, QByteArrayView content) {
    const QByteArray nativePath = encodeFileName(path);
    if (nativePath.isEmpty()) return {false, QStringLiteral("No file name")};
    const QByteArray target = resolvedTarget(nativePath);
    // A file its owner made read-only stays as it is, as it would for a write in place.
    if (::access(target.constData(), F_OK) == 0 && ::access(target.constData(), W_OK) != 0)
        return {false, failure("Cannot write", target, errno)};

    QByteArray temporaryPath;
    const int fd = createTemporary(target, temporaryPath);
    if (fd < 0) return {false, failure("Cannot create a file beside", target, errno)};

    struct stat old {};
    // fchmod is not subject to the umask, so the old bits carry over exactly; a new file keeps the
    // mode that open gave it.
    if (::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    const char* step = nullptr;
    if (!writeAll(fd, content))
        step = "Cannot write";
    else if (::fsync(fd) != 0)
        step = "Cannot flush";
    // Saved before close and unlink can change errno; it is used only when a step has failed.
    int error = errno;
    // An earlier failure keeps its own step and error, so the message names the first cause.
    if (::close(fd) != 0 && step == nullptr) {
        step = "Cannot close";
        error = errno;
    }
    if (step == nullptr && ::rename(temporaryPath.constData(), target.constData()) != 0) {
        step = "Cannot replace";
        error = errno;
    }
    if (step != nullptr) {
        ::unlink(temporaryPath.constData());
        return {false, failure(step, target, error)};
    }
    syncFolderOf(target);
    return {true, {}};
}

FileReadResult readFile(const QString& path, qsizetype maxBytes, qint64 offset) {
    const QByteArray nativePath = encodeFileName(path);
    FileReadResult result;
    if (nativePath.isEmpty()) return result;
    // Non-blocking, so that opening a pipe does not wait for a writer.
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is no folder, so the file cannot exist either.
        result.status = errno == ENOENT || errno == ENOTDIR ? FileReadResult::Status::Missing
                                                            : FileReadResult::Status::Unreadable;
        return result;
    }
    struct stat st {};
    result.status = FileReadResult::Status::Unreadable;
    // The check is made on the open descriptor, so it concerns the very file that is read. A
    // negative offset makes lseek fail and leaves the status Unreadable.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        (offset == 0 || ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset))) {
        result.status = FileReadResult::Status::Read;
        // Only a size to reserve; the loop below decides where reading ends. With a size of 100
        // and an offset of 150, the -50 becomes 0.
        qsizetype expected = static_cast<qsizetype>(std::max<qint64>(st.st_size - offset, 0));
        if (maxBytes >= 0) expected = std::min(expected, maxBytes);
        result.content.reserve(expected);
        char chunk[65536];
        for (;;) {
            qsizetype want = sizeof chunk;
            // With maxBytes 100000 and full reads, the rounds ask for 65536, then 34464, then 0,
            // which ends the loop.
            if (maxBytes >= 0) want = std::min(want, maxBytes - result.content.size());
            if (want == 0) break;
            const ssize_t got = ::read(fd, chunk, static_cast<size_t>(want));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                result.status = FileReadResult::Status::Unreadable;
                break;
            }
            if (got == 0) break;
            result.content.append(chunk, got);
        }
    }
    ::close(fd);
    return result;
}

}  // namespace platform
