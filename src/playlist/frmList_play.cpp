// The playlist's own play routine: the selected entry's path to the player, its title to the main
// window's title strip, and the last decoded frame header to the bitrate and layer readouts.

#include "app/Forms.h"
#include "platform/Numbers.h"
#include "playlist/frmList.h"

void frmList::List1_DblClick() { List2_DblClick(); }

void frmList::List2_DblClick() {
    // Decodes the entry's frame header, leaving BitrateKbps and LayerName behind; its failures stay inside.
    program.mp3Info.getTheInfo();
    frmMain& main = program.frmMain;
    main.Text6().setCaption(List1().Text());
    main.Text1().setText(List2().Text());

    // From here on a failing step is skipped and the next one runs.
    platform::MediaPlayer& player = main.MediaPlayer1();
    const QString path = main.Text1().Text();
    player.setPlayerFileName(path);
    if (path.isEmpty()) return;
    player.PlayerPlay();
    if (const std::optional<double> duration = player.PlayerDuration())
        if (const std::optional<int> max = platform::roundToWhole<int>(*duration))
            (void)main.Slider1().setMax(*max);
    const std::optional<double>& bitrate = program.Module1.BitrateKbps;
    main.Text5().setText(bitrate ? platform::numberText(*bitrate) : QString());
    main.Text2().setText(program.Module1.LayerName);
}
