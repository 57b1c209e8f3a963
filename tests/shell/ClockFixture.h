/*
 * Gives clock tests a clock timer under a wall clock that stands still until a test moves it. The
 * faces and delegates made here append to `received`, and the timer's two notifications append to
 * `posted`, so a test moves the time, triggers an update and compares the lists. The time, the
 * offset and the time zone belong to the whole process, which is why they are put back afterwards.
 */
#pragma once

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/MainThread.h"
#include "platform/core/NotificationCenter.h"
#include "shell/ClockTimer.h"
#include "support/EventLoop.h"
#include "sync/dates/PretendOffset.h"
#include "sync/notifications/NotificationNames.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// What a clock face or a time delegate was told, and where.
struct Received {
    std::string who;
    double time;
    bool onMainThread;
    bool operator==(const Received&) const = default;
};

// googletest finds this by its name and argument type. Fixed notation keeps large times from being
// shortened to an exponent.
inline void PrintTo(const Received& r, std::ostream* out) {
    *out << r.who << " told " << std::fixed << r.time
         << (r.onMainThread ? " on the main thread" : " elsewhere");
}

class RecordingFace final : public ClockFaceProtocol {
public:
    RecordingFace(std::string name, std::vector<Received>& log) : name(std::move(name)), log(log) {}
    void setDateValue(platform::TimeInterval date) override {
        log.push_back({name, date, platform::MainThread::isCurrent()});
    }

private:
    std::string name;
    // A reference to the test's list, which therefore has to outlive the face.
    std::vector<Received>& log;
};

class RecordingDelegate final : public TimeDelegateProtocol {
public:
    RecordingDelegate(std::string name, std::vector<Received>& log) : name(std::move(name)), log(log) {}
    void updateTimeWithNow(platform::TimeInterval now) override {
        log.push_back({name, now, platform::MainThread::isCurrent()});
    }

private:
    std::string name;
    std::vector<Received>& log;
};

// A clock of its own at a fixed wall-clock time, recording its two notifications.
class ClockFixture : public testing::Test {
protected:
    void SetUp() override {
        platform::Clock::setNow(at(2024, 3, 9, 12, 0, 30));
        pretendOffset = 0.0;
        // Only notifications posted by this `clock` are recorded, not those of another timer a
        // test may create.
        for (const char* name :
             {NotificationName::currentDateChanged, NotificationName::currentTimeOfDayChanged})
            platform::NotificationCenter::defaultCenter().addObserver(
                this, name, &clock, [this](const platform::Notification& n) { posted.push_back(n.name); });
    }

    void TearDown() override {
        // Work still queued for the main thread runs first, while the clock and the lists it may
        // reach exist.
        support::drainMainThread();
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        platform::Clock::setNow(std::nullopt);
        pretendOffset = 0.0;
        platform::TimeZone::setDefaultZone("");
    }

    // A moment in UTC, with fractions of a second.
    static double at(int year, int month, int day, int hour, int minute, double second) {
        // The calendar takes whole seconds, so 30.25 is split into 30 and 0.25 and the fraction
        // added afterwards.
        const double whole = std::floor(second);
        return platform::Calendar::date({year, month, day, hour, minute, int(whole)},
                                        platform::TimeZone("UTC")) +
               (second - whole);
    }

    std::shared_ptr<RecordingFace> face(const std::string& name) {
        return std::make_shared<RecordingFace>(name, received);
    }
    std::shared_ptr<RecordingDelegate> delegate(const std::string& name) {
        return std::make_shared<RecordingDelegate>(name, received);
    }

    ClockTimer clock;
    std::vector<std::string> posted;
    std::vector<Received> received;
};
