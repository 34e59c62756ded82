#pragma once
// "Today" and "now" for the whole program, from one place that tests can set.

#include <QDate>
#include <QDateTime>

#include "core/dates.h"

namespace pinzo {

class Clock {
public:
    virtual ~Clock() = default;
    virtual Date today() const {
        const QDate d = QDate::currentDate();
        return {d.year(), d.month(), d.day()};
    }
    // Whole minutes since 1970-01-01 00:00 UTC.
    virtual qint64 utcMinutes() const { return QDateTime::currentSecsSinceEpoch() / 60; }
};

class FixedClock : public Clock {
public:
    // Now is the day's midnight, UTC, until set otherwise.
    explicit FixedClock(Date day) : day_(day), minutes_(midnight(day)) {}
    Date today() const override { return day_; }
    qint64 utcMinutes() const override { return minutes_; }
    void set(Date day) {
        day_ = day;
        minutes_ = midnight(day);
    }
    void setUtcMinutes(qint64 minutes) { minutes_ = minutes; }

private:
    static qint64 midnight(Date d) { return QDate(d.year, d.month, d.day).startOfDay(Qt::UTC).toSecsSinceEpoch() / 60; }
    Date day_;
    qint64 minutes_;
};

}  // namespace pinzo
