// Developers' starter: tells another object to start spinning.
#pragma once

#include "engine/core/Core.h"

// Sends "allow_rotate" to player1 once, on start, and skips the message when that slot is empty.
// The string must match the name the receiver answers to, as testing does with its allow_rotate.
class tester1 : public Behaviour {
    HARROW_CLASS(tester1, Behaviour)
public:
    Ref<GameObject> player1, player2;

    void Start() override {
        if (player1) player1->SendMessage("allow_rotate");
        StartCoroutine(Wait(), "Wait");
    }

    static void Reflect(ClassBuilder<tester1>& c) {
        c.Field("player1", &tester1::player1);
        c.Field("player2", &tester1::player2);
    }

private:
    Routine Wait() { co_await WaitForSeconds(3); }
};
