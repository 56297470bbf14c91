// Stores the game does not own or cannot write: another program's database, a read-only file or
// folder, a database another process holds, a busy file during play. Nothing on disk changes that is
// not ours, a readable file is read, and every refused write is said, never silent.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/store/prefs.h"
#include "support/store_lock.h"

namespace {

namespace fs = std::filesystem;
using store::PrefStore;
using testing_support::StoreLock;

class TempDir {
  public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "prefs_hostile_XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path file() const { return path_ / "prefs.sqlite"; }

  private:
    fs::path path_;
};

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Exec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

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
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        body();
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks in the unprivileged process failed (see above)";
}

TEST(PrefStoreHostile, AnotherProgramsDatabaseIsNeitherSwitchedToWalNorAdopted) {
    TempDir dir;
    Exec(dir.file(), "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES ('shopping list')");
    const std::string before = Bytes(dir.file());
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
    EXPECT_EQ(Bytes(dir.file()), before);
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.sqlite-wal"));
}

struct ReadOnlyCase {
    const char* name;
    fs::perms filePerms, folderPerms;
};

class PrefStoreReadOnly : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(PrefStoreReadOnly, IsReadAndPlayedReadOnlyWithEveryWriteRefused) {
    TempDir dir;
    WritePlayerStore(dir.path());
    const std::string before = Bytes(dir.file());
    fs::permissions(dir.file(), GetParam().filePerms);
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
        EXPECT_EQ(refusals, 2);
    });
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(Bytes(dir.file()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefStoreReadOnly,
    testing::Values(ReadOnlyCase{"ReadOnlyFile", fs::perms(0444), fs::perms(0777)},
                    ReadOnlyCase{"ReadOnlyFolder", fs::perms(0644), fs::perms(0555)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStoreHostile, DatabaseAnotherProcessHoldsIsReadNotTakenForAFreshInstall) {
    TempDir dir;
    WritePlayerStore(dir.path());
    StoreLock hold(dir.file(), StoreLock::Kind::Everyone);
    ASSERT_TRUE(hold.ok());
    PrefStore prefs(dir.path());
    EXPECT_TRUE(prefs.IsReadOnly()) << prefs.LastError();
    EXPECT_EQ(prefs.GetString("gameVer"), "1.0.5");
    EXPECT_EQ(prefs.GetInt("skipTicket"), 7);
    EXPECT_FALSE(prefs.SetInt("skipTicket", 8));
}

TEST(PrefStoreHostile, BusyWriteIsRefusedAtOnceKeptPendingAndStoredWhenTheFileIsFree) {
    TempDir dir;
    WritePlayerStore(dir.path());
    PrefStore prefs(dir.path());
    ASSERT_TRUE(prefs.IsPersistent()) << prefs.LastError();
    std::vector<std::string> told;
    prefs.SetRefusalListener([&](const std::string& m) { told.push_back(m); });
    {
        StoreLock hold(dir.file(), StoreLock::Kind::Writers);
        ASSERT_TRUE(hold.ok());
        EXPECT_FALSE(prefs.SetInt("skipTicket", 9));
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
    EXPECT_FALSE(prefs.RetryPending(10.5));  // tried a moment ago: not again yet
    EXPECT_TRUE(prefs.RetryPending(11.0));
    EXPECT_EQ(prefs.PendingWrites(), 0u);
    EXPECT_EQ(told.size(), 2u);  // a retry that fails is not told again

    PrefStore reopened(dir.path());
    EXPECT_EQ(reopened.GetInt("skipTicket"), 9);
    EXPECT_EQ(reopened.GetString("0_10000"), "10005");
    EXPECT_EQ(reopened.GetString("layer_0_10000"), "1");
}

TEST(PrefStoreHostile, RefusedBatchThatKeepsNothingLeavesMemoryAsBefore) {
    TempDir dir;
    WritePlayerStore(dir.path());
    PrefStore prefs(dir.path());
    StoreLock hold(dir.file(), StoreLock::Kind::Writers);
    ASSERT_TRUE(hold.ok());
    EXPECT_FALSE(prefs.Batch(
        [](PrefStore& p) {
            p.SetInt("skipTicket", 12);
            p.SetInt("ticketFree", 1);
        },
        /*keepRefused=*/false));
    EXPECT_EQ(prefs.GetInt("skipTicket"), 7);
    EXPECT_FALSE(prefs.HasKey("ticketFree"));
    EXPECT_EQ(prefs.PendingWrites(), 0u);
}

}  // namespace
