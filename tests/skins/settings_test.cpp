/*
 * Checks the way from the settings file to a window's background. ReadIni fills a text with a
 * NUL-padded buffer, the load step shows it in the hidden text box and compares what stands there
 * with the skin ids, and a match loads the picture named by window digit and skin. The step is run
 * first on a bare window, then inside the three real windows after a restart of the program.
 * Message boxes are collected in a list, so tests that expect silence check that it is empty.
 */
#include "skins/Settings.h"
#include "skins/Skin.h"

#include "SkinFixture.h"
#include "platform/Controls.h"

#include <QDir>

namespace {

const QString ApiError = "An error has occurred while calling the API function";

// The read buffer as ReadIni leaves it in KeyValue: the text, then NULs up to 50 characters.
QString buffer(const QString& text) { return text.leftJustified(50, QChar(0)); }

// A window with nothing but its hidden txtLoad, to run the skin-load step on.
struct BareControls {
    explicit BareControls(platform::FormWidget& form) : txtLoad(new platform::TextBox(&form)) {}
    platform::TextBox* txtLoad;
};

// KeyName and KeyValue belong to the window and outlast a single run of the step. That lets a test
// see what a failed read leaves behind from the run before.
class BareWindow final : public platform::FormWith<BareControls> {
public:
    BareWindow() : FormWith("BareWindow") {}
    QString KeyName;
    QString KeyValue;
    platform::TextBox& txtLoad() { return *ui().txtLoad; }

private:
    void connectControls(BareControls&) override {}
};

}  // namespace

class ReadIniTest : public SkinFixture {};

TEST_F(ReadIniTest, YieldsByTheStateOfTheSettingsFile) {
    const QString sixty = QString(60, u'x');
    const QString path = settingsPath();
    const QString earlier = "earlier";
    struct Case {
        const char* name;
        std::optional<QByteArray> file;  // nothing: no settings file
        QString keyValue;                // what KeyValue holds afterwards
        // In the quoted row the reader yields two blanks and "red", padded with 45 NULs to 50
        // characters. Trimming then takes the two blanks in front, so 48 characters remain. A
        // value of 49 or more leaves room for a single NUL. An empty value is treated as an error:
        // the message appears and KeyValue keeps its earlier text. A missing file or key is none,
        // because the path comes back as the default.
        bool message;
    } cases[] = {
        {"a value", "[]\r\nload=red\r\n", buffer("red"), false},
        {"blanks kept inside quotes are trimmed from the buffer", "[]\r\nload=\"  red\"\r\n",
         "red" + QString(45, QChar(0)), false},
        {"a value of 49 characters", "[]\r\nload=" + QString(49, u'y').toUtf8() + "\r\n",
         QString(49, u'y') + QChar(0), false},
        {"a value longer than 49 characters", "[]\r\nload=" + sixty.toUtf8() + "\r\n",
         QString(49, u'x') + QChar(0), false},
        {"an empty value", "[]\r\nload=\r\n", earlier, true},
        {"no settings file", std::nullopt, buffer(path.left(49)), false},
        {"the key only under a named section", "[skins]\r\nload=red\r\n", buffer(path.left(49)), false},
        {"no key", "[]\r\nskin=red\r\n", buffer(path.left(49)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        if (c.file) writeSettings(*c.file);
        // The list grows across calls, so it is emptied for each case to keep the count exact.
        messageBoxes.shown.clear();
        // Starts from a known text, so that a KeyValue left alone is told from one set to empty.
        QString KeyValue = earlier;

        ReadIni(*program, "load", KeyValue);

        EXPECT_EQ(KeyValue, c.keyValue);
        ASSERT_EQ(messageBoxes.shown.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(messageBoxes.shown[0].text, ApiError);
            EXPECT_EQ(messageBoxes.shown[0].title, "SorvelMp3");
            EXPECT_EQ(messageBoxes.shown[0].buttons, platform::MessageButtons::OK);
            EXPECT_EQ(messageBoxes.shown[0].icon, platform::MessageIcon::Exclamation);
        }
        EXPECT_EQ(settings(), c.file) << "reading never creates or changes the file";
    }
}

TEST_F(ReadIniTest, ALongSettingsPathIsCutTo49Characters) {
    // The folder's name alone is longer than 49 characters, so the cut falls inside the path
    // wherever the temporary folder lies. No file is made there, which makes ReadIni return the
    // path.
    const QString longFolder = folder.filePath(QString(60, u'p'));
    ASSERT_TRUE(QDir().mkpath(longFolder));
    platform.programFolder = longFolder;
    QString KeyValue;

    ReadIni(*program, "load", KeyValue);

    EXPECT_EQ(KeyValue, (longFolder + "/Myini.ini").left(49) + QChar(0));
    EXPECT_TRUE(messageBoxes.shown.empty());
}

class WriteIniTest : public SkinFixture {};

TEST_F(WriteIniTest, CreatesTheFileAndReadsBack) {
    WriteIni(*program, "load", "Iron");
    ASSERT_TRUE(settings());
    QString KeyValue;
    ReadIni(*program, "load", KeyValue);
    EXPECT_EQ(KeyValue, buffer("Iron"));

    // The second value is shorter than the first; the exact comparison shows that nothing of
    // "Iron" is left behind the "L".
    WriteIni(*program, "load", "L");
    ReadIni(*program, "load", KeyValue);
    EXPECT_EQ(KeyValue, buffer("L"));
    EXPECT_TRUE(messageBoxes.shown.empty());
}

TEST_F(WriteIniTest, KeepsTheRestOfTheFile) {
    // The same key also stands under a named section, which must stay "blue": the write goes to
    // the empty-named section only.
    writeSettings("; mine\r\n[other]\r\nload=blue\r\n[]\r\nload=red\r\nvolume=3\r\n");
    WriteIni(*program, "load", "Iron");
    EXPECT_EQ(settings(), QByteArray("; mine\r\n[other]\r\nload=blue\r\n[]\r\nload=Iron\r\nvolume=3\r\n"));
}

TEST_F(WriteIniTest, AnUnwritableSettingsFileShowsTheMessage) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("Myini.ini"));  // root may write anywhere, but not over a folder

    WriteIni(*program, "load", "red");

    ASSERT_EQ(messageBoxes.shown.size(), 1u);
    EXPECT_EQ(messageBoxes.shown[0].text, ApiError);
    EXPECT_EQ(messageBoxes.shown[0].title, "SorvelMp3");
    EXPECT_EQ(messageBoxes.shown[0].icon, platform::MessageIcon::Exclamation);
    EXPECT_TRUE(QFileInfo(settingsPath()).isDir());
}

// The digit stands between "main" and the skin's suffix, and the id "default" has no suffix:
// "default" with "2" gives main2.jpg, "L" with "2" gives main2L.jpg.
TEST(SkinPictureName, MainPlusWindowDigitPlusSuffix) {
    struct Case {
        const char16_t* skin;
        const char16_t* digit;
        QString name;
    } cases[] = {{u"default", u"", "main.jpg"},   {u"default", u"2", "main2.jpg"},
                 {u"default", u"3", "main3.jpg"}, {u"blue", u"", "mainblue.jpg"},
                 {u"L", u"2", "main2L.jpg"},      {u"red", u"3", "main3red.jpg"},
                 {u"Iron", u"2", "main2Iron.jpg"}};
    for (const Case& c : cases) EXPECT_EQ(SkinPictureName(c.skin, c.digit), c.name);
}

class SkinLoadStep : public SkinFixture {
protected:
    BareWindow window;

    void SetUp() override {
        writeAllPictures();
        // The marker differs from each skin picture in size, so an unchanged background cannot be
        // mistaken for a loaded one.
        window.setPicture(marker());
    }
    void TearDown() override { window.Unload(); }

    // Passes the window's own key fields and text box, so repeated calls in one test build on each
    // other as repeated loads of one window would.
    void run(const QString& digit = "3") {
        skinLoadStep(*program, window, window.KeyName, window.KeyValue, window.txtLoad(), digit);
    }
};

TEST_F(SkinLoadStep, TheStoredIdNamesThePictureExactly) {
    struct Case {
        QByteArray stored;
        QString picture;  // empty: the background stays
    } cases[] = {{"default", "main3.jpg"},
                 {"blue", "main3blue.jpg"},
                 {"L", "main3L.jpg"},
                 {"red", "main3red.jpg"},
                 {"Iron", "main3Iron.jpg"},
                 {"Red", ""},
                 {"RED", ""},
                 {"iron", ""},
                 {"l", ""},
                 {"Default", ""},
                 {"redx", ""},
                 {"\"red \"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // Puts the marker back, or a picture loaded by the case before would hide that this one
        // loads nothing.
        window.setPicture(marker());
        writeSettings("[]\r\nload=" + c.stored + "\r\n");

        run();

        EXPECT_EQ(window.KeyName, "load");
        EXPECT_EQ(window.Picture(), c.picture.isEmpty() ? marker() : picture(c.picture));
    }
    EXPECT_TRUE(messageBoxes.shown.empty());
}

TEST_F(SkinLoadStep, TakesTheWindowsOwnPicture) {
    writeSettings("[]\r\nload=blue\r\n");
    for (const QString digit : {"", "2", "3"}) {
        run(digit);
        EXPECT_EQ(window.Picture(), picture("main" + digit + "blue.jpg"));
    }
}

TEST_F(SkinLoadStep, ComparesTheTextBeforeTheFirstNul) {
    writeSettings("[]\r\nload=red\r\n");
    run();
    // KeyValue keeps all 50 characters, while the text box gives only what precedes the first NUL.
    // The skin ids match the short text, not the padded one.
    EXPECT_EQ(window.KeyValue, buffer("red"));
    EXPECT_EQ(window.txtLoad().Text(), "red");
    EXPECT_EQ(window.Picture(), picture("main3red.jpg"));
}

TEST_F(SkinLoadStep, NoSettingsFileKeepsTheBackgroundSilently) {
    run();
    EXPECT_EQ(window.Picture(), marker());
    // With no file the cut path ends up in the text box like any value. It names no skin, so the
    // background stays and no message is shown.
    EXPECT_EQ(window.txtLoad().Text(), settingsPath().left(49));
    EXPECT_TRUE(messageBoxes.shown.empty());
    EXPECT_FALSE(settings());
}

TEST_F(SkinLoadStep, AnEmptyValueShowsTheMessageAndComparesTheEarlierValue) {
    writeSettings("[]\r\nload=red\r\n");
    run();
    // After the first run the window already shows the red picture. The marker makes it visible
    // that the second run loads it again, from the value left in KeyValue.
    window.setPicture(marker());
    writeSettings("[]\r\nload=\r\n");

    run();

    EXPECT_EQ(messageBoxes.shown.size(), 1u);
    EXPECT_EQ(window.KeyValue, buffer("red"));  // the window's own earlier value, still naming a skin
    EXPECT_EQ(window.Picture(), picture("main3red.jpg"));
}

TEST_F(SkinLoadStep, APictureThatCannotBeLoadedKeepsTheBackground) {
    writeSettings("[]\r\nload=red\r\n");
    struct Case {
        const char* name;
        // Returns nothing because the ASSERT macros can only be used in such functions. A failed
        // one ends just this function, not the test around it.
        std::function<void(const QString&)> make;
    } cases[] = {
        {"missing", [](const QString& path) { QFile::remove(path); }},
        {"not a picture",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // The first two bytes are those a JPEG starts with, so the file looks like one at
             // first and loading must fail on what follows.
             file.write("\xFF\xD8 this is no JPEG");
         }},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QFile::remove(path) && QDir().mkdir(path)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(programFile("main3red.jpg")).removeRecursively();  // the folder of the case before
        // Restores a good picture, since the case before removed or spoiled it.
        writePicture("main3red.jpg", Qt::red);
        c.make(programFile("main3red.jpg"));
        window.setPicture(marker());

        run();

        EXPECT_EQ(window.Picture(), marker());
        EXPECT_TRUE(messageBoxes.shown.empty());
    }
}

// The three skinned windows run the step in their loads.
class SkinnedWindows : public SkinFixture {
protected:
    void SetUp() override { writeAllPictures(); }
};

TEST_F(SkinnedWindows, TakeTheStoredSkinWhenTheyLoad) {
    writeSettings("[]\r\nload=red\r\n");
    // The settings must be written before the restart, because the windows read the skin while
    // loading.
    restart();
    EXPECT_EQ(program->frmMain.Picture(), picture("mainred.jpg"));
    EXPECT_EQ(program->Equalizer.Picture(), picture("main2red.jpg"));
    EXPECT_EQ(program->frmList.Picture(), picture("main3red.jpg"));
    EXPECT_TRUE(messageBoxes.shown.empty());
}

TEST_F(SkinnedWindows, KeepTheirBuiltInBackgroundsWithoutASkin) {
    restart();
    // Taken while no settings file exists, these are the backgrounds that the later restarts are
    // compared with.
    const QImage builtIn[] = {program->frmMain.Picture(), program->Equalizer.Picture(),
                              program->frmList.Picture()};
    EXPECT_TRUE(messageBoxes.shown.empty());
    EXPECT_FALSE(settings()) << "no settings file until a skin is applied";

    // Both ids differ from a known skin only in case, so they count as unknown in the real windows
    // too.
    for (const QByteArray stored : {"Red", "iron"}) {
        writeSettings("[]\r\nload=" + stored + "\r\n");
        restart();
        EXPECT_EQ(program->frmMain.Picture(), builtIn[0]);
        EXPECT_EQ(program->Equalizer.Picture(), builtIn[1]);
        EXPECT_EQ(program->frmList.Picture(), builtIn[2]);
    }

    // The stored skin's picture for the equalizer is missing: it alone keeps its background.
    QFile::remove(programFile("main2red.jpg"));
    // Each window loads its own file, so one missing picture does not stop the other two from
    // changing.
    writeSettings("[]\r\nload=red\r\n");
    restart();
    EXPECT_EQ(program->frmMain.Picture(), picture("mainred.jpg"));
    EXPECT_EQ(program->Equalizer.Picture(), builtIn[1]);
    EXPECT_EQ(program->frmList.Picture(), picture("main3red.jpg"));
    EXPECT_TRUE(messageBoxes.shown.empty());
}

TEST_F(SkinnedWindows, AnEmptyValueShowsTheMessageAtEveryLoad) {
    writeSettings("[]\r\nload=\r\n");
    restart();
    program->frmMain.Load();
    // Each load reads the settings anew. The restart and the main window's load give one message
    // together, the other two windows add one each, and unloading and loading the equalizer again
    // adds the fourth.
    EXPECT_EQ(messageBoxes.shown.size(), 1u);
    program->frmList.Load();
    program->Equalizer.Load();
    EXPECT_EQ(messageBoxes.shown.size(), 3u);
    program->Equalizer.Unload();
    program->Equalizer.Load();
    EXPECT_EQ(messageBoxes.shown.size(), 4u);
    for (const ShownMessage& shown : messageBoxes.shown) EXPECT_EQ(shown.text, ApiError);
}
