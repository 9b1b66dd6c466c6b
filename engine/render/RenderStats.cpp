// The last frame's render figures.
#include "engine/render/RenderStats.h"

namespace {
RenderStats gLast;
}

const RenderStats& RenderStats::last() { return gLast; }
void RenderStats::Set(const RenderStats& stats) { gLast = stats; }
