// The playlist's bulk commands on a whole program with fake services: adding a folder of 10,000 MP3
// files (target under 1 s) and loading a ".lis" file of 30,000 entries (target under 100 ms).

#include "support/FakeRun.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A program on fake services, its main window shown.
struct FakeProgram : FakeRun {
    FakeProgram() { program->frmMain.Show(); }
    // Clears both lists together, so that a pass starts from an empty queue.
    void clearQueue() {
        program->frmList.List1().Clear();
        program->frmList.List2().Clear();
    }
};

void AddFolderOf10000Files(benchmark::State& state) {
    FakeProgram run;
    QTemporaryDir music;
    // Opening for writing creates an empty file, which the temporary QFile closes at once. Padding
    // to five digits gives "track 00000.mp3" to "track 09999.mp3".
    for (int i = 0; i < 10000; ++i)
        QFile(music.filePath(QString("track %1.mp3").arg(i, 5, 10, QChar('0')))).open(QIODevice::WriteOnly);
    for (auto _ : state) {
        // Emptying the lists stays out of the time. Without it the entries of earlier passes would
        // still be there and the final count would not be that of one pass.
        state.PauseTiming();
        run.clearQueue();
        state.ResumeTiming();
        // Showing the window and opening the folder are timed along with the adding.
        run.program->Form1.Show();
        if (!run.program->Form1.Dir1().setPath(music.path())) state.SkipWithError("the folder does not open");
        run.program->Form1.Command1_Click();
        benchmark::DoNotOptimize(run.program->frmList.List2().ListCount());
    }
    // Checked after the loop, so it sees the result of the last pass.
    if (run.program->frmList.List2().ListCount() != 10000) state.SkipWithError("not every file was added");
}
BENCHMARK(AddFolderOf10000Files)->Unit(benchmark::kMillisecond);

void LoadPlaylistFileOf30000Entries(benchmark::State& state) {
    FakeProgram run;
    const QString path = run.folder.filePath("big.lis");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // Each line is one quoted path ended by CR LF.
    for (int i = 0; i < 30000; ++i)
        file.write(QString("\"/home/listener/Music/Some Artist/Some Album/%1 - A Song Title.mp3\"\r\n")
                       .arg(i, 5, 10, QChar('0'))
                       .toUtf8());
    file.close();
    for (auto _ : state) {
        state.PauseTiming();
        run.clearQueue();
        // The fake dialogs are given the path before timing resumes, ahead of the click that loads
        // the list.
        run.fileDialogs.choose(path);
        state.ResumeTiming();
        run.program->frmList.Command7_Click();
        benchmark::DoNotOptimize(run.program->frmList.List2().ListCount());
    }
    if (run.program->frmList.List2().ListCount() != 30000) state.SkipWithError("not every entry was added");
}
BENCHMARK(LoadPlaylistFileOf30000Entries)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is constructed, which picks the platform plugin. A value
    // already set is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
