// Keeps another object on this one.
#include "game/combat/ai/nav.h"

void nav::Update() {
    if (ai) ai->transform()->SetPosition(transform()->position());
}

void nav::Reflect(ClassBuilder<nav>& c) { c.Field("ai", &nav::ai); }
