// Selectables: interactable state, colour-tint transitions, buttons, toggles and toggle groups.
#include "engine/ui/Selectable.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/internal/UISystem.h"

// Turns pointer events and the interactable state into a selection state, and that state into a
// tint on the target graphic. The pointer handlers change the press and hover fields, then call
// UpdateTransition, which starts a fade only when the state differs from the one last shown.
// Button and Toggle add a click on top. A toggle registers with its group while enabled, and
// switching it on makes the group switch the others off through their own Set.
void Selectable::Reflect(ClassBuilder<Selectable>& c) {
    c.Field("interactable", &Selectable::interactable);
    c.Field("transition", &Selectable::transition);
    c.Field("colors", &Selectable::colors);
    c.Field("targetGraphic", &Selectable::targetGraphic);
}

// Walks from this object to the root. An enabled group with interactable off locks the control;
// ignoreParentGroups ends the walk only after the whole object was looked at, so a second group
// beside it can still lock.
bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    static const ClassInfo& kGroup = CanvasGroup::StaticClass();
    for (const Transform* t = transform(); t; t = t->parent()) {
        bool stop = false;
        for (Component* comp : t->gameObject()->GetComponents()) {
            if (!comp->GetClass().IsA(kGroup)) continue;
            auto* g = static_cast<CanvasGroup*>(comp);
            if (!g->isActiveAndEnabled()) continue;
            if (!g->interactable) return false;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

// The order is the priority: a locked control shows disabled even while held, and a held one stays
// pressed when the pointer slides off it.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_ > 0) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic.WasAssigned()) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UISystem::AddSelectable(this);
    // Makes the update below apply the tint without a fade, even when the state is the same as
    // before.
    shown_ = false;
    UpdateTransition();
}

void Selectable::OnDisable() {
    UISystem::RemoveSelectable(this);
    // Cleared here so that a control switched off under a finger doesn't come back pressed or
    // highlighted.
    pointerDown_ = false;
    pointerInside_ = 0;
    shown_ = false;
    if (transition == Transition::ColorTint)
        if (Graphic* g = targetGraphic.get()) g->CrossFadeColor(Color::white(), 0, true, true);
}

void Selectable::UpdateTransition() {
    const SelectionState state = currentSelectionState();
    if (shown_ && state == shownState_) return;
    const bool instant = !shown_;
    shown_ = true;
    shownState_ = state;
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color target = colors.normalColor;
    switch (state) {
    case SelectionState::Normal:
        target = colors.normalColor;
        break;
    case SelectionState::Highlighted:
        target = colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        target = colors.pressedColor;
        break;
    case SelectionState::Disabled:
        target = colors.disabledColor;
        break;
    }
    g->CrossFadeColor(target * colors.colorMultiplier, instant ? 0 : colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = true;
    downPointer_ = e.pointerId;
    UpdateTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // The latest left press owns the control: after a second finger lands, lifting the first
    // changes nothing.
    if (e.button != PointerEventData::InputButton::Left || e.pointerId != downPointer_) return;
    pointerDown_ = false;
    UpdateTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // A count, not a flag: with two pointers over the control, one leaving takes it from 2 to 1
    // and it stays highlighted.
    ++pointerInside_;
    UpdateTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // OnDisable zeroes the count, so an exit arriving later must not take it below 0.
    if (pointerInside_ > 0) --pointerInside_;
    UpdateTransition();
}

// ---------------------------------------------------------------- button

void Button::Reflect(ClassBuilder<Button>& c) { c.Field("onClick", &Button::onClick); }

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

// ---------------------------------------------------------------- toggles

void ToggleGroup::Reflect(ClassBuilder<ToggleGroup>& c) { c.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

void ToggleGroup::Register(Toggle* t) {
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return r.get() == t || !r.get(); });
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->GetIsOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->GetIsOn()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    // Switching a toggle off runs its onValueChanged, and a handler may register or unregister
    // toggles; the copy keeps the loop valid.
    const std::vector<Ref<Toggle>> now = toggles_;
    for (auto& r : now)
        if (Toggle* t = r.get(); t && t != toggle && t->GetIsOn()) t->isOn = false;
}

void ToggleGroup::SetAllTogglesOff() {
    // Without this, Set would turn the last toggle that is on back on, since the group would be
    // left empty.
    const bool old = allowSwitchOff;
    allowSwitchOff = true;
    const std::vector<Ref<Toggle>> now = toggles_;
    for (auto& r : now)
        if (Toggle* t = r.get()) t->isOn = false;
    allowSwitchOff = old;
}

void Toggle::Reflect(ClassBuilder<Toggle>& c) {
    // Bound to the plain field, so writing it through reflection bypasses Set; OnEnable then
    // brings the group and the check mark in line.
    c.Field("isOn", &Toggle::isOn_);
    c.Field("graphic", &Toggle::graphic);
    c.Field("group", &Toggle::group);
    c.Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    // Written before the group is asked, so AnyTogglesOn sees the new value. Switching off the
    // only toggle that is on finds none left and, with allowSwitchOff false, puts it back on.
    isOn_ = on;
    ToggleGroup* g = group.get();
    if (g && g->isActiveAndEnabled() && IsActive()) {
        // The group keeps one on unless it may be empty.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this);
        }
    }
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0, true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.get()) {
        // Must precede NotifyToggleOn: the others may go off only if AnyTogglesOn already finds
        // this toggle in the group.
        g->Register(this);
        // Remembered because `group` may be reassigned while enabled; OnDisable must leave the
        // group that was joined.
        registered_ = g;
        if (isOn_) g->NotifyToggleOn(this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = registered_.get()) g->Unregister(this);
    registered_ = nullptr;
    Selectable::OnDisable();
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    isOn = !isOn_;
}
