#pragma once

#include "app/Program.h"
#include "mp3info/FrameHeader.h"
#include "platform/Controls.h"

#include <cstdint>

struct mp3InfoControls {
    explicit mp3InfoControls(platform::FormWidget& form);

    platform::Label* Label1;  // the close strip across the top
    platform::Label* Label3;
    platform::Label* Label2;  // the entry's title, written by the playlist's "File Info" command
    platform::Label* Label4;
    platform::Label* lblInfo;  // the four-line header text; a click closes the window
    platform::CommandButton* cmdGo;
};

// The file-information window: the MPEG frame header of the selected playlist entry. Frameless, no
// taskbar button, placed over the playlist window's top-left corner at each load.
class mp3Info final : public Window<mp3InfoControls> {
public:
    explicit mp3Info(Program& program) : Window(program, "mp3Info") {}

    // Filled at every load from the row texts.
    BitrateTableCells BitrateTable{};
    // The bitrate of the last header decoded, in bit/s.
    std::int32_t actual_bitrate = 0;

    platform::Label& Label1() { return *ui().Label1; }
    platform::Label& Label2() { return *ui().Label2; }
    platform::Label& Label3() { return *ui().Label3; }
    platform::Label& Label4() { return *ui().Label4; }
    platform::Label& lblInfo() { return *ui().lblInfo; }
    platform::CommandButton& cmdGo() { return *ui().cmdGo; }

    // Runs the refresh for the playlist's selected entry; loads the window hidden if it is not loaded.
    void getTheInfo() { cmdGo_Click(); }

    // Reads the file's frame header (loading the window first, for its table). On success sets, in this
    // order, actual_bitrate, LayerName, BitrateKbps and the main window's Text4; then always sets
    // lblInfo: the info text, or "" when the read failed.
    void Getmp3data(const QString& MP3File);
    static std::optional<std::array<std::uint8_t, 2>> shift_those_bits(QByteArrayView dIN) {
        return ::shift_those_bits(dIN);
    }

    // The refresh: the selected entry's path goes to the reader when it ends in ".MP3" in any case;
    // anything else shows one blank.
    void cmdGo_Click();
    void Label1_Click() { Unload(); }
    void lblInfo_Click() { Unload(); }

private:
    Qt::WindowFlags windowFlags() const override { return Qt::Tool | Qt::FramelessWindowHint; }
    void connectControls(mp3InfoControls& controls) override;
    void Form_Load() override;
    // Comes when the window is first displayed after a load.
    void Form_Resize() override { cmdGo_Click(); }
};
