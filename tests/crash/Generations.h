#pragma once

#include <QString>
#include <QStringList>

// What the crash writer stores in each generation: a large queue of paths and titles, a playlist of its
// first entries and a skin name. Every generation differs from every other in every line and in its
// count, so that a file holding anything but one whole generation shows.
namespace generations {

inline constexpr int QueueSize = 20000;

// The queue's entries: full paths, or the bare names that the titles show.
inline QStringList entries(int generation, bool fullPaths) {
    QStringList entries;
    const int count = QueueSize + generation % 7;
    const QString folder =
        fullPaths ? QStringLiteral("/home/user/Music/Ünïcødé 音乐 ") + QString::number(generation) + u'/'
                  : QString();
    const QString suffix = QStringLiteral(" - track ") + QString::number(generation) +
                           QStringLiteral(", of ") + QString::number(count) + QStringLiteral(".mp3");
    entries.reserve(count);
    for (int i = 0; i < count; ++i) entries << folder + QString::number(i) + suffix;
    return entries;
}

inline QStringList paths(int generation) { return entries(generation, true); }
inline QStringList titles(int generation) { return entries(generation, false); }

inline QString skin(int generation) { return QStringLiteral("skin %1").arg(generation); }

}  // namespace generations
