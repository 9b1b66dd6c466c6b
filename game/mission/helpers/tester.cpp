// The health bar driver.
#include "game/mission/helpers/tester.h"

// Starts a coroutine whose waits add up: the bar is sent 70 after 2 seconds, 35 after 5 and 0
// after 10.
void tester::Start() { StartCoroutine(Drive(), "Drive"); }

void tester::Send(int value, const char* said) {
    health = value;
    if (health_bar_obj) health_bar_obj->SendMessage("change_health", value);
    Log::Info(said);
}

Routine tester::Drive() {
    co_await WaitForSeconds(2);
    Send(70, "called 1");
    co_await WaitForSeconds(3);
    Send(35, "called 2");
    co_await WaitForSeconds(5);
    Send(0, "called 3");
}
