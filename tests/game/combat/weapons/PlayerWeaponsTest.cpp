// The weapon inventory: the switching routine and its timing, equipping by number, the number
// buttons, grenades, dropping, the weapon panel, pause and the upgrade values.
#include "PlayerWeaponsRig.h"

#include "engine/audio/AudioTestProbe.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"

using invtest::FramesFor;
using invtest::InventoryRig;

namespace {

// Runs the inventory on the small rig and checks switching, grenades, dropping, the weapon panel,
// pausing and upgrade values. A test usually calls Build, sets choices that start-up must see,
// calls Begin to activate the holder, and then sets input flags or calls the inventory directly
// while stepping frames. Time since start matters: switches finish at once in the first two
// seconds, so tests of the timed switch call SettleIn first. The stored preferences outlive a
// single rig, so they are cleared before and after each test. The grenade and drop fixtures
// further down add their own building steps to this one.
class PlayerWeaponsTest : public InventoryRig {
protected:
    void SetUp() override {
        InventoryRig::SetUp();
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        InventoryRig::TearDown();
    }
};

// The choice is made while the holder is still inactive, so start-up runs after it and must not
// overwrite it. The stored preference is separate: it becomes 0 although slot 2 is held.
TEST_F(PlayerWeaponsTest, ModuleWeaponChosenBeforeStartUpSurvivesIt) {
    Build();
    weapons->SwitchWeaponAccordingToModule(2);
    Begin();
    EXPECT_EQ(weapons->currentWeaponEquiped, 2);
    ExpectHolding(2);
    EXPECT_EQ(weapons->CurrentWeaponBehaviorComponent.get(), Weapon(2));
    EXPECT_EQ(sights->WeaponBehaviorComponent.get(), Weapon(2));
    EXPECT_EQ(PlayerPrefs::GetInt("MyWeapon", -1), 0) << "start-up creates the stored choice as 0";
}

// Build marks slot 0 as owned too, so five slots have a weapon here; the count of 3 leaves out
// both the empty hands and the backup. The gap at slot 4 does not matter.
TEST_F(PlayerWeaponsTest, StartUpNumbersTheSlotsAndCountsOwnedWeaponsButNotTheBackup) {
    Build(11, {1, 2, 3, 5});
    Begin();
    for (int i = 0; i < 11; ++i) EXPECT_EQ(Weapon(i)->weaponNumber, i);
    EXPECT_EQ(weapons->totalWeapons, 3) << "owned 1, 2, 3, 5 without the backup slot 1";
    EXPECT_FALSE(Weapon(1)->droppable);
}

TEST_F(PlayerWeaponsTest, NextAndPreviousWrapAroundTheCountedWeapons) {
    // Stepping runs over the numbers 0 to totalWeapons inclusive. With a count of 2, next from 2
    // gives 0 and previous from 0 gives 2.
    struct Case {
        int from;
        bool next;
        int expect;
    };
    // Three weapons owned, the backup not counted: totalWeapons = 2.
    const Case cases[] = {{0, true, 1}, {1, true, 2}, {2, true, 0}, {2, false, 1}, {0, false, 2}};
    for (const Case& c : cases) {
        Engine::Reset();
        // Build appends to slots, so pointers from the previous round must go first, or slots[2]
        // would still name an old object.
        slots.clear();
        Build();
        weapons->SwitchWeaponAccordingToModule(c.from);
        Begin();
        ASSERT_EQ(weapons->totalWeapons, 2);
        if (c.next)
            weapons->NextWeaponClicked();
        else
            weapons->PreviousWeaponClicked();
        EXPECT_EQ(weapons->currentWeaponEquiped, c.expect) << "from " << c.from << (c.next ? " next" : " previous");
        EXPECT_EQ(PlayerPrefs::GetInt("MyWeapon", -1), c.expect);
        EXPECT_EQ(PlayerWeapons::WeaponNumLatest, c.expect);
        ExpectHolding(c.expect);
    }
}

// Two numbers are kept apart: the button changes the held slot and the stored preference, while
// currentWeaponEquiped stays at 1. Next therefore goes from 1 to 2; stepping from the held 3 would
// have wrapped to 0.
TEST_F(PlayerWeaponsTest, WeaponButtonStoresItsChoiceButNextStepsFromTheModuleWeapon) {
    Build();
    weapons->SwitchWeaponAccordingToModule(1);
    Begin();
    weapons->WeaponButtonPressed(3);
    ExpectHolding(3);
    EXPECT_EQ(PlayerPrefs::GetInt("MyWeapon", -1), 3);
    EXPECT_EQ(weapons->currentWeaponEquiped, 1);
    weapons->NextWeaponClicked();
    EXPECT_EQ(weapons->currentWeaponEquiped, 2);
    ExpectHolding(2);
}

// Slot 5 is in the table but not owned, so the request is dropped and slot 2 stays active. Slot 0
// is exempt from that ownership check.
TEST_F(PlayerWeaponsTest, SelectingASlotThatIsNotOwnedDoesNothingExceptEmptyHands) {
    Build();
    weapons->SwitchWeaponAccordingToModule(2);
    Begin();
    weapons->StartSelectWeapon(5);
    ExpectHolding(2);
    weapons->StartSelectWeapon(0);
    ExpectHolding(0);
}

TEST_F(PlayerWeaponsTest, ChoosingAWeaponMarksEmptyHandsNotOwned) {
    Build();
    Begin();
    ExpectHolding(0);
    weapons->StartSelectWeapon(3);
    EXPECT_FALSE(Weapon(0)->haveWeapon);
}

// The table has eleven entries, so 42 must be turned away before it is used as an index.
TEST_F(PlayerWeaponsTest, AnOutOfTableWeaponNumberIsRefused) {
    Build();
    weapons->SwitchWeaponAccordingToModule(2);
    Begin();
    weapons->WeaponButtonPressed(42);
    ExpectHolding(2);
}

TEST_F(PlayerWeaponsTest, SwitchesInTheFirstSecondPlayNoSoundLaterOnesDo) {
    Build();
    // 800 samples at 8000 Hz make a clip of 0.1 s.
    weapons->changesnd = AudioClip::Create("switch", std::vector<float>(800, 0.1f), 1, 8000);
    // The probe starts before Begin, so a sound played by start-up itself would be counted too.
    AudioTestProbe::Start();
    Begin();
    weapons->StartSelectWeapon(2);
    EXPECT_TRUE(AudioTestProbe::PlaysOf("switch").empty());
    Frames(FramesFor(1.1));
    weapons->StartSelectWeapon(3);
    // The count covers the whole run, so exactly one play also confirms that the earlier switch
    // stayed silent. At about 1.1 s this switch still completes at once; the sound and the delay
    // have separate time limits.
    EXPECT_EQ(AudioTestProbe::PlaysOf("switch").size(), 1u);
}

TEST_F(PlayerWeaponsTest, InTheFirstTwoSecondsASwitchCompletesAtOnceLaterItTakesAFifthOfASecond) {
    Build();
    Begin();
    weapons->StartSelectWeapon(2);
    ExpectHolding(2);
    SettleIn();
    weapons->StartSelectWeapon(3);
    EXPECT_EQ(weapons->currentWeapon, 2) << "still the old weapon while the switch runs";
    // The sights get their offset in the same call that begins the switch, before another frame
    // has run, and lose it when the switch ends.
    EXPECT_FLOAT_EQ(sights->switchMove, -0.4f);
    // 0.15 s is 9 frames, short of the 0.2 s a switch needs; the 6 frames further down bring it to
    // 0.25 s.
    Frames(FramesFor(0.15));
    EXPECT_EQ(weapons->currentWeapon, 2);
    Frames(FramesFor(0.1));
    ExpectHolding(3);
    EXPECT_FLOAT_EQ(sights->switchMove, 0);
}

// The switching flag outlasts the 0.2 s weapon change. After 1 + 48 frames, 0.82 s, it is still
// set; 6 frames later, at 0.92 s, it must be clear.
TEST_F(PlayerWeaponsTest, SwitchingHoldsForPointEightSevenSecondsAfterTheSwitchBegan) {
    Build();
    Begin();
    SettleIn();
    weapons->StartSelectWeapon(2);
    Frames(1);
    EXPECT_TRUE(weapons->switching);
    Frames(FramesFor(0.8));
    EXPECT_TRUE(weapons->switching);
    Frames(FramesFor(0.1));
    EXPECT_FALSE(weapons->switching);
}

TEST_F(PlayerWeaponsTest, NumberButtonsSelectTheirSlotOnlyAfterTheFirstTwoSeconds) {
    Build();
    weapons->SwitchWeaponAccordingToModule(1);
    Begin();
    input->selectWeap3Press = true;
    Frames(1);
    ExpectHolding(1);
    // The button stays down across the two-second limit: ignored at first, the same press takes
    // effect once the limit has passed.
    Frames(FramesFor(2.1));
    input->selectWeap3Press = false;
    FinishSwitch();
    ExpectHolding(3);
    Frames(FramesFor(0.7)); // no buttons while the switch holds
    input->holsterPress = true;
    Frames(1);
    input->holsterPress = false;
    Frames(FramesFor(1));
    ExpectHolding(0);
}

// A selection that shifted the slot's position without undoing it would add up over three repeats,
// so even a small shift shows.
TEST_F(PlayerWeaponsTest, SelectingTheHeldSlotAgainLeavesItWhereItWas) {
    Build();
    weapons->SwitchWeaponAccordingToModule(2);
    Begin();
    const Vector3 first = slots[2]->transform()->localPosition();
    for (int i = 0; i < 3; ++i) weapons->StartSelectWeapon(2);
    EXPECT_NEAR((slots[2]->transform()->localPosition() - first).magnitude(), 0, 1e-5f);
}

// ---------------------------------------------------------------- grenades

class PlayerWeaponsGrenadeTest : public PlayerWeaponsTest {
protected:
    // The grenade order, its ammunition and the held gun are set before Begin so that start-up
    // picks slot 9 as the grenade. Settling in afterwards makes the switches to and from the
    // grenade take their normal time.
    void BuildWithGrenade() {
        Build(11, {1, 2, 3, 9});
        weapons->grenadeOrder = {slots[9]};
        Weapon(9)->ammo = 3;
        weapons->SwitchWeaponAccordingToModule(2);
        Begin();
        SettleIn();
    }
};

// Follows the whole round trip, from slot 2 to 9 and back to 2. The grenade's WeaponBehavior is
// disabled in this fixture, so the test sets the thrown state itself.
TEST_F(PlayerWeaponsGrenadeTest, OffHandThrowSwitchesToTheGrenadeAndBackAfterTheThrow) {
    BuildWithGrenade();
    ASSERT_EQ(weapons->grenadeWeapon, 9);
    input->grenadeHold = true;
    Frames(1);
    input->grenadeHold = false;
    EXPECT_TRUE(weapons->offhandThrowActive);
    EXPECT_TRUE(weapons->pullGrenadeState);
    FinishSwitch();
    ExpectHolding(9);
    weapons->grenadeThrownState = true; // the grenade weapon reports its release
    Frames(1);
    EXPECT_FALSE(weapons->pullGrenadeState);
    EXPECT_FALSE(weapons->offhandThrowActive);
    FinishSwitch();
    ExpectHolding(2);
    // Counting from half a second, the way back has only 0.37 s of the 0.87 s hold left, so it is
    // free by now.
    Frames(FramesFor(0.4)); // 0.67 s after the way back began: an ordinary switch would still hold
    EXPECT_FALSE(weapons->switching) << "the way back from a throw counts as half a second into its switch";
}

// The grenade weapon runs for real here: the button alone pulls, throws and brings the gun back.
TEST_F(PlayerWeaponsGrenadeTest, LettingGoOfTheGrenadeButtonThrowsAndFreesTheSwitch) {
    // One frame lets go before the 0.2 s switch has brought the grenade up; 45 frames, 0.75 s, let
    // go with it already in the hands. Both must end in exactly one throw.
    for (int heldFrames : {1, 45}) {
        SCOPED_TRACE(heldFrames == 1 ? "a tap" : "a held pull");
        Engine::Reset();
        slots.clear();
        Build(11, {1, 2, 3, 9});
        WeaponBehavior* grenade = Weapon(9);
        grenade->fireOnRelease = true;
        grenade->doReload = false;
        grenade->ammo = 3;
        grenade->fireRate = 0.5f;
        grenade->useTracers = false;
        // The rig adds weapons switched off; without this the grenade would never run its own
        // frames and nothing would be thrown.
        grenade->enabled = true;
        weapons->grenadeOrder = {slots[9]};
        weapons->SwitchWeaponAccordingToModule(2);
        Begin();
        SettleIn();

        input->grenadeHold = true;
        Frames(heldFrames);
        input->grenadeHold = false;
        ASSERT_TRUE(weapons->pullGrenadeState);
        // Waits for the throw to end but gives up after 180 frames, so a pull that never clears
        // fails the test instead of hanging it.
        for (int i = 0; i < FramesFor(3) && weapons->pullGrenadeState; ++i) Frames(1);
        EXPECT_EQ(grenade->ammo, 2) << "one grenade thrown";
        EXPECT_FALSE(weapons->pullGrenadeState);
        EXPECT_FALSE(weapons->offhandThrowActive);
        FinishSwitch();
        ExpectHolding(2);
        Frames(FramesFor(1));
        EXPECT_EQ(grenade->ammo, 2) << "no second throw";
        walker->sprintActive = false; // the grenade's frames set it, and this rig's walker is asleep
        // An ordinary switch at the end shows that the throw has left nothing behind that blocks
        // the number buttons.
        input->selectWeap3Press = true;
        Frames(1);
        input->selectWeap3Press = false;
        FinishSwitch();
        ExpectHolding(3);
    }
}

// Ownership is taken away only after start-up has accepted slot 9 as the grenade, so the refusal
// has to happen at the button press.
TEST_F(PlayerWeaponsGrenadeTest, AGrenadeThatIsNotOwnedStartsNoThrow) {
    BuildWithGrenade();
    Weapon(9)->haveWeapon = false;
    input->grenadeHold = true;
    Frames(1);
    input->grenadeHold = false;
    EXPECT_FALSE(weapons->pullGrenadeState) << "a refused throw must not leave the pull set";
    input->selectWeap3Press = true;
    Frames(1);
    input->selectWeap3Press = false;
    FinishSwitch();
    ExpectHolding(3);
}

// The grenade is up after 16 frames, and 60 frames later the gun must be back. The displaying flag
// may last longer than the switch back, so it is checked a second after that.
TEST_F(PlayerWeaponsGrenadeTest, SelectingAGrenadeShowsItForASecondAndGoesBack) {
    BuildWithGrenade();
    input->selectGrenPress = true;
    Frames(1);
    input->selectGrenPress = false;
    EXPECT_TRUE(weapons->displayingGrenade);
    FinishSwitch();
    ExpectHolding(9);
    Frames(FramesFor(1.0));
    ExpectHolding(2);
    Frames(FramesFor(1.0));
    EXPECT_FALSE(weapons->displayingGrenade);
}

// ---------------------------------------------------------------- dropping

class PlayerWeaponsDropTest : public PlayerWeaponsTest {
protected:
    GameObject* dropTemplate = nullptr;

    void BuildForDrop(std::vector<int> owned) {
        Build(11, owned);
        dropTemplate = GameObject::Create("DroppedGun");
        dropTemplate->SetActive(false);
        dropTemplate->AddComponent<Rigidbody>();
        // Slots 1 to 10 share one template; slot 0, the empty hands, gets nothing to drop.
        for (int i = 1; i < 11; ++i) Weapon(i)->weaponDropObj = dropTemplate;
        // FPSPlayer is disabled on this rig, so its health is set by hand; at zero with no lives
        // left the inventory would act as on final death.
        health->hitPoints = 100;
    }

    // Counts bodies whose name begins with the template's name, so copies with a suffix count too.
    // Inactive objects are included, which means the template is always found: with one copy, 2 -
    // 1 gives 1.
    int DroppedCopies() const {
        int n = 0;
        for (auto* body : Object::FindObjectsOfType<Rigidbody>(true))
            n += body->gameObject()->name.find("DroppedGun") == 0;
        return n - 1; // the template
    }
};

// Slots 2 and 3 are counted here. The drop makes a copy, yet slot 2 stays the held one; the next
// test shows the case where the count runs out.
TEST_F(PlayerWeaponsDropTest, DroppingWithOtherWeaponsCountedKeepsTheWeaponInTheHands) {
    BuildForDrop({1, 2, 3});
    weapons->SwitchWeaponAccordingToModule(2);
    Begin();
    SettleIn();
    input->dropPress = true;
    Frames(1);
    input->dropPress = false;
    EXPECT_EQ(DroppedCopies(), 1);
    EXPECT_TRUE(weapons->dropWeapon);
    FinishSwitch();
    ExpectHolding(2);
}

// With 1 and 2 owned the count is 1, because the backup is left out. Dropping slot 2 uses that up,
// and the hands go to slot 1.
TEST_F(PlayerWeaponsDropTest, DroppingTheLastCountedWeaponTakesUpTheBackup) {
    BuildForDrop({1, 2});
    weapons->SwitchWeaponAccordingToModule(2);
    Begin();
    SettleIn();
    weapons->DropWeapon(2);
    FinishSwitch();
    ExpectHolding(1);
}

// Start-up marks slot 1 as not droppable and the drop button respects that; final death, tested
// next, does not.
TEST_F(PlayerWeaponsDropTest, TheBackupWeaponIsNeverDroppedByTheButton) {
    BuildForDrop({1, 2});
    weapons->SwitchWeaponAccordingToModule(1);
    Begin();
    SettleIn();
    input->dropPress = true;
    Frames(1);
    input->dropPress = false;
    EXPECT_EQ(DroppedCopies(), 0);
}

TEST_F(PlayerWeaponsDropTest, FinalDeathDropsTheWeaponOnceAndEmptiesTheHands) {
    BuildForDrop({1, 2, 3});
    weapons->SwitchWeaponAccordingToModule(1);
    Begin();
    SettleIn();
    health->hitPoints = 0;
    health->MyLifes = 0;
    // Health stays at zero for 120 frames, so the drop has to remember that it has happened, or
    // more copies would appear.
    Frames(FramesFor(2));
    EXPECT_EQ(DroppedCopies(), 1) << "the backup weapon is dropped too at death, once";
    ExpectHolding(0);
}

TEST_F(PlayerWeaponsDropTest, ThrowStrengthFollowsTheWalkAndDeath) {
    struct Case {
        float forward;
        bool dead;
        float strength;
    };
    // Walking forward throws at 8, standing at 4 and walking back at 2. Death halves the value: 8
    // becomes 4 and 4 becomes 2.
    const Case cases[] = {{1, false, 8}, {0, false, 4}, {-1, false, 2}, {1, true, 4}, {0, true, 2}};
    for (const Case& c : cases) {
        Engine::Reset();
        slots.clear();
        BuildForDrop({1, 2, 3});
        // Set on the template so that the copy starts without gravity; falling for three frames
        // would push the measured speed outside the 0.05 tolerance.
        dropTemplate->GetComponent<Rigidbody>()->useGravity = false;
        weapons->SwitchWeaponAccordingToModule(2);
        Begin();
        walker->inputY = c.forward;
        weapons->deadDropped = c.dead;
        weapons->DropWeapon(2);
        Frames(3);
        Rigidbody* thrown = nullptr;
        // This search leaves out inactive objects, unlike the one in DroppedCopies, so the
        // template is normally not in the list at all.
        for (auto* body : Object::FindObjectsOfType<Rigidbody>())
            if (body->gameObject() != dropTemplate) thrown = body;
        ASSERT_TRUE(thrown);
        EXPECT_NEAR(thrown->velocity().magnitude(), c.strength, 0.05f) << c.forward << (c.dead ? " dead" : "");
    }
}

// ---------------------------------------------------------------- pause and the panel

TEST_F(PlayerWeaponsTest, PausingSilencesTheWeaponSoundAndResumesIt) {
    Build();
    Begin();
    // Index 1 is the second AudioSource that Build adds to the holder.
    AudioSource* reload = weapons->aSources[1].get();
    // 80000 samples at 8000 Hz last 10 s, so the clip cannot run out by itself and be mistaken for
    // a paused one.
    reload->clip = AudioClip::Create("reload", std::vector<float>(80000, 0.1f), 1, 8000);
    reload->Play();
    Time::setTimeScale(0);
    // Frames still run at time scale 0, and the inventory reacts to the pause within this one.
    Frames(1);
    EXPECT_TRUE(weapons->audioPaused);
    EXPECT_FALSE(reload->isPlaying());
    Time::setTimeScale(1);
    Frames(1);
    EXPECT_FALSE(weapons->audioPaused);
    EXPECT_TRUE(reload->isPlaying());
}

// The first opening is still up at 4.9 s and closed by 5.1 s; the second is up at 2.9 s and closed
// by 3.1 s.
TEST_F(PlayerWeaponsTest, WeaponPanelCountsDownFiveSecondsFirstThenThree) {
    Build();
    GameObject* timerText = GameObject::Create("TimerText");
    auto* text = timerText->AddComponent<Text>();
    weapons->TextForTimer = timerText;
    GameObject* buttons = GameObject::Create("WeaponButtons");
    buttons->SetActive(false);
    Begin();
    PlayerPrefs::SetInt("TutFirstLevel", 1);

    weapons->SwitchButtonPressed(buttons);
    EXPECT_TRUE(weapons->IsWeaponSwitchPanelIsOn);
    EXPECT_TRUE(buttons->activeSelf());
    Frames(FramesFor(1.5));
    // 3.5 s are left of the first five, and the text shows whole seconds only.
    EXPECT_EQ(text->text, "3");
    Frames(FramesFor(3.4));
    EXPECT_TRUE(weapons->IsWeaponSwitchPanelIsOn);
    Frames(FramesFor(0.2));
    EXPECT_FALSE(weapons->IsWeaponSwitchPanelIsOn) << "closed after 5 s";
    EXPECT_FALSE(timerText->activeSelf());

    weapons->SwitchButtonPressed(buttons);
    Frames(FramesFor(2.9));
    EXPECT_TRUE(weapons->IsWeaponSwitchPanelIsOn);
    Frames(FramesFor(0.2));
    EXPECT_FALSE(weapons->IsWeaponSwitchPanelIsOn) << "later openings close after 3 s";
}

// The panel being open and its countdown running are separate flags: without the key only the
// first is set, and 6 s, longer than the longest countdown, do not close it.
TEST_F(PlayerWeaponsTest, WeaponPanelBeforeTheTutorialKeyHasNoCountdown) {
    Build();
    Begin();
    weapons->SwitchButtonPressed(nullptr);
    Frames(FramesFor(6));
    EXPECT_TRUE(weapons->IsWeaponSwitchPanelIsOn);
    EXPECT_FALSE(weapons->IsWeponPanelOn);
}

TEST_F(PlayerWeaponsTest, WeaponButtonClosesThePanel) {
    Build();
    Begin();
    PlayerPrefs::SetInt("TutFirstLevel", 1);
    weapons->SwitchButtonPressed(nullptr);
    weapons->WeaponButtonPressed(2);
    EXPECT_FALSE(weapons->IsWeaponSwitchPanelIsOn);
    EXPECT_FALSE(weapons->IsWeponPanelOn);
    // Closing by a weapon button also sets the time for the next opening, even though this first
    // one had not used up its 5 s.
    EXPECT_FLOAT_EQ(weapons->Timer, 3);
}

TEST_F(PlayerWeaponsTest, GiveAllWeaponsOwnsEverySlotWithAFullReserve) {
    Build(11, {1});
    Begin();
    weapons->GiveAllWeaponsAndAmmo();
    for (int i = 0; i < 11; ++i) {
        EXPECT_TRUE(Weapon(i)->haveWeapon);
        EXPECT_EQ(Weapon(i)->ammo, Weapon(i)->maxAmmo);
    }
}

// ---------------------------------------------------------------- upgrade values

TEST_F(PlayerWeaponsTest, UpgradeLevelsFromThePreferenceKeysSetTheWeapons) {
    // The number in a key is the record's index, one less than the weapon number in these records:
    // weapon_1 is the rifle in slot 2, weapon_2 the smg in slot 3.
    Build();
    WeaponInventoryProperties skipped{1, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    WeaponInventoryProperties rifle{2, {100, 200, 300, 400}, {10, 20, 30, 40}, {30, 40, 50, 60}};
    WeaponInventoryProperties smg{3, {50, 60, 70, 80}, {5, 6, 7, 8}, {20, 25, 30, 35}};
    weapons->WeaponInventory = {skipped, rifle, smg};
    // The keys must be stored before Begin, because start-up applies them. Clip level 2 picks 50
    // from {30, 40, 50, 60}, and stability level 3 picks the reserve of 400 from the first list.
    PlayerPrefs::SetInt("weapon_1_clipsize", 2);
    PlayerPrefs::SetInt("weapon_1_stability", 3);
    PlayerPrefs::SetInt("weapon_2_damage", 99); // past the table: its last entry
    // Read before start-up so that the last check can show the skipped record's clip size of 1 was
    // not written to slot 1.
    const int slot1Clip = Weapon(1)->bulletsPerClip;
    Begin();
    EXPECT_EQ(Weapon(2)->bulletsPerClip, 50);
    EXPECT_EQ(Weapon(2)->bulletsLeft, 50);
    EXPECT_EQ(Weapon(2)->bulletsToReload, 50);
    EXPECT_EQ(Weapon(2)->ammo, 400);
    EXPECT_EQ(Weapon(2)->damage, 10) << "missing key: level 0";
    // Level 99 is held to the last index, 3, which gives 8 from {5, 6, 7, 8}.
    EXPECT_EQ(Weapon(3)->damage, 8);
    EXPECT_EQ(Weapon(3)->bulletsPerClip, 20);
    EXPECT_EQ(Weapon(1)->bulletsPerClip, slot1Clip) << "record 0 is never applied";
}

} // namespace
