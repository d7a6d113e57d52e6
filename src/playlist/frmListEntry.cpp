/*
 * Lays out a small fixed form with a caption strip, an editable text box and a label that serves
 * as the "OK" button, whose click unloads the window.
 */
#include "playlist/frmListEntry.h"

frmListEntryControls::frmListEntryControls(platform::FormWidget& form)
    : border(new platform::Shape(&form)),
      Label1(new platform::Label(&form)),
      Label2(new platform::Label(&form)),
      Text1(new platform::TextBox(&form)) {
    platform::place(form, 5910, 4875, 5280, 750);
    platform::place(*border, 0, 0, 5280, 750);
    border->setBorderColor(0x00404040);

    Label1->setCaption("PlayList Entry");
    Label1->setPlace(0, 0, 5295, 255);
    Label1->setForeColor(0x00FFFFFF);
    Label1->setBackColor(0x00C00000);

    Label2->setCaption("OK");
    Label2->setPlace(240, 360, 855, 255);
    Label2->setAlignment(Qt::AlignHCenter);
    Label2->setForeColor(0x00000000);
    Label2->setBackColor(0x00808080);

    // A placeholder: the "Playlist Entry" menu command shows the window first and then puts the
    // selected path here.
    Text1->setText("Text1");
    platform::place(*Text1, 1200, 360, 3975, 285);
}

void frmListEntry::connectControls(frmListEntryControls& controls) {
    // The label's click is taken from its MouseEvents object, and the connection ends with the
    // label.
    QObject::connect(&platform::MouseEvents::of(*controls.Label2), &platform::MouseEvents::Click,
                     controls.Label2, [this] { Label2_Click(); });
}

// What was typed into the path box is discarded with the window.
void frmListEntry::Label2_Click() { Unload(); }
