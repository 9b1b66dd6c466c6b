// The release-date record: once the release date has passed (and the country allows), the game
// counts as released for good.
#pragma once

#include "engine/core/Core.h"

class read_date_starter : public Behaviour {
    HARROW_CLASS(read_date_starter, Behaviour)
public:
    inline static bool dev_release = false;
    int date = 0, month = 0, year = 0; // today, in UTC
    int expected_date = 28, expected_month = 5, expected_year = 2016;

    void Awake() override;
    void compare_to_release();

    static void Reflect(ClassBuilder<read_date_starter>& c);
};
