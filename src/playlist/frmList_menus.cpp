// The program's three popup menus, which this window owns, and the commands that open the other
// windows, toggle the playlist and the equalizer, and end the program.

#include "app/Forms.h"
#include "playlist/frmList.h"

// Fixed at design time. Both lie under a domain reserved for documentation, since the project has no
// mail box or web site of its own yet; change them here.
const QString frmList::ContactMailAddress = "sorvel-mp3@example.org";
const QString frmList::SourceCodeAddress = "https://example.org/sorvel-mp3/source";

namespace {

// A 16-bit click counter one further; past 32767 it wraps, which keeps its parity going.
int countClick(int clicks) { return static_cast<std::int16_t>(clicks + 1); }

}  // namespace

void frmList::buildMenus(frmListControls& c) {
    const auto run = [this](void (frmList::*handler)()) { return [this, handler] { (this->*handler)(); }; };

    platform::MenuItem& file = c.mnuFile;
    file.add("mnuFilePlay", "Play", run(&frmList::mnuFilePlay_Click));
    file.add("mnuFileStop", "Stop", run(&frmList::mnuFileStop_Click));
    file.add("dia1", "-");
    file.add("mnuFileRemove", "Remove", run(&frmList::mnuFileRemove_Click));
    file.add("mnuFileClearPlaylist", "Clear Playlist", run(&frmList::mnuFileClearPlaylist_Click));
    file.add("dia2", "-");
    platform::MenuItem& fileSub = file.add("mnuFileFileSub", "File");
    fileSub.add("mnuFileFileInfo", "File Info", run(&frmList::mnuFileFileInfo_Click));
    fileSub.add("mnuFileEdit", "Edit File").Enabled = false;
    fileSub.add("mnuFilePlaylistInfo", "Playlist Entry", run(&frmList::mnuFilePlaylistInfo_Click));
    file.add("mnuFileGetMp3s", "Get Mp3s", run(&frmList::mnuFileGetMp3s_Click));
    file.add("fggf", "-");
    file.add("mnuSkins1", "Skins", run(&frmList::mnuSkins1_Click));

    platform::MenuItem& file2 = c.mnuFile2;
    file2.add("mnuFile2About", "Sorvel Mp3 Player", run(&frmList::mnuFile2About_Click));
    file2.add("diaFile2", "-");
    file2.add("mnuFile2Contact", "Contact Us", run(&frmList::mnuFile2Contact_Click));
    file2.add("mnuFile2Chk4Upds", "Check For Updates").Enabled = false;
    file2.add("mnuFileWeb", "Get Free Source Code..", run(&frmList::mnuFileWeb_Click));
    file2.add("dia0", "-");
    file2.add("mnuFile2Exit", "Exit", run(&frmList::mnuFile2Exit_Click)).Shortcut = "Ctrl+F4";

    platform::MenuItem& file3 = c.mnuFile3;
    file3.add("nothing", "Sorvel Mp3 Player", run(&frmList::nothing_Click));
    file3.add("sep3", "-");
    platform::MenuItem& play = file3.add("mnuFile3Play", "Play");
    play.add("mnuFile3PlayFile", "File", run(&frmList::mnuFile3PlayFile_Click));
    play.add("mnuFile3PlayDir", "Dir", run(&frmList::mnuFile3PlayDir_Click));
    play.add("mnuFile3PlayLocation", "Location").Enabled = false;
    play.add("mnuFile3PlayCd", "Audio CD:");
    file3.add("sep1", "-");
    file3.add("mnuMainWindow", "Main Window", run(&frmList::mnuMainWindow_Click)).Checked = true;
    file3.add("mnuPlaylist", "Playlist", run(&frmList::mnuPlaylist_Click));
    file3.add("mnuEqualizer", "Equalizer", run(&frmList::mnuEqualizer_Click));
    file3.add("sep2", "-");
    platform::MenuItem& options = file3.add("mnuFile3Options", "Options");
    options.add("mnuOptionsSkins", "Change Skin", run(&frmList::mnuOptionsSkins_Click));
    options.add("mnuSettings", "Settings");
    options.add("mnuGetMp3s", "Get Mp3s", run(&frmList::mnuGetMp3s_Click));
    file3.add("mnuPlayback", "Playback").Enabled = false;
    file3.add("sep", "-");
    file3.add("mnuGetOut", "Exit", run(&frmList::mnuGetOut_Click));
}

platform::MenuItem& frmList::mnuPlaylist() { return *ui().mnuFile3.find("mnuPlaylist"); }
platform::MenuItem& frmList::mnuEqualizer() { return *ui().mnuFile3.find("mnuEqualizer"); }

// ---- Entry menu

void frmList::mnuFilePlay_Click() { List1_DblClick(); }

// Only the player stops: the position timer brings the slider and the time along.
void frmList::mnuFileStop_Click() { program.frmMain.MediaPlayer1().PlayerStop(); }

void frmList::mnuFileFileInfo_Click() {
    program.mp3Info.Show();
    program.mp3Info.Label2().setCaption(List1().Text());
}

void frmList::mnuFilePlaylistInfo_Click() {
    program.frmListEntry.Show();
    program.frmListEntry.Text1().setText(List2().Text());
}

void frmList::mnuFileGetMp3s_Click() { program.Form2.Show(); }

void frmList::mnuSkins1_Click() { program.frmSkin.Show(); }

// ---- Program menu

void frmList::mnuFile2About_Click() { program.frmAbout.Show(); }

// Nothing is reported when no program handles the address.
void frmList::mnuFile2Contact_Click() { program.platform.shell.open("mailto:" + ContactMailAddress); }

void frmList::mnuFileWeb_Click() { program.platform.shell.open(SourceCodeAddress); }

void frmList::mnuFile2Exit_Click() {
    endTheList();
    program.Equalizer.endMe();
    program.End();
}

// ---- Main menu

void frmList::nothing_Click() { program.frmAbout.Show(); }

void frmList::mnuMainWindow_Click() { program.End(); }

// The tick follows the counter alone, not whether the window is shown. Setting the main window's box
// runs its Click, which for "PL" unticked ends this window and loads it again while this handler is
// still running: nothing of this window is touched after that.
void frmList::mnuPlaylist_Click() {
    PlaylistClicks = countClick(PlaylistClicks);
    const bool ticked = PlaylistClicks % 2 == 0;
    mnuPlaylist().Checked = ticked;
    if (ticked) {
        Show();
        program.frmMain.Check1().setValue(1);
    } else {
        endTheList();
        program.frmMain.Check1().setValue(0);
    }
}

void frmList::mnuEqualizer_Click() {
    EqualizerClicks = countClick(EqualizerClicks);
    const bool ticked = EqualizerClicks % 2 == 0;
    mnuEqualizer().Checked = ticked;
    if (ticked) {
        program.Equalizer.Show();
        program.frmMain.Check2().setValue(1);
    } else {
        program.Equalizer.endMe();
        program.frmMain.Check2().setValue(0);
    }
}

void frmList::mnuOptionsSkins_Click() { program.frmSkin.Show(); }

void frmList::mnuGetMp3s_Click() { program.Form2.Show(); }

void frmList::mnuGetOut_Click() {
    Unload();
    program.Equalizer.Unload();
    program.End();
}
