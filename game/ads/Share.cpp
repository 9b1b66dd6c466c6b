// The share sheet: the makers' share plugin on Android; nothing on this platform.
#include "game/ads/Share.h"

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "game/ads/links.h"

// Passes a title, a subject and a text with the game's store link to the Android share plugin.
// share_game is the entry that checks the platform first; the short CallShare fills in fixed
// wording and forwards to the long one, which makes the plugin call. go_to_portrait turns the
// screen before it shares.
void Share::Reflect(ClassBuilder<Share>& c) {
    c.Field("title", &Share::title);
    c.Field("content", &Share::content);
    c.Op("share_game", &Share::share_game);
    // The cast picks the overload without parameters, since the bare name would be ambiguous.
    c.Op("CallShare", static_cast<void (Share::*)()>(&Share::CallShare));
    c.Op("go_to_portrait", &Share::go_to_portrait);
}

bool Share::OnAndroid() { return Application::platform() == "Android"; }

void Share::Start() {
    if (!OnAndroid()) return;
    sharePluginLoaded = AndroidBridge::HasClass(sharePluginClass);
    Log::Info(sharePluginLoaded ? "sharePluginClass is not null" : "sharePluginClass is null");
}

// The routine is stopped by the name it is started under, so it must keep that name.
void Share::OnDestroy() { StopCoroutine("go_to_portrait"); }

void Share::share_game() {
    if (OnAndroid()) CallShare();
}

void Share::CallShare() {
    CallShare("Harrow Strike Force", "Real awesome game", "Try this game as a challenge " + links::rate_us_link);
}

void Share::CallShare(const std::string& handline, const std::string& subject, const std::string& text) {
    Log::Info("share call start");
    AndroidBridge::CallStatic(sharePluginClass, "share", {handline, subject, text});
    Log::Info("share call end");
}

Routine Share::go_to_portrait() {
    co_await nullptr;
    Screen::setOrientation(Screen::Orientation::Portrait);
    CallShare();
    co_await WaitForFrames(3);
}
