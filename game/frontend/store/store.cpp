// The older consumables stores.
#include "game/frontend/store/store.h"

#include "engine/platform/PlayerPrefs.h"

#include <initializer_list>
#include <utility>

namespace {

void Defaults(std::initializer_list<std::pair<const char*, int>> keys) {
    for (const auto& [key, value] : keys)
        if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, value);
}

} // namespace

void store::Reflect(ClassBuilder<store>& c) {
    c.Field("draw", &store::draw);
}

void store::Awake() {
    draw = false;
    Defaults({{"total_coins", 0}, {"air_strike_count", 4}, {"medic_pack_count", 2}, {"armour_selected", -1},
              {"armour_equipped", 0}, {"rate_us_pressed", 0}});
}

void store1::Reflect(ClassBuilder<store1>& c) {
    c.Field("draw", &store1::draw);
}

void store1::Awake() {
    draw = false;
    Defaults({{"total_coins", 0}, {"air_strike_count", 1}, {"medic_pack_count", 1}, {"armour_selected", -1},
              {"armour_equipped", 0}});
}
