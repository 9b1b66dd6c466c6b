// Switches its own object off a while after each time it is switched on.
#include "game/frontend/widgets/MakeDisableAfterSomeTime.h"

void MakeDisableAfterSomeTime::Reflect(ClassBuilder<MakeDisableAfterSomeTime>& c) {
    c.Field("WaitTime", &MakeDisableAfterSomeTime::WaitTime);
}

void MakeDisableAfterSomeTime::OnEnable() {
    // Each showing gets a full wait of its own: switching the object off stops the routine, and
    // an earlier wait left running by a mere disable of this component is dropped here.
    StopCoroutine("SwitchOffLater");
    StartCoroutine(SwitchOffLater(), "SwitchOffLater");
}

Routine MakeDisableAfterSomeTime::SwitchOffLater() {
    co_await WaitForSecondsRealtime(WaitTime);
    gameObject()->SetActive(false);
}
