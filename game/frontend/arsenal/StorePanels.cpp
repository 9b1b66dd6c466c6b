// Pages through a set of panels.
#include "game/frontend/arsenal/StorePanels.h"

#include "game/frontend/arsenal/ArsenalLooks.h"

// Shows one panel at a time and wraps round at both ends. add and sub move count and then call
// set, which hides every panel and shows the one at count; enabling the object starts again from
// the first.
void StorePanels::Reflect(ClassBuilder<StorePanels>& c) {
    c.Field("count", &StorePanels::count);
    c.Field("panels", &StorePanels::panels);
    c.Op("set", &StorePanels::set);
    c.Op("add", &StorePanels::add);
    c.Op("sub", &StorePanels::sub);
}

void StorePanels::OnEnable() {
    count = 0;
    set();
}

void StorePanels::set() {
    for (const Ref<GameObject>& panel : panels) arsenallooks::Switch(panel, false);
    arsenallooks::Switch(arsenallooks::At(panels, count), true);
}

void StorePanels::add() {
    // Passing true makes a missing main camera an error in the log instead of a silent skip.
    arsenallooks::Sound("Click", true);
    count += 1;
    // With three panels, going on from page 2 gives 3, which wraps to 0.
    if (count >= static_cast<int>(panels.size())) count = 0;
    set();
}

void StorePanels::sub() {
    arsenallooks::Sound("Click", true);
    count -= 1;
    // With three panels, going back from page 0 gives -1, which wraps to 2. With no panels count
    // stays -1, and At then finds nothing to show.
    if (count < 0) count = static_cast<int>(panels.size()) - 1;
    set();
}
