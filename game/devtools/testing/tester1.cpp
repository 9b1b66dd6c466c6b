// tester1 registers itself with the component registry here, where the scenes can find it.
#include "game/devtools/testing/tester1.h"
