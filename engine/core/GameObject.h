// Scene objects: name, tag, layer, active flag, components, and lookup.
#pragma once

#include "engine/core/Component.h"
