// Tests of pointer events and bindings: clicks calling operations with each argument kind, code
// listeners, interactable and canvas groups, which canvas and graphic a pointer hits, bubbling,
// hover, drags, event triggers and the event system switch.
#include "UITestSupport.h"

#include "engine/data/SceneFiles.h"

#include <sstream>

using namespace uitest;
using coretest::Journal;
using coretest::Note;

namespace {

// The values are fixed because an enum argument travels as an int: Deathmatch arrives in TakeMode
// as 1.
enum class UIEventMode { Missions = 0, Deathmatch = 1 };

// The receiving end of the bindings: notes what each operation got.
class UIEventTarget : public Behaviour {
    HARROW_CLASS(UIEventTarget, Behaviour)
public:
    void Ping() { Note("ping"); }
    void TakeInt(int v) { Note("int " + std::to_string(v)); }
    void TakeFloat(float v) {
        // A stream writes 2.5 and 7 without trailing zeros, where std::to_string would give
        // 2.500000.
        std::ostringstream s;
        s << "float " << v;
        Note(s.str());
    }
    void TakeString(std::string v) { Note("string " + v); }
    void TakeBool(bool v) { Note(v ? "bool true" : "bool false"); }
    // A null object is written as "null", so the operation can be noted without reading a name
    // through it.
    void TakeObject(GameObject* go) { Note("object " + std::string(go ? go->name : "null")); }
    void TakeMode(int mode) { Note("mode " + std::to_string(mode)); }
    // A coroutine bound like any other operation. The first note comes before the wait and the
    // second after it, so the journal shows how far it has run.
    Routine Later() {
        Note("later begin");
        co_await nullptr;
        Note("later end");
    }
    static void Reflect(ClassBuilder<UIEventTarget>& c) {
        // The text is what bindings and scene files name the operation by. An operation left out
        // here can't be found by them.
        c.Op("Ping", &UIEventTarget::Ping);
        c.Op("TakeInt", &UIEventTarget::TakeInt);
        c.Op("TakeFloat", &UIEventTarget::TakeFloat);
        c.Op("TakeString", &UIEventTarget::TakeString);
        c.Op("TakeBool", &UIEventTarget::TakeBool);
        c.Op("TakeObject", &UIEventTarget::TakeObject);
        c.Op("TakeMode", &UIEventTarget::TakeMode);
        c.Op("Later", &UIEventTarget::Later);
    }
};

class UIEvents : public UITest {
protected:
    Canvas* canvas = nullptr;
    UIEventTarget* target = nullptr;
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        // The name matters: the test of broken bindings looks for 'Menu' in the logged errors.
        target = Spawn<UIEventTarget>("Menu");
    }
    Button* MakeButton(const std::string& name, Component* parent, Vector2 corner, Vector2 size = {100, 50}) {
        // The image gives the button an area for pointers to hit, and is also the graphic whose
        // tint the colour tests read through targetGraphic.
        Image* img = Box(name, parent, corner, size);
        return img->gameObject()->AddComponent<Button>();
    }
    // Fills in who is called and how. The value fields keep their defaults, and a test that needs
    // an argument sets the matching one afterwards.
    PersistentCall Call(const std::string& method, UIArgument arg = UIArgument::None) {
        PersistentCall c;
        c.target = target->gameObject();
        c.component = "UIEventTarget";
        c.method = method;
        c.argument = arg;
        return c;
    }
};

TEST_F(UIEvents, TapOnAButtonCallsItsBoundOperation) {
    Button* b = MakeButton("Play", canvas, {100, 100});
    b->onClick.calls.push_back(Call("Ping"));
    // The button covers x 100 to 200 and y 100 to 150, so this is its centre.
    Tap({150, 125});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ping"}));
    Tap({10, 10}); // beside it
    EXPECT_EQ(Journal().size(), 1u);
    MouseClick({120, 110});
    EXPECT_EQ(Journal().size(), 2u);
}

struct ArgumentCase {
    const char* name;
    const char* method;
    UIArgument kind;
    std::string expected;
};

class UIEventArguments : public UIEvents, public ::testing::WithParamInterface<ArgumentCase> {};

// Runs once for each case. All value fields are filled with different data, so only the argument
// kind decides which one arrives, and a wrong choice shows up in the noted text.
TEST_P(UIEventArguments, EachArgumentKindReachesTheOperation) {
    const ArgumentCase& k = GetParam();
    GameObject* gift = GameObject::Create("Gift");
    Button* b = MakeButton("B", canvas, {0, 0});
    PersistentCall c = Call(k.method, k.kind);
    c.intValue = 7;
    c.floatValue = 2.5f;
    c.stringValue = "main_menu";
    c.boolValue = true;
    c.objectValue = gift;
    // An enum argument has no field of its own and uses intValue, so the 7 is replaced by 1.
    if (k.kind == UIArgument::Enum) c.intValue = int(UIEventMode::Deathmatch);
    b->onClick.calls.push_back(c);
    Tap({50, 25});
    // Stops here on an empty journal, because front() on an empty vector is undefined.
    ASSERT_FALSE(Journal().empty()) << k.name;
    // Only the first line is compared, since the routine may add its second one after the wait.
    EXPECT_EQ(Journal().front(), k.expected) << k.name;
    // An int passed to a float operation is a valid pairing and must not be logged as a mismatch.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UIEventArguments,
                         ::testing::Values(ArgumentCase{"None", "Ping", UIArgument::None, "ping"},
                                           ArgumentCase{"Int", "TakeInt", UIArgument::Int, "int 7"},
                                           ArgumentCase{"Float", "TakeFloat", UIArgument::Float, "float 2.5"},
                                           ArgumentCase{"IntToFloat", "TakeFloat", UIArgument::Int, "float 7"},
                                           ArgumentCase{"String", "TakeString", UIArgument::String, "string main_menu"},
                                           ArgumentCase{"Bool", "TakeBool", UIArgument::Bool, "bool true"},
                                           ArgumentCase{"Object", "TakeObject", UIArgument::Object, "object Gift"},
                                           ArgumentCase{"Enum", "TakeMode", UIArgument::Enum, "mode 1"},
                                           ArgumentCase{"Routine", "Later", UIArgument::None, "later begin"}),
                         [](const ::testing::TestParamInfo<ArgumentCase>& info) {
                             // The case's name becomes part of the test's name, so it must be
                             // unique and made of letters and digits only.
                             return std::string(info.param.name);
                         });

TEST_F(UIEvents, BindingsReachEveryComponentWithTheOperationOrTheObjectItself) {
    GameObject* panel = GameObject::Create("Panel");
    Button* b = MakeButton("Close", canvas, {0, 0});
    // No component is named, so the call goes to each component on the target that has the
    // operation.
    PersistentCall any;
    any.target = target->gameObject();
    any.method = "TakeInt";
    any.argument = UIArgument::Int;
    any.intValue = 3;
    b->onClick.calls.push_back(any);
    // Added after the binding was stored, and still called, so receivers are looked up when the
    // click happens. That gives "int 3" twice.
    target->gameObject()->AddComponent<UIEventTarget>(); // a second receiver on the same object
    PersistentCall off;
    off.target = panel;
    // Naming GameObject as the component addresses the object itself instead of one of its
    // components.
    off.component = "GameObject";
    off.method = "SetActive";
    off.argument = UIArgument::Bool;
    off.boolValue = false;
    b->onClick.calls.push_back(off);
    Tap({50, 25});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"int 3", "int 3"}));
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UIEvents, BrokenBindingsLogTheirObjectAndTheRestStillRun) {
    Button* b = MakeButton("B", canvas, {0, 0});
    // Three calls that can't run, for an unknown operation, an argument of the wrong kind and no
    // target, come before a good one. Each logs one error and the last still runs.
    b->onClick.calls.push_back(Call("NoSuchThing"));
    b->onClick.calls.push_back(Call("TakeInt", UIArgument::String));
    PersistentCall orphan = Call("Ping");
    orphan.target = nullptr;
    b->onClick.calls.push_back(orphan);
    b->onClick.calls.push_back(Call("Ping"));
    Tap({50, 25});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ping"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchThing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Menu'"));
    // The error names the type the operation expects, here for a string given to TakeInt.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "takes a int"));
}

TEST_F(UIEvents, CodeListenersRunAfterTheBindingsAndCanBeRemoved) {
    Button* b = MakeButton("B", canvas, {0, 0});
    b->onClick.calls.push_back(Call("Ping"));
    b->onClick.AddListener([] { Note("listener"); });
    Tap({50, 25});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ping", "listener"}));
    // Removes only what code added. The stored binding stays, so the next tap notes "ping" alone.
    b->onClick.RemoveAllListeners();
    Tap({50, 25});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ping", "listener", "ping"}));
    // Pressing from code needs no pointer and runs the same binding, which makes the fourth line.
    b->Press();
    EXPECT_EQ(Journal().size(), 4u);
}

TEST_F(UIEvents, CopiesKeepTheBindingsPointingIntoTheCopyAndDropCodeListeners) {
    Button* b = MakeButton("B", canvas, {0, 0});
    UIEventTarget* inside = b->gameObject()->AddComponent<UIEventTarget>();
    PersistentCall self = Call("TakeObject", UIArgument::Object);
    // Target and argument both point at the button's own object. In a copy they have to point at
    // the copy, or it would act on the original.
    self.target = inside->gameObject();
    self.objectValue = b->gameObject();
    b->onClick.calls.push_back(self);
    b->onClick.AddListener([] { Note("listener"); });
    Button* copy = Object::Instantiate(b);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->onClick.GetPersistentEventCount(), 1);
    // The listener belongs to the code that added it to the original, so the copy starts with
    // none.
    EXPECT_EQ(copy->onClick.listenerCount(), 0);
    EXPECT_EQ(copy->onClick.calls[0].target.get(), copy->gameObject());
    copy->Press();
    // The name with "(Clone)" shows that the object argument was redirected too, not just the
    // target checked above.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"object B(Clone)"}));
}

TEST_F(UIEvents, AClickNeedsTheReleaseOverTheSameControl) {
    Button* a = MakeButton("A", canvas, {0, 0});
    Button* b = MakeButton("B", canvas, {200, 0});
    a->onClick.AddListener([] { Note("a"); });
    b->onClick.AddListener([] { Note("b"); });
    Touch(0, {50, 25}, true);
    Frames(1);
    // Still over A, so this move alone doesn't spoil the click. Only the release over B does.
    Touch(0, {60, 25}, true);
    Frames(1);
    Touch(0, {250, 25}, false); // slid off onto B and lifted there
    Frames(1);
    // A was pressed but not released on, and B the other way round, so neither is clicked.
    EXPECT_TRUE(Journal().empty());
}

TEST_F(UIEvents, NonInteractableButtonsIgnoreClicksAndShowTheDisabledColour) {
    Button* b = MakeButton("B", canvas, {0, 0});
    b->onClick.calls.push_back(Call("Ping"));
    b->colors.disabledColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    b->colors.fadeDuration = 0.1f;
    // A frame in the normal state first, so the fade to the disabled colour starts from white.
    Frames(1);
    EXPECT_EQ(b->targetGraphic->tint(), Color::white());
    b->interactable = false;
    // Ten frames are about 0.17 seconds, enough for the fade of 0.1 to reach its end, so the
    // colour can be compared exactly.
    Frames(10); // the tint fades over a tenth of a second of real time
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_EQ(b->targetGraphic->tint(), Color(0.5f, 0.5f, 0.5f, 0.5f));
    Tap({50, 25});
    // Pressing from code is refused as well, not just the pointer's click.
    b->Press();
    EXPECT_TRUE(Journal().empty());
    // What is drawn carries the tint.
    ASSERT_FALSE(DrawLists().empty());
    // Half of 255 is 127.5, which is rounded up to 128 in the vertex colour.
    EXPECT_EQ(DrawLists()[0].vertices[0].color, Color32(128, 128, 128, 128));
    b->interactable = true;
    Frames(10);
    Tap({50, 25});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ping"}));
}

TEST_F(UIEvents, PressedAndHighlightedColoursFollowThePointer) {
    Button* b = MakeButton("B", canvas, {0, 0});
    // With no fade the tint changes at once, so one frame after each step is enough.
    b->colors.fadeDuration = 0;
    b->colors.pressedColor = Color(0.2f, 0.2f, 0.2f, 1);
    b->colors.highlightedColor = Color(0.9f, 0.9f, 0.9f, 1);
    Input::SetMousePosition({50, 25});
    Frames(1);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Highlighted);
    EXPECT_EQ(b->targetGraphic->tint(), Color(0.9f, 0.9f, 0.9f, 1));
    Input::SetMouseButton(0, true);
    Frames(1);
    EXPECT_EQ(b->targetGraphic->tint(), Color(0.2f, 0.2f, 0.2f, 1));
    // Release and move fall in the same frame, so the button goes straight from pressed to normal,
    // with the pointer no longer over it.
    Input::SetMouseButton(0, false);
    Input::SetMousePosition({500, 500});
    Frames(1);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Normal);
    EXPECT_EQ(b->targetGraphic->tint(), Color::white());
}

TEST_F(UIEvents, CanvasGroupsLockOrLetPointersThrough) {
    GameObject* panel = Element("Panel", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject();
    auto* group = panel->AddComponent<CanvasGroup>();
    Button* b = MakeButton("B", panel->GetComponent<RectTransform>(), {0, 0});
    b->onClick.calls.push_back(Call("Ping"));
    group->interactable = false;
    // The button's own interactable flag is untouched: the group above it is enough to lock it.
    EXPECT_FALSE(b->IsInteractable());
    Tap({50, 25});
    EXPECT_TRUE(Journal().empty());
    group->interactable = true;
    // This differs from locking: the elements are no longer hit at all, so the raycast finds
    // nothing. A locked button ignores the tap itself.
    group->blocksRaycasts = false;
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll({50, 25}, hits);
    EXPECT_TRUE(hits.empty());
    group->blocksRaycasts = true;
    Tap({50, 25});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ping"}));
}

TEST_F(UIEvents, TheTopmostCanvasWinsAndLaterSiblingsLieOnTop) {
    // The orders 5 and -1 put the fixture's canvas between the two, and all three buttons lie at
    // the same place, so only the canvas order decides.
    Canvas* over = MakeCanvas("Over", 5);
    Canvas* under = MakeCanvas("Under", -1);
    Button* low = MakeButton("Low", under, {0, 0});
    Button* high = MakeButton("High", over, {0, 0});
    Button* mid = MakeButton("Mid", canvas, {0, 0});
    low->onClick.AddListener([] { Note("low"); });
    high->onClick.AddListener([] { Note("high"); });
    mid->onClick.AddListener([] { Note("mid"); });
    Tap({50, 25});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"high"}));

    // Changing the order takes effect for the next tap. The canvas that was on top is now the
    // lowest.
    over->sortingOrder = -5;
    Tap({50, 25});
    EXPECT_EQ(Journal().back(), "mid");

    // Within one canvas the later sibling is drawn last and hit first.
    Button* later = MakeButton("Later", canvas, {0, 0});
    later->onClick.AddListener([] { Note("later"); });
    Tap({50, 25});
    EXPECT_EQ(Journal().back(), "later");

    // RaycastAll returns what lies beneath as well, from top to bottom: the two siblings of the
    // fixture's canvas, the later one first, then the canvases at -1 and -5.
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll({50, 25}, hits);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].gameObject->name, "Later");
    EXPECT_EQ(hits[1].gameObject->name, "Mid");
    EXPECT_EQ(hits[2].gameObject->name, "Low");
    EXPECT_EQ(hits[3].gameObject->name, "High");
}

TEST_F(UIEvents, RaycastTargetOffLetsThePointerThrough) {
    Button* below = MakeButton("Below", canvas, {0, 0});
    below->onClick.AddListener([] { Note("below"); });
    // A sibling lying over the button, not its child, so a tap it takes doesn't pass up to the
    // button.
    Image* label = Box("Label", canvas, {0, 0}, {100, 50});
    Tap({50, 25});
    EXPECT_TRUE(Journal().empty()); // the label stops the tap
    label->raycastTarget = false;
    Tap({50, 25});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"below"}));
}

TEST_F(UIEvents, EventsBubbleToTheNearestParentWithAHandler) {
    Button* b = MakeButton("Button", canvas, {0, 0}, {200, 100});
    b->onClick.AddListener([] { Note("click"); });
    Image* icon = Box("Icon", b, {10, 10}, {20, 20});
    // The badge covers 10 to 15 on the canvas in both directions, so the tap at 12 hits it.
    // Neither badge nor icon handles clicks, so the event climbs two levels to the button.
    Box("Badge", icon, {0, 0}, {5, 5});
    Tap({12, 12}); // on the badge, inside the icon, inside the button
    EXPECT_EQ(Journal(), (std::vector<std::string>{"click"}));
}

TEST_F(UIEvents, HoverEntersAndExitsEachObjectOnce) {
    Image* panel = Box("Panel", canvas, {0, 0}, {400, 400});
    auto* outer = panel->gameObject()->AddComponent<UIEventRecorder>();
    Image* inner = Box("Inner", panel, {0, 0}, {100, 100});
    auto* in = inner->gameObject()->AddComponent<UIEventRecorder>();
    Input::SetMousePosition({300, 300});
    Frames(1);
    // Moving onto the inner box doesn't leave the panel, because the pointer is still over one of
    // its children. So the panel hears no exit here.
    Input::SetMousePosition({50, 50});
    Frames(1);
    // A move within the same box causes no second enter.
    Input::SetMousePosition({60, 60});
    Frames(1);
    // Leaves both boxes in one step, and each gets its own exit.
    Input::SetMousePosition({700, 700});
    Frames(1);
    EXPECT_EQ(outer->heard, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(in->heard, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(UIEvents, DragBeginsPastTheThresholdAndEndsOnRelease) {
    Image* pad = Box("Pad", canvas, {0, 0}, {400, 400});
    auto* rec = pad->gameObject()->AddComponent<UIEventRecorder>();
    // Finger 3, so that the pointer id checked below can't match by being a default 0.
    Touch(3, {100, 100}, true);
    Frames(1);
    // Five units from the press is still below the threshold, so this may yet be a plain tap.
    Touch(3, {105, 100}, true);
    Frames(1);
    EXPECT_EQ(rec->Count("begindrag"), 0);
    Touch(3, {130, 110}, true);
    Frames(1);
    EXPECT_EQ(rec->Count("begindrag"), 1);
    // The frame that begins the drag delivers the first drag event as well.
    EXPECT_EQ(rec->Count("drag"), 1);
    EXPECT_TRUE(rec->last.dragging);
    EXPECT_EQ(rec->last.pointerId, 3);
    EXPECT_TRUE(Near2(rec->last.pressPosition, {100, 100}));
    // The delta is measured from the previous position (105, 100), not from the press at (100,
    // 100), which would give (30, 10).
    EXPECT_TRUE(Near2(rec->last.delta, {25, 10}));
    Touch(3, {130, 110}, true);
    Frames(1);
    EXPECT_EQ(rec->Count("drag"), 1); // still: no drag event
    // Lifted at a new position, still on the pad. The drag ends once.
    Touch(3, {150, 120}, false);
    Frames(1);
    EXPECT_EQ(rec->Count("enddrag"), 1);
    // The pointer never left the object that took both the press and the drag: it still clicks,
    // with `dragging` set for handlers that tell the two apart.
    EXPECT_EQ(rec->Count("click"), 1);
    EXPECT_EQ(rec->Count("down"), 1);
    EXPECT_EQ(rec->Count("up"), 1);
}

TEST_F(UIEvents, EventTriggersBindOnlyTheirEventsAndPassTheRestOn) {
    Image* view = Box("View", canvas, {0, 0}, {400, 400});
    auto* rec = view->gameObject()->AddComponent<UIEventRecorder>();
    Image* item = Box("Item", view, {0, 0}, {100, 100});
    auto* trigger = item->gameObject()->AddComponent<EventTrigger>();
    EventTrigger::Entry down;
    down.eventID = EventTriggerType::PointerDown;
    down.callback.calls.push_back(Call("TakeString", UIArgument::String));
    // Set on the entry before it is added, because push_back stores a copy and later changes to
    // `down` wouldn't reach it.
    down.callback.calls.back().stringValue = "down";
    trigger->triggers.push_back(down);
    Touch(0, {50, 50}, true);
    Frames(1);
    // Forty units, far enough to begin a drag.
    Touch(0, {90, 50}, true);
    Frames(1);
    Touch(0, {90, 50}, false);
    Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"string down"}));
    // The drag went on up to the view, which the trigger has no entry for.
    EXPECT_EQ(rec->Count("begindrag"), 1);
    // The trigger has an entry for the press and so keeps it from the view. Only events without an
    // entry go on up.
    EXPECT_EQ(rec->Count("down"), 0);
}

TEST_F(UIEvents, PointerOverAnElementIsReportedPerPointer) {
    Box("Panel", canvas, {0, 0}, {100, 100});
    Touch(1, {50, 50}, true);
    Touch(2, {500, 500}, true);
    Frames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(1));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(2));
    // Without an id the question is about the mouse, so the finger on the panel doesn't count.
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject()); // no mouse
    const PointerEventData* p = EventSystem::GetPointer(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pointerCurrentRaycast.gameObject->name, "Panel");
    Touch(1, {50, 50}, false);
    Touch(2, {500, 500}, false);
    // Once the touches have been lifted and the frames have run, the pointer's data is gone and
    // asking for it gives null.
    Frames(2);
    EXPECT_EQ(EventSystem::GetPointer(1), nullptr);
}

TEST_F(UIEvents, ADisabledEventSystemStopsEventsAndWithNoneTheyStillFlow) {
    Button* b = MakeButton("B", canvas, {0, 0});
    b->onClick.AddListener([] { Note("click"); });
    // Until here no event system existed. Once one does, its enabled flag decides whether events
    // flow.
    auto* es = Spawn<EventSystem>("EventSystem");
    EXPECT_EQ(EventSystem::current(), es);
    Tap({50, 25});
    es->enabled = false;
    Tap({50, 25});
    EXPECT_EQ(EventSystem::current(), nullptr);
    // After the destroyed object is gone there is again none to hold events back, so of the three
    // taps the first and the last click.
    Object::Destroy(es->gameObject());
    Frames(1);
    Tap({50, 25});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"click", "click"}));
}

TEST_F(UIEvents, HiddenOrDisabledCanvasesTakeNoPointers) {
    Button* b = MakeButton("B", canvas, {0, 0});
    b->onClick.AddListener([] { Note("click"); });
    // Three ways to take a canvas out of pointer handling are tried in turn, each undone before
    // the next: the canvas component, its object and its raycaster. Only the final tap clicks.
    canvas->enabled = false;
    Tap({50, 25});
    canvas->enabled = true;
    canvas->gameObject()->SetActive(false);
    Tap({50, 25});
    canvas->gameObject()->SetActive(true);
    auto* ray = canvas->gameObject()->AddComponent<GraphicRaycaster>();
    ray->enabled = false;
    Tap({50, 25});
    EXPECT_TRUE(Journal().empty());
    ray->enabled = true;
    Tap({50, 25});
    EXPECT_EQ(Journal().size(), 1u);
}

TEST_F(UIEvents, AHandlerThatSwitchesItsPanelOffEndsThatPointersEvents) {
    Button* b = MakeButton("B", canvas, {0, 0});
    // Added after the button on the same object, so the button handles the click first and the
    // recorder would come next.
    auto* rec = b->gameObject()->AddComponent<UIEventRecorder>();
    // Switches the object off in the middle of delivering the click. The object isn't destroyed,
    // so the recorder can still be read below.
    b->onClick.AddListener([&] { b->gameObject()->SetActive(false); });
    Tap({50, 25});
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // The recorder after the button on that object no longer hears the click, nor the next tap.
    Tap({50, 25});
    // The one press comes from the first tap, before the switch-off. The second tap finds no
    // active object.
    EXPECT_EQ(rec->Count("down"), 1);
    EXPECT_EQ(rec->Count("click"), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(UIEvents, SceneFilesBindButtonsByPath) {
    LoadReport report;
    // In the scene text the argument kind is a number: 3 goes with stringValue, and 4 with the
    // bool that SetActive takes. Renumbering UIArgument would change what such files mean. The
    // second call leaves its bool out, so it uses the default, which switches the object off.
    ASSERT_TRUE(SceneFiles::BuildSceneFromText(R"({"objects": [
      {"name": "Logic", "components": [{"type": "UIEventTarget"}]},
      {"name": "Hud", "components": [{"type": "Canvas", "sortingOrder": 2}],
       "children": [
         {"name": "Pause", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [10, 10], "sizeDelta": [80, 80]},
           {"type": "Image"},
           {"type": "Button", "interactable": true, "colors": {"fadeDuration": 0},
            "onClick": {"calls": [
              {"target": {"ref": "Logic"}, "component": "UIEventTarget", "method": "TakeString",
               "argument": 3, "stringValue": "paused"},
              {"target": {"ref": "Hud/Pause"}, "component": "GameObject", "method": "SetActive", "argument": 4}]}}]}
       ]}
    ]})",
                                               "hud.json", report));
    EXPECT_TRUE(report.clean()) << (report.problems.empty() ? "" : report.problems[0].what);
    // The button covers 10 to 90 in both directions, so the tap is inside it.
    Tap({50, 50});
    // Both calls have run: this one reached an object elsewhere in the scene, and the second,
    // checked below, the button's own object by its path.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"string paused"}));
    EXPECT_FALSE(GameObject::Find("Logic") == nullptr);
    // Find passes over inactive objects, so null here means switched off. The still active "Logic"
    // is found above.
    EXPECT_EQ(GameObject::Find("Hud/Pause"), nullptr); // switched itself off
}

} // namespace
