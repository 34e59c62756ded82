#pragma once
// The clipboard and the system's "open" behind one seam each, so that tests
// see what would be copied or opened.

#include <QString>
#include <QStringList>

namespace pinzo {

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual void copyText(const QString& text);
    // Opens a file or address with the system's default program.
    virtual bool open(const QString& target);
    // False only when the system says there is no connection.
    virtual bool online();

protected:
    // A web address goes to the system as built, byte for byte: a URL class
    // would rewrite "%31" as "1" and "%7E" as "~", and some sites tell them apart.
    virtual bool openAddress(const QString& address);
    // Starts a program without waiting for it.
    virtual bool startDetached(const QString& program, const QStringList& arguments);
};

}  // namespace pinzo
