// A patrol route built from the route object's children.
#include "game/combat/ai/WaypointGroup.h"

void WaypointGroup::Start() {
    myTransform = transform();
    wayPoints.clear();
    for (int i = 0; i < transform()->childCount(); ++i) wayPoints.push_back(transform()->GetChild(i));
}

void WaypointGroup::Reflect(ClassBuilder<WaypointGroup>& c) {
    c.Field("drawWaypoints", &WaypointGroup::drawWaypoints);
    c.Field("wayPoints", &WaypointGroup::wayPoints);
}
