/*
 * Exercises engine::Save against real folders on disk: what bind reads, what flush writes, and how
 * both react to a bad file, name or folder. The fixture gives a test its own empty folder and
 * collects warnings and errors, so files and log can be checked together. The usual path is to
 * bind a slot, change the value behind data(), flush, then bind a second Save to the same slot to
 * see what reached the disk. The log sink outlives a single test, so teardown has to replace it.
 */
#include "engine/save/save.hpp"
#include "engine/util/log.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using engine::Save;
using engine::Value;
using engine::ValueType;

// Binary mode keeps the bytes exact, which the damaged-file and byte-order-mark checks rely on. A
// file that cannot be opened gives an empty string, the same as an empty file, so existence has to
// be checked separately.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Tells a replaced file from an untouched one: a file put in place by renaming a new one over it
// has a new inode, while one left alone keeps its number. Returns 0 when stat fails, so a caller
// must rule out 0 before comparing.
ino_t inodeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(ZESTREL_TEST_OUTPUT_DIR) / "save" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clearing before the test rather than after it leaves the last run's files on disk to
        // look at, and stops bind from reading a slot left over from an earlier run.
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::setLogSink([this](engine::LogLevel level, std::string_view text) {
            // Messages below Warn are dropped, so an empty list means that nothing went wrong, not
            // that nothing was logged.
            if (level >= engine::LogLevel::Warn) {
                logged.emplace_back(text);
            }
        });
    }
    // The sink captures this, so it must be replaced before the fixture is destroyed; a later
    // message would otherwise reach a dead object.
    void TearDown() override { engine::setLogSink({}); }

    // Sets the base folder before binding, because bind is what settles the path and reads the
    // file. The check is an EXPECT since ASSERT macros cannot be used in a function that returns a
    // value.
    Save bound(const std::string& name = "slot") {
        Save save;
        save.setBaseFolder(dir.string());
        EXPECT_TRUE(save.bind(name));
        return save;
    }

    fs::path dir;
    std::vector<std::string> logged;
};

TEST_F(SaveTest, TypesSurviveARoundTrip) {
    const double inf = std::numeric_limits<double>::infinity();
    {
        // The inner block ends this Save before the second one is bound, so what is read later can
        // come from the file alone.
        Save save = bound();
        Value& d = save.data();
        d.set("fpsCap", 120);
        d.set("offset", 0.5);
        d.set("zoom", 1.0);
        // Needs 16 significant digits; a writer that stopped at 15 would store 0.7 and the
        // equality check below would fail.
        d.set("volume", 0.7000000000000001);
        d.set("downscroll", false);
        d.set("upBind", "W");
        // A null entry must survive as a key that is present, which is why has and isNull are both
        // checked after reading.
        d.set("reset", Value());
        d.set("songScores", Value::map({{"warmup-hard", 35200}, {"week2", 0}}));
        d.set("songCombos", Value::map({{"warmup-hard", "GFC"}}));
        d.set("history", Value::list({1, 2.0, "x", Value::list()}));
        // JSON has no number syntax for these three values. The test does not fix how they are
        // written, just that they come back as the same floats.
        d.set("odd", Value::map({{"nan", std::nan("")}, {"inf", inf}, {"ninf", -inf}}));
        ASSERT_TRUE(save.flush());
    }
    std::string text = readFile(dir / "slot.json");
    // The ".0" is what lets the reader tell a Float from an Int. In the next check the comma after
    // 120 rules out "120.0" for the integer.
    EXPECT_NE(text.find("\"zoom\": 1.0"), std::string::npos) << text;
    EXPECT_NE(text.find("\"fpsCap\": 120,"), std::string::npos) << text;

    Save again = bound();
    const Value& d = again.data();
    // Comparing the vector checks the order too: keys come back in the order they were set, not
    // sorted.
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"fpsCap", "offset", "zoom", "volume",
                                                  "downscroll", "upBind", "reset", "songScores",
                                                  "songCombos", "history", "odd"}));
    EXPECT_EQ(d["fpsCap"].type(), ValueType::Int);
    EXPECT_EQ(d["zoom"].type(), ValueType::Float);
    EXPECT_EQ(d["offset"], Value(0.5));
    EXPECT_EQ(d["volume"], Value(0.7000000000000001));
    EXPECT_EQ(d["downscroll"], Value(false));
    EXPECT_TRUE(d.has("reset"));
    EXPECT_TRUE(d["reset"].isNull());
    EXPECT_EQ(d["songScores"]["warmup-hard"], Value(35200));
    EXPECT_EQ(d["songCombos"]["warmup-hard"], Value("GFC"));
    EXPECT_EQ(d["history"], Value::list({1, 2.0, "x", Value::list()}));
    EXPECT_EQ(d["history"][1].type(), ValueType::Float);
    // NaN is unequal to itself, so comparing it with Value(nan) would prove nothing.
    EXPECT_TRUE(std::isnan(d["odd"]["nan"].toFloat()));
    EXPECT_EQ(d["odd"]["inf"], Value(inf));
    EXPECT_EQ(d["odd"]["ninf"], Value(-inf));
    EXPECT_TRUE(logged.empty());
}

TEST_F(SaveTest, NothingIsWrittenWithoutAFlushAndUnchangedDataIsNotRewritten) {
    Save save = bound();
    save.data().set("a", 1);
    EXPECT_FALSE(fs::exists(dir / "slot.json"));
    ASSERT_TRUE(save.flush());
    ino_t first = inodeOf(dir / "slot.json");
    // Without this, a failed stat would give 0 on both sides and the "not rewritten" check would
    // pass for a missing file.
    ASSERT_NE(first, 0u);
    ASSERT_TRUE(save.flush());
    EXPECT_EQ(inodeOf(dir / "slot.json"), first) << "an unchanged record is not written";
    save.data().set("a", 2);
    ASSERT_TRUE(save.flush());
    // A changed record must arrive as a new file. Writing into the existing one would keep the
    // inode and could leave a half-written save after a crash.
    EXPECT_NE(inodeOf(dir / "slot.json"), first);
    EXPECT_FALSE(fs::exists(dir / "slot.json.tmp"));

    // A freshly bound slot whose file matches does not rewrite it either.
    ino_t second = inodeOf(dir / "slot.json");
    Save reader = bound();
    ASSERT_TRUE(reader.flush());
    EXPECT_EQ(inodeOf(dir / "slot.json"), second);
}

TEST_F(SaveTest, ADamagedFileIsMovedAsideAndTheRecordStartsEmpty) {
    // Covers text that does not parse, a file of no bytes, and valid JSON whose top level is a
    // list instead of a map. The zero-length file counts as damage, not as a new slot.
    const std::pair<const char*, const char*> damaged[] = {
        {"truncated", "{\"fpsCap\": 12"},
        {"empty", ""},
        {"notARecord", "[1, 2]"},
        {"binary", "\x89PNG\r\n"},
    };
    for (const auto& [name, content] : damaged) {
        SCOPED_TRACE(name);
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before bind reads the file.
        std::ofstream(dir / (std::string(name) + ".json"), std::ios::binary) << content;
        logged.clear();
        Save save = bound(name);
        EXPECT_TRUE(save.isBound());
        EXPECT_TRUE(save.data().isMap());
        EXPECT_TRUE(save.data().empty());
        EXPECT_FALSE(fs::exists(dir / (std::string(name) + ".json")));
        int asides = 0;
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::string file = entry.path().filename().string();
            // The slot name is part of the prefix, so files moved aside in earlier rounds of the
            // loop are not counted here.
            if (file.starts_with(std::string(name) + ".json.corrupt-")) {
                ++asides;
                EXPECT_EQ(readFile(entry.path()), content) << "kept as it was";
            }
        }
        EXPECT_EQ(asides, 1);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("Damaged save file"), std::string::npos) << logged[0];
        // The slot works normally afterwards.
        save.data().set("fresh", true);
        EXPECT_TRUE(save.flush());
    }
    // A second damaged file in the same second gets its own name.
    std::ofstream(dir / "truncated.json", std::ios::binary) << "{";
    // The returned Save is dropped on purpose: binding alone moves the damaged file aside.
    bound("truncated");
    std::ofstream(dir / "truncated.json", std::ios::binary) << "{";
    bound("truncated");
    int asides = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        asides += entry.path().filename().string().starts_with("truncated.json.corrupt-");
    }
    // One from the loop above and two from here. A clash of names would overwrite an earlier copy
    // and give 2.
    EXPECT_EQ(asides, 3);
}

TEST_F(SaveTest, AFileWithAByteOrderMarkIsReadAsItIs) {
    // Written by an editor that marks UTF-8 files.
    fs::copy_file(fs::path(ZESTREL_TEST_DATA_DIR) / "saves" / "byte-order-mark.json",
                  dir / "marked.json");
    // Guards the test data: if a tool had stripped the mark from the file, the rest would pass
    // without testing anything.
    ASSERT_TRUE(readFile(dir / "marked.json").starts_with("\xEF\xBB\xBF"));
    Save save = bound("marked");
    EXPECT_EQ(save.data()["downscroll"], Value(true));
    EXPECT_EQ(save.data()["fpsCap"], Value(144));
    EXPECT_EQ(save.data()["songScores"]["warmup-hard"], Value(12000));
    EXPECT_TRUE(logged.empty());
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename(), "marked.json") << "nothing moved aside";
    }
}

TEST_F(SaveTest, AFailedWriteKeepsTheDataForTheNextFlush) {
    // A regular file where the slot's folder should be makes every write fail.
    std::ofstream(dir / "blocked") << "not a folder";
    Save save;
    std::vector<std::string> reported;
    save.setWriteFailureListener([&](const std::string& reason) { reported.push_back(reason); });
    save.setBaseFolder(dir.string());
    ASSERT_TRUE(save.bind("slot", "blocked"));
    save.data().set("score", 100);
    EXPECT_FALSE(save.flush());
    // The second attempt must fail as well. Returning true here would mean the unsaved change had
    // been forgotten after the first failure.
    EXPECT_FALSE(save.flush());
    EXPECT_EQ(logged.size(), 1u) << "the same failure is logged once";
    ASSERT_EQ(reported.size(), 1u) << "and reported once";
    EXPECT_NE(reported[0].find("blocked"), std::string::npos) << reported[0];
    EXPECT_EQ(save.data()["score"], Value(100));

    fs::remove(dir / "blocked");
    // Nothing was changed since the failed attempts, so the file read below proves that the record
    // still counted as unsaved. The flush also has to create the missing folder.
    EXPECT_TRUE(save.flush());
    Save reader;
    reader.setBaseFolder(dir.string());
    reader.bind("slot", "blocked");
    EXPECT_EQ(reader.data()["score"], Value(100));

    // After a success, a new failure is reported again.
    fs::remove_all(dir / "blocked");
    std::ofstream(dir / "blocked") << "not a folder";
    // The change is needed: with unchanged data flush returns true without writing, and the
    // blocked folder would go unnoticed.
    save.data().set("score", 200);
    EXPECT_FALSE(save.flush());
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(SaveTest, ALinkOutOfTheStorageFolderIsNotWrittenThrough) {
    const fs::path outside = dir / "outside";
    const fs::path base = dir / "base";
    fs::create_directories(outside);
    fs::create_directories(base);
    std::ofstream(outside / "theirs.json") << "{\"theirs\": true}";
    fs::create_symlink(outside / "theirs.json", base / "linked.json");
    fs::create_symlink(outside, base / "profiles");

    // The link is in turn the slot file itself, its folder, and a parent of a folder that does not
    // exist yet.
    for (auto [name, folder] : std::vector<std::pair<std::string, std::string>>{
             {"linked", ""}, {"slot", "profiles"}, {"slot", "profiles/deeper"}}) {
        SCOPED_TRACE(name + " in " + folder);
        Save save;
        std::vector<std::string> reported;
        save.setWriteFailureListener(
            [&](const std::string& reason) { reported.push_back(reason); });
        save.setBaseFolder(base.string());
        // Binding succeeds even here; the refusal comes from flush, and its reason names the place
        // the link leads to.
        ASSERT_TRUE(save.bind(name, folder));
        save.data().set("mine", 1);
        EXPECT_FALSE(save.flush());
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_NE(reported[0].find("outside"), std::string::npos) << reported[0];
    }
    EXPECT_EQ(readFile(outside / "theirs.json"), "{\"theirs\": true}");
    EXPECT_FALSE(fs::exists(outside / "slot.json"));
    // The check must come before folders are created, or "deeper" would appear outside the base
    // although no file was written.
    EXPECT_FALSE(fs::exists(outside / "deeper"));

    // A link inside the storage folder is followed.
    fs::create_directories(base / "real");
    fs::create_symlink(base / "real", base / "alias");
    // What counts is where the resolved path ends, not whether a link is on the way: alias leads
    // to base/real, which is still under base.
    Save save;
    save.setBaseFolder(base.string());
    ASSERT_TRUE(save.bind("slot", "alias"));
    save.data().set("mine", 2);
    EXPECT_TRUE(save.flush());
    EXPECT_TRUE(fs::exists(base / "real" / "slot.json"));
}

TEST_F(SaveTest, BindingChoosesTheFolderAndRefusesEscapingNames) {
    Save save;
    save.setBaseFolder(dir.string());
    ASSERT_TRUE(save.bind("zestrel", "profiles/main"));
    EXPECT_EQ(fs::path(save.path()), dir / "profiles" / "main" / "zestrel.json");
    save.data().set("x", 1);
    EXPECT_TRUE(save.flush());
    EXPECT_TRUE(fs::exists(dir / "profiles" / "main" / "zestrel.json"));

    // Rebinding reads the other slot and drops unflushed changes of the first.
    save.data().set("x", 2);
    ASSERT_TRUE(save.bind("other"));
    EXPECT_TRUE(save.data().empty());
    ASSERT_TRUE(save.bind("zestrel", "profiles/main"));
    EXPECT_EQ(save.data()["x"], Value(1));

    // Separators are refused in a name but allowed in a folder, as "profiles/main" shows. In
    // "a/../../b" the first ".." undoes "a" and the second climbs above the base.
    for (auto [name, folder] :
         std::vector<std::pair<std::string, std::string>>{{"../escape", ""},
                                                          {"a/b", ""},
                                                          {"", ""},
                                                          {"ok", "../up"},
                                                          {"ok", "/abs"},
                                                          {"ok", "a/../../b"},
                                                          {"..", ""},
                                                          {"bad\nname", ""}}) {
        EXPECT_FALSE(save.bind(name, folder)) << name << " in " << folder;
        // The "zestrel" slot was bound before the loop, so a refused bind also lets go of the old
        // slot. Flush then reports failure instead of writing to it.
        EXPECT_FALSE(save.isBound());
        EXPECT_FALSE(save.flush());
    }
}

TEST_F(SaveTest, TheBaseFolderComesFromTheSetterTheEnvironmentOrTheUserStorage) {
    fs::path fromEnv = dir / "env";
    fs::path xdg = dir / "xdg";
    setenv("ZESTREL_SAVE_DIR", fromEnv.c_str(), 1);
    Save save;
    save.bind("slot");
    EXPECT_EQ(fs::path(save.path()), fromEnv / "slot.json");
    // The variable is still set at this point, which shows that the setter wins over the
    // environment.
    save.setBaseFolder(dir.string());
    save.bind("slot");
    EXPECT_EQ(fs::path(save.path()), dir / "slot.json");
    // Must be gone before the last part, since it would take precedence over the user storage.
    unsetenv("ZESTREL_SAVE_DIR");

    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied into a string because the pointer from getenv may become invalid once setenv changes
    // the variable.
    std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    Save user;
    // The empty first argument adds no folder level: the path goes straight from the XDG folder to
    // "zestrel-test".
    user.setAppIdentity("", "zestrel-test");
    ASSERT_TRUE(user.bind("slot"));
    EXPECT_EQ(fs::path(user.path()), xdg / "zestrel-test" / "slot.json");
    // Puts the environment back for later tests in the process, keeping "not set" apart from "set
    // to empty".
    if (oldXdg) {
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

TEST_F(SaveTest, ANonRecordIsNotWritten) {
    Save save = bound();
    save.data().set("a", 1);
    ASSERT_TRUE(save.flush());
    // data() hands out a reference, so a caller can replace the whole map. Flush then refuses, and
    // the file keeps the last good record with a = 1.
    save.data() = Value(5);
    EXPECT_FALSE(save.flush());
    Save reader = bound();
    EXPECT_EQ(reader.data()["a"], Value(1));
}

} // namespace
