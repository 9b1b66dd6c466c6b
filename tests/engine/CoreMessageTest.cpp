// Tests of messages by operation name: who receives them, the options, and the argument they carry.
#include "CoreTestSupport.h"

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace coretest;

namespace {

using Strings = std::vector<std::string>;

// Notes "<object>:<what it received>" for each operation.
class Listener : public Behaviour {
    HARROW_CLASS(Listener, Behaviour)
public:
    void Ping() { Got("ping"); }
    void TakeInt(int v) { Got("int " + std::to_string(v)); }
    // The values run from 0 to 2, so the table row that sends the int 2 means Survival and is
    // noted as "mode 2".
    enum class Mode { Story, Deathmatch, Survival };
    void TakeMode(Mode m) { Got("mode " + std::to_string(int(m))); }
    void TakeFloat(float v) {
        // A stream writes 2.5 as "2.5" and 4 as "4". std::to_string would give "2.500000" and
        // "4.000000", which the expected strings do not match.
        std::ostringstream s;
        s << "float " << v;
        Got(s.str());
    }
    void TakeBool(bool v) { Got(v ? "bool true" : "bool false"); }
    void TakeString(std::string v) { Got("string " + v); }
    void TakeVector2(Vector2 v) {
        std::ostringstream s;
        s << "vector2 " << v.x << "," << v.y;
        Got(s.str());
    }
    void TakeVector3(Vector3 v) {
        std::ostringstream s;
        s << "vector3 " << v.x << "," << v.y << "," << v.z;
        Got(s.str());
    }
    // A null argument is noted as "null" and not dereferenced; the two methods below do the same.
    void TakeObject(GameObject* go) { Got("object " + std::string(go ? go->name : "null")); }
    void TakeRef(Ref<GameObject> go) { Got("ref " + std::string(go ? go->name : "null")); }
    // Notes the name of the object the component sits on, so a row reads "Middle" whether a
    // component or its object was sent.
    void TakeListener(Listener* l) { Got("listener " + std::string(l ? l->gameObject()->name : "null")); }
    // The wait splits the two notes over two frames, which lets a test act on the routine while it
    // is suspended between them.
    Routine Slowly() {
        Got("slowly begin");
        co_await nullptr;
        Got("slowly end");
    }

    // Ties each method to the name that messages use. The strings in the tests' tables have to
    // match these.
    static void Reflect(ClassBuilder<Listener>& c) {
        c.Op("Ping", &Listener::Ping);
        c.Op("TakeInt", &Listener::TakeInt);
        c.Op("TakeMode", &Listener::TakeMode);
        c.Op("TakeFloat", &Listener::TakeFloat);
        c.Op("TakeBool", &Listener::TakeBool);
        c.Op("TakeString", &Listener::TakeString);
        c.Op("TakeVector2", &Listener::TakeVector2);
        c.Op("TakeVector3", &Listener::TakeVector3);
        c.Op("TakeObject", &Listener::TakeObject);
        c.Op("TakeRef", &Listener::TakeRef);
        c.Op("TakeListener", &Listener::TakeListener);
        c.Op("Slowly", &Listener::Slowly);
    }

private:
    // The colon separates the object's name from the event, and Receivers() cuts at the first one,
    // so object names in these tests must not contain a colon.
    void Got(const std::string& what) { Note(gameObject()->name + ":" + what); }
};

// Another class that answers Ping, and one that answers nothing.
class Echo : public Behaviour {
    HARROW_CLASS(Echo, Behaviour)
public:
    void Ping() { Note(gameObject()->name + ":echo"); }
    static void Reflect(ClassBuilder<Echo>& c) { c.Op("Ping", &Echo::Ping); }
};

// Registers no operations, so no message has anything to call on it.
class Deaf : public Behaviour {
    HARROW_CLASS(Deaf, Behaviour)
};

// Fixture with a small tree in which every object can receive, so the journal shows exactly where
// a message went.
class CoreMessage : public CoreTest {
protected:
    // Top / Middle / Bottom, with Middle's sibling Aside; each has a Listener.
    void SetUp() override {
        CoreTest::SetUp();
        top = Make("Top");
        middle = Make("Middle");
        bottom = Make("Bottom");
        aside = Make("Aside");
        // Middle is attached to Top before Aside, and the broadcast test depends on that child
        // order.
        middle->transform()->SetParent(top->transform(), false);
        bottom->transform()->SetParent(middle->transform(), false);
        aside->transform()->SetParent(top->transform(), false);
    }
    static GameObject* Make(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        // The Listener is each object's first component of its own, so components added later in a
        // test note their events after it.
        go->AddComponent<Listener>();
        return go;
    }
    // Reduces the journal to the names of the objects: "Middle:ping" becomes "Middle". The set
    // drops order and duplicates, so tests about order compare the journal itself.
    static std::set<std::string> Receivers() {
        std::set<std::string> who;
        for (const std::string& e : Journal()) who.insert(e.substr(0, e.find(':')));
        return who;
    }

    GameObject *top = nullptr, *middle = nullptr, *bottom = nullptr, *aside = nullptr;
};

TEST_F(CoreMessage, SendMessageReachesEveryComponentOfTheObjectThatHasTheOperation) {
    // Deaf sits between the two components that know Ping. One without the operation must neither
    // stop the delivery nor cause an error as long as another one answers.
    middle->AddComponent<Deaf>();
    middle->AddComponent<Echo>();
    middle->SendMessage("Ping");
    EXPECT_EQ(Journal(), (Strings{"Middle:ping", "Middle:echo"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CoreMessage, DisabledComponentsStillReceive) {
    // Only the component is switched off. Its object stays active, and that is what decides
    // whether a message arrives.
    middle->GetComponent<Listener>()->enabled = false;
    middle->SendMessage("Ping");
    EXPECT_EQ(Journal(), (Strings{"Middle:ping"}));
}

// One way of sending. The operation and the options are parameters, so the same row serves the
// reach test, the inactive test and the missing receiver test.
struct Reach {
    const char* name;
    std::function<void(GameObject*, const std::string& op, SendMessageOptions)> send;
    std::set<std::string> receivers; // sent from Middle
};

class CoreMessageReach : public CoreMessage, public ::testing::WithParamInterface<Reach> {};

TEST_P(CoreMessageReach, ReachesItsObjectsAndNoOthers) {
    GetParam().send(middle, "Ping", SendMessageOptions::RequireReceiver);
    EXPECT_EQ(Receivers(), GetParam().receivers);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_P(CoreMessageReach, SkipsInactiveObjects) {
    bottom->SetActive(false);
    GetParam().send(middle, "Ping", SendMessageOptions::DontRequireReceiver);
    std::set<std::string> expected = GetParam().receivers;
    // Erasing does nothing in rows that never listed Bottom. Only the broadcast row changes, from
    // Middle and Bottom to Middle alone.
    expected.erase("Bottom");
    EXPECT_EQ(Receivers(), expected);
}

TEST_P(CoreMessageReach, NoReceiverIsAnErrorUnlessNotRequired) {
    GetParam().send(middle, "Nobody", SendMessageOptions::RequireReceiver);
    // Exactly one error, even for the upward and broadcast rows that visit two objects: the lack
    // of a receiver is judged for the whole send and not per object.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SendMessage Nobody has no receiver!"));
    // Without this the error of the first half would still be counted in the second.
    log.Clear();
    GetParam().send(middle, "Nobody", SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Value{} stands for "no argument" and is there to reach the options behind it. Aside is in no
// row: it is neither above nor below Middle, so a message that spread to siblings would fail the
// test.
INSTANTIATE_TEST_SUITE_P(Core, CoreMessageReach,
                         ::testing::Values(Reach{"SendMessage",
                                                 [](GameObject* go, const std::string& op, SendMessageOptions o) {
                                                     go->SendMessage(op, Value{}, o);
                                                 },
                                                 {"Middle"}},
                                           Reach{"Upwards",
                                                 [](GameObject* go, const std::string& op, SendMessageOptions o) {
                                                     go->SendMessageUpwards(op, Value{}, o);
                                                 },
                                                 {"Middle", "Top"}},
                                           Reach{"Broadcast",
                                                 [](GameObject* go, const std::string& op, SendMessageOptions o) {
                                                     go->BroadcastMessage(op, Value{}, o);
                                                 },
                                                 {"Middle", "Bottom"}},
                                           Reach{"FromAComponent",
                                                 [](GameObject* go, const std::string& op, SendMessageOptions o) {
                                                     go->GetComponent<Listener>()->SendMessage(op, Value{}, o);
                                                 },
                                                 {"Middle"}}),
                         [](const ::testing::TestParamInfo<Reach>& info) { return info.param.name; });

TEST_F(CoreMessage, InactiveObjectReceivesNothing) {
    middle->SetActive(false);
    middle->SendMessage("Ping", SendMessageOptions::DontRequireReceiver);
    // Bottom's own flag is on; it is inactive only because Middle is, and that is enough to drop a
    // message sent straight to it.
    bottom->SendMessage("Ping", SendMessageOptions::DontRequireReceiver);
    // The broadcast leaves out Middle with everything below it but goes on to the next child,
    // Aside.
    top->BroadcastMessage("Ping");
    EXPECT_EQ(Receivers(), (std::set<std::string>{"Top", "Aside"}));
}

TEST_F(CoreMessage, BroadcastGoesDepthFirstInChildOrder) {
    top->BroadcastMessage("Ping");
    // Bottom comes before Aside, so a child's subtree is finished before its sibling starts. Going
    // level by level would give Top, Middle, Aside, Bottom.
    EXPECT_EQ(Journal(), (Strings{"Top:ping", "Middle:ping", "Bottom:ping", "Aside:ping"}));
}

TEST_F(CoreMessage, UpwardsGoesFromTheObjectToTheRoot) {
    bottom->SendMessageUpwards("Ping");
    EXPECT_EQ(Journal(), (Strings{"Bottom:ping", "Middle:ping", "Top:ping"}));
}

// The argument is made by a function because some rows need the target object, which does not
// exist yet when the table is built.
struct Argument {
    const char* name;
    const char* op;
    std::function<Value(GameObject* target)> value;
    const char* received; // nullptr: refused with an error
};

class CoreMessageArgument : public CoreMessage, public ::testing::WithParamInterface<Argument> {};

// A refused argument must leave three traces: nothing in the journal, exactly one error, and the
// operation's name in that error.
TEST_P(CoreMessageArgument, ArgumentReachesTheOperationOrIsRefused) {
    middle->SendMessage(GetParam().op, GetParam().value(middle));
    if (GetParam().received) {
        EXPECT_EQ(Journal(), (Strings{std::string("Middle:") + GetParam().received}));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    } else {
        EXPECT_TRUE(Journal().empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().op));
        EXPECT_FALSE(log.Contains(LogLevel::Error, "no receiver")) << "it has a receiver: the argument is wrong";
    }
}

// The rows fix which conversions are allowed. An int is accepted for a float or an enum, but a
// float is refused for an int, and nothing is converted between strings and numbers. A component
// sent to an operation that wants an object gives its object, and an object sent where a component
// is wanted gives that component on it. An operation without a parameter ignores the value, while
// an empty value for an int is refused.
INSTANTIATE_TEST_SUITE_P(
    Core, CoreMessageArgument,
    ::testing::Values(
        Argument{"Int", "TakeInt", [](GameObject*) { return Value(3); }, "int 3"},
        Argument{"EnumFromInt", "TakeMode", [](GameObject*) { return Value(2); }, "mode 2"},
        Argument{"Float", "TakeFloat", [](GameObject*) { return Value(2.5f); }, "float 2.5"},
        Argument{"IntToFloat", "TakeFloat", [](GameObject*) { return Value(4); }, "float 4"},
        Argument{"Bool", "TakeBool", [](GameObject*) { return Value(true); }, "bool true"},
        Argument{"String", "TakeString", [](GameObject*) { return Value("fire"); }, "string fire"},
        Argument{"Vector2", "TakeVector2", [](GameObject*) { return Value(Vector2(1, 2)); }, "vector2 1,2"},
        Argument{"Vector3", "TakeVector3", [](GameObject*) { return Value(Vector3(1, 2, 3)); }, "vector3 1,2,3"},
        Argument{"Object", "TakeObject", [](GameObject* go) { return Value(go); }, "object Middle"},
        Argument{"ComponentToObject", "TakeObject", [](GameObject* go) { return Value(go->GetComponent<Listener>()); },
                 "object Middle"},
        Argument{"ObjectRef", "TakeRef", [](GameObject* go) { return Value(Ref<GameObject>(go)); }, "ref Middle"},
        Argument{"Component", "TakeListener", [](GameObject* go) { return Value(go->GetComponent<Listener>()); },
                 "listener Middle"},
        Argument{"ObjectToComponent", "TakeListener", [](GameObject* go) { return Value(go); }, "listener Middle"},
        Argument{"ValueToNoArgument", "Ping", [](GameObject*) { return Value(5); }, "ping"},
        Argument{"NoneToInt", "TakeInt", [](GameObject*) { return Value(); }, nullptr},
        Argument{"StringToInt", "TakeInt", [](GameObject*) { return Value("3"); }, nullptr},
        Argument{"FloatToInt", "TakeInt", [](GameObject*) { return Value(2.5f); }, nullptr},
        Argument{"IntToString", "TakeString", [](GameObject*) { return Value(3); }, nullptr},
        Argument{"IntToObject", "TakeObject", [](GameObject*) { return Value(3); }, nullptr}),
    [](const ::testing::TestParamInfo<Argument>& info) { return info.param.name; });

TEST_F(CoreMessage, MessageToARoutineStartsItOnTheReceiver) {
    middle->SendMessage("Slowly");
    // The part before the wait has already run when SendMessage returns; the rest follows in the
    // next frame.
    EXPECT_EQ(Journal(), (Strings{"Middle:slowly begin"}));
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"Middle:slowly begin", "Middle:slowly end"}));
    middle->SendMessage("Slowly");
    middle->SetActive(false); // the routine belongs to the receiver and stops with it
    middle->SetActive(true);
    Frames(1);
    // The one "end" is from the first run. The second was suspended when Middle was deactivated,
    // and activating it again does not resume it.
    EXPECT_EQ(JournalCount("Middle:slowly end"), 1);
}

} // namespace
