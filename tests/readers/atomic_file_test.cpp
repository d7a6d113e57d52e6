/*
 * Checks on real files in temporary folders that a file's content is replaced either completely or
 * not at all, and that reading tells a missing file from an unreadable one. A write that succeeds
 * leaves the target as the only entry; one that fails reports an error and leaves the folder as it
 * was. The failure scenes come from a table whose prepare functions build the scene and hand over
 * guards, which keep a size limit or an immutable flag in force during the write. The guards have
 * to be gone before the temporary folder is removed.
 */
#include "platform/AtomicFile.h"

#include "readers/FileFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using fixtures::folderEntries;
using fixtures::readBytes;
using fixtures::writeBytes;
using platform::FileReadResult;
using platform::readFile;
using platform::replaceFileContent;

namespace {

const QByteArray oldContent = "old line 1\r\nold line 2\r\n";

TEST(ReplaceFileContent, WritesTheWholeContentAndLeavesNothingElse) {
    struct Case {
        const char* name;
        std::optional<QByteArray> before;
        QByteArray after;
    };
    // The single x after 200000 bytes would show a tail left over from the old file. The last case
    // holds a zero byte, so its length is given as 5 instead of being taken from the text.
    const Case cases[] = {
        {"new file", std::nullopt, "a\r\nb\r\n"},
        {"new empty file", std::nullopt, ""},
        {"longer content", QByteArray("x"), QByteArray(200000, 'y')},
        {"shorter content", QByteArray(200000, 'y'), "x"},
        {"emptied", QByteArray("content\r\n"), ""},
        {"bytes that are not text", QByteArray("t"), QByteArray("\0\xff\r\n\x80", 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath("load1.lst");
        if (c.before) {
            ASSERT_TRUE(writeBytes(path, *c.before));
        }

        const auto result = replaceFileContent(path, c.after);

        EXPECT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(readBytes(path), c.after);
        EXPECT_EQ(folderEntries(folder.path()), QStringList{"load1.lst"});
    }
}

TEST(ReplaceFileContent, KeepsThePermissionBitsOfTheOldFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath("Myini.ini");
    ASSERT_TRUE(writeBytes(path, oldContent));
    // A replacement through a new file would bring that file's own bits, so 0640 has to be carried
    // over from the old one.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);

    ASSERT_TRUE(replaceFileContent(path, "new"));

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(ReplaceFileContent, ReplacesTheTargetOfASymbolicLink) {
    QTemporaryDir folder;
    const QString target = folder.filePath("real.lst");
    const QString link = folder.filePath("load1.lst");
    ASSERT_TRUE(writeBytes(target, oldContent));
    ASSERT_TRUE(QFile::link(target, link));

    ASSERT_TRUE(replaceFileContent(link, "new\r\n"));

    // Renaming a new file onto the link's own name would turn the link into a regular file and
    // leave the target with its old content, so both are checked.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readBytes(target), "new\r\n");
}

TEST(ReplaceFileContent, HandlesANonAsciiFileName) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromUtf8("Müsik 日本.lst"));
    ASSERT_TRUE(replaceFileContent(path, "x"));
    EXPECT_EQ(readBytes(path), "x");
}

// Makes writes beyond a size fail (EFBIG) for the whole process while it lives: a disk that fills up
// half way through the write, without a small file system to mount.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // By default SIGXFSZ ends the process at a write beyond the limit. Ignored, it lets the
        // write fail with EFBIG instead, so this has to come before the limit is set.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit changes. The hard limit stays, so even an unprivileged process may
        // raise the soft one again in the destructor.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse: the limit goes first, so that no write can meet it with the earlier
    // signal handling back in force.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(ReplaceFileContent, FailureKeepsTheOldContentAndRemovesTheTemporaryFile) {
    struct Case {
        const char* name;
        // Sets the scene in the folder and returns the path to write; `hold` keeps guards alive during
        // the write. An empty path means the scene cannot be set on this machine.
        std::function<QString(const QString& folder, std::vector<std::shared_ptr<void>>& hold)> prepare;
        bool hasOldFile;
    };
    const Case cases[] = {
        {"the folder is a regular file",
         [](const QString& folder, auto&) {
             writeBytes(folder + "/plain", oldContent);
             return folder + "/plain/load1.lst";
         },
         false},
        {"a folder stands in place of the file",
         [](const QString& folder, auto&) {
             QDir(folder).mkpath("load1.lst");
             writeBytes(folder + "/load1.lst/inside", oldContent);
             return folder + "/load1.lst";
         },
         false},
        {"the write breaks off part way",
         [](const QString& folder, auto& hold) {
             writeBytes(folder + "/load1.lst", oldContent);
             // The content of 1 MiB is larger than this limit, so the write can get through its
             // first 65536 bytes and then fails with part of the file written.
             hold.push_back(std::make_shared<FileSizeLimit>(65536));
             return folder + "/load1.lst";
         },
         true},
        {"the file cannot be changed",
         [](const QString& folder, auto& hold) {
             writeBytes(folder + "/load1.lst", oldContent);
             auto flag = std::make_shared<fixtures::ImmutableFlag>(folder + "/load1.lst");
             hold.push_back(flag);
             return flag->set() ? folder + "/load1.lst" : QString();
         },
         true},
        {"the folder cannot be written",
         [](const QString& folder, auto& hold) {
             writeBytes(folder + "/load1.lst", oldContent);
             // The file itself carries no flag here, but no entry can be created or renamed in its
             // folder, so a replacement cannot be put beside it.
             auto flag = std::make_shared<fixtures::ImmutableFlag>(folder);
             hold.push_back(flag);
             return flag->set() ? folder + "/load1.lst" : QString();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QByteArray bigContent(1 << 20, 'n');
        platform::FileWriteResult result;
        QStringList entriesBefore, entriesAfter;
        {
            // Declared in an inner block so that the guards end before the checks and before the
            // folder is destroyed. An immutable flag still set would keep the folder from being
            // removed.
            std::vector<std::shared_ptr<void>> hold;
            const QString path = c.prepare(folder.path(), hold);
            if (path.isEmpty()) {
                std::cout << "[   NOTE   ] " << c.name << ": no immutable flag here, not checked\n";
                continue;
            }
            // Taken after the scene is set, so its own files count as expected and a leftover
            // temporary file stands out.
            entriesBefore = folderEntries(folder.path());
            result = replaceFileContent(path, bigContent);
            entriesAfter = folderEntries(folder.path());
        }
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(entriesAfter, entriesBefore);
        if (c.hasOldFile) {
            EXPECT_EQ(readBytes(folder.filePath("load1.lst")), oldContent);
        }
    }
}

TEST(ReadFile, TellsMissingFromUnreadable) {
    QTemporaryDir folder;
    writeBytes(folder.filePath("file"), "0123456789");
    QDir(folder.path()).mkdir("folder");
    // Opening a pipe for reading normally waits for a writer, so a plain open would hang the test
    // here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath("pipe")).constData(), 0600), 0);

    struct Case {
        const char* name;
        QString path;
        qsizetype maxBytes;
        FileReadResult::Status status;
        QByteArray content;
    };
    // A limit of -1 reads the whole file, 4 gives 0123, and a limit beyond the end is no error.
    // /proc/self/mem can be opened, but reading at address 0 fails since nothing is mapped there,
    // so this failure comes after a successful open.
    const Case cases[] = {
        {"whole file", folder.filePath("file"), -1, FileReadResult::Status::Read, "0123456789"},
        {"first bytes", folder.filePath("file"), 4, FileReadResult::Status::Read, "0123"},
        {"more bytes than the file has", folder.filePath("file"), 4096, FileReadResult::Status::Read,
         "0123456789"},
        {"missing", folder.filePath("none"), -1, FileReadResult::Status::Missing, ""},
        {"missing folder", folder.filePath("none/file"), -1, FileReadResult::Status::Missing, ""},
        {"folder", folder.filePath("folder"), -1, FileReadResult::Status::Unreadable, ""},
        {"pipe without writer (must not block)", folder.filePath("pipe"), -1,
         FileReadResult::Status::Unreadable, ""},
        {"a file whose read fails", "/proc/self/mem", -1, FileReadResult::Status::Unreadable, ""},
        {"no name", QString(), -1, FileReadResult::Status::Missing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileReadResult read = readFile(c.path, c.maxBytes);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.content, c.content);
    }
}

}  // namespace
