// A rate-us or more-games button.
#include "game/ads/rate_us_check.h"

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

// Binds four fields and two operations to the names the engine knows them by; both operations have
// empty bodies, so invoking either one changes nothing yet.
void rate_us_check::Reflect(ClassBuilder<rate_us_check>& c) {
    c.Field("text", &rate_us_check::text);
    c.Field("icon", &rate_us_check::icon);
    c.Field("rate_us", &rate_us_check::rate_us);
    c.Field("more_Games", &rate_us_check::more_Games);
    c.Op("Do_Rate_Us_Things", &rate_us_check::Do_Rate_Us_Things);
    c.Op("call_listner", &rate_us_check::call_listner);
}
