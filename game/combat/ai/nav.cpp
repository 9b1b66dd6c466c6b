// Keeps another object on this one.
#include "game/combat/ai/nav.h"

void nav::Update() {}

void nav::Reflect(ClassBuilder<nav>& c) { c.Field("ai", &nav::ai); }
