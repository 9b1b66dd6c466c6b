// A wallet label.
#include "game/frontend/store/show_values.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/frontend/startup/PrefKeys.h"

// Reads one wallet value from the preferences, chosen by type, and writes it to a text label. A
// label refreshes itself when it wakes, starts or is enabled; code that changes a balance must
// store it first and then call ShowAll, as store_selection does, or labels already on screen keep
// the old number.
void show_values::Reflect(ClassBuilder<show_values>& c) {
    c.Field("type", &show_values::type);
    c.Field("coins_count", &show_values::coins_count);
    c.Field("medic", &show_values::medic);
    c.Field("airstrike", &show_values::airstrike);
    c.Field("text", &show_values::text);
    c.Field("total_str", &show_values::total_str);
    c.Op("show", &show_values::show);
}

void show_values::ShowAll() {
    for (show_values* label : Object::FindObjectsOfType<show_values>()) label->show();
}

void show_values::Awake() {
    // Fills all three counts whatever the type is; after this, show() renews only the one it
    // displays.
    coins_count = PlayerPrefs::GetInt(prefkeys::kTotalCoins, 0);
    medic = PlayerPrefs::GetInt(prefkeys::kMedicPackCount, 0);
    airstrike = PlayerPrefs::GetInt(prefkeys::kAirStrikeCount, 0);
    show();
}

void show_values::Start() { show(); }

void show_values::OnEnable() { show(); }

int show_values::StarsIn(const std::string& stars) {
    int total = 0;
    // Position 0 is not a star; 30 stars follow it.
    for (size_t i = 1; i <= 30 && i < stars.size(); ++i) {
        const char ch = stars[i];
        // For example, "0312x" gives 3 + 1 + 2 - 1 = 5: the leading 0 is skipped and the x takes
        // one away, so a damaged text can even give a negative total.
        total += ch >= '0' && ch <= '9' ? ch - '0' : -1;
    }
    return total;
}

int show_values::StarTotal() {
    int total = 0;
    for (const char* key : {prefkeys::kStarsValue1, prefkeys::kStarsValue2, prefkeys::kStarsValue3})
        total += StarsIn(PlayerPrefs::GetString(key, ""));
    return total;
}

void show_values::show() {
    int value = 0;
    switch (type) {
    case value_type::coins:
        value = coins_count = PlayerPrefs::GetInt(prefkeys::kTotalCoins, 0);
        break;
    case value_type::stars:
        value = total_str = StarTotal();
        break;
    case value_type::medic:
        value = medic = PlayerPrefs::GetInt(prefkeys::kMedicPackCount, 0);
        break;
    case value_type::airstrike:
        value = airstrike = PlayerPrefs::GetInt(prefkeys::kAirStrikeCount, 0);
        break;
    default:
        Log::Warning("select your type");
        // Leaves before the label is touched, so an unknown type keeps whatever text was there.
        return;
    }
    if (text) text->text = std::to_string(value);
}
