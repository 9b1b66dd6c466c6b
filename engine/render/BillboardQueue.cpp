// The frame's billboard batches.
#include "engine/render/BillboardQueue.h"

// Keeps one shared batch list, built on first use; clearing empties it.
std::vector<BillboardBatch>& BillboardQueue::Batches() {
    static std::vector<BillboardBatch> batches;
    return batches;
}

void BillboardQueue::Clear() { Batches().clear(); }
