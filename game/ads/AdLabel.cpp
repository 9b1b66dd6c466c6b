// Hides its object when the remote ad setting allows few ads.
#include "game/ads/AdLabel.h"

#include "game/ads/read_date.h"

void AdLabel::Check() {
    if (read_date::MyAdSettingValue <= 1) gameObject()->SetActive(false);
}
