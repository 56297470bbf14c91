/*
 * Exercises PrefStore, an int and string key-value store backed by an SQLite file, from outside.
 * Tests of kinds and defaults use a store without a folder; the rest open one in a fresh TempDir,
 * act on it, and then often open a second store on that folder, because only this tells what
 * reached the file from what the first store merely remembers. Hostile setups are made through raw
 * SQLite, file modes, StoreLock or a child process before or while a store is open. Snapshots of
 * the bytes taken before and after show whether a file was altered.
 */
#include "platform/store/prefs.h"

#include <SDL_log.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "support/store_lock.h"

namespace {

namespace fs = std::filesystem;
using store::PrefStore;
using testing_support::StoreLock;

// Gives a test its own folder and removes it at scope end. Declare it before the stores and locks
// that use it: locals are destroyed in reverse order, so those close first and the folder goes
// last.
class TempDir {
  public:
    TempDir() {
        // mkdtemp replaces the XXXXXX in place and returns a pointer into the same buffer, so the
        // template has to be a modifiable string and not a literal.
        std::string tmpl = (fs::temp_directory_path() / "prefs_test_XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;  // a test may have left the folder read-only
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        // The error_code overload reports failure through ec instead of throwing, which matters in
        // a destructor.
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, the same result as an empty file.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes rows straight into the file, as a hand edit or an older build might have left them.
void ExecOnFile(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper only; the calling test goes on with its failure
    // recorded.
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    // sqlite3_exec runs the semicolon-separated statements in turn and stops at the first error,
    // so one string can build a whole fixture. On error it allocates the message, which is
    // released with sqlite3_free; that call accepts null.
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// A mismatch of kinds behaves like a missing key: the caller's default comes back and nothing is
// converted.
TEST(PrefStore, IntAndStringAreDistinctKinds) {
    PrefStore prefs;
    prefs.SetInt("musicOn", 1);
    prefs.SetString("gameVer", "1.0.5");

    EXPECT_TRUE(prefs.HasKey("musicOn"));
    EXPECT_TRUE(prefs.HasKey("gameVer"));
    EXPECT_EQ(prefs.GetString("musicOn"), "");  // an int key read as text gives the default
    EXPECT_EQ(prefs.GetString("musicOn", "none"), "none");
    EXPECT_EQ(prefs.GetInt("gameVer"), 0);  // a string key read as int gives the default
    EXPECT_EQ(prefs.GetInt("gameVer", 9), 9);

    // A numeric-looking string stays a string.
    prefs.SetString("layer_0_10000", "1");
    EXPECT_EQ(prefs.GetInt("layer_0_10000", -5), -5);

    // Writing the other kind replaces value and kind.
    prefs.SetString("musicOn", "on");
    EXPECT_EQ(prefs.GetInt("musicOn", 7), 7);
    EXPECT_EQ(prefs.GetString("musicOn"), "on");
}

// The keys go in as b, a, c and come out as a, b, so the order is that of the keys and not of
// insertion. The deleted c must not be visited.
TEST(PrefStore, ForEachVisitsEveryKeyInOrderWithItsKind) {
    PrefStore prefs;
    prefs.SetString("b", "text");
    prefs.SetInt("a", 7);
    prefs.SetInt("c", -1);
    prefs.DeleteKey("c");
    std::vector<std::string> seen;
    prefs.ForEach([&](std::string_view key, bool isInt, int32_t number, std::string_view text) {
        // The separator records the kind: "=" for an int, ":" for a string. A visit with the wrong
        // kind flag thus changes the text, as in "a:" instead of "a=7".
        seen.push_back(std::string(key) + (isInt ? "=" + std::to_string(number) : ":" + std::string(text)));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a=7", "b:text"}));
}

TEST(PrefStore, MissingKeysReadTheirDefaults) {
    PrefStore prefs;
    EXPECT_FALSE(prefs.HasKey("skipTicket"));
    EXPECT_EQ(prefs.GetInt("skipTicket"), 0);
    EXPECT_EQ(prefs.GetInt("skipTicket", 5), 5);
    EXPECT_EQ(prefs.GetString("0_1000"), "");
    EXPECT_EQ(prefs.GetString("0_1000", "1001"), "1001");
    // A store built without a folder is in memory by choice, so it is not persistent and yet
    // reports no error. The fallback tests further down expect a message.
    EXPECT_TRUE(prefs.LastError().empty());
    EXPECT_FALSE(prefs.IsPersistent());
}

// The inner scope closes the first store, so the second can take its values only from the file.
TEST(PrefStore, ValuesAndKindsSurviveReopening) {
    TempDir dir;
    {
        PrefStore prefs(dir.path());
        ASSERT_TRUE(prefs.IsPersistent()) << prefs.LastError();
        EXPECT_EQ(prefs.FilePath(), dir.path() / "prefs.sqlite");
        prefs.SetInt("characterSlotMax", 5);
        prefs.SetInt("min", INT32_MIN);
        prefs.SetInt("max", INT32_MAX);
        prefs.SetString("gameVer", "1.0.5");
        prefs.SetString("empty", "");
        // The explicit length is needed because of the zero byte after "a": a plain C string would
        // end there and the test would store one character.
        prefs.SetString("text", std::string("a\0b|\"c\"\n\xC3\xA9", 9));
        prefs.SetString("number", "42");
        prefs.SetInt("changed", 1);
        prefs.SetInt("changed", 2);
        // The row has to change its kind on disk as well as its value, otherwise the reopened
        // store would still find a string here.
        prefs.SetString("kindChanged", "x");
        prefs.SetInt("kindChanged", 3);
    }
    PrefStore prefs(dir.path());
    ASSERT_TRUE(prefs.IsPersistent()) << prefs.LastError();
    EXPECT_EQ(prefs.GetInt("characterSlotMax"), 5);
    EXPECT_EQ(prefs.GetInt("min"), INT32_MIN);
    EXPECT_EQ(prefs.GetInt("max"), INT32_MAX);
    EXPECT_EQ(prefs.GetString("gameVer"), "1.0.5");
    // An empty string is a stored value, not an absent key: HasKey is true and the default must
    // not replace it.
    EXPECT_TRUE(prefs.HasKey("empty"));
    EXPECT_EQ(prefs.GetString("empty", "default"), "");
    EXPECT_EQ(prefs.GetString("text"), std::string("a\0b|\"c\"\n\xC3\xA9", 9));
    EXPECT_EQ(prefs.GetInt("number", -1), -1);
    EXPECT_EQ(prefs.GetString("number"), "42");
    EXPECT_EQ(prefs.GetInt("changed"), 2);
    EXPECT_EQ(prefs.GetInt("kindChanged"), 3);
    EXPECT_EQ(prefs.GetString("kindChanged", "gone"), "gone");
}

// Three sessions on one folder: the second sees the single delete of the first, and the third sees
// the DeleteAll of the second together with the write that followed it.
TEST(PrefStore, DeletesReachTheFile) {
    TempDir dir;
    {
        PrefStore prefs(dir.path());
        prefs.SetInt("item_2003", 1);
        prefs.SetInt("item_2004", 1);
        prefs.DeleteKey("item_2003");
        // Deleting a key that does not exist must leave the neighbouring rows alone.
        prefs.DeleteKey("never_there");
        EXPECT_FALSE(prefs.HasKey("item_2003"));
    }
    {
        PrefStore prefs(dir.path());
        EXPECT_FALSE(prefs.HasKey("item_2003"));
        EXPECT_TRUE(prefs.HasKey("item_2004"));
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("item_2004"));
        prefs.SetInt("afterwards", 1);
    }
    PrefStore prefs(dir.path());
    EXPECT_FALSE(prefs.HasKey("item_2004"));
    EXPECT_EQ(prefs.GetInt("afterwards"), 1);
}

// The nested Batch and the delete of an absent key must not end the outer batch early or make it
// fail; the values are checked in memory first and then from the file.
TEST(PrefStore, BatchCommitsEveryWrite) {
    TempDir dir;
    {
        PrefStore prefs(dir.path());
        prefs.SetString("0_2000", "2001");
        prefs.Batch([](PrefStore& p) {
            p.SetString("0_2000", "2003");
            p.SetString("0_3000", "3002");
            p.Batch([](PrefStore& inner) { inner.SetString("layer_0_10000", "0"); });  // joins the outer one
            p.DeleteKey("0_4000");
        });
        EXPECT_EQ(prefs.GetString("0_2000"), "2003");
    }
    PrefStore prefs(dir.path());
    EXPECT_EQ(prefs.GetString("0_2000"), "2003");
    EXPECT_EQ(prefs.GetString("0_3000"), "3002");
    EXPECT_EQ(prefs.GetString("layer_0_10000"), "0");
}

// The batch mixes the kinds of change an undo has to cover: overwrite, overwrite twice, delete
// after write, new key, and wiping everything. Memory is checked before the store closes and the
// file after it.
TEST(PrefStore, BatchThatThrowsLeavesMemoryAndFileAsBefore) {
    TempDir dir;
    {
        PrefStore prefs(dir.path());
        prefs.SetString("0_2000", "2001");
        prefs.SetInt("skipTicket", 4);
        EXPECT_THROW(prefs.Batch([](PrefStore& p) {
            p.SetString("0_2000", "2009");
            // Two writes to one key show which value the undo returns to. It must be 4, from
            // before the batch, and not 3, from before the latest write.
            p.SetInt("skipTicket", 3);
            p.SetInt("skipTicket", 2);
            p.DeleteKey("0_2000");
            p.SetString("0_3000", "3002");
            p.DeleteAll();
            p.SetInt("fresh", 1);
            throw std::runtime_error("interrupted");
        }),
                     std::runtime_error);
        EXPECT_EQ(prefs.GetString("0_2000"), "2001");
        EXPECT_EQ(prefs.GetInt("skipTicket"), 4);
        EXPECT_FALSE(prefs.HasKey("0_3000"));
        EXPECT_FALSE(prefs.HasKey("fresh"));
        // The store still takes writes afterwards.
        prefs.SetInt("after", 1);
    }
    PrefStore prefs(dir.path());
    EXPECT_EQ(prefs.GetString("0_2000"), "2001");
    EXPECT_EQ(prefs.GetInt("skipTicket"), 4);
    EXPECT_FALSE(prefs.HasKey("0_3000"));
    EXPECT_FALSE(prefs.HasKey("fresh"));
    EXPECT_EQ(prefs.GetInt("after"), 1);
}

// A child process saves an outfit in one batch and dies before the batch ends: the file must hold
// the previous outfit whole, and the batches it finished before must all be there.
enum class Death { Killed, Exited };
// GoogleTest finds PrintTo by argument-dependent lookup and uses it to show the parameter in its
// output.
void PrintTo(Death d, std::ostream* os) { *os << (d == Death::Killed ? "SIGKILL" : "_exit"); }

class PrefStoreCrash : public ::testing::TestWithParam<Death> {};

// Both kinds of death skip C++ destructors, so neither the end of the batch nor the closing of the
// store runs in the child. What the parent then reads is what SQLite restores from the files left
// behind.
TEST_P(PrefStoreCrash, BatchInterruptedByTheProcessDyingLeavesTheOldValues) {
    TempDir dir;
    {
        // This scope closes the store before the fork, since an SQLite connection must not be
        // carried into a child process. The child opens its own.
        PrefStore prefs(dir.path());
        for (int c = 1; c <= 24; ++c) prefs.SetString("0_" + std::to_string(c * 1000), "old");
        prefs.SetInt("skipTicket", 4);
    }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Each side closes the pipe end it does not use. With its own write end closed, the
        // parent's read returns 0 if the child dies early, and the test fails instead of hanging.
        close(ready[0]);
        PrefStore prefs(dir.path());
        // This batch completes, so it must outlive the crash. The next one deletes the same key,
        // and finding "finished" at the end proves both that this commit held and that the later
        // delete was undone.
        prefs.Batch([](PrefStore& p) { p.SetString("1_1000", "finished"); });
        prefs.Batch([&](PrefStore& p) {
            for (int c = 1; c <= 24; ++c) p.SetString("0_" + std::to_string(c * 1000), "new");
            p.SetInt("skipTicket", 3);
            p.DeleteKey("1_1000");
            // Leaves from inside the callback, after the writes but before Batch can commit. In
            // the other case the child signals through the pipe and waits at the same point to be
            // killed.
            if (GetParam() == Death::Exited) _exit(0);
            (void)!write(ready[1], "w", 1);
            pause();
        });
        _exit(1);  // never reached when the parent kills us
    }
    close(ready[1]);
    if (GetParam() == Death::Killed) {
        char c;
        // Waits for the child's byte, which is sent after the last write of the batch. Killing it
        // sooner might strike before the batch had changed anything, and the test would prove
        // nothing.
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        kill(child, SIGKILL);
    }
    close(ready[0]);
    int status = 0;
    // The child must be gone before the store is opened again, because a living process could
    // still hold its locks on the file. Waiting also reaps it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (GetParam() == Death::Killed) {
        // Confirms that the signal ended the child, and not the _exit(1) behind the batch.
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    PrefStore prefs(dir.path());
    ASSERT_TRUE(prefs.IsPersistent()) << prefs.LastError();
    for (int c = 1; c <= 24; ++c) EXPECT_EQ(prefs.GetString("0_" + std::to_string(c * 1000)), "old") << c;
    EXPECT_EQ(prefs.GetInt("skipTicket"), 4);
    EXPECT_EQ(prefs.GetString("1_1000"), "finished");
}

INSTANTIATE_TEST_SUITE_P(Deaths, PrefStoreCrash, ::testing::Values(Death::Killed, Death::Exited),
                         [](const auto& info) { return info.param == Death::Killed ? "SIGKILL" : "Exit"; });

TEST(PrefStore, FileThatIsNotADatabaseIsKeptAndTheGameRunsInMemory) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    const std::string garbage = "this is not a database, it is a note the player left here\n";
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before the store looks at it.
    std::ofstream(file, std::ios::binary) << garbage;

    {
        PrefStore prefs(dir.path());
        EXPECT_FALSE(prefs.IsPersistent());
        EXPECT_NE(prefs.LastError().find(file.string()), std::string::npos) << prefs.LastError();
        EXPECT_NE(prefs.LastError().find("in memory"), std::string::npos) << prefs.LastError();
        // The fallback store must still work for the rest of the run, for single writes and
        // batches alike, while the note on disk keeps its bytes.
        prefs.SetInt("musicOn", 0);
        prefs.Batch([](PrefStore& p) { p.SetString("gameVer", "1.0.5"); });
        EXPECT_EQ(prefs.GetInt("musicOn", 1), 0);
        EXPECT_EQ(prefs.GetString("gameVer"), "1.0.5");
    }
    EXPECT_EQ(ReadBytes(file), garbage);
}

TEST(PrefStore, DataFolderThatCannotBeMadeFallsBackToMemory) {
    TempDir dir;
    // A regular file stands where a parent folder is needed, so creating "data" below it fails for
    // root too. A folder closed by its mode bits would not stop root.
    std::ofstream(dir.path() / "file") << "x";
    PrefStore prefs(dir.path() / "file" / "data");
    EXPECT_FALSE(prefs.IsPersistent());
    EXPECT_FALSE(prefs.LastError().empty());
    prefs.SetInt("soundOn", 1);
    EXPECT_EQ(prefs.GetInt("soundOn"), 1);
}

TEST(PrefStore, RowsOfTheWrongTypeReadSafely) {
    TempDir dir;
    { PrefStore prefs(dir.path()); }
    const fs::path file = dir.path() / "prefs.sqlite";
    ExecOnFile(file,
               "INSERT INTO prefs VALUES ('text_int', 'int', 'abc');"
               "INSERT INTO prefs VALUES ('real_int', 'int', 3.5);"
               "INSERT INTO prefs VALUES ('huge_int', 'int', 99999999999);"
               "INSERT INTO prefs VALUES ('blob_int', 'int', X'0102');"
               "INSERT INTO prefs VALUES ('hand_int', 'int', '42');"
               "INSERT INTO prefs VALUES ('padded_int', 'int', ' 42');"
               "INSERT INTO prefs VALUES ('number_string', 'string', 7);"
               "INSERT INTO prefs VALUES ('blob_string', 'string', X'6869');"
               "PRAGMA ignore_check_constraints = 1;"
               "INSERT INTO prefs VALUES ('odd_kind', 'float', 1);");

    PrefStore prefs(dir.path());
    ASSERT_TRUE(prefs.IsPersistent()) << prefs.LastError();
    EXPECT_EQ(prefs.UnreadableRows(), 6);
    for (const char* key : {"text_int", "real_int", "huge_int", "blob_int", "padded_int", "odd_kind"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
        // An unusable row counts as absent, so the default of -1 comes back and not a
        // half-converted number such as 3 for 3.5.
        EXPECT_EQ(prefs.GetInt(key, -1), -1) << key;
    }
    EXPECT_EQ(prefs.GetInt("hand_int"), 42);
    EXPECT_EQ(prefs.GetString("number_string"), "7");
    EXPECT_EQ(prefs.GetString("blob_string"), "hi");

    // Writing such a key again replaces the bad row.
    prefs.SetInt("text_int", 5);
    // Opened while the first store is still alive, so the write must already be committed. One of
    // the six bad rows was replaced, which leaves five.
    PrefStore reopened(dir.path());
    EXPECT_EQ(reopened.GetInt("text_int"), 5);
    EXPECT_EQ(reopened.UnreadableRows(), 5);
}

TEST(PrefStore, TableOfAnotherShapeIsNotUsed) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    // The table has the expected name but other columns, so a check for the name alone would
    // accept it.
    ExecOnFile(file, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', 'b');");
    PrefStore prefs(dir.path());
    EXPECT_FALSE(prefs.IsPersistent());
    EXPECT_FALSE(prefs.LastError().empty());
}

// Stores the game does not own or cannot write: another program's database, a read-only file or
// folder, a database another process holds, a busy file during play. Nothing on disk changes that is
// not ours, a readable file is read, and every refused write is said, never silent.

// A player's store with a saved outfit and tickets, closed cleanly.
void WritePlayerStore(const fs::path& dir) {
    PrefStore prefs(dir);
    ASSERT_TRUE(prefs.IsPersistent()) << prefs.LastError();
    prefs.SetString("gameVer", "1.0.5");
    prefs.SetInt("skipTicket", 7);
    prefs.SetString("0_10000", "10003");
}

// Runs `body` where the file system refuses writes to what it names: as root (who may write
// anything) in a child process that has given up root, else in this process.
void AsUnprivileged(const std::function<void()>& body) {
    if (geteuid() != 0) return body();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to go first: once the user id is given up, the process may no longer
        // change its group. Status 3 keeps a failed switch apart from failed checks, which give 1.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        body();
        // Failures noted in the child exist only in its copy of the memory, so the exit status has
        // to carry them to the parent. _exit also keeps the child from returning into the test
        // runner and running the remaining tests a second time.
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks in the unprivileged process failed (see above)";
}

TEST(PrefStoreHostile, AnotherProgramsDatabaseIsNeitherSwitchedToWalNorAdopted) {
    TempDir dir;
    ExecOnFile(dir.path() / "prefs.sqlite",
               "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES ('shopping list')");
    // Switching a database to WAL rewrites its header, so a plain comparison of bytes catches even
    // a change that touches no table.
    const std::string before = ReadBytes(dir.path() / "prefs.sqlite");
    int refusals = 0;
    {
        PrefStore prefs(dir.path());
        prefs.SetRefusalListener([&](const std::string&) { ++refusals; });
        EXPECT_FALSE(prefs.IsPersistent());
        EXPECT_TRUE(prefs.RefusesWrites());
        EXPECT_NE(prefs.LastError().find("another program"), std::string::npos) << prefs.LastError();
        EXPECT_FALSE(prefs.SetInt("musicOn", 0));  // kept for the run, said to be refused
        EXPECT_EQ(prefs.GetInt("musicOn", 1), 0);
    }
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(ReadBytes(dir.path() / "prefs.sqlite"), before);
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.sqlite-wal"));
}

// Every file in a folder with its bytes: what "left untouched" means, -wal and -shm included.
std::map<std::string, size_t> FolderBytes(const fs::path& dir) {
    // Stores a hash of the content under each file name. Comparing two such maps reveals a file
    // that was added, removed or changed, so a stray -wal left by merely opening the database
    // counts as a difference.
    std::map<std::string, size_t> out;
    for (const auto& e : fs::directory_iterator(dir))
        out[e.path().filename().string()] = std::hash<std::string>{}(ReadBytes(e.path()));
    return out;
}

// Another program's database in WAL mode, its writer gone without closing: the log and its index
// still beside it, the table only in the log.
void ForeignWalDatabase(const fs::path& file) {
    // A child process is used because closing the last connection would copy the log into the
    // database and delete it. Ending the process without a close leaves both side files in place.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.string().c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES ('x')",
                     nullptr, nullptr, nullptr);
        _exit(0);  // no close: nothing is checkpointed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(fs::exists(file.string() + "-wal") && fs::exists(file.string() + "-shm"));
}

// One of ours as the sqlite3 shell or an older build leaves it (rollback journal), with a page in
// the middle overwritten.
void OursWithACorruptPage(const fs::path& file) {
    // Rows 0 to 400 of 200 characters each come to more than 80,000 bytes, well above the eight
    // pages of 4096 checked below. The overwritten page therefore lies inside the data.
    ExecOnFile(file,
               "PRAGMA page_size=4096; CREATE TABLE prefs(key TEXT PRIMARY KEY, "
               "type TEXT NOT NULL CHECK (type IN ('int','string')), value NOT NULL); "
               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
               "INSERT INTO prefs SELECT 'k' || i, 'string', printf('%0200d', i) FROM n");
    ASSERT_GT(fs::file_size(file), 8 * 4096u);
    // Opening for both reading and writing keeps the existing content; out alone would truncate
    // the file.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // Offset 20480 is the start of the sixth page. The first page with the database header stays
    // intact, so the file still looks like a database and the damage shows only when later pages
    // are read.
    f.seekp(5 * 4096);
    const std::string junk(4096, '\x5a');
    f.write(junk.data(), std::streamsize(junk.size()));
}

struct StrangeStoreCase {
    const char* name;
    // Builds the strange file at the given path. It runs before the snapshot, so its own side
    // files belong to the expected state.
    std::function<void(const fs::path&)> make;
    const char* said;  // what the message must name
};

class PrefStoreStrangeFile : public testing::TestWithParam<StrangeStoreCase> {};

TEST_P(PrefStoreStrangeFile, IsLeftUntouchedAndTheMessageSaysSo) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    GetParam().make(file);
    const auto before = FolderBytes(dir.path());
    {
        PrefStore prefs(dir.path());
        EXPECT_FALSE(prefs.IsPersistent());
        EXPECT_TRUE(prefs.RefusesWrites());
        EXPECT_NE(prefs.LastError().find("left untouched"), std::string::npos) << prefs.LastError();
        EXPECT_NE(prefs.LastError().find(GetParam().said), std::string::npos) << prefs.LastError();
        EXPECT_FALSE(prefs.SetInt("musicOn", 0));
        EXPECT_FALSE(prefs.Batch([](PrefStore& p) { p.SetString("gameVer", "1.0.5"); }));
        // The late time rules out a refusal for trying too soon: a file that is not ours must stay
        // unwritten on a retry as well.
        EXPECT_FALSE(prefs.RetryPending(100));
    }
    EXPECT_EQ(FolderBytes(dir.path()), before);
}

// The cases differ in where the evidence lies: tables found only in the log, a bad page in a store
// of our own, a view with no table at all, and a WAL-mode database that was closed normally.
// Looking for tables in the main file alone would take some of these for an empty database.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefStoreStrangeFile,
    testing::Values(
        StrangeStoreCase{"ForeignWalDatabase", ForeignWalDatabase, "another program"},
        StrangeStoreCase{"OursWithACorruptPage", OursWithACorruptPage, "damaged"},
        StrangeStoreCase{"OnlyAView",
                         [](const fs::path& f) { ExecOnFile(f, "CREATE VIEW answers AS SELECT 42"); },
                         "another program"},
        StrangeStoreCase{"ATableAndATriggerOfAnotherProgram",
                         [](const fs::path& f) {
                             ExecOnFile(f,
                                        "CREATE TABLE log(t); CREATE TRIGGER keep AFTER INSERT ON log BEGIN "
                                        "SELECT 1; END; PRAGMA journal_mode=WAL");
                         },
                         "another program"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReadOnlyCase {
    const char* name;
    // Run as root, the body executes as another user, so the last octal digit of each mode
    // decides. Run as an ordinary user, the first digit does. Both must therefore deny the write
    // under test.
    fs::perms filePerms, folderPerms;
};

class PrefStoreReadOnly : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(PrefStoreReadOnly, IsReadAndPlayedReadOnlyWithEveryWriteRefused) {
    TempDir dir;
    WritePlayerStore(dir.path());
    const std::string before = ReadBytes(dir.path() / "prefs.sqlite");
    fs::permissions(dir.path() / "prefs.sqlite", GetParam().filePerms);
    // mkdtemp makes the folder accessible to its owner alone, so this also lets the unprivileged
    // child enter it.
    fs::permissions(dir.path(), GetParam().folderPerms);
    AsUnprivileged([&] {
        int refusals = 0;
        PrefStore prefs(dir.path());
        prefs.SetRefusalListener([&](const std::string&) { ++refusals; });
        EXPECT_TRUE(prefs.IsReadOnly()) << prefs.LastError();
        EXPECT_TRUE(prefs.RefusesWrites());
        // The player's file is read: not a fresh install.
        EXPECT_EQ(prefs.GetString("gameVer"), "1.0.5");
        EXPECT_EQ(prefs.GetInt("skipTicket"), 7);
        EXPECT_EQ(prefs.GetString("0_10000"), "10003");
        EXPECT_FALSE(prefs.SetInt("skipTicket", 12));
        EXPECT_FALSE(prefs.Batch([](PrefStore& p) { p.SetString("0_10000", "10004"); }));
        EXPECT_EQ(prefs.GetInt("skipTicket"), 12);  // the run goes on with what the player did
        // One for the single write and one for the whole batch.
        EXPECT_EQ(refusals, 2);
    });
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(dir.path() / "prefs.sqlite"), before);
}

// The second case leaves the file writable by its owner and closes only the folder. SQLite needs
// to create its journal or log beside the database, so a folder without write permission is enough
// to prevent writing.
INSTANTIATE_TEST_SUITE_P(Files, PrefStoreReadOnly,
                         testing::Values(ReadOnlyCase{"ReadOnlyFile", fs::perms(0444), fs::perms(0777)},
                                         ReadOnlyCase{"ReadOnlyFolder", fs::perms(0644), fs::perms(0555)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStoreHostile, AFolderThatTakesWritesAgainGetsWhatWasRefusedAndLaterWrites) {
    TempDir dir;
    WritePlayerStore(dir.path());
    // Owned by the unprivileged player, who can make the folder writable again as a disk regains space.
    ASSERT_EQ(chown(dir.path().c_str(), 65534, 65534), 0);
    // File and folder change hands together, since mode 0755 below lets only the owner create
    // files in the folder and the child runs under this user id.
    ASSERT_EQ(chown((dir.path() / "prefs.sqlite").c_str(), 65534, 65534), 0);
    fs::permissions(dir.path(), fs::perms(0555));
    AsUnprivileged([&] {
        PrefStore prefs(dir.path());
        ASSERT_TRUE(prefs.IsReadOnly()) << prefs.LastError();
        EXPECT_FALSE(prefs.SetInt("skipTicket", 6));
        EXPECT_FALSE(prefs.RetryPending(1.0));  // still refused: still read-only
        fs::permissions(dir.path(), fs::perms(0755));
        // The store must leave its read-only state by itself here. The refused 6 goes to the file
        // now, and the later 10006 is stored directly. The reopened store below runs in the
        // parent, which shares no memory with the child, so it can know both only from disk.
        EXPECT_TRUE(prefs.RetryPending(2.0)) << prefs.LastError();
        EXPECT_FALSE(prefs.IsReadOnly());
        EXPECT_TRUE(prefs.IsPersistent());
        EXPECT_TRUE(prefs.SetString("0_10000", "10006"));  // and the run goes on with the file
        EXPECT_EQ(prefs.GetString("gameVer"), "1.0.5");
    });
    fs::permissions(dir.path(), fs::perms::owner_all);
    PrefStore reopened(dir.path());
    EXPECT_EQ(reopened.GetInt("skipTicket"), 6);
    EXPECT_EQ(reopened.GetString("0_10000"), "10006");
    EXPECT_EQ(reopened.GetString("gameVer"), "1.0.5");
}

TEST(PrefStoreHostile, DatabaseAnotherProcessHoldsIsReadNotTakenForAFreshInstall) {
    TempDir dir;
    WritePlayerStore(dir.path());
    // The lock is taken before the store opens, so the very first read meets it. In the busy test
    // below the store opens first and starts out persistent.
    StoreLock hold(dir.path() / "prefs.sqlite", StoreLock::Kind::Everyone);
    ASSERT_TRUE(hold.ok());
    PrefStore prefs(dir.path());
    EXPECT_TRUE(prefs.IsReadOnly()) << prefs.LastError();
    EXPECT_EQ(prefs.GetString("gameVer"), "1.0.5");
    EXPECT_EQ(prefs.GetInt("skipTicket"), 7);
    EXPECT_FALSE(prefs.SetInt("skipTicket", 8));
    EXPECT_FALSE(prefs.RetryPending(1.0));  // still held: tried, and not waited for
    hold.Release();
    EXPECT_TRUE(prefs.RetryPending(2.0)) << prefs.LastError();
    EXPECT_FALSE(prefs.IsReadOnly());
    // A second store reads the 8 while the first is still open, so the retry itself must have
    // written it and not the closing of the first store.
    EXPECT_EQ(PrefStore(dir.path()).GetInt("skipTicket"), 8);
}

TEST(PrefStoreHostile, BusyWriteIsRefusedAtOnceKeptPendingAndStoredWhenTheFileIsFree) {
    TempDir dir;
    WritePlayerStore(dir.path());
    PrefStore prefs(dir.path());
    ASSERT_TRUE(prefs.IsPersistent()) << prefs.LastError();
    std::vector<std::string> told;
    prefs.SetRefusalListener([&](const std::string& m) { told.push_back(m); });
    {
        StoreLock hold(dir.path() / "prefs.sqlite", StoreLock::Kind::Writers);
        ASSERT_TRUE(hold.ok());
        EXPECT_FALSE(prefs.SetInt("skipTicket", 9));
        // Two keys in one batch make one notice but two pending writes. With the single write
        // before it that gives two notices and three pending.
        EXPECT_FALSE(prefs.Batch([](PrefStore& p) {
            p.SetString("0_10000", "10005");
            p.SetString("layer_0_10000", "1");
        }));
        ASSERT_EQ(told.size(), 2u);
        EXPECT_NE(told[0].find("skipTicket"), std::string::npos) << told[0];
        EXPECT_EQ(prefs.PendingWrites(), 3u);
        EXPECT_FALSE(prefs.RetryPending(10.0));  // still held
        EXPECT_EQ(prefs.PendingWrites(), 3u);
    }
    // The lock is already gone, so only the time can refuse this call: 0.5 after the last attempt
    // is too soon, while 1.0 after it is accepted.
    EXPECT_FALSE(prefs.RetryPending(10.5));  // tried a moment ago: not again yet
    EXPECT_TRUE(prefs.RetryPending(11.0));
    EXPECT_EQ(prefs.PendingWrites(), 0u);
    EXPECT_EQ(told.size(), 2u);  // a retry that fails is not told again

    PrefStore reopened(dir.path());
    EXPECT_EQ(reopened.GetInt("skipTicket"), 9);
    EXPECT_EQ(reopened.GetString("0_10000"), "10005");
    EXPECT_EQ(reopened.GetString("layer_0_10000"), "1");
}

// What the store says on the SDL log while it lives.
class LogLines {
  public:
    LogLines() {
        // The old function and its data are saved before they are replaced, so that the destructor
        // can put them back. SDL hands the data pointer to each call, which is how the captureless
        // lambda reaches this object; the object must therefore stay at its address.
        SDL_LogGetOutputFunction(&oldFn_, &oldData_);
        SDL_LogSetOutputFunction([](void* self, int, SDL_LogPriority,
                                    const char* m) { static_cast<LogLines*>(self)->lines.push_back(m); },
                                 this);
    }
    // Without this, later log calls would go through a pointer to a destroyed object.
    ~LogLines() { SDL_LogSetOutputFunction(oldFn_, oldData_); }
    int Containing(std::string_view text) const {
        int n = 0;
        // Counts lines and not occurrences: a line that holds the text twice adds one.
        for (const auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

  private:
    SDL_LogOutputFunction oldFn_ = nullptr;
    void* oldData_ = nullptr;
};

TEST(PrefStoreHostile, RefusedWritesAreLoggedOncePerCauseThenCounted) {
    TempDir dir;
    WritePlayerStore(dir.path());
    // Declared outside the store's scope, so it is still listening while the store closes.
    LogLines log;
    int told = 0;
    {
        PrefStore prefs(dir.path());
        prefs.SetRefusalListener([&](const std::string&) { ++told; });
        {
            StoreLock hold(dir.path() / "prefs.sqlite", StoreLock::Kind::Writers);
            ASSERT_TRUE(hold.ok());
            for (int i = 0; i < 500; ++i) prefs.SetInt("skipTicket", i);
            for (int i = 0; i < 20; ++i)
                prefs.Batch([&](PrefStore& p) { p.SetString("0_10000", std::to_string(i)); });
        }
        // 500 single writes and 20 batches make 520, a batch counting once. The first is logged in
        // full, which leaves the 519 that the summary line reports after the retry succeeds.
        EXPECT_EQ(prefs.RefusedWrites(), 520);
        EXPECT_EQ(told, 520);  // the player's toast still hears of each
        // The single writes and the batches were refused for one cause: one line says it.
        EXPECT_EQ(log.Containing("database is locked"), 1) << log.lines.size() << " lines";
        EXPECT_TRUE(prefs.RetryPending(100));
        EXPECT_EQ(log.Containing("519 more write(s) were refused: database is locked"), 1);
        // A new refusal after the file took the writes again is said again.
        StoreLock again(dir.path() / "prefs.sqlite", StoreLock::Kind::Writers);
        ASSERT_TRUE(again.ok());
        EXPECT_FALSE(prefs.SetInt("skipTicket", 3));
        // Two lines in total: the first refusal of the loop and this one. The successful retry in
        // between ended the earlier run of refusals.
        EXPECT_EQ(log.Containing("cannot store \"skipTicket\": database is locked"), 2);
    }
    // The second lock is declared after the store and so is destroyed before it. The file is free
    // when the store closes, and the pending 3 can still be written.
    EXPECT_EQ(PrefStore(dir.path()).GetInt("skipTicket"), 3);
}

TEST(PrefStoreHostile, WritesStillPendingAtQuitGetALastTry) {
    TempDir dir;
    WritePlayerStore(dir.path());
    {
        PrefStore prefs(dir.path());
        StoreLock hold(dir.path() / "prefs.sqlite", StoreLock::Kind::Writers);
        ASSERT_TRUE(hold.ok());
        // No retry is called in this test, so the value can reach the file only while the store is
        // being destroyed at the end of the block.
        EXPECT_FALSE(prefs.SetString("0_10000", "10009"));
        hold.Release();
    }
    EXPECT_EQ(PrefStore(dir.path()).GetString("0_10000"), "10009");
}

TEST(PrefStoreHostile, RefusedBatchThatKeepsNothingLeavesMemoryAsBefore) {
    TempDir dir;
    WritePlayerStore(dir.path());
    PrefStore prefs(dir.path());
    StoreLock hold(dir.path() / "prefs.sqlite", StoreLock::Kind::Writers);
    ASSERT_TRUE(hold.ok());
    EXPECT_FALSE(prefs.Batch(
        [](PrefStore& p) {
            p.SetInt("skipTicket", 12);
            p.SetInt("ticketFree", 1);
        },
        /*keepRefused=*/false));
    // With keepRefused false the refused batch is undone in memory too: the old 7 returns, the new
    // key vanishes and nothing waits for a retry. In the busy test, which leaves the argument out,
    // the values stay and are pending.
    EXPECT_EQ(prefs.GetInt("skipTicket"), 7);
    EXPECT_FALSE(prefs.HasKey("ticketFree"));
    EXPECT_EQ(prefs.PendingWrites(), 0u);
}

}  // namespace
