// Every OGG of the pack decodes, and song tracks last as long as their charts need.
#include "pack_files.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <map>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened keeps these defaults. The zero length then also fails the tests
// that compare only the seconds, such as the one for train_passes.ogg.
struct Decoded {
    bool ok = false;
    double seconds = 0;
    int channels = 0;
    long rate = 0;
};

// Decodes the whole stream, so a damaged page anywhere fails.
Decoded decode(const fs::path& path) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        return d;
    }
    vorbis_info* info = ov_info(&vf, -1);
    d.channels = info->channels;
    d.rate = info->rate;
    char buffer[16384];
    int section = 0;
    long long frames = 0;
    d.ok = true;
    for (;;) {
        // The arguments ask for little-endian, 2-byte, signed samples. The result is a byte count,
        // 0 at the end of the stream and negative on an error.
        long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
        if (n == 0) {
            break;
        }
        // A gap or damaged data counts as a failure here, even where the decoder could go on after
        // it, and the length then covers just the part before it.
        if (n < 0) {
            d.ok = false;
            break;
        }
        // A frame is one sample for each channel, so 4096 bytes of stereo are 4096 / (2 * 2) =
        // 1024 frames.
        frames += n / (2 * d.channels);
    }
    d.seconds = static_cast<double>(frames) / static_cast<double>(d.rate);
    ov_clear(&vf);
    return d;
}

// Section start times the way the song clock builds them: 16-step sections whose tempo changes
// where `changeBPM` says so.
struct ChartTiming {
    std::vector<double> sectionStart; // ms, one more than sections
    std::vector<double> sectionBpm;
    double lastNoteEnd = 0;

    // Walks the sections sixteen steps at a time to the one holding the step, then adds the rest
    // at that section's tempo. At a steady 150 BPM a step is 15000 / 150 = 100 ms, so step 20 is 4
    // steps into the second section: 1600 + 400 = 2000 ms. A step past the chart's end runs on at
    // the last tempo, and a chart with no sections gives 0.
    double timeOfStep(double step) const {
        double s = 0;
        for (std::size_t i = 0; i < sectionBpm.size(); ++i) {
            double steps = 16;
            if (step < s + steps || i + 1 == sectionBpm.size()) {
                return sectionStart[i] + (step - s) * 15000.0 / sectionBpm[i];
            }
            s += steps;
        }
        return 0;
    }
};

ChartTiming timing(const fs::path& chart) {
    ChartTiming t;
    auto song = nlohmann::json::parse(pack_test::readText(chart))["song"];
    double bpm = song["bpm"].get<double>();
    t.sectionStart.push_back(0);
    for (const auto& section : song["notes"]) {
        // The tempo carries over from section to section, so a section's own bpm is read only when
        // changeBPM is set.
        if (section.value("changeBPM", false)) {
            bpm = section["bpm"].get<double>();
        }
        t.sectionBpm.push_back(bpm);
        // Each start is the previous one plus this section's length, so the last entry is the end
        // of the chart. Sixteen steps at 120 BPM add 16 * 15000 / 120 = 2000 ms.
        t.sectionStart.push_back(t.sectionStart.back() +
                                 section["lengthInSteps"].get<int>() * 15000.0 / bpm);
        for (const auto& note : section["sectionNotes"]) {
            // The maximum is taken over all notes because a long hold can outlast notes that start
            // after it.
            t.lastNoteEnd = std::max(t.lastNoteEnd, note[0].get<double>() + note[2].get<double>());
        }
    }
    return t;
}

TEST(PackAudio, EveryOggDecodesToTheEnd) {
    int count = 0;
    for (const auto& rel : pack_test::packFiles()) {
        if (fs::path(rel).extension() != ".ogg") {
            continue;
        }
        ++count;
        Decoded d = decode(pack_test::root() / rel);
        EXPECT_TRUE(d.ok) << rel;
        EXPECT_GT(d.seconds, 0.02) << rel;
    }
    // Without this floor an empty or shortened file listing would pass, since the loop would have
    // little or nothing to check.
    EXPECT_GE(count, 105);
}

TEST(PackAudio, SongTracksCoverTheirChartAndScriptedSteps) {
    // Steps that scripted events of each song reach, with seconds that must still follow.
    struct Need {
        std::string folder;
        double step;
        double extraSeconds;
    };
    // A song can appear twice: volatile must reach step 2208, and must also have 3.9 seconds left
    // after step 2140. Entries with step 0 get just the checks against the chart.
    const std::vector<Need> needs = {
        {"warmup-remix", 76 * 4, 0}, {"relinked", 0, 0},    {"volatile", 2208, 0},
        {"volatile", 2140, 3.9},     {"xbeat", 2144, 0},    {"iron-will", 1760, 0},
        {"iron-will", 1696, 3},      {"skirmish", 1600, 0}, {"warmup", 0, 0},
    };
    for (const auto& need : needs) {
        SCOPED_TRACE(need.folder);
        const fs::path chart =
            pack_test::assets("data/" + need.folder + "/" + need.folder + ".json");
        ASSERT_TRUE(fs::exists(chart));
        ChartTiming t = timing(chart);
        Decoded inst = decode(pack_test::assets("songs/" + need.folder + "/Inst.ogg"));
        Decoded voices = decode(pack_test::assets("songs/" + need.folder + "/Voices.ogg"));
        ASSERT_TRUE(inst.ok && voices.ok);
        const double chartEnd = t.sectionStart.back() / 1000.0;
        // The instrumental's end ends the song: it covers the chart and stops soon after.
        EXPECT_GE(inst.seconds, chartEnd);
        EXPECT_LE(inst.seconds, chartEnd + 2.0);
        EXPECT_GE(inst.seconds * 1000.0, t.lastNoteEnd);
        EXPECT_NEAR(voices.seconds, inst.seconds, 0.05);
        // timeOfStep gives milliseconds, while the track length and the extra time are in seconds.
        EXPECT_GE(inst.seconds, t.timeOfStep(need.step) / 1000.0 + need.extraSeconds);
    }
}

TEST(PackAudio, MenuAndEffectLengthsTheScreensTimeAgainst) {
    Decoded menu = decode(pack_test::assets("music/menuTheme.ogg"));
    ASSERT_TRUE(menu.ok);
    EXPECT_GE(menu.seconds, 9.0);
    // Looping at 102 beats per minute: a whole number of beats.
    double beats = menu.seconds * 102.0 / 60.0;
    // A fractional beat would make the pulse jump at each loop. The tolerance of 0.01 beat is
    // about 6 ms at this tempo.
    EXPECT_NEAR(beats, std::round(beats), 0.01);
    EXPECT_GE(decode(pack_test::assets("week3/sounds/train_passes.ogg")).seconds, 4.7);
    EXPECT_GE(decode(pack_test::assets("music/Joy_is_Endless.ogg")).seconds, 25.0);
    Decoded fuse = decode(pack_test::assets("sounds/fuse.ogg"));
    EXPECT_NEAR(fuse.seconds, 3.0, 0.5);
}

} // namespace
