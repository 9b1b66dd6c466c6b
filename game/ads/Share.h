// The share sheet: the makers' Android share plugin. Only the phone build can share; on this
// platform sharing does nothing.
#pragma once

#include "engine/core/Core.h"

#include <string>

class Share : public Behaviour {
    HARROW_CLASS(Share, Behaviour)
public:
    std::string title, content; // not used by the code
    inline static const std::string sharePluginClass = "com.quil.tool.VantelAndroidTool";
    inline static bool sharePluginLoaded = false;

    void Start() override;
    void OnDestroy() override;
    void share_game();
    void CallShare();
    void CallShare(const std::string& handline, const std::string& subject, const std::string& text);
    Routine go_to_portrait();

    static bool OnAndroid();
    static void Reflect(ClassBuilder<Share>& c);
};
