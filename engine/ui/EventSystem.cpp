// Sending pointer events to handlers, the event system component and event triggers.
#include "engine/ui/EventSystem.h"

#include "engine/ui/internal/UISystem.h"

namespace {

// Delivers pointer events to the components of an object and finds which object up the hierarchy
// should take one. A component qualifies when it implements the interface for the event type, is
// not being destroyed or switched off, and does not decline the type through WantsEvent. Execute
// gathers the qualifying components first, then tests each again just before calling it. The event
// system component holds no pointer state here: it registers itself with UISystem and passes
// queries on to it. EventTrigger plugs into the same path by accepting just the types it has
// entries for.
bool Implements(Component* c, EventTriggerType type) {
    switch (type) {
    case EventTriggerType::PointerEnter:
        return dynamic_cast<IPointerEnterHandler*>(c) != nullptr;
    case EventTriggerType::PointerExit:
        return dynamic_cast<IPointerExitHandler*>(c) != nullptr;
    case EventTriggerType::PointerDown:
        return dynamic_cast<IPointerDownHandler*>(c) != nullptr;
    case EventTriggerType::PointerUp:
        return dynamic_cast<IPointerUpHandler*>(c) != nullptr;
    case EventTriggerType::PointerClick:
        return dynamic_cast<IPointerClickHandler*>(c) != nullptr;
    case EventTriggerType::Drag:
        return dynamic_cast<IDragHandler*>(c) != nullptr;
    case EventTriggerType::Drop:
        return dynamic_cast<IDropHandler*>(c) != nullptr;
    case EventTriggerType::Scroll:
        return dynamic_cast<IScrollHandler*>(c) != nullptr;
    case EventTriggerType::InitializePotentialDrag:
        return dynamic_cast<IInitializePotentialDragHandler*>(c) != nullptr;
    case EventTriggerType::BeginDrag:
        return dynamic_cast<IBeginDragHandler*>(c) != nullptr;
    case EventTriggerType::EndDrag:
        return dynamic_cast<IEndDragHandler*>(c) != nullptr;
    }
    // Reached only by a value with no enumerator, such as 8, which an entry's eventID could hold;
    // no component handles it.
    return false;
}

// Null is allowed because Execute passes in references that may have died meanwhile. Components
// that are not behaviours have no enabled state, so they skip that test.
bool Accepts(Component* c, EventTriggerType type) {
    if (!c || c->IsBeingDestroyed()) return false;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) return false;
    if (!Implements(c, type)) return false;
    // The handler interfaces inherit this base virtually, so a component with several of them,
    // like EventTrigger, still has a single IEventSystemHandler and the cast is not ambiguous.
    auto* h = dynamic_cast<IEventSystemHandler*>(c);
    return h && h->WantsEvent(type);
}

// The casts are used unchecked: call this only right after Accepts returned true for the same
// component and type. A new event type needs a case both here and in Implements.
void Dispatch(Component* c, PointerEventData& e, EventTriggerType type) {
    switch (type) {
    case EventTriggerType::PointerEnter:
        dynamic_cast<IPointerEnterHandler*>(c)->OnPointerEnter(e);
        return;
    case EventTriggerType::PointerExit:
        dynamic_cast<IPointerExitHandler*>(c)->OnPointerExit(e);
        return;
    case EventTriggerType::PointerDown:
        dynamic_cast<IPointerDownHandler*>(c)->OnPointerDown(e);
        return;
    case EventTriggerType::PointerUp:
        dynamic_cast<IPointerUpHandler*>(c)->OnPointerUp(e);
        return;
    case EventTriggerType::PointerClick:
        dynamic_cast<IPointerClickHandler*>(c)->OnPointerClick(e);
        return;
    case EventTriggerType::Drag:
        dynamic_cast<IDragHandler*>(c)->OnDrag(e);
        return;
    case EventTriggerType::Drop:
        dynamic_cast<IDropHandler*>(c)->OnDrop(e);
        return;
    case EventTriggerType::Scroll:
        dynamic_cast<IScrollHandler*>(c)->OnScroll(e);
        return;
    case EventTriggerType::InitializePotentialDrag:
        dynamic_cast<IInitializePotentialDragHandler*>(c)->OnInitializePotentialDrag(e);
        return;
    case EventTriggerType::BeginDrag:
        dynamic_cast<IBeginDragHandler*>(c)->OnBeginDrag(e);
        return;
    case EventTriggerType::EndDrag:
        dynamic_cast<IEndDragHandler*>(c)->OnEndDrag(e);
        return;
    }
}

} // namespace

bool ExecuteEvents::CanHandle(GameObject* go, EventTriggerType type) {
    if (!go) return false;
    for (Component* c : go->GetComponents())
        if (Accepts(c, type)) return true;
    return false;
}

// True means that a handler was found at the start, even if an earlier handler switches off the
// rest before their turn. The handlers share one e, so a change made by one is seen by the next.
bool ExecuteEvents::Execute(GameObject* target, PointerEventData& e, EventTriggerType type) {
    if (!target) return false;
    // Collecting before calling keeps the walk over the component list apart from handlers that
    // might change it. A component added by a handler does not hear this event.
    std::vector<RefBase> handlers;
    for (Component* c : target->GetComponents())
        if (Accepts(c, type)) handlers.emplace_back(c);
    if (handlers.empty()) return false;
    // A handler may switch off or destroy the others.
    for (RefBase& r : handlers) {
        auto* c = static_cast<Component*>(r.GetObject());
        if (Accepts(c, type)) Dispatch(c, e, type);
    }
    return true;
}

// Only the nearest object with a handler gets the event; it does not travel on to further parents.
// A click on a label without handlers inside a button goes to the button, which is returned.
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* start, PointerEventData& e, EventTriggerType type) {
    GameObject* handler = GetEventHandler(start, type);
    if (handler) Execute(handler, e, type);
    return handler;
}

// The search includes start itself, and a null start gives null.
GameObject* ExecuteEvents::GetEventHandler(GameObject* start, EventTriggerType type) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
        if (CanHandle(t->gameObject(), type)) return t->gameObject();
    return nullptr;
}

// ---------------------------------------------------------------- event system

void EventSystem::Reflect(ClassBuilder<EventSystem>& c) {
    c.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

// Registration spans the object's whole life, while OnEnable and OnDisable only flip its state.
// That lets UISystem tell a disabled event system from none at all.
EventSystem::EventSystem() { UISystem::AddEventSystem(this); }
EventSystem::~EventSystem() { UISystem::RemoveEventSystem(this); }
void EventSystem::OnEnable() { UISystem::EnableEventSystem(this, true); }
void EventSystem::OnDisable() { UISystem::EnableEventSystem(this, false); }

EventSystem* EventSystem::current() { return UISystem::CurrentEventSystem(); }

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    const PointerEventData* p = UISystem::Pointer(pointerId);
    // A pointer that UISystem doesn't know counts as not being over anything.
    return p && p->pointerCurrentRaycast.isValid();
}

void EventSystem::RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& results) {
    UISystem::Raycast(screenPoint, results, false);
}

const PointerEventData* EventSystem::GetPointer(int pointerId) { return UISystem::Pointer(pointerId); }

// ---------------------------------------------------------------- event trigger

bool EventTrigger::WantsEvent(EventTriggerType type) const {
    // With a single PointerClick entry, a scroll is declined here and GetEventHandler goes on to
    // the parents; with no entries, every type is declined.
    for (const Entry& e : triggers)
        if (e.eventID == type) return true;
    return false;
}

// Entries sharing an event type all fire, in list order.
void EventTrigger::Fire(EventTriggerType type) {
    // By index: a callback may change the list.
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke();
}
