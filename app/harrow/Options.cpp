// Command-line parsing for harrow.
#include "harrow/Options.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace {
// Accepts s only when strtod uses all of it, so "0.5s" is refused. out is written even on failure,
// so test the result before using it.
bool ParseDouble(const std::string& s, double& out) {
    char* end = nullptr;
    // strtod sets errno on a range error but doesn't clear it on success, so an old value would
    // refuse a good number.
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    // An empty string leaves end on the terminator too, so it needs its own test.
    return errno == 0 && end && *end == '\0' && !s.empty();
}
// The same checks as ParseDouble. Base 10 reads "010" as 10 and refuses "0x10", as the parse stops
// at the x.
bool ParseInt(const std::string& s, long long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0' && !s.empty();
}
} // namespace

const char* UsageText() {
    return "usage: harrow [options]\n"
           "  --headless         run without a window or sound, on a fixed clock\n"
           "  --width W          window width in pixels (default 1280)\n"
           "  --height H         window height in pixels (default 720)\n"
           "  --fullscreen       start in full screen (F11 or Alt+Enter switches)\n"
           "  --screenshot FILE  write the last frame (--frames N) as a PNG and stop\n"
           "  --fixed-dt SECONDS frame step of the fixed clock (default 1/60)\n"
           "  --frames N         stop after N frames (default: when the game quits)\n"
           "  --scene NAME       scene to start in (default: preload)\n"
           "  --seed N           seed of the random generator\n"
           "  --prefs FILE       preference store to use instead of the one in the data directory\n"
           "  --assets DIR       asset folder to load scenes and templates from\n"
           "  --report json      print a report of the run on stdout when it ends\n"
           "  --input FILE       play a scripted-input file (see assets/README.md)\n"
           "  --autoplay         let the autoplay driver play: consent, menu, levels, Next\n"
           "  --offline          make no network request at all (also HARROW_OFFLINE=1)\n"
           "  --network FILE     network settings to use instead of the asset folder's network.json\n"
           "  --help             show this text\n"
           "  --version          show the version\n";
}

// Reads argv once from left to right and stores values as it goes, so a repeated option's last
// value wins and o may be partly filled when this returns false. --help doesn't end the walk: a
// bad option after it still fails.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves i past the value, so the loop doesn't read it as an option. It takes the next
        // argument whatever it looks like: "--scene --headless" asks for a scene named
        // "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--fixed-dt") {
            if (!value(v)) return false;
            // Written as !(x > 0) so that a NaN, which strtod reads from "nan", fails as well;
            // infinity fails the upper limit.
            if (!ParseDouble(v, o.fixedDt) || !(o.fixedDt > 0) || o.fixedDt > 1) {
                error = "--fixed-dt needs a number of seconds above 0 and at most 1, not '" + v + "'";
                return false;
            }
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // 0 passes and runs no frame. A typed -1 is refused, though it is the default that
            // means no limit.
            if (!ParseInt(v, o.frames) || o.frames < 0) {
                error = "--frames needs a whole number of frames, not '" + v + "'";
                return false;
            }
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
            // Two dots are refused anywhere in the name, so "a..b" fails as well.
            if (o.scene.empty() || o.scene.find('/') != std::string::npos || o.scene.find("..") != std::string::npos) {
                error = "--scene needs a scene name, not a path";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            long long s = 0;
            // Checked as long long before the cast: 4294967296 would otherwise wrap to seed 0.
            if (!ParseInt(v, s) || s < 0 || s > 0xFFFFFFFFll) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
                return false;
            }
            o.seed = static_cast<unsigned>(s);
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--prefs" || a == "--assets" || a == "--input" || a == "--network") {
            // Binds the field so that one check serves all four options. The last arm takes the
            // rest, --network: an option added to the condition above needs its own arm here, or
            // its value lands in networkSettings.
            std::string& out = a == "--prefs"    ? o.prefs
                               : a == "--assets" ? o.assets
                               : a == "--input"  ? o.inputScript
                                                 : o.networkSettings;
            if (!value(out)) return false;
            // An empty name would quietly mean the default (the player's own store, the built-in assets).
            if (out.empty()) {
                error = std::string(a) + (a == "--assets" ? " needs a folder name" : " needs a file name");
                return false;
            }
        } else if (a == "--report") {
            if (!value(v)) return false;
            if (v != "json") {
                error = "--report knows only 'json', not '" + v + "'";
                return false;
            }
            o.reportJson = true;
        } else if (a == "--width" || a == "--height") {
            if (!value(v)) return false;
            long long px = 0;
            if (!ParseInt(v, px) || px < 64 || px > 16384) {
                error = std::string(a) + " needs a number of pixels from 64 to 16384, not '" + v + "'";
                return false;
            }
            (a == "--width" ? o.width : o.height) = static_cast<int>(px);
        } else if (a == "--fullscreen") {
            o.fullScreen = true;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
            if (o.screenshot.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
        } else {
            error = "unknown option '" + std::string(a) + "' (see --help)";
            return false;
        }
    }
    // Tested after the loop because the options may come in any order.
    if (!o.screenshot.empty()) {
        if (o.headless) {
            error = "--screenshot needs the window: it can't be used with --headless";
            return false;
        }
        // The default of -1 fails here as well, so --screenshot without --frames is refused.
        // RunGame writes the picture when its frame count equals this number, which -1 and 0 would
        // never let happen.
        if (o.frames < 1) {
            error = "--screenshot needs --frames N (at least 1): the frame to write";
            return false;
        }
    }
    return true;
}
