// The older consumables stores.
#include "game/frontend/store/store.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/frontend/startup/PrefKeys.h"

#include <initializer_list>
#include <utility>

namespace {

// Writes a value only where the key is missing, so creating a store again never resets a balance
// the player has earned or spent.
void Defaults(std::initializer_list<std::pair<const char*, int>> keys) {
    for (const auto& [key, value] : keys)
        if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, value);
}

} // namespace

void store::Reflect(ClassBuilder<store>& c) { c.Field("draw", &store::draw); }

void store::Awake() {
    draw = false;
    // These amounts count only if no other code has stored the keys before. A new wallet gets 4
    // air strikes here but 1 from store1.
    Defaults({{prefkeys::kTotalCoins, 0},
              {prefkeys::kAirStrikeCount, 4},
              {prefkeys::kMedicPackCount, 2},
              {prefkeys::kArmourSelected, -1},
              {prefkeys::kArmourEquipped, 0},
              {prefkeys::kRateUsPressed, 0}});
}

void store1::Reflect(ClassBuilder<store1>& c) { c.Field("draw", &store1::draw); }

void store1::Awake() {
    draw = false;
    // Same keys as store except kRateUsPressed, which this one leaves alone.
    Defaults({{prefkeys::kTotalCoins, 0},
              {prefkeys::kAirStrikeCount, 1},
              {prefkeys::kMedicPackCount, 1},
              {prefkeys::kArmourSelected, -1},
              {prefkeys::kArmourEquipped, 0}});
}
