// The info button of the makers' interstitial: slides the privacy button out, and back on the
// next press.
#pragma once

#include "engine/core/Core.h"

class i_button_listner_script : public Behaviour {
    HARROW_CLASS(i_button_listner_script, Behaviour)
public:
    Ref<GameObject> privacy_policy_button; // carries the animator
    bool alter = true;

    void i_button_listner();

    static void Reflect(ClassBuilder<i_button_listner_script>& c);
};
