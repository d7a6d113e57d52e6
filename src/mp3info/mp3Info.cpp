/*
 * Builds the file-information window and fills it from the selected playlist entry. Loading places
 * the window and prepares the bitrate table; the refresh then takes the entry's path, and the
 * frame-header reader returns the decoded values and the text to show. The values go to this
 * window, the shared module and the main window, so other windows can use them after this one is
 * closed. A click on the top strip or on the info text unloads the window.
 */
#include "mp3info/mp3Info.h"

#include "player/frmMain.h"
#include "playlist/frmList.h"

mp3InfoControls::mp3InfoControls(platform::FormWidget& form) {
    form.setBackColor(0x00000000);
    platform::place(form, 0, 0, 3045, 2550);

    Label1 = new platform::Label(&form);
    Label1->setPlace(0, 0, 3015, 255);
    Label1->setCaption("x");
    Label1->setBackColor(0x00404040);
    Label1->setForeColor(0x00FFFF80);
    Label1->setFont({"Wingdings", 12});
    Label1->setAlignment(Qt::AlignRight);

    Label3 = new platform::Label(&form);
    Label3->setPlace(120, 0, 1095, 255);
    Label3->setCaption("File Info");
    Label3->setBackColor(0x00404040);
    Label3->setForeColor(0x00FFFFFF);
    Label3->setFont({"Trebuchet MS", 8.25, true, true});

    Label2 = new platform::Label(&form);
    Label2->setPlace(120, 360, 2775, 735);
    Label2->setBackColor(0x00000000);
    Label2->setForeColor(0x000080FF);
    Label2->setFont({"Times New Roman", 8.25});
    Label2->setAlignment(Qt::AlignHCenter);

    Label4 = new platform::Label(&form);
    Label4->setPlace(840, 960, 1095, 375);
    Label4->setCaption("INFO");
    Label4->setTransparent(true);
    Label4->setForeColor(0x00FF0000);
    Label4->setFont({.name = "Impact", .points = 18, .italic = true, .strikeout = true});
    Label4->setAlignment(Qt::AlignHCenter);

    lblInfo = new platform::Label(&form);
    lblInfo->setPlace(120, 1440, 2775, 975);
    lblInfo->setCaption("1");
    lblInfo->setBackColor(0x00000000);
    lblInfo->setForeColor(0x000080FF);
    lblInfo->setFont({"MS Sans Serif", 8.25});
    lblInfo->setAlignment(Qt::AlignHCenter);

    cmdGo = new platform::CommandButton(&form);
    platform::place(*cmdGo, 0, 2760, 972, 372);
    cmdGo->setCaption("Go");
    // Stays hidden; the refresh behind it is also called directly, without a click.
    cmdGo->hide();
}

void mp3Info::connectControls(mp3InfoControls& controls) {
    QObject::connect(&platform::MouseEvents::of(*controls.Label1), &platform::MouseEvents::Click,
                     [this] { Label1_Click(); });
    QObject::connect(&platform::MouseEvents::of(*controls.lblInfo), &platform::MouseEvents::Click,
                     [this] { lblInfo_Click(); });
    QObject::connect(controls.cmdGo, &platform::CommandButton::Click, [this] { cmdGo_Click(); });
}

void mp3Info::Form_Load() {
    setLeft(program.frmList.Left());
    setTop(program.frmList.Top());
    // Has to be filled before the first refresh, since the reader takes each bitrate from it.
    BitrateTable = fillBitrateTable(bitrateRowTexts());
}

void mp3Info::cmdGo_Click() {
    // The entry's own path: its title alone would be looked up in whatever folder was current.
    const QString path = program.frmList.List2().Text();
    // The last four characters are compared in upper case, so "song.Mp3" passes, while an empty
    // path falls through to the blank.
    if (path.right(4).toUpper() == ".MP3")
        Getmp3data(path);
    else
        lblInfo().setCaption(" ");
}

void mp3Info::Getmp3data(const QString& MP3File) {
    // A caller may come here before the window was ever loaded. The table would then still be all
    // zeros, and each header would decode to a bitrate of 0.
    Load();
    const Mp3Data data = readFrameHeaderFile(MP3File, BitrateTable);
    // When nothing was decoded, the values of the previous header stay in place.
    if (data.decoded) {
        actual_bitrate = data.decoded->actual_bitrate;
        program.Module1.LayerName = data.decoded->LayerName;
        program.Module1.BitrateKbps = data.decoded->BitrateKbps;
        program.frmMain.Text4().setText(data.decoded->Text4);
    }
    // Set in both cases, so the text of an earlier file does not remain after a failed read.
    lblInfo().setCaption(data.lblInfo);
}
