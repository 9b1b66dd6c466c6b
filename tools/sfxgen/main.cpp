// sfxgen: writes the game's sounds into assets/sounds, or checks the committed ones still match.
#include "Sounds.h"
#include "Wav.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace sfx;

namespace {

// Command-line front end that writes the generated sounds to a folder, checks a folder against
// freshly generated ones, or lists the paths. Write and Check walk the same two tables,
// synthesised sounds first and then spoken lines, and join each entry's path to the given folder.
// Both carry on after a failure, so one run reports every bad file, and the exit code is 1 if
// there was at least one.
int Usage() {
    std::fprintf(stderr, "usage: sfxgen write DIR [--no-voice]   make every sound under DIR (assets/sounds)\n"
                         "       sfxgen check DIR                 regenerate the synthesised sounds and compare them\n"
                         "                                        with DIR; check the spoken lines are there\n"
                         "       sfxgen list                      print every file the generator makes\n");
    return 64;
}

int Write(const fs::path& dir, bool voice) {
    int failed = 0;
    for (const SoundDef& d : SynthSounds()) {
        fs::create_directories((dir / d.path).parent_path());
        std::string error;
        if (!WriteSound((dir / d.path).string(), d.make(), kRate, error)) {
            std::fprintf(stderr, "sfxgen: %s: %s\n", d.path.c_str(), error.c_str());
            ++failed;
        }
    }
    // Without voice, the spoken files already in the folder stay as they are.
    if (voice) {
        const std::string tmp = fs::temp_directory_path().string();
        for (const VoiceLine& l : VoiceLines()) {
            Buf b;
            std::string error;
            fs::create_directories((dir / l.path).parent_path());
            // The order matters: b is only written once SpeakLine has filled it, and error holds
            // the text of whichever step failed.
            if (!SpeakLine(l.text, tmp, b, error) || !WriteSound((dir / l.path).string(), b, kRate, error)) {
                std::fprintf(stderr, "sfxgen: %s: %s\n", l.path.c_str(), error.c_str());
                ++failed;
            }
        }
    }
    return failed ? 1 : 0;
}

// Synthesised sounds are made again and compared by content, while spoken lines are only tested
// for presence, rate and length.
int Check(const fs::path& dir) {
    int passed = 0, failed = 0;
    for (const SoundDef& d : SynthSounds()) {
        std::vector<int16_t> have;
        int rate = 0;
        std::string error;
        if (!ReadSound((dir / d.path).string(), have, rate, error)) {
            std::printf("FAIL %s: %s\n", d.path.c_str(), error.c_str());
            ++failed;
            continue;
        }
        // Goes through the same conversion as the writer, so clamping and rounding can't cause a
        // difference.
        std::vector<int16_t> want = ToPcm(d.make());
        // Equal lengths are settled first, because the loops below index both buffers by want's
        // size.
        bool same = rate == kRate && have.size() == want.size();
        if (same && d.path.ends_with(".ogg")) {
            // Lossy: the decoded music must stay close to what the generator makes now.
            double err = 0, sig = 0;
            for (size_t i = 0; i < want.size(); ++i) {
                double e = want[i] - have[i];
                err += e * e;
                sig += static_cast<double>(want[i]) * want[i];
            }
            // The energy of the error must stay below 1% of the signal's, so an RMS level of 10000
            // allows an RMS error just under 1000. An all-zero signal fails, and testing sig first
            // avoids dividing by zero.
            same = sig > 0 && err / sig < 0.01;
        } else if (same) {
            // Optimised and unoptimised maths differ in the last bits of a few samples (a few steps of
            // 32768); a change to a sound moves far more than that.
            int worst = 0;
            // The subtraction is done in int, so even samples at opposite extremes don't overflow.
            for (size_t i = 0; i < want.size(); ++i) worst = std::max(worst, std::abs(want[i] - have[i]));
            same = worst <= 16;
        }
        if (!same) {
            std::printf("FAIL %s: differs from what the generator makes (run sfxgen write)\n", d.path.c_str());
            ++failed;
        } else {
            ++passed;
        }
    }
    for (const VoiceLine& l : VoiceLines()) {
        std::vector<int16_t> have;
        int rate = 0;
        std::string error;
        // The tests run left to right, so rate and length count only after a successful read. If
        // one of those is what fails, error is normally empty and the message ends after the rate.
        if (!ReadSound((dir / l.path).string(), have, rate, error) || rate != kRate || have.size() < 2000) {
            std::printf("FAIL %s: missing or not a spoken line at %d Hz %s\n", l.path.c_str(), kRate, error.c_str());
            ++failed;
        } else {
            ++passed;
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string cmd = argv[1];
    if (cmd == "list") {
        for (const SoundDef& d : SynthSounds()) std::printf("%s\n", d.path.c_str());
        for (const VoiceLine& l : VoiceLines()) std::printf("%s\t%s\n", l.path.c_str(), l.text.c_str());
        return 0;
    }
    // Only list works without a folder, which is why it is handled above this test.
    if (argc < 3) return Usage();
    // The flag is recognised only directly after the folder; other text there is ignored and the
    // voices are made.
    if (cmd == "write") return Write(argv[2], !(argc > 3 && std::string(argv[3]) == "--no-voice"));
    if (cmd == "check") return Check(argv[2]);
    return Usage();
}
