// Pointer events: what a pointer (the mouse or a finger) did over the UI, the handler interfaces a
// component implements to hear it, the event system that raycasts pointers against the canvases and
// sends the events, and the event trigger that binds events to operations in scenes.
#pragma once

#include "engine/core/Core.h"
#include "engine/ui/UIEvent.h"

#include <vector>

class Graphic;

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
};

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Vector2 screenPosition;
    int sortingOrder = 0;
    bool isValid() const { return gameObject.get() != nullptr; }
};

class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    // The mouse is -1; fingers are their finger ids.
    int pointerId = -1;
    Vector2 position;      // screen pixels, origin bottom-left
    Vector2 delta;         // moved since the last frame
    Vector2 pressPosition; // where it went down
    Vector2 scrollDelta;   // wheel steps this frame (mouse)
    InputButton button = InputButton::Left;
    bool dragging = false;
    bool eligibleForClick = false;
    // Set false by an InitializePotentialDrag handler to start dragging without the threshold.
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;

    Ref<GameObject> pointerEnter;    // the object the pointer is over (the one that took the enter event)
    Ref<GameObject> pointerPress;    // the object that took the down event (or would take the click)
    Ref<GameObject> rawPointerPress; // what was hit at the press, handler or not
    Ref<GameObject> pointerDrag;     // the object that takes the drag events
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // Objects under the pointer that took enter events, innermost first.
    std::vector<Ref<GameObject>> hovered;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
    // Set by a handler to stop the event going further (nothing else reads it).
    bool used = false;
};

// Every handler interface derives from this one. A handler can decline an event type it has no
// use for, so the event goes on up to a parent that does.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
    virtual bool WantsEvent(EventTriggerType) const { return true; }
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& e) = 0;
};

// Sends one event to the handlers of an object. A component that is a behaviour hears events only
// while active and enabled.
class ExecuteEvents {
public:
    // Every handler on `target`; false when it has none.
    static bool Execute(GameObject* target, PointerEventData& e, EventTriggerType type);
    // The first object from `start` up its parents that has a handler; it takes the event. Null
    // when none does.
    static GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& e, EventTriggerType type);
    // The object that would take the event, from `start` upwards, without sending it.
    static GameObject* GetEventHandler(GameObject* start, EventTriggerType type);
    static bool CanHandle(GameObject* go, EventTriggerType type);
};

// One per scene. Pointers are processed every frame in the input phase, after the devices latched
// and before the named controls do, so a tap's handlers run in the frame it happens. With no event
// system in the scene events flow all the same; with one that is disabled (or whose object is off)
// and no other, they stop.
class EventSystem : public Behaviour {
    HARROW_CLASS(EventSystem, Behaviour)

public:
    // How far (pixels) a pressed pointer moves before it drags.
    int pixelDragThreshold = 10;

    static EventSystem* current();
    // Whether the pointer (the mouse by default, else a finger id) is over a UI element.
    static bool IsPointerOverGameObject(int pointerId = -1);
    // Every raycast target under a screen point, topmost first.
    static void RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& results);
    // A pointer's state this frame; null when it is not on the screen.
    static const PointerEventData* GetPointer(int pointerId);

    EventSystem();
    ~EventSystem() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(ClassBuilder<EventSystem>& c);
};

// Binds pointer events of its object to operations, one entry per event type. It takes only the
// event types it has entries for; the others go on to its parents.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler {
    HARROW_CLASS(EventTrigger, Behaviour)

public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UIEvent callback;
        static void Reflect(StructBuilder<Entry>& s) {
            s.Field("eventID", &Entry::eventID);
            s.Field("callback", &Entry::callback);
        }
    };
    std::vector<Entry> triggers;

    bool WantsEvent(EventTriggerType type) const override;

    void OnPointerEnter(PointerEventData&) override { Fire(EventTriggerType::PointerEnter); }
    void OnPointerExit(PointerEventData&) override { Fire(EventTriggerType::PointerExit); }
    void OnPointerDown(PointerEventData&) override { Fire(EventTriggerType::PointerDown); }
    void OnPointerUp(PointerEventData&) override { Fire(EventTriggerType::PointerUp); }
    void OnPointerClick(PointerEventData&) override { Fire(EventTriggerType::PointerClick); }
    void OnInitializePotentialDrag(PointerEventData&) override { Fire(EventTriggerType::InitializePotentialDrag); }
    void OnBeginDrag(PointerEventData&) override { Fire(EventTriggerType::BeginDrag); }
    void OnDrag(PointerEventData&) override { Fire(EventTriggerType::Drag); }
    void OnEndDrag(PointerEventData&) override { Fire(EventTriggerType::EndDrag); }
    void OnDrop(PointerEventData&) override { Fire(EventTriggerType::Drop); }
    void OnScroll(PointerEventData&) override { Fire(EventTriggerType::Scroll); }

    static void Reflect(ClassBuilder<EventTrigger>& c) { c.Field("triggers", &EventTrigger::triggers); }

private:
    void Fire(EventTriggerType type);
};
