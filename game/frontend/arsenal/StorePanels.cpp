// Pages through a set of panels: its serialised fields and operations.
#include "game/frontend/arsenal/StorePanels.h"


void StorePanels::Reflect(ClassBuilder<StorePanels>& c) {
    c.Field("count", &StorePanels::count);
    c.Field("panels", &StorePanels::panels);
    c.Op("set", &StorePanels::set);
    c.Op("add", &StorePanels::add);
    c.Op("sub", &StorePanels::sub);
}
