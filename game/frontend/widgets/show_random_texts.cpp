// The random tip.
#include "game/frontend/widgets/show_random_texts.h"

#include "engine/ui/Text.h"

// Prefers a Text on its own object over the one set in my_text, then draws an index from 0 up to,
// but not including, the number of texts; with no texts or no target nothing is shown.
void show_random_texts::Reflect(ClassBuilder<show_random_texts>& c) {
    c.Field("texts", &show_random_texts::texts);
    c.Field("my_text", &show_random_texts::my_text);
}

void show_random_texts::Start() {
    if (auto* own = GetComponent<Text>()) my_text = own;
    if (texts.empty() || !my_text) return;
    random_number = Random::Range(0, static_cast<int>(texts.size()));
    my_text->text = texts[random_number];
}
