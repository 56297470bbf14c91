#include "platform/store/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using store::FolderLock;

struct Folder {
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "folder_lock_XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

TEST(FolderLock, ASecondHolderIsTurnedAwayUntilTheFirstLetsGo) {
    Folder f;
    {
        FolderLock first(f.path);
        ASSERT_TRUE(first.held());
        EXPECT_TRUE(first.message().empty());
        FolderLock second(f.path);
        EXPECT_FALSE(second.held());
        EXPECT_NE(second.message().find(f.path.string()), std::string::npos) << second.message();
        EXPECT_NE(second.message().find("already running"), std::string::npos) << second.message();
    }
    EXPECT_TRUE(FolderLock(f.path).held());
    // Nothing is left in the folder: the lock is on the folder itself.
    EXPECT_TRUE(fs::is_empty(f.path));
}

TEST(FolderLock, AKilledHolderLeavesNoStaleLock) {
    Folder f;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock mine(f.path);
        const char c = mine.held() ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    EXPECT_FALSE(FolderLock(f.path).held());  // held by the other process
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(FolderLock(f.path).held());
    close(ready[0]);
    close(ready[1]);
}

TEST(FolderLock, AFolderThatCannotBeOpenedDoesNotStopALoneGame) {
    // The store says what is wrong with such a folder; the lock only keeps a second game out.
    EXPECT_TRUE(FolderLock("/nonexistent/dressup-data").held());
}

}  // namespace
