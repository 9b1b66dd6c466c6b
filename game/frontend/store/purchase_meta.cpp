// A store buy button's offer.
#include "game/frontend/store/purchase_meta.h"

#include "engine/ui/Text.h"

// Carries the item count and price that store_selection reads from the pressed button, and writes
// the price to its label once, at start.
void purchase_meta::Reflect(ClassBuilder<purchase_meta>& c) {
    c.Field("text_label", &purchase_meta::text_label);
    c.Field("number_of_items", &purchase_meta::number_of_items);
    c.Field("price", &purchase_meta::price);
}

void purchase_meta::Start() {
    if (text_label) text_label->text = std::to_string(price);
}
