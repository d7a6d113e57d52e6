#pragma once

#include <QString>

namespace platform {

// Hands a web or mail address to the desktop's handler. Only http, https and mailto addresses are
// opened: anything else could start a program or open a local file.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool open(const QString& address) = 0;
};

bool isOpenableAddress(const QString& address);

class DesktopShell final : public Shell {
public:
    bool open(const QString& address) override;
};

}  // namespace platform
