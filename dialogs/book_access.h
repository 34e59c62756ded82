#pragma once
// What a dialog that edits the score book may do with it: read it, remove a
// day and append pages, step through the date index, read and replace the
// centre and event lists, and say that the book was edited. The document
// implements it; a dialog never reaches into the main window.

#include <string>
#include <string_view>
#include <vector>

#include "core/score_book.h"

namespace pinzo {

class BookAccess {
public:
    virtual const ScoreBook& book() const = 0;
    virtual DateIndex& dateIndex() = 0;
    // Every page record of the date ("yyyymmdd"); returns the pages removed.
    virtual int removeDay(std::string_view date) = 0;
    // At the end of the book; false when the book is full.
    virtual bool appendPage(const NewPage& page) = 0;

    // Most recent first.
    virtual const std::vector<std::string>& centres() const = 0;
    virtual void setCentres(std::vector<std::string> names) = 0;
    virtual const std::vector<std::string>& events() const = 0;
    virtual void setEvents(std::vector<std::string> names) = 0;

    // The edit is complete: the book differs from its file and the views
    // follow.
    virtual void markEdited() = 0;

protected:
    ~BookAccess() = default;
};

}  // namespace pinzo
