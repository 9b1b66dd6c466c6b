// ScifiCrate registers itself with the component registry here, where the scenes can find it.
#include "game/mission/helpers/ScifiCrate.h"
