// Hides its object when the remote ad setting turns ads off.
#include "game/ads/can_enable.h"

#include "game/ads/read_date.h"

void can_enable::Check() {
    if (read_date::MyAdSettingValue == 0) gameObject()->SetActive(false);
}
