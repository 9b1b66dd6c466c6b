// The announcer: the lines it speaks, spoken by espeak-ng and given a firm, slightly radio-like sound.
#include "Sounds.h"
#include "Wav.h"

#include <cstdlib>
#include <filesystem>

namespace sfx {

// Builds the list afresh on each call. Each entry pairs an output path with the words to speak,
// and the text goes unchanged into the command that SpeakLine builds, so a new line must keep to
// plain words and punctuation that are harmless inside double quotes.
std::vector<VoiceLine> VoiceLines() {
    std::vector<VoiceLine> v = {
        {"announcer/dont_waste_bullets.ogg", "Don't waste bullets."},
        {"announcer/nice_shot.ogg", "Nice shot!"},
        {"announcer/great_shot.ogg", "Great shot!"},
        {"announcer/headshot.ogg", "Headshot!"},
        {"announcer/kill_them_all.ogg", "Kill them all!"},
        {"announcer/take_them_down.ogg", "Take them down!"},
        {"announcer/you_lose.ogg", "You lose."},
        {"announcer/mission_accomplished.ogg", "Mission accomplished."},
        {"announcer/mission_complete.ogg", "Mission complete."},
        {"announcer/mission_failed.ogg", "Mission failed."},
        {"announcer/open_fire.ogg", "Open fire!"},
        {"announcer/move_move_move.ogg", "Move, move, move!"},
        {"announcer/request_air_support.ogg", "Requesting air support."},
        {"announcer/air_strike_requested.ogg", "Air strike on the way."},
        {"announcer/aim_for_the_head.ogg", "Aim for the head."},
        {"announcer/try_again.ogg", "Try again."},
        {"announcer/try_some_other_time.ogg", "Try some other time."},
        {"announcer/under_heavy_fire.ogg", "We are under heavy fire!"},
        {"announcer/not_good_enough.ogg", "You are not good enough."},
        {"announcer/not_cut_out_for_this.ogg", "You are not cut out for this job."},
        {"announcer/you_are_spotted.ogg", "You have been spotted!"},
        {"announcer/they_spotted_you.ogg", "They know you are here!"},
        {"announcer/next_wave.ogg", "Next wave incoming."},
        {"announcer/reinforcements.ogg", "Enemy reinforcements approaching."},
        {"announcer/enemy_down.ogg", "Enemy down."},
        {"announcer/target_eliminated.ogg", "Target eliminated."},
        {"announcer/helicopter_destroyed.ogg", "Helicopter destroyed."},
        {"announcer/double_kill.ogg", "Double kill!"},
        {"announcer/triple_kill.ogg", "Triple kill!"},
        {"announcer/multi_kill.ogg", "Multi kill!"},
        {"announcer/killing_spree.ogg", "Killing spree!"},
        {"announcer/unstoppable.ogg", "Unstoppable!"},
        {"announcer/health_75.ogg", "Health at seventy five percent."},
        {"announcer/health_50.ogg", "Health at fifty percent."},
        {"announcer/health_25.ogg", "Warning. Health at twenty five percent."},
        {"announcer/health_15.ogg", "Critical health. Find cover!"},
        {"announcer/good_job.ogg", "Good job, soldier."},
        {"announcer/well_done.ogg", "Well done."},
        {"announcer/victory.ogg", "Victory!"},
        {"announcer/lets_move_out.ogg", "Let's move out."},
        {"announcer/go_go_go.ogg", "Go, go, go!"},
        {"announcer/take_the_gunner_position.ogg", "Take the gunner position."},
        {"announcer/gunner_ready.ogg", "Gunner in position. Light them up!"},
        {"announcer/get_to_the_sniper_position.ogg", "Get to the sniper position."},
        {"announcer/sniper_ready.ogg", "Sniper in position. Pick your targets."},
        {"announcer/countdown_3.ogg", "Three."},
        {"announcer/countdown_2.ogg", "Two."},
        {"announcer/countdown_1.ogg", "One."},
        {"announcer/countdown_go.ogg", "Go!"},
    };
    // Ordered by count: the position in this array decides the number in the file name, so
    // reordering the texts would put the wrong words under a path.
    const char* counts[] = {"One enemy left.",    "Two enemies left.",  "Three enemies left.",
                            "Four enemies left.", "Five enemies left.", "Six enemies left."};
    // File numbers start at 1 while the array starts at 0: i = 0 gives
    // announcer/enemies_left_1.ogg with "One enemy left.", and i = 5 gives enemies_left_6.ogg. The
    // bound 6 has to match the length of counts.
    for (int i = 0; i < 6; ++i) v.push_back({"announcer/enemies_left_" + std::to_string(i + 1) + ".ogg", counts[i]});
    return v;
}

// Has espeak-ng write a WAV, reads it back as floats, brings it to kRate, cuts the silence and
// then runs the effects. On failure it returns false before out is touched, so the caller's buffer
// keeps its old contents.
bool SpeakLine(const std::string& text, const std::string& tempDir, Buf& out, std::string& error) {
    // The name is fixed, so every call with the same tempDir uses the same file; such calls must
    // run one after another.
    const std::string tmp = tempDir + "/sfxgen-line.wav";
    // Our own lines: no quotes or shell characters in them.
    const std::string cmd = "espeak-ng -v en-us+m3 -s 150 -p 32 -a 170 -w '" + tmp + "' \"" + text + "\"";
    if (std::system(cmd.c_str()) != 0) {
        error = "espeak-ng failed for \"" + text + "\"";
        return false;
    }
    std::vector<int16_t> pcm;
    int rate = 0;
    if (!ReadWav(tmp, pcm, rate, error)) return false;
    // The samples are in pcm by now, so the file is no longer needed.
    std::filesystem::remove(tmp);
    Buf raw(pcm.size());
    // Scales 16-bit samples to the range -1 to just under 1: -32768 becomes -1.0 and 16384 becomes
    // 0.5.
    for (size_t i = 0; i < pcm.size(); ++i) raw[i] = pcm[i] / 32768.0f;
    if (rate != kRate) { // resample linearly to the game's rate
        // The length scales by kRate / rate so the duration stays the same: at half of kRate, 1000
        // samples become 2000.
        Buf rs(static_cast<size_t>(static_cast<double>(raw.size()) * kRate / rate));
        for (size_t i = 0; i < rs.size(); ++i) {
            // Position of output sample i in the source, in double because integer division would
            // drop the fraction that the blend needs. With rate at half of kRate, i = 3 gives src
            // = 1.5, so a = 1, f = 0.5 and the result is the mean of raw[1] and raw[2].
            double src = static_cast<double>(i) * rate / kRate;
            size_t a = static_cast<size_t>(src);
            float f = static_cast<float>(src - static_cast<double>(a));
            // Both indices are clamped to the last sample, so the end of the output repeats it
            // instead of reading past raw.
            rs[i] = raw[std::min(a, raw.size() - 1)] * (1 - f) + raw[std::min(a + 1, raw.size() - 1)] * f;
        }
        raw.swap(rs);
    }
    // Trim the silence around the words.
    size_t a = 0, b = raw.size();
    while (a < b && std::fabs(raw[a]) < 0.01f) ++a;
    while (b > a && std::fabs(raw[b - 1]) < 0.01f) --b;
    // Keeps a short margin on both sides of the words, so that soft starts and endings below the
    // 0.01 threshold are not clipped.
    const size_t pad = static_cast<size_t>(N(0.02f));
    // The comparison comes first because size_t is unsigned: with a = 50 and pad = 100 the
    // subtraction would wrap to a huge index. If the whole line is below the threshold, a and b
    // both end at raw.size() and only the margin before the end is kept.
    a = a > pad ? a - pad : 0;
    b = std::min(raw.size(), b + pad);
    Buf v(raw.begin() + static_cast<std::ptrdiff_t>(a), raw.begin() + static_cast<std::ptrdiff_t>(b));
    // A commander on a good radio: no boom, forward presence, a little grit, a short room.
    HighPass(v, 170);
    Peak(v, 2600, 1.0f, 5);
    Peak(v, 300, 0.8f, -2);
    LowPass(v, 5500);
    // Comes before Drive so that quiet and loud lines reach it at a like level and get a similar
    // amount of grit.
    Normalize(v, 1.0f);
    Drive(v, 2.2f);
    // Reverb hands back a new buffer, unlike the calls around it, which change v in place.
    v = Reverb(v, 0.35f, 0.5f, 0.07f, 0.15f);
    FadeIn(v, 0.005f);
    out = v;
    RemoveDc(out);
    // Sets the final level after the effects, since each of them can change the peak.
    Normalize(out, 0.9f);
    TrimTail(out);
    return true;
}

} // namespace sfx
