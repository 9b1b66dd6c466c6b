// Shell flight.
#include "game/combat/effects/ShellEjection.h"

void ShellEjection::Reflect(ClassBuilder<ShellEjection>& c) {
    c.Field("shellSounds", &ShellEjection::shellSounds);
    c.Field("shellDuration", &ShellEjection::shellDuration);
    c.Field("shellPoolIndex", &ShellEjection::shellPoolIndex);
    c.Field("RBPoolIndex", &ShellEjection::RBPoolIndex);
    c.Op("InitializeShell", &ShellEjection::InitializeShell);
    c.Op("CheckParent", &ShellEjection::CheckParent);
}

void ShellEjection::Awake() {}
void ShellEjection::Update() {}
void ShellEjection::OnCollisionEnter(const Collision& collision) { (void)collision; }
void ShellEjection::InitializeShell() {}
Routine ShellEjection::CheckParent() { co_return; }
