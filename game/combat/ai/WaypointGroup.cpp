// A patrol route built from the route object's children.
#include "game/combat/ai/WaypointGroup.h"

void WaypointGroup::Start() {}

void WaypointGroup::Reflect(ClassBuilder<WaypointGroup>& c) {
    c.Field("drawWaypoints", &WaypointGroup::drawWaypoints);
    c.Field("wayPoints", &WaypointGroup::wayPoints);
}
