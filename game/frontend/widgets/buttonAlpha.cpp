// The press highlight.
#include "game/frontend/widgets/buttonAlpha.h"

#include "engine/ui/Image.h"

// Sets the image's alpha to 1 on press and to 0 on release or enable, replacing its tint with
// white; without an Image nothing happens.
void buttonAlpha::Show(float alpha) {
    if (auto* image = GetComponent<Image>()) image->color = Color(1, 1, 1, alpha);
}

void buttonAlpha::OnEnable() { Show(0); }

void buttonAlpha::OnPointerDown(PointerEventData&) { Show(1); }

void buttonAlpha::OnPointerUp(PointerEventData&) { Show(0); }
