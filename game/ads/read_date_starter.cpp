// The release-date record.
#include "game/ads/read_date_starter.h"

#include "engine/platform/DateTime.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/frontend/startup/preloadingscene.h"
#include "game/frontend/startup/PrefKeys.h"

#include <tuple>

// Decides at Awake whether the game counts as released. A non-zero kDevRel settles it at once;
// otherwise today's UTC date is compared with the expected one, and a pass is stored so that later
// starts skip the check.
void read_date_starter::Reflect(ClassBuilder<read_date_starter>& c) {
    c.Field("expected_date", &read_date_starter::expected_date);
    c.Field("expected_month", &read_date_starter::expected_month);
    c.Field("expected_year", &read_date_starter::expected_year);
    c.Op("compare_to_release", &read_date_starter::compare_to_release);
}

void read_date_starter::Awake() {
    if (!PlayerPrefs::HasKey(prefkeys::kDevRel)) PlayerPrefs::SetInt(prefkeys::kDevRel, 0);
    if (PlayerPrefs::GetInt(prefkeys::kDevRel, 0) != 0) {
        dev_release = true;
        return;
    }
    const DateTime today = DateTime::UtcNow();
    date = today.day;
    month = today.month;
    year = today.year;
    compare_to_release();
}

void read_date_starter::compare_to_release() {
    // Compares year, then month, then day: month 6, day 1 is later than month 5, day 28 of the
    // same year. The expected day itself already passes.
    if (std::tie(year, month, date) < std::tie(expected_year, expected_month, expected_date)) {
        dev_release = false;
        return;
    }
    // When the country holds the release back nothing is stored, so the next start checks again.
    if (PlayerPrefs::GetString(prefkeys::kWhichCountry, "") != "Pakistan" || preloadingscene::ignore_country) {
        dev_release = true;
        PlayerPrefs::SetInt(prefkeys::kDevRel, 1);
    }
}
