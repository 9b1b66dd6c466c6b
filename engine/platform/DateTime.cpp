// Local and UTC dates.
#include "engine/platform/DateTime.h"

#include "engine/core/EngineHooks.h"

#include <ctime>

namespace {
// Gives today's date from the system clock unless a test has pinned one, and works out weekdays
// for given dates. Both pinned dates are shared by the whole program and are cleared by the engine
// reset hook.
std::optional<DateTime> gLocal, gUtc;
[[maybe_unused]] const bool gHooked = [] {
    EngineHooks::Add(EnginePhase::Reset, [] {
        gLocal.reset();
        gUtc.reset();
    });
    return true;
}();

DateTime FromTm(const std::tm& t) {
    DateTime d;
    d.year = t.tm_year + 1900;
    d.month = t.tm_mon + 1;
    d.day = t.tm_mday;
    d.dayOfWeek = t.tm_wday;
    return d;
}
} // namespace

DateTime DateTime::Now() {
    if (gLocal) return *gLocal;
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return FromTm(t);
}

DateTime DateTime::UtcNow() {
    if (gUtc) return *gUtc;
    // A test that pins just the local date gets the same date for UTC; Now doesn't look at gUtc.
    if (gLocal) return *gLocal;
    std::time_t now = std::time(nullptr);
    std::tm t{};
    gmtime_r(&now, &t);
    return FromTm(t);
}

void DateTime::SetTodayForTests(std::optional<DateTime> local, std::optional<DateTime> utc) {
    // Both overrides are replaced together, so leaving out utc also clears one set earlier.
    gLocal = local;
    gUtc = utc;
}

DateTime DateTime::Date(int year, int month, int day) {
    // Sakamoto's weekday rule for the Gregorian calendar.
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, which puts the leap day at the end of the
    // counted year. For 1 March 2024: 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 = 5, a
    // Friday.
    int y = month < 3 ? year - 1 : year;
    DateTime d;
    d.year = year;
    d.month = month;
    d.day = day;
    d.dayOfWeek = (y + y / 4 - y / 100 + y / 400 + offsets[(month - 1) % 12] + day) % 7;
    return d;
}
