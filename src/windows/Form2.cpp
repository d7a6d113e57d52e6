/*
 * Builds a window listing music sites and opens the one that is pressed. Form2Links holds each
 * link's address, texts and width; the constructor makes one label per row inside Picture1, and
 * connectControls ties each label to its one-based number. Moving over a link turns it red and
 * puts its description into Label4, and moving over the panel around the links makes them all blue
 * again. The row order of the table therefore decides both the layout and what a press opens.
 */
#include "windows/Form2.h"

namespace {

// Blue sits in the highest of the three colour bytes and red in the lowest, the reverse of the
// usual web notation.
constexpr std::uint32_t LinkBlue = 0x00FF0000;
constexpr std::uint32_t LinkRed = 0x000000FF;

}  // namespace

// Sites where artists and archives offer their music for free, legally. The descriptions of links 2 to
// 5 and 7 to 11 are the window's own wording, kept as it was designed.
const std::array<Form2Link, 11> Form2Links = {{
    {"Label2", "https://freemusicarchive.org", "Free Music Archive", 3255,
     "Free Music Archive: free and legal downloads"},
    {"Label3", "https://www.jamendo.com", nullptr, 3735, " Offers Euro hits and Us top 40"},
    {"Label14", "https://archive.org/details/audio", nullptr, 4215, "New Hits "},
    {"Label5", "https://ccmixter.org", nullptr, 3255, "New Mp3s. Dutch top 40. Us top40"},
    {"Label6", "https://freemusicpublicdomain.com", nullptr, 3975, "Huge Mp3 Archive and Lots of Lyrics"},
    {"Label7", "https://www.soundclick.com", nullptr, 3975,
     "SoundClick: free downloads from independent artists"},
    {"Label8", "https://incompetech.com/music", nullptr, 4095, "Latest Hits and Album Search"},
    {"Label9", "https://bandcamp.com/tag/free-download", nullptr, 4455,
     "New Releases, Summer hits, trance and club, full albums"},
    {"Label10", "https://musopen.org", nullptr, 3255,
     "New Releases,Dance Classix, trance and club, full albums"},
    {"Label11", "https://pixabay.com/music", nullptr, 4215, "New Releases and Mp3 Archives"},
    {"Label12", "https://audionautix.com", nullptr, 3615, "New mp3s"},
}};

// Label4 is created as a child of Picture2, so the struct has to declare Picture2 first: members
// are initialized in declaration order, not in the order written here. The entries of links stay
// null until the loop below fills them.
Form2Controls::Form2Controls(platform::FormWidget& form)
    : Label1(new platform::Label(&form)),
      Picture1(new platform::PictureBox(&form)),
      links{},
      Picture2(new platform::PictureBox(&form)),
      Label4(new platform::Label(Picture2)),
      Label13(new platform::Label(&form)) {
    form.setWindowTitle("Get Mp3s");
    form.setBackColor(0x00000000);
    // resize takes pixels, hence the conversion; at 15 twips to the pixel this is 333 by 389. The
    // position is not set here.
    form.resize(platform::twipsToPixels(4995), platform::twipsToPixels(5835));

    Label1->setPlace(0, 0, 5055, 255);
    Label1->setCaption("Below Are Some Good Mp3 Sites Ihave found WhileSurfing the net.");
    Label1->setForeColor(0x00FFFFFF);
    Label1->setBackColor(0x00FF0000);

    platform::place(*Picture1, 120, 480, 4695, 4455);
    Picture1->setBackColor(0x00FFFFFF);

    for (std::size_t i = 0; i < links.size(); ++i) {
        // The label and its table row share the index i, and the handlers rely on this pairing.
        const Form2Link& spec = Form2Links[i];
        auto* label = new platform::Label(Picture1);
        label->setObjectName(spec.control);
        // Rows are 360 apart: the first starts at 120, the eleventh at 3720 and ends at 3975,
        // inside the panel's height of 4455. A twelfth would still fit.
        label->setPlace(120, 120 + 360 * static_cast<int>(i), spec.width, 255);
        // A null caption shows the address itself; just the first row has a caption of its own.
        label->setCaption(spec.caption ? spec.caption : spec.address);
        label->setTransparent(true);
        label->setForeColor(LinkBlue);
        label->setFont({"Palatino Linotype", 9.75, false, false, true});
        label->setWordWrap(false);
        links[i] = label;
    }

    // The status strip along the lower edge. Label4 lies inside it, so its position counts from
    // the strip's corner.
    platform::place(*Picture2, 0, 5520, 5055, 255);
    Label4->setPlace(120, 0, 4575, 255);
    Label4->setCaption("Select Link to Visit");

    Label13->setPlace(1920, 5040, 975, 375);
    Label13->setCaption(" EXIT");
    Label13->setForeColor(0x000080FF);
    Label13->setBackColor(0x00404040);
    Label13->setAlignment(Qt::AlignHCenter);
    Label13->setFont({"MS Sans Serif", 12});

    // Only the header and the background drag the window, and only the panel itself turns the links
    // blue again: no press or move may pass from a control to the one beneath it.
    for (QWidget* control : form.findChildren<QWidget*>()) control->setAttribute(Qt::WA_NoMousePropagation);
}

Qt::WindowFlags Form2::windowFlags() const { return Qt::Tool | Qt::FramelessWindowHint; }

void Form2::connectControls(Form2Controls& controls) {
    // n counts from 1, so array accesses subtract 1. Each lambda copies n; a reference would
    // outlive the loop variable.
    for (int n = 1; n <= static_cast<int>(controls.links.size()); ++n) {
        platform::MouseEvents& events = platform::MouseEvents::of(*controls.links[n - 1]);
        QObject::connect(&events, &platform::MouseEvents::MouseDown,
                         [this, n](int b) { link_MouseDown(n, b); });
        QObject::connect(&events, &platform::MouseEvents::MouseMove,
                         [this, n](int b) { link_MouseMove(n, b); });
    }
    QObject::connect(&platform::MouseEvents::of(*controls.Picture1), &platform::MouseEvents::MouseMove,
                     [this](int button) { Picture1_MouseMove(button); });
    QObject::connect(&platform::MouseEvents::of(*controls.Label1), &platform::MouseEvents::MouseDown,
                     [this](int button) { Label1_MouseDown(button); });
    QObject::connect(&platform::MouseEvents::of(*controls.Label13), &platform::MouseEvents::Click,
                     [this] { Label13_Click(); });
}

// Whatever the shell makes of the address, the window shows nothing and stays as it is.
void Form2::link_MouseDown(int n, int) { program.platform.shell.open(Form2Links.at(n - 1).address); }

void Form2::link_MouseMove(int n, int) {
    // The description goes by the link's number: n = 3 reads row 2 of the table. at() throws for a
    // number outside 1 to 11 instead of reading past the array.
    ui().Label4->setCaption(Form2Links.at(n - 1).description);
    link(n).setForeColor(LinkRed);
}

// Labels are 255 high in steps of 360, so a strip of 105 between two links belongs to the panel,
// and crossing it clears the red. The description in Label4 stays until another link is reached.
void Form2::Picture1_MouseMove(int) { ResetLinkColors(); }

void Form2::ResetLinkColors() {
    // All links are reset, since no record is kept of which one is red.
    for (platform::Label* label : ui().links) label->setForeColor(LinkBlue);
}

void Form2::Form_MouseDown(int) { program.Module1.DragForm(*this); }
void Form2::Label1_MouseDown(int) { program.Module1.DragForm(*this); }

void Form2::Label13_Click() { Unload(); }
