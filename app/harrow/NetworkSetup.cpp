// The run's network settings and its one switch.
#include "harrow/NetworkSetup.h"

#include "engine/core/Log.h"
#include "engine/data/SceneFiles.h"
#include "engine/platform/NetworkSettings.h"
#include "engine/platform/WebRequest.h"

#include <cstdlib>

// Loads the settings file, then sets the network switch from it; a file named in the options that
// can't be loaded is an error, while a missing default file only turns the network off and still
// returns true.
bool SetUpNetwork(const Options& o, std::string& error) {
    const std::string path = o.networkSettings.empty() ? SceneFiles::AssetDir() + "/network.json" : o.networkSettings;
    std::string why;
    if (!NetworkSettings::Load(path, &why)) {
        if (!o.networkSettings.empty()) {
            error = "can't use the network settings: " + why;
            return false;
        }
        Log::Warning("No network settings (", why, "): the game stays offline");
        Network::SetEnabled(false);
        return true;
    }
    const char* env = std::getenv("HARROW_OFFLINE");
    // HARROW_OFFLINE counts as unset when empty or exactly "0"; other text, even "false", means
    // offline.
    const bool offline = o.offline || (env && *env && std::string(env) != "0") || !NetworkSettings::NetworkWanted();
    Network::SetEnabled(!offline);
    if (offline) Log::Info("Network use is off");
    return true;
}
