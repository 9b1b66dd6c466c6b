// A translated text.
#include "game/frontend/language/Langauge_Changer_UI_Text.h"

#include "engine/ui/Text.h"
#include "game/frontend/language/Language_Changer_Manager.h"

// Replaces a label with its translation on each enable, so a label already on screen keeps its old
// language until it is enabled again.
void Langauge_Changer_UI_Text::Reflect(ClassBuilder<Langauge_Changer_UI_Text>& c) {
    c.Field("temp", &Langauge_Changer_UI_Text::temp);
    c.Field("save_orignal_word", &Langauge_Changer_UI_Text::save_orignal_word);
}

void Langauge_Changer_UI_Text::OnEnable() {
    Language_Changer_Manager* manager = Language_Changer_Manager::Instance();
    Text* text = GetComponent<Text>();
    if (!manager || !text) return;
    // Captured once, because afterwards the text holds a translation, not the key.
    if (!save_orignal_word) {
        save_orignal_word = true;
        temp = text->text;
    }
    text->text = manager->GetText(temp);
}
