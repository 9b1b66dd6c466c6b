// class_of_trans registers itself with the component registry here, where the scenes can find it.
#include "game/mission/helpers/class_of_trans.h"
