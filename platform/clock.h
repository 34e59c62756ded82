#pragma once
// "Today" for the whole program, from one place that tests can set.

#include <QDate>

#include "core/dates.h"

namespace pinzo {

class Clock {
public:
    virtual ~Clock() = default;
    virtual Date today() const {
        const QDate d = QDate::currentDate();
        return {d.year(), d.month(), d.day()};
    }
};

class FixedClock : public Clock {
public:
    explicit FixedClock(Date day) : day_(day) {}
    Date today() const override { return day_; }
    void set(Date day) { day_ = day; }

private:
    Date day_;
};

}  // namespace pinzo
