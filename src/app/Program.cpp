/*
 * Creates the windows once, keeps them in one owning list and decides when the program is over.
 * Each window reports its unloading through a hook; when none is left loaded, or End is called,
 * onEnd runs. Both ways share the ended_ flag, so onEnd runs at most once.
 */
#include "app/Program.h"

#include "app/Forms.h"

// The built-in backgrounds are compiled into the core library, which is static: without a reference
// the linker leaves them out of the program. (Outside any namespace, as the macro requires.)
static platform::Platform& withBuiltinPictures(platform::Platform& platform) {
    Q_INIT_RESOURCE(builtin);
    return platform;
}

namespace {

// The returned reference stays valid when the vector grows, because only the pointers move, not
// the windows.
template <typename T>
T& own(std::vector<std::unique_ptr<platform::Form>>& owned, Program& program) {
    owned.push_back(std::make_unique<T>(program));
    return static_cast<T&>(*owned.back());
}

}  // namespace

// owned_ is declared before the window references, so the list exists when the first window is
// pushed.
Program::Program(platform::Platform& platform)
    : platform(withBuiltinPictures(platform)),
      Module1(platform.windowMove),
      frmMain(own<::frmMain>(owned_, *this)),
      frmList(own<::frmList>(owned_, *this)),
      frmSkin(own<::frmSkin>(owned_, *this)),
      frmAbout(own<::frmAbout>(owned_, *this)),
      frmListEntry(own<::frmListEntry>(owned_, *this)),
      mp3Info(own<::mp3Info>(owned_, *this)),
      Equalizer(own<::Equalizer>(owned_, *this)),
      Form1(own<::Form1>(owned_, *this)),
      Form2(own<::Form2>(owned_, *this)) {
    for (auto& form : owned_) form->afterUnload = [this](platform::Form&) { formUnloaded(); };
}

Program::~Program() {
    ended_ = true;
    // Keeps a window from calling back into a program that is being destroyed.
    for (auto& form : owned_) form->afterUnload = nullptr;
}

bool Program::anyLoaded() const {
    for (const auto& form : owned_)
        if (form->isLoaded()) return true;
    return false;
}

void Program::End() {
    if (ended_) return;
    ended_ = true;
    for (auto& form : owned_)
        if (form->isLoaded()) form->widget().hide();
    if (onEnd) onEnd();
}

void Program::formUnloaded() {
    if (!ended_ && !anyLoaded()) {
        ended_ = true;
        if (onEnd) onEnd();
    }
}
