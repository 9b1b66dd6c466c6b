// The remote ad policy reader on the ads object: fetches the remote "Priority" value and turns it,
// with the weekday and the cached country class, into the ad setting and the release flag.
#pragma once

#include "engine/core/Core.h"


class read_date : public Behaviour {
    HARROW_CLASS(read_date, Behaviour)
public:
    inline static int MyAdSettingValue = 0; // 0 turns most interstitials off, higher values allow more
    inline static bool dev_release = false; // date-checked interstitials show nothing while false

    void Awake() override;
    void OnDisable() override;
    // The configuration arrived: apply the policy.
    void FetchCompleted();
    void Check_For_Release() {}
    void compare_to_release() {}

    static void Reflect(ClassBuilder<read_date>& c);

private:
    Routine SetUp();
    int listener_ = 0;
};
