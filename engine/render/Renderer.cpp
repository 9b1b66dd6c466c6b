// Renderer base: shared and per-renderer materials, the registry of enabled renderers, visibility.
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace {
// Tracks the enabled renderers in one shared list and gives each renderer its own material copies
// on demand. Each renderer stores its list position in registryIndex_, with -1 meaning absent.
// materials_ holds what is in use, and instances_ records by slot the address of a material the
// renderer owns; a slot where the two differ is still shared and gets copied on access.
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}
} // namespace

// Keeps a dangling pointer out of the list; after an earlier OnDisable this does nothing.
Renderer::~Renderer() { Unregister(); }

const std::vector<Renderer*>& Renderer::Enabled() { return Registry(); }

void Renderer::OnEnable() {
    if (registryIndex_ >= 0) return;
    registryIndex_ = int(Registry().size());
    Registry().push_back(this);
}

void Renderer::OnDisable() { Unregister(); }

// Removes in constant time by moving the last entry into the gap: A, B, C without A becomes C, B.
// Indices held across a removal may therefore point at another renderer.
void Renderer::Unregister() {
    if (registryIndex_ < 0) return;
    auto& all = Registry();
    Renderer* last = all.back();
    all[size_t(registryIndex_)] = last;
    last->registryIndex_ = registryIndex_;
    all.pop_back();
    // This must come after the move, because last can be this renderer, whose index was just
    // rewritten.
    registryIndex_ = -1;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = std::move(m);
    // Forgetting the old copy makes the next material() call copy m instead of handing out the
    // shared one.
    if (!instances_.empty()) instances_[0] = nullptr;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    instances_.clear();
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    if (instances_.size() < materials_.size()) instances_.resize(materials_.size(), nullptr);
    if (instances_[0] != materials_[0].get()) {
        auto copy = std::make_shared<Material>(*materials_[0]);
        copy->name = materials_[0]->name + " (Instance)";
        materials_[0] = copy;
        instances_[0] = copy.get();
    }
    return materials_[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    SetSharedMaterial(std::move(m));
    if (instances_.empty()) instances_.resize(1, nullptr);
    // Recording m as owned makes material() return it as it is.
    instances_[0] = materials_[0].get();
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    if (instances_.size() < materials_.size()) instances_.resize(materials_.size(), nullptr);
    for (size_t i = 0; i < materials_.size(); ++i) {
        // Empty slots stay null so that slot numbers keep matching.
        if (!materials_[i] || instances_[i] == materials_[i].get()) continue;
        auto copy = std::make_shared<Material>(*materials_[i]);
        copy->name = materials_[i]->name + " (Instance)";
        materials_[i] = copy;
        instances_[i] = copy.get();
    }
    return materials_;
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    const Bounds b = bounds();
    const int layer = gameObject()->layer;
    for (Camera* cam : Camera::allCameras())
        if (RenderCulling::IsVisible(CameraView::From(*cam), b, layer)) return true;
    return false;
}
