// enable_disable registers itself with the component registry here, where the scenes can find it.
#include "game/frontend/widgets/enable_disable.h"
