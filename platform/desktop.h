#pragma once
// The clipboard and the system's "open" behind one seam each, so that tests
// see what would be copied or opened.

#include <QString>

namespace pinzo {

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual void copyText(const QString& text);
    // Opens a file or address with the system's default program.
    virtual bool open(const QString& target);
    // False only when the system says there is no connection.
    virtual bool online();
};

}  // namespace pinzo
