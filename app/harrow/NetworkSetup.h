// The run's network settings and its one switch.
#pragma once

#include "harrow/Options.h"

#include <string>

// Reads the network settings (--network FILE, else the asset folder's network.json) and turns
// network use on unless --offline, HARROW_OFFLINE=1 or the setting "network": false says no.
// False with the reason when a file named on the command line can't be read.
bool SetUpNetwork(const Options& o, std::string& error);
