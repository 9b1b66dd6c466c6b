// The frame's canvas draw lists.
#include "engine/render/CanvasDrawList.h"

std::vector<CanvasDrawList>& CanvasDrawQueue::Lists() {
    static std::vector<CanvasDrawList> lists;
    return lists;
}

void CanvasDrawQueue::Clear() { Lists().clear(); }
