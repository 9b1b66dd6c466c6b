// remove_parent registers itself with the component registry here, where the scenes can find it.
#include "game/frontend/widgets/remove_parent.h"
