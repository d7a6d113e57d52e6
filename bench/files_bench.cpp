// The list files at the size of a large queue, and the frame-header reader over many files.
#include "mp3info/FrameHeader.h"
#include "playlist/ListFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Shared by the list writer, the loader's count check and the items-per-second figures, so all of
// them speak of the same queue.
constexpr int queueSize = 30000;

QStringList queuePaths() {
    QStringList paths;
    paths.reserve(queueSize);
    // Entry 12345 becomes "Artist 123/Album 1234/5 - A song title.mp3", so no two paths are equal.
    for (int i = 0; i < queueSize; ++i)
        paths.append(QStringLiteral("/home/listener/Music/Artist %1/Album %2/%3 - A song title.mp3")
                         .arg(i / 100)
                         .arg(i / 10)
                         .arg(i % 10));
    return paths;
}

// The paths are built before the loop, so only the saving is timed. Every pass writes to the same
// path.
void saveListFile30000(benchmark::State& state) {
    const QStringList paths = queuePaths();
    QTemporaryDir folder;
    const QString path = folder.filePath("load1.lst");
    for (auto _ : state) {
        if (!saveListFile(paths, path)) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * queueSize);
}
BENCHMARK(saveListFile30000)->Unit(benchmark::kMillisecond);

void loadListFile30000(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath("load1.lst");
    // The file is written once, before timing starts, so the loop measures loading alone.
    saveListFile(queuePaths(), path);
    for (auto _ : state) {
        const QStringList items = loadListFile(path);
        if (items.size() != queueSize) state.SkipWithError("wrong item count");
        benchmark::DoNotOptimize(items);
    }
    state.SetItemsProcessed(state.iterations() * queueSize);
}
BENCHMARK(loadListFile30000)->Unit(benchmark::kMillisecond);

// Files as the reader meets them: a header at the start, one after an ID3v2 tag, and one without any
// sync, which is searched to its end.
void frameHeaderOverManyFiles(benchmark::State& state) {
    const int fileCount = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    QStringList files;
    for (int i = 0; i < fileCount; ++i) {
        // The filler 55 holds no half-byte of ones, so it cannot form a sync at either alignment.
        QByteArray content(16384, char(0x55));
        if (i % 3 == 0) content.replace(0, 4, QByteArray::fromHex("FFFB9064"));
        // Here the header lies behind 1500 filler bytes, still inside the 4096 that are searched,
        // so the reader steps through them first. Files with remainder 2 stay all filler.
        if (i % 3 == 1) content.replace(1500, 4, QByteArray::fromHex("FFFB9064"));
        const QString path = folder.filePath(QStringLiteral("%1.mp3").arg(i));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            state.SkipWithError("cannot write the files");
            return;
        }
        files.append(path);
    }
    // Filled once outside the loop, so the time per file leaves out the parsing of the row texts.
    const BitrateTableCells table = fillBitrateTable(bitrateRowTexts());
    for (auto _ : state) {
        for (const QString& path : files) benchmark::DoNotOptimize(readFrameHeaderFile(path, table));
    }
    state.SetItemsProcessed(state.iterations() * fileCount);
}
BENCHMARK(frameHeaderOverManyFiles)->Arg(1000)->Unit(benchmark::kMillisecond);

// The search alone, over a block without sync: its longest path.
void frameHeaderSearchWithoutSync(benchmark::State& state) {
    // With no half-byte of ones in the block, each position goes through both the byte test and
    // the half-byte test, and the search never returns early.
    const QByteArray block(FrameHeaderDataSize, char(0x55));
    const BitrateTableCells table = fillBitrateTable(bitrateRowTexts());
    for (auto _ : state) benchmark::DoNotOptimize(readFrameHeader(block, table));
}
BENCHMARK(frameHeaderSearchWithoutSync);

}  // namespace

BENCHMARK_MAIN();
