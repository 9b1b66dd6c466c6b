// texture_no registers itself with the component registry here, where the scenes can find it.
#include "game/mission/helpers/texture_no.h"
