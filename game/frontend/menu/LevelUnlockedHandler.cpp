// A level button's level number and looks.
#include "game/frontend/menu/LevelUnlockedHandler.h"

#include "engine/ui/UI.h"

// Binds the button's four fields to their names and registers no operation, because the class only
// holds data for other code.
void LevelUnlockedHandler::Reflect(ClassBuilder<LevelUnlockedHandler>& c) {
    c.Field("MyLevel", &LevelUnlockedHandler::MyLevel);
    c.Field("MyText", &LevelUnlockedHandler::MyText);
    c.Field("Current", &LevelUnlockedHandler::Current);
    c.Field("Open", &LevelUnlockedHandler::Open);
}
