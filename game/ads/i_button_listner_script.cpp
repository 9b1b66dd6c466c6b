// The info button of the makers' interstitial.
#include "game/ads/i_button_listner_script.h"

#include "engine/anim/Animator.h"

// Toggles the privacy button between two animator states, with alter choosing the direction of the
// next press.
void i_button_listner_script::Reflect(ClassBuilder<i_button_listner_script>& c) {
    c.Field("privacy_policy_button", &i_button_listner_script::privacy_policy_button);
    c.Field("alter", &i_button_listner_script::alter);
    c.Op("i_button_listner", &i_button_listner_script::i_button_listner);
}

void i_button_listner_script::i_button_listner() {
    Animator* anim = privacy_policy_button ? privacy_policy_button->GetComponent<Animator>() : nullptr;
    // With the default alter of true, the first press sets move_out and turns alter false; the
    // second sets move_back and turns it true again, with or without an animator.
    if (!alter) {
        alter = true;
        if (anim) {
            anim->SetBool("move_out", false);
            anim->SetBool("move_back", true);
        }
    } else {
        if (anim) {
            anim->SetBool("move_back", false);
            anim->SetBool("move_out", true);
        }
        alter = false;
    }
}
