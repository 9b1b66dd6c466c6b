// Selectables: the interactive controls (button, toggle) with their interactable switch and their
// colour-tint transition between normal, highlighted, pressed and disabled.
#pragma once

#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIProperty.h"

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f; // real seconds

    static void Reflect(StructBuilder<ColorBlock>& s) {
        s.Field("normalColor", &ColorBlock::normalColor);
        s.Field("highlightedColor", &ColorBlock::highlightedColor);
        s.Field("pressedColor", &ColorBlock::pressedColor);
        s.Field("disabledColor", &ColorBlock::disabledColor);
        s.Field("colorMultiplier", &ColorBlock::colorMultiplier);
        s.Field("fadeDuration", &ColorBlock::fadeDuration);
    }
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
    HARROW_CLASS(Selectable, Behaviour)

public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

    // Off: the control ignores pointers (they still stop at it) and shows the disabled colour.
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic; // none: the graphic on the same object

    // Interactable and not locked by a canvas group above it.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_ > 0; }
    bool isPointerDown() const { return pointerDown_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    static void Reflect(ClassBuilder<Selectable>& c);

private:
    friend struct UISystem;
    // Starts the tint towards the state's colour when the state changed (instantly the first time).
    void UpdateTransition();

    int pointerInside_ = 0; // pointers over it
    bool pointerDown_ = false;
    int downPointer_ = 0;
    bool shown_ = false;
    SelectionState shownState_ = SelectionState::Normal;
};

class Button : public Selectable, public IPointerClickHandler {
    HARROW_CLASS(Button, Selectable)

public:
    UIEvent onClick;

    // Clicks the button as a tap would (nothing while it can't be used).
    void Press();
    void OnPointerClick(PointerEventData& e) override;

    static void Reflect(ClassBuilder<Button>& c);
};

class Toggle;

// At most one toggle of a group is on (exactly one unless switching all off is allowed).
class ToggleGroup : public Behaviour {
    HARROW_CLASS(ToggleGroup, Behaviour)

public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    void SetAllTogglesOff();
    void NotifyToggleOn(Toggle* toggle);
    std::vector<Toggle*> ActiveToggles() const;

    static void Reflect(ClassBuilder<ToggleGroup>& c);

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
    HARROW_CLASS(Toggle, Selectable)

public:
    Toggle() : isOn(this) {}

    Ref<Graphic> graphic; // the check mark, shown while on
    Ref<ToggleGroup> group;
    UIEventBool onValueChanged;

    bool GetIsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    // Assigning calls onValueChanged when the value changes.
    UIProperty<Toggle, bool, &Toggle::GetIsOn, &Toggle::SetIsOn> isOn;
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<Toggle>& c);

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = true;
    Ref<ToggleGroup> registered_;
};
