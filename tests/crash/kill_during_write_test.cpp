// Kills a writer of the player's files with SIGKILL at random moments and checks that every file is
// afterwards whole: exactly what it held before the write in flight, or exactly what that write was
// writing. The writer (crash_writer.cpp) goes through the program's own writers of the list files, the
// settings file and playlist files.
#include "Generations.h"
#include "platform/Profile.h"
#include "playlist/ListFile.h"
#include "playlist/PlaylistFile.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const QStringList FileNames = {"load1.lst", "load2.lst", "Myini.ini", "mylist.lis"};
constexpr int MaxRuns = 300;
constexpr auto MaxTime = std::chrono::seconds(90);

// The settings file before the first run: the skin, and enough other settings, which every write of the
// skin must keep, that the file takes a while to write.
QByteArray firstSettings() {
    QByteArray lines = "[]\r\nload=" + generations::skin(0).toUtf8() + "\r\n[Other]\r\n";
    for (int i = 0; i < 2000; ++i)
        lines += "key" + QByteArray::number(i) + "=value " + QByteArray::number(i) + "\r\n";
    return lines;
}

// Each file's bytes in a generation: what the writers' own formats make of it. The test checks that a
// file holds one of them whole, not how they are formatted.
QByteArray expectedContent(const QString& name, int generation) {
    if (name == "load1.lst") return listFileContent(generations::paths(generation));
    if (name == "load2.lst") return listFileContent(generations::titles(generation));
    if (name == "mylist.lis") return playlistFileContent(generations::paths(generation));
    static const QByteArray first = firstSettings();
    return generation == 0 ? first
                           : *platform::profileWithValue(first, "", "load", generations::skin(generation));
}

class Contents {
public:
    const QByteArray& of(const QString& name, int generation) {
        auto& cached = cache_[{name, generation}];
        if (cached.isNull()) cached = expectedContent(name, generation);
        return cached;
    }
    void forget(int below) {
        std::erase_if(cache_, [below](const auto& entry) { return entry.first.second < below; });
    }

private:
    std::map<std::pair<QString, int>, QByteArray> cache_;
};

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct WriterRun {
    bool killed = false;                 // ended by our SIGKILL, not on its own
    int status = 0;                      // the exit status when it ended on its own
    std::map<QString, int> lastWritten;  // file name -> last generation reported written
};

// Starts the writer; kills it after `delay` when given, else waits for it to end.
WriterRun runWriter(const QString& folder, int firstGeneration,
                    std::optional<std::chrono::microseconds> delay, int generations = 0) {
    const std::string writer = SORVEL_BUILD_DIR "/crash-writer";
    const std::string folderArg = QFile::encodeName(folder).toStdString();
    const std::string firstArg = std::to_string(firstGeneration);
    const std::string countArg = std::to_string(generations);
    std::vector<char*> argv = {const_cast<char*>(writer.c_str()), const_cast<char*>(folderArg.c_str()),
                               const_cast<char*>(firstArg.c_str())};
    if (generations > 0) argv.push_back(const_cast<char*>(countArg.c_str()));
    argv.push_back(nullptr);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe failed";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, writer.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    WriterRun run;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << writer << ": " << std::strerror(spawned);
        ::close(out[0]);
        return run;
    }
    if (delay) {
        std::this_thread::sleep_for(*delay);
        ::kill(pid, SIGKILL);
    }
    // Read before waiting: a writer that runs to its end must not block on a full pipe.
    QByteArray reported;
    char chunk[4096];
    for (ssize_t got; (got = ::read(out[0], chunk, sizeof chunk)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        reported.append(chunk, got);
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A line cut by the kill is not a report: only whole lines count.
    QList<QByteArray> lines = reported.split('\n');
    lines.removeLast();
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 2) run.lastWritten[QString::fromLatin1(fields[0])] = fields[1].toInt();
    }
    return run;
}

// Temporary files of writes that a kill cut short; removed, so that each run starts clean.
int removeTemporaries(const QString& folder) {
    QDir dir(folder);
    int found = 0;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (FileNames.contains(name)) continue;
        EXPECT_TRUE(name.startsWith('.') && name.contains(".tmp-"))
            << "unexpected file " << name.toStdString();
        dir.remove(name);
        ++found;
    }
    return found;
}

TEST(KillDuringWrite, EveryFileIsItsOldOrItsNewContentWhole) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Contents contents;

    // Generation 0 stands on disk before the first run.
    std::map<QString, int> onDisk;
    for (const QString& name : FileNames) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents.of(name, 0));
        onDisk[name] = 0;
    }

    // How long the writer takes to start and write two generations: the kills land within that.
    QElapsedTimer calibration;
    calibration.start();
    const WriterRun whole = runWriter(folder.path(), 1, std::nullopt, 2);
    const auto window = std::chrono::microseconds(calibration.nsecsElapsed() / 1000);
    ASSERT_FALSE(whole.killed);
    ASSERT_EQ(whole.status, 0);
    for (const QString& name : FileNames) {
        ASSERT_EQ(readAll(folder.filePath(name)), contents.of(name, 2)) << name.toStdString();
        onDisk[name] = 2;
    }
    ASSERT_EQ(removeTemporaries(folder.path()), 0);

    std::random_device device;
    const unsigned seed = device();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> moment(0, window.count());

    // newContent: files that held what the write in flight was writing when the kill came.
    int runs = 0, filesChecked = 0, cutMidWrite = 0, writtenThisRun = 0, newContent = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    while (runs < MaxRuns && std::chrono::milliseconds(elapsed.elapsed()) < MaxTime) {
        const int first = 1000 * (runs + 1);
        const WriterRun run = runWriter(folder.path(), first, std::chrono::microseconds(moment(random)));
        ASSERT_TRUE(run.killed) << "the writer ended on its own with status " << run.status;
        ++runs;
        cutMidWrite += removeTemporaries(folder.path()) > 0;

        for (const QString& name : FileNames) {
            const auto reported = run.lastWritten.find(name);
            // Old: the last generation written whole (in this run, or before it); new: the one after.
            const int old = reported != run.lastWritten.end() ? reported->second : onDisk[name];
            const int next = reported != run.lastWritten.end() ? reported->second + 1 : first;
            const QByteArray content = readAll(folder.filePath(name));
            ++filesChecked;
            if (content == contents.of(name, old)) {
                onDisk[name] = old;
            } else if (content == contents.of(name, next)) {
                onDisk[name] = next;
                ++newContent;
            } else {
                FAIL() << name.toStdString() << " after kill run " << runs << " (seed " << seed << ") is "
                       << content.size() << " bytes, neither generation " << old << " ("
                       << contents.of(name, old).size() << " bytes) nor " << next << " ("
                       << contents.of(name, next).size() << " bytes)";
            }
            writtenThisRun += onDisk[name] >= first;
        }
        contents.forget(first);
    }

    std::printf(
        "%d kill runs (seed %u, kills within %lld us): %d files checked, %d of them written in their "
        "run, %d holding the content of the write in flight; %d kills cut a write short\n",
        runs, seed, static_cast<long long>(window.count()), filesChecked, writtenThisRun, newContent,
        cutMidWrite);
    RecordProperty("kill_runs", runs);
    RecordProperty("files_checked", filesChecked);
    RecordProperty("cut_mid_write", cutMidWrite);
    // Without kills inside a write, or without writes that got through, the runs proved nothing.
    EXPECT_GT(cutMidWrite, 0);
    EXPECT_GT(writtenThisRun, 0);
}

}  // namespace
