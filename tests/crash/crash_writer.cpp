// Writes the player's files over and over, a new generation each time, through the program's own
// writers: the two list files in the order the playlist window's unload writes them (titles, then
// paths), the settings file as the skin chooser stores a skin, and a playlist file as its "Save" does.
// The kill test ends it with SIGKILL at random moments.
//
//   crash-writer FOLDER FIRST_GENERATION [GENERATIONS]
//
// After each file is written it prints "NAME GENERATION" on standard output, unbuffered. Without
// GENERATIONS it writes until it is killed.
#include "Generations.h"
#include "platform/Profile.h"
#include "playlist/ListFile.h"
#include "playlist/PlaylistFile.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

void report(const char* name, int generation) {
    const std::string line = std::string(name) + ' ' + std::to_string(generation) + '\n';
    if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::exit(3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: crash-writer FOLDER FIRST_GENERATION [GENERATIONS]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int first = std::atoi(argv[2]);
    const int count = argc > 3 ? std::atoi(argv[3]) : 0;
    for (int generation = first; count == 0 || generation < first + count; ++generation) {
        const QStringList paths = generations::paths(generation);
        if (!saveListFile(generations::titles(generation), folder + "/load2.lst")) return 1;
        report("load2.lst", generation);
        if (!saveListFile(paths, folder + "/load1.lst")) return 1;
        report("load1.lst", generation);
        if (!platform::WritePrivateProfileString("", "load", generations::skin(generation),
                                                 folder + "/Myini.ini"))
            return 1;
        report("Myini.ini", generation);
        if (!savePlaylistFile(paths, folder + "/mylist.lis")) return 1;
        report("mylist.lis", generation);
    }
    return 0;
}
