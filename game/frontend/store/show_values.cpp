// A wallet label.
#include "game/frontend/store/show_values.h"

#include "engine/ui/Text.h"

// Registers a wallet label's fields and its refresh, and refreshes all labels on request.
void show_values::Reflect(ClassBuilder<show_values>& c) {
    c.Field("type", &show_values::type);
    c.Field("coins_count", &show_values::coins_count);
    c.Field("medic", &show_values::medic);
    c.Field("airstrike", &show_values::airstrike);
    c.Field("text", &show_values::text);
    c.Field("total_str", &show_values::total_str);
    c.Op("show", &show_values::show);
}

// Labels are searched for on each call, so they need not register themselves.
void show_values::ShowAll() {
    for (show_values* label : Object::FindObjectsOfType<show_values>())
        label->show();
}
