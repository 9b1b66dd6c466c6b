// A rate-us or more-games button.
#include "game/ads/rate_us_check.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ads/links.h"
#include "game/frontend/startup/PrefKeys.h"

// One button that leads to either the rating page or the more-games page. Start and OnEnable both
// bind the click anew, and call_listner chooses the link at the moment of the press: a stored
// answer of 0, or none, gives more games, and another value gives the rating page.
void rate_us_check::Reflect(ClassBuilder<rate_us_check>& c) {
    c.Field("text", &rate_us_check::text);
    c.Field("icon", &rate_us_check::icon);
    c.Field("rate_us", &rate_us_check::rate_us);
    c.Field("more_Games", &rate_us_check::more_Games);
    c.Op("Do_Rate_Us_Things", &rate_us_check::Do_Rate_Us_Things);
    c.Op("call_listner", &rate_us_check::call_listner);
}

void rate_us_check::Start() { TakeTextAndSwitch(); }
void rate_us_check::OnEnable() { TakeTextAndSwitch(); }

void rate_us_check::TakeTextAndSwitch() {
    text = GetComponentInChildren<Text>();
    Do_Rate_Us_Things();
}

void rate_us_check::Do_Rate_Us_Things() {
    if (Button* button = GetComponent<Button>()) {
        // Binding runs from Start and from OnEnable, so without this one press would open the link
        // several times.
        button->onClick.RemoveAllListeners();
        Ref<rate_us_check> self(this);
        // The Ref is resolved at the press, and a null result drops the call.
        button->onClick.AddListener([self] {
            if (rate_us_check* me = self.get()) me->call_listner();
        });
    }
    if (PlayerPrefs::GetInt(prefkeys::kYesNoRateUs, 0) == 0 && icon) icon->sprite = more_Games;
}

void rate_us_check::call_listner() {
    links::Open(PlayerPrefs::GetInt(prefkeys::kYesNoRateUs, 0) != 0 ? links::rate_us_link : links::more_games_link);
}
