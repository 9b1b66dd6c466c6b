// The device's date: local or UTC, with a test override.
#pragma once

#include <optional>

struct DateTime {
    int year = 1970, month = 1, day = 1;
    int dayOfWeek = 4; // 0 Sunday .. 6 Saturday

    // Today in the device's local time zone.
    static DateTime Now();
    // Today in UTC.
    static DateTime UtcNow();
    // Tests: both answers are this date until cleared (an engine reset clears it).
    static void SetTodayForTests(std::optional<DateTime> local, std::optional<DateTime> utc = std::nullopt);
    // A calendar date with its weekday worked out.
    static DateTime Date(int year, int month, int day);
};
