/*
 * Checks how the file-information window reads an MP3 frame header and where the result goes: its
 * own caption, Text4 of the main window, and the bitrate and layer in Module1. Most tests write a
 * small file, append and select it in both playlist lists, then call getTheInfo or show the
 * window, which refreshes it. The caption tells the outcomes apart: four lines after a good read,
 * one blank when no file qualifies, and empty when a read fails. A failed read or a refused name
 * leaves the shared values as they were.
 */
#include "support/ProgramFixture.h"
#include "support/TestMp3.h"

#include <QFile>
#include <QTest>

namespace {

// What the header FFFB9064 must give. The numbers carry a leading blank, as in Text4, hence two
// spaces after "Bitrate:" and "Sample rate:".
const QString WorkedExample = "ID: MPEG-1\nLayer: Layer III\nBitrate:  128000\nSample rate:  44100";

// A file of `size` bytes (4096 unless told) that begins with `header`, zeros after it.
QByteArray headerData(const QByteArray& header, int size = 4096) {
    QByteArray data(size, '\0');
    // The result is exactly size bytes long: a 4-byte header overwrites bytes 0 to 3 of the 4096,
    // and a header longer than size is cut instead of growing the array.
    data.replace(0, std::min<qsizetype>(header.size(), size), header.left(size));
    return data;
}

}  // namespace

class FileInfoWindow : public ProgramFixture {
protected:
    mp3Info& info() { return program->mp3Info; }
    frmList& playlist() { return program->frmList; }

    QString write(const QString& relative, const QByteArray& bytes) {
        return writeAt(files.filePath(relative), bytes);
    }
    static QString writeAt(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // A short write counts as a failure too. The file is closed when the function returns, so
        // the bytes are written out before the reader opens the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
            << path.toStdString();
        return path;
    }
    // Appends an entry and selects it in both lists.
    void select(const QString& title, const QString& path) {
        // A failed ASSERT leaves only this helper, not the calling test. List1 takes the title and
        // List2 the path, and both must have the same index for the entry to be consistent.
        ASSERT_TRUE(playlist().List1().AddItem(title));
        ASSERT_TRUE(playlist().List2().AddItem(path));
        ASSERT_TRUE(playlist().List1().setListIndex(playlist().List1().ListCount() - 1));
        ASSERT_TRUE(playlist().List2().setListIndex(playlist().List2().ListCount() - 1));
    }
    void selectFile(const QString& path) { select(QFileInfo(path).fileName(), path); }

    // The values a good read leaves outside the caption. They are copied, so a snapshot taken
    // earlier stays unchanged by later reads and can be compared as a whole.
    struct Shared {
        QString text4;
        std::optional<double> kbps;
        QString layer;
        std::int32_t actualBitrate;
        bool operator==(const Shared&) const = default;
    };
    Shared shared() {
        return {program->frmMain.Text4().Text(), program->Module1.BitrateKbps, program->Module1.LayerName,
                info().actual_bitrate};
    }

    // Kept apart from folder, the current folder, so a file written here is not found by its bare
    // title.
    QTemporaryDir files;
};

TEST_F(FileInfoWindow, TheRefreshReadsTheSelectedEntryByItsPathNotByItsTitleInTheCurrentFolder) {
    // A file of the same name in the current folder, with another header, must not be read.
    writeAt(folder.filePath("song.mp3"), headerData(QByteArray::fromHex("FFF380C4")));
    const QString path = write("album/song.mp3", headerData(QByteArray::fromHex("FFFB9064")));
    select("song.mp3", path);

    info().getTheInfo();

    EXPECT_EQ(info().lblInfo().Caption(), WorkedExample);
    EXPECT_EQ(program->frmMain.Text4().Text(), " 44100");
    // Module1 holds kilobits per second, while actual_bitrate holds bits per second: 128.0 here
    // against 128000 below.
    EXPECT_EQ(program->Module1.BitrateKbps, 128.0);
    EXPECT_EQ(program->Module1.LayerName, "MPEG-III");
    EXPECT_EQ(info().actual_bitrate, 128000);
    EXPECT_TRUE(info().isLoaded());
    EXPECT_FALSE(info().Visible()) << "getTheInfo loads the window hidden";
}

TEST_F(FileInfoWindow, OnlyAPathEndingInMp3InAnyCaseReachesTheReader) {
    struct Case {
        const char* name;
        bool read;
    } cases[] = {
        {"a.mp3", true},   {"b.MP3", true},  {"c.Mp3", true},      {"d.mP3", true},
        {"e.mp3 ", false}, {"f.wav", false}, {"g.mp3.bak", false}, {"mp3", false},
    };
    // Every row gets the same readable header, so the name alone decides. The refused names cover
    // a trailing blank, an ending further on, and "mp3" without its dot.
    const QByteArray mpeg2 = headerData(QByteArray::fromHex("FFF380C4"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        program->frmMain.Text4().setText("before");
        program->Module1.LayerName = "before";
        program->Module1.BitrateKbps = 1;
        info().lblInfo().setCaption("before");
        selectFile(write(c.name, mpeg2));

        info().getTheInfo();

        if (c.read) {
            EXPECT_EQ(info().lblInfo().Caption(),
                      "ID: MPEG-2\nLayer: Layer III\nBitrate:  64000\nSample rate:  22050");
            EXPECT_EQ(program->frmMain.Text4().Text(), " 22050");
            EXPECT_EQ(program->Module1.LayerName, "MPEG-III");
            EXPECT_EQ(program->Module1.BitrateKbps, 64.0);
        } else {
            EXPECT_EQ(info().lblInfo().Caption(), " ");
            EXPECT_EQ(program->frmMain.Text4().Text(), "before");
            EXPECT_EQ(program->Module1.LayerName, "before");
            EXPECT_EQ(program->Module1.BitrateKbps, 1.0);
        }
    }
}

TEST_F(FileInfoWindow, WithNoEntrySelectedTheInfoIsOneBlank) {
    selectFile(write("a.mp3", headerData(QByteArray::fromHex("FFFB9064"))));
    // The entry stays in the lists with a readable file behind it, so the blank comes from the
    // missing selection and not from an empty queue.
    ASSERT_TRUE(playlist().List1().setListIndex(-1));
    ASSERT_TRUE(playlist().List2().setListIndex(-1));

    info().getTheInfo();

    EXPECT_EQ(info().lblInfo().Caption(), " ");
}

TEST_F(FileInfoWindow, AFailedReadEmptiesTheInfoAndKeepsTheLastGoodValues) {
    // This header gives 48000, unlike the 44100 of short.mp3 below, so values leaking out of the
    // refused file would show in Text4.
    selectFile(write("good.mp3", headerData(QByteArray::fromHex("FFFB9464"))));
    info().getTheInfo();
    ASSERT_EQ(program->frmMain.Text4().Text(), " 48000");
    const Shared good = shared();

    // The reader wants a full block of 4096 bytes: 4095 fail even with a good header in front. In
    // the last row the sync bytes fill offsets 4094 and 4095, which leaves no room for the rest of
    // the header.
    struct Case {
        const char* name;
        QByteArray bytes;  // null: no file at all
    } cases[] = {
        {"short.mp3", headerData(QByteArray::fromHex("FFFB9064"), 4095)},
        {"zeros.mp3", QByteArray(4096, '\0')},
        {"missing.mp3", QByteArray()},
        {"sync-at-the-very-end.mp3", QByteArray(4094, '\0') + QByteArray::fromHex("FFFB")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.bytes.isNull() ? files.filePath(c.name) : write(c.name, c.bytes);
        selectFile(path);
        // Each failed read leaves the caption empty, so without this the next row would pass even
        // if its read never touched the caption.
        info().lblInfo().setCaption("before");

        info().getTheInfo();

        EXPECT_EQ(info().lblInfo().Caption(), "");
        EXPECT_EQ(shared(), good);
        if (c.bytes.isNull()) {
            EXPECT_FALSE(QFile::exists(path)) << "the reader creates no file";
        }
    }
}

TEST_F(FileInfoWindow, TheSharedValuesAreWrittenBeforeText4AndTheInfoTextLast) {
    selectFile(write("a.mp3", headerData(QByteArray::fromHex("FFFB9064"))));
    info().lblInfo().setCaption("before");
    // textChanged fires only when the text differs, so the old text must not already be " 44100".
    // Setting it before the connection keeps this change out of the snapshot.
    program->frmMain.Text4().setText("before");
    std::optional<Shared> atText4;
    QString infoAtText4;
    // Runs inside the assignment to Text4 and so catches the moment between the steps: the shared
    // values must already be new, the caption still old.
    QObject::connect(&program->frmMain.Text4(), &QLineEdit::textChanged, [&] {
        atText4 = shared();
        infoAtText4 = info().lblInfo().Caption();
    });

    info().getTheInfo();

    ASSERT_TRUE(atText4);
    EXPECT_EQ(*atText4, (Shared{" 44100", 128.0, "MPEG-III", 128000}));
    EXPECT_EQ(infoAtText4, "before");
    EXPECT_EQ(info().lblInfo().Caption(), WorkedExample);
}

TEST_F(FileInfoWindow, EachLoadPlacesItOverThePlaylistWindowAndFillsTheTable) {
    playlist().Move(1500, 3000);
    info().Show();
    EXPECT_EQ(info().Left(), 1500);
    EXPECT_EQ(info().Top(), 3000);
    EXPECT_EQ(info().BitrateTable[5][9], 128);
    EXPECT_EQ(info().BitrateTable[1][14], 160);

    // The table outlives the unload, so it is wiped here; the 128 found after the second Show can
    // then only come from that load.
    info().BitrateTable = {};
    info().Unload();
    settle();
    playlist().Move(2400, 600);
    info().Show();
    EXPECT_EQ(info().Left(), 2400);
    EXPECT_EQ(info().Top(), 600);
    EXPECT_EQ(info().BitrateTable[5][9], 128);
    EXPECT_EQ(info().BitrateTable[7][14], 448);

    playlist().Move(0, 0);
    EXPECT_EQ(info().Left(), 2400) << "placed only at load";
}

TEST_F(FileInfoWindow, ShowingItRefreshesOnceAndAFurtherRefreshLeavesTheTitleAlone) {
    selectFile(write("first.mp3", headerData(QByteArray::fromHex("FFFB9064"))));
    info().Show();
    EXPECT_TRUE(info().Visible());
    EXPECT_EQ(info().lblInfo().Caption(), WorkedExample);
    info().Label2().setCaption("first.mp3");  // as the "File Info" command does

    // Only the third byte differs from the first file, 98 for 90, which changes the sample rate
    // from 44100 to 32000 and makes a refresh visible.
    selectFile(write("second.mp3", headerData(QByteArray::fromHex("FFFB9864"))));
    info().Show();
    EXPECT_EQ(info().lblInfo().Caption(), WorkedExample) << "showing a shown window does not refresh";
    info().getTheInfo();
    EXPECT_EQ(info().lblInfo().Caption(),
              "ID: MPEG-1\nLayer: Layer III\nBitrate:  128000\nSample rate:  32000");
    EXPECT_EQ(info().Label2().Caption(), "first.mp3");
}

TEST_F(FileInfoWindow, AClickOnTheStripOrTheInfoTextClosesItAndTheNextLoadStartsAfresh) {
    // A name not ending in ".mp3" makes every refresh set one blank, which differs from the "1" of
    // a freshly loaded window.
    selectFile(write("a.txt", headerData(QByteArray::fromHex("FFFB9064"))));
    for (const char* target : {"Label1", "lblInfo"}) {
        SCOPED_TRACE(target);
        info().Show();
        info().Label2().setCaption("title");
        ASSERT_EQ(info().lblInfo().Caption(), " ");
        platform::Label& label = QString(target) == "Label1" ? info().Label1() : info().lblInfo();

        QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));

        EXPECT_FALSE(info().isLoaded());
        settle();
        info().Load();
        EXPECT_EQ(info().Label2().Caption(), "");
        // Load alone does not refresh: with this entry selected a refresh would have left one
        // blank here.
        EXPECT_EQ(info().lblInfo().Caption(), "1");
        info().Unload();
        settle();
    }
}

TEST_F(FileInfoWindow, ARealEncodedFileShowsWhatItWasEncodedAs) {
    testsupport::TestMp3Folder mp3s;
    struct Case {
        testsupport::Tone tone;
        QString info;
        QString layer;
        double kbps;
    } cases[] = {
        {{.seconds = 0.5}, WorkedExample, "MPEG-III", 128},
        {{.seconds = 0.5, .sampleRate = 22050, .channels = 1, .kbps = 64},
         "ID: MPEG-2\nLayer: Layer III\nBitrate:  64000\nSample rate:  22050",
         "MPEG-III",
         64},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info.toStdString());
        const QString path = mp3s.tone(QString("tone%1.mp3").arg(++n), c.tone);
        ASSERT_FALSE(path.isEmpty());
        selectFile(path);

        info().getTheInfo();

        EXPECT_EQ(info().lblInfo().Caption(), c.info);
        EXPECT_EQ(program->Module1.LayerName, c.layer);
        EXPECT_EQ(program->Module1.BitrateKbps, c.kbps);
        // Taken from the tone itself, so the first row, which names no rate, is checked against
        // the default of Tone.
        EXPECT_EQ(program->frmMain.Text4().Text(), " " + QString::number(c.tone.sampleRate));
    }
}
