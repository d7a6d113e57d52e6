#pragma once

#include "app/Module1.h"
#include "platform/Form.h"
#include "platform/Platform.h"

#include <functional>
#include <memory>
#include <vector>

class frmMain;
class frmList;
class frmSkin;
class frmAbout;
class frmListEntry;
class mp3Info;
class Equalizer;
class Form1;
class Form2;

namespace platform {
class Form;
}

// The window registry: each of the nine windows exists once for the whole run and is loaded when
// first touched.
class Program {
public:
    explicit Program(platform::Platform& platform);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    platform::Platform& platform;
    ::Module1 Module1;

private:
    std::vector<std::unique_ptr<platform::Form>> owned_;

public:
    ::frmMain& frmMain;
    ::frmList& frmList;
    ::frmSkin& frmSkin;
    ::frmAbout& frmAbout;
    ::frmListEntry& frmListEntry;
    ::mp3Info& mp3Info;
    ::Equalizer& Equalizer;
    ::Form1& Form1;
    ::Form2& Form2;

    bool anyLoaded() const;
    // Ends the process at once: no window's Unload runs and nothing more is written.
    void End();
    bool ended() const { return ended_; }

    // How the process ends, once no window is left or End is called; main() quits the event loop.
    std::function<void()> onEnd;

private:
    void formUnloaded();
    bool ended_ = false;
};

// Base of the nine windows: a form with its controls struct and the program it belongs to.
template <typename Controls>
class Window : public platform::FormWith<Controls> {
public:
    Window(Program& program, QString name)
        : platform::FormWith<Controls>(std::move(name)), program(program) {}

protected:
    Program& program;
};
