/*
 * Exercises the file system layer on real files in temporary trees: listing, reading, writing,
 * renaming, reading in pieces and confining paths to a folder. Expected failures come as
 * fs::Error, or as an empty optional from the functions that check a path. Names with the wrong
 * letter case are matched against the disk, and LogCapture counts the warnings this causes.
 * Several cases need a file system that tells letter case apart and supports symbolic links.
 */
#include "tests/support/temp_tree.hpp"

#include "engine/util/fs.hpp"
#include "engine/util/fs_path.hpp"
#include "engine/util/fs_reader.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = engine::fs;
using testing_assets::LogCapture;
using testing_assets::TempTree;

namespace {

// Returns the text of the fs::Error the action raises, so a test can compare wording. Other
// exception types aren't caught here and fail the test, and "(no error)" marks an action that went
// through.
std::string message(const std::function<void()>& action) {
    try {
        action();
    } catch (const fs::Error& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(FsCwd, IsTheWorkingDirectoryEndingInSlash) {
    char buffer[4096];
    ASSERT_NE(::getcwd(buffer, sizeof buffer), nullptr);
    std::string here = fs::cwd();
    EXPECT_EQ(here.back(), '/');
    // getcwd gives no closing slash, so both sides go through realPath before they are compared.
    EXPECT_EQ(fs::realPath(here), fs::realPath(buffer));
}

// Names that are equal once case is folded fall back to byte order, which puts "Alpha" before
// "alpha". Digits are compared as characters, not as numbers, so "10" comes before "9". Folders
// are listed among the files.
TEST(FsReadDirectory, SortsIgnoringCaseThenByBytes) {
    TempTree tree;
    for (const char* name : {"beta", "Zed", "alpha", "Alpha", "_under", "9", "10"}) {
        tree.write(std::string("list/") + name, "");
    }
    tree.mkdir("list/folder");
    // "_" sorts before letters once case is folded, although it sorts after "Z" by bytes.
    std::vector<std::string> expected{"10",    "9",    "_under", "Alpha",
                                      "alpha", "beta", "folder", "Zed"};
    EXPECT_EQ(fs::readDirectory(tree.path("list")), expected);
    EXPECT_EQ(fs::readDirectory(tree.path("list/")), expected);
}

// A listing that can't be made is an error, not an empty list, so callers can tell it from an
// empty folder.
TEST(FsReadDirectory, MissingOrFileRaises) {
    TempTree tree;
    tree.write("file.txt", "x");
    EXPECT_THROW(fs::readDirectory(tree.path("nothing")), fs::Error);
    EXPECT_THROW(fs::readDirectory(tree.path("file.txt")), fs::Error);
}

TEST(FsContent, ReadsBytesAsTheyAreAndRaisesWhenMissing) {
    TempTree tree;
    // The length is given because the text holds a zero byte, where a plain C string would end.
    // The six bytes must come back with the carriage return kept.
    tree.write("crlf.txt", std::string("a\r\nb\0c", 6));
    EXPECT_EQ(fs::getContent(tree.path("crlf.txt")), std::string("a\r\nb\0c", 6));
    EXPECT_EQ(fs::getBytes(tree.path("crlf.txt")).size(), 6u);
    EXPECT_THROW(fs::getContent(tree.path("none.txt")), fs::Error);
    EXPECT_THROW(fs::getBytes(tree.path("")), fs::Error);
    EXPECT_THROW(fs::getContent(tree.root()), fs::Error);
}

TEST(FsSaveContent, CreatesAndReplacesPlainAndAtomic) {
    TempTree tree;
    for (bool atomic : {false, true}) {
        std::string name = atomic ? "atomic.txt" : "plain.txt";
        // The first save creates the file and the second replaces it, in both modes.
        fs::saveContent(tree.path(name), "first", atomic);
        fs::saveContent(tree.path(name), "second", atomic);
        EXPECT_EQ(tree.read(name), "second");
    }
    // Nothing but the two targets is left behind (no temporary files).
    EXPECT_EQ(fs::readDirectory(tree.root()),
              (std::vector<std::string>{"atomic.txt", "plain.txt"}));
    // Saving doesn't create missing parent folders, so createDirectory has to come first.
    EXPECT_THROW(fs::saveContent(tree.path("missing/x.txt"), "x", true), fs::Error);
    EXPECT_THROW(fs::saveContent(tree.path("missing/x.txt"), "x"), fs::Error);
}

TEST(FsCreateDirectory, CreatesParentsAndRefusesAFileInTheWay) {
    TempTree tree;
    fs::createDirectory(tree.path("a/b/c"));
    EXPECT_TRUE(fs::isDirectory(tree.path("a/b/c")));
    // Creating a folder that is already there counts as success.
    EXPECT_NO_THROW(fs::createDirectory(tree.path("a/b/c")));
    tree.write("file", "x");
    // A file in the way raises both as the last part of the path and as a parent, and it is still
    // a file afterwards.
    EXPECT_THROW(fs::createDirectory(tree.path("file")), fs::Error);
    EXPECT_THROW(fs::createDirectory(tree.path("file/sub")), fs::Error);
    EXPECT_TRUE(fs::exists(tree.path("file")));
    EXPECT_FALSE(fs::isDirectory(tree.path("file")));
}

// A plain POSIX rename silently replaces an existing target file. This one refuses instead, with
// the same text as for a missing source, and leaves both files as they were.
TEST(FsRename, NeverReplacesAndNeedsTheOldName) {
    TempTree tree;
    tree.write("old.sm", "old");
    tree.write("taken.sm", "keep me");

    EXPECT_EQ(message([&] { fs::rename(tree.path("missing.sm"), tree.path("new.sm")); }),
              "Could not rename");
    EXPECT_EQ(message([&] { fs::rename(tree.path("old.sm"), tree.path("taken.sm")); }),
              "Could not rename");
    EXPECT_EQ(tree.read("old.sm"), "old");
    EXPECT_EQ(tree.read("taken.sm"), "keep me");

    fs::rename(tree.path("old.sm"), tree.path("new.sm"));
    EXPECT_FALSE(tree.has("old.sm"));
    EXPECT_EQ(tree.read("new.sm"), "old");

    tree.mkdir("dir");
    fs::rename(tree.path("dir"), tree.path("moved"));
    EXPECT_TRUE(fs::isDirectory(tree.path("moved")));
}

TEST(FsCaseFallback, UniqueMatchPerComponentIsUsedAndWarnedOnce) {
    TempTree tree;
    tree.write("Songs/Relinked/Inst.ogg", "inst");
    LogCapture log;
    // Three parts differ in case from the disk: songs for Songs, relinked for Relinked and
    // inst.OGG for Inst.ogg. Each is matched within its parent folder.
    std::string asked = tree.path("songs/relinked/inst.OGG");
    EXPECT_TRUE(fs::exists(asked));
    EXPECT_EQ(fs::getContent(asked), "inst");
    EXPECT_EQ(fs::readDirectory(tree.path("SONGS")), std::vector<std::string>{"Relinked"});
    EXPECT_EQ(log.count("letter case differs"), 2u); // the file once, the folder once
    // Asking again for a path already warned about works as before and adds no line.
    EXPECT_EQ(fs::getContent(asked), "inst");
    EXPECT_EQ(log.count("letter case differs"), 2u);

    // Writes keep the new file's own name but land in the existing folder.
    fs::saveContent(tree.path("SONGS/relinked/new.json"), "{}");
    EXPECT_EQ(tree.read("Songs/Relinked/new.json"), "{}");
    // The source is found by ignoring case, but the new name has to be taken literally. If
    // New.json were matched loosely, the existing new.json would count as taken and the rename
    // would be refused.
    fs::rename(tree.path("songs/RELINKED/new.json"), tree.path("songs/relinked/New.json"));
    EXPECT_EQ(tree.read("Songs/Relinked/New.json"), "{}");
}

// Two files whose names differ just in case can each be opened by exact name. A third spelling
// fits both, so it counts as missing instead of picking one by chance.
TEST(FsCaseFallback, ExactWinsAndAmbiguousNamesMatchOnlyExactly) {
    TempTree tree;
    tree.write("fonts/CASUAL.TTF", "upper");
    tree.write("fonts/casual.ttf", "lower");
    LogCapture log;
    EXPECT_EQ(fs::getContent(tree.path("fonts/CASUAL.TTF")), "upper");
    EXPECT_EQ(fs::getContent(tree.path("fonts/casual.ttf")), "lower");
    EXPECT_FALSE(fs::exists(tree.path("fonts/Casual.ttf")));
    EXPECT_THROW(fs::getContent(tree.path("fonts/Casual.ttf")), fs::Error);
    // Both exists and getContent run into the ambiguity, but it is logged once.
    EXPECT_EQ(log.count("several names match"), 1u);
}

TEST(FsBinaryReader, ShortReadsAtTheEndAndSeeksFromEachOrigin) {
    TempTree tree;
    tree.write("clip.webm", "0123456789");
    fs::BinaryReader reader(tree.path("clip.webm"));
    EXPECT_EQ(reader.size(), 10);
    auto bytes = reader.read(4);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123");
    EXPECT_EQ(reader.tell(), 4);

    // The position goes from 4 to 6, so the next byte is '6' and the position ends up at 7.
    EXPECT_TRUE(reader.seek(2, fs::SeekOrigin::Current));
    EXPECT_EQ(reader.read(1), std::vector<uint8_t>{'6'});
    // Three back from the end of ten bytes is position 7. The request for 100 bytes then returns
    // the three that are left instead of failing.
    EXPECT_TRUE(reader.seek(-3, fs::SeekOrigin::End));
    bytes = reader.read(100);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "789");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_TRUE(reader.read(5).empty());

    // A seek before the start is refused and the position stays at 10.
    EXPECT_FALSE(reader.seek(-1, fs::SeekOrigin::Begin));
    EXPECT_EQ(reader.tell(), 10);
    EXPECT_TRUE(reader.seek(1, fs::SeekOrigin::Begin));
    EXPECT_EQ(reader.read(1), std::vector<uint8_t>{'1'});
    // A seek past the end succeeds, and it is the read after it that comes back empty.
    EXPECT_TRUE(reader.seek(50, fs::SeekOrigin::Begin));
    EXPECT_TRUE(reader.read(1).empty());

    // A missing file and a folder are both reported by the constructor, so a reader that exists
    // has an open file behind it.
    EXPECT_THROW(fs::BinaryReader(tree.path("none.webm")), fs::Error);
    EXPECT_THROW(fs::BinaryReader(tree.root()), fs::Error);
}

// This check works on the text of the path alone. Empty and "." parts are dropped, and a ".." part
// is refused even where it would stay inside, as in "a/..". Backslashes, control characters,
// absolute paths and paths with nothing left are refused too. "..hidden" passes because just a
// whole part equal to ".." counts.
TEST(FsNormaliseRelative, RefusesWhatCouldLeaveTheFolder) {
    struct Case {
        std::string input;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"data/song/song.json", "data/song/song.json"},
        {"data//./song/./x.json", "data/song/x.json"},
        {"song name with spaces.sm", "song name with spaces.sm"},
        {"folder/", "folder"},
        {"..", std::nullopt},
        {"data/../../etc/passwd", std::nullopt},
        {"a/..", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"data\\song.json", std::nullopt},
        {std::string("data/x\0.json", 11), std::nullopt},
        {"data/x\n.json", std::nullopt},
        {"data/x\x7f.json", std::nullopt},
        {"", std::nullopt},
        {"./", std::nullopt},
        {"..hidden/x", "..hidden/x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fs::normaliseRelative(c.input), c.expected) << fs::printablePath(c.input);
    }
}

TEST(FsResolveInside, FollowsLinksAndRefusesThoseThatLeave) {
    // A second tree stands for the world outside, so links to it really leave the first one.
    TempTree outside;
    outside.write("secret.txt", "secret");
    TempTree tree;
    tree.write("assets/replays/a.txt", "a");
    tree.write("assets/shared.txt", "shared");
    tree.symlink(outside.path("secret.txt"), "assets/replays/escape.txt");
    tree.symlink(outside.root(), "assets/replays/escape-dir");
    tree.symlink(tree.path("assets/replays/a.txt"), "assets/replays/inner.txt");
    // The target doesn't exist yet, but writing through this link would create it outside the
    // folder.
    tree.symlink(outside.path("not-yet.txt"), "assets/replays/dangling.txt");
    std::string folder = tree.path("assets/replays");

    LogCapture log;
    EXPECT_EQ(fs::resolveInside(folder, "a.txt"), folder + "/a.txt");
    // The result names the link itself, not the file it points to.
    EXPECT_EQ(fs::resolveInside(folder, "inner.txt"), folder + "/inner.txt");
    // A path that doesn't exist yet is still resolved, which lets callers check a file before
    // creating it.
    EXPECT_EQ(fs::resolveInside(folder, "new/file.txt"), folder + "/new/file.txt");
    EXPECT_EQ(fs::resolveInside(folder, "A.TXT"), folder + "/a.txt");
    // "../shared.txt" names a file in the same tree, but the limit is the replays folder.
    // "escape-dir/new.txt" is refused although it doesn't exist, because the folder above it is a
    // link that leaves.
    for (const char* bad : {"escape.txt", "escape-dir/secret.txt", "escape-dir/new.txt",
                            "dangling.txt", "../shared.txt", "/etc/passwd", "a\\b"}) {
        EXPECT_EQ(fs::resolveInside(folder, bad), std::nullopt) << bad;
    }
    EXPECT_GE(log.count("refused path"), 7u);
}

TEST(FsSaveContentInside, WritesThroughLinksThatStayAndRefusesThoseThatLeave) {
    TempTree outside;
    outside.write("kept.txt", "theirs");
    TempTree tree;
    tree.write("game/assets/data/song/a.offset", "");
    tree.symlink(outside.root(), "game/assets/replays");
    tree.symlink(outside.path("kept.txt"), "game/assets/data/song/out.json");
    tree.symlink(tree.path("game/assets/data/song"), "game/assets/data/alias");
    tree.symlink(outside.path("gone"), "game/assets/data/dangling");
    // The root is a folder below the tree's own, so that "/../escape.txt" has a real place to land
    // where the test can look for it.
    const std::string root = tree.path("game");

    // Plain and atomic writes land inside, also through a link that stays inside.
    for (bool atomic : {false, true}) {
        SCOPED_TRACE(atomic);
        fs::saveContentInside(root, root + "/assets/data/song/new.json", "x", atomic);
        EXPECT_EQ(tree.read("game/assets/data/song/new.json"), "x");
        fs::saveContentInside(root, root + "/assets/data/alias/via.json", "y", atomic);
        // The file written through the alias shows up in the song folder the link points to.
        EXPECT_EQ(tree.read("game/assets/data/song/via.json"), "y");
        // A relative path counts from the working directory, as for saveContent.
        const auto previous = std::filesystem::current_path();
        // The working directory belongs to the whole process, so it is put back straight after the
        // write.
        std::filesystem::current_path(root);
        fs::saveContentInside(".", "assets/data/song/relative.json", "z", atomic);
        std::filesystem::current_path(previous);
        EXPECT_EQ(tree.read("game/assets/data/song/relative.json"), "z");
    }

    // A folder or file that links out, a dangling link, and a path outside the root write nothing.
    const std::string refused[] = {root + "/assets/replays/r.tobrenReplay",
                                   root + "/assets/Replays/r.tobrenReplay",
                                   root + "/assets/data/song/out.json",
                                   root + "/assets/data/dangling/x.json",
                                   outside.path("direct.txt"),
                                   root + "/../escape.txt"};
    // "Replays" in the wrong case must still meet the link named replays, or the case matching
    // would lead around the check. "/../escape.txt" begins with the root's own text, so comparing
    // the start of the path isn't enough.
    for (const std::string& path : refused) {
        for (bool atomic : {false, true}) {
            const std::string error =
                message([&] { fs::saveContentInside(root, path, "mine", atomic); });
            EXPECT_NE(error.find("Refused to write"), std::string::npos) << path << ": " << error;
        }
        // writeTargetInside reaches the same verdict without trying to write.
        EXPECT_EQ(fs::writeTargetInside(root, path), std::nullopt) << path;
    }
    EXPECT_EQ(outside.read("kept.txt"), "theirs");
    EXPECT_FALSE(outside.has("r.tobrenReplay"));
    EXPECT_FALSE(outside.has("direct.txt"));
    EXPECT_FALSE(tree.has("escape.txt"));

    // Renames move the entry itself, between folders inside the root only.
    fs::renameInside(root, root + "/assets/data/song/a.offset",
                     root + "/assets/data/song/b.offset");
    EXPECT_TRUE(tree.has("game/assets/data/song/b.offset"));
    // The target folder is a link that leads out, so the move is refused and the source has to
    // stay where it was.
    EXPECT_NE(message([&] {
                  fs::renameInside(root, root + "/assets/data/song/b.offset",
                                   root + "/assets/replays/b.offset");
              }).find("Refused to rename"),
              std::string::npos);
    EXPECT_TRUE(tree.has("game/assets/data/song/b.offset"));
}

} // namespace
