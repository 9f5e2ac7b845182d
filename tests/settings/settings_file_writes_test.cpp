// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/off_thread.h"
#include "settings/ini_file.h"

#include "deadline.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace kurovane;

namespace {

// A writer stopped inside its change: the file read, its own key set, nothing written yet.
struct HeldWriter {
    std::function<void()> release; // lets it write and waits until it has
};

void SetHeldKey(IniText& text)
{
    text.SetValue("Location", "DIR", "/held");
}

// Another program (the companion, say) stopped by SIGSTOP at that point.
HeldWriter HoldInAnotherProcess(const std::string& path)
{
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            IniFile(path).Update([](IniText& text) {
                SetHeldKey(text);
                ::raise(SIGSTOP);
            });
            ::_exit(0);
        } catch (...) {
            ::_exit(1);
        }
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, WUNTRACED), child);
    EXPECT_TRUE(WIFSTOPPED(status));
    return {[child] {
        ::kill(child, SIGCONT);
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }};
}

// Another thread of this program (the creation's worker recording its folder) waiting at that point.
HeldWriter HoldOnAnotherThread(const std::string& path)
{
    struct State {
        std::promise<void> read, go;
        std::future<void> readFuture = read.get_future(), goFuture = go.get_future();
        std::optional<OffThread<>> writer;
    };
    auto state = std::make_shared<State>();
    state->writer.emplace([shared = state.get(), path] { // the state outlives its writer
        IniFile(path).Update([&](IniText& text) {
            SetHeldKey(text);
            shared->read.set_value();
            shared->goFuture.wait();
        });
    });
    state->readFuture.wait();
    return {[state] {
        state->go.set_value();
        state->writer->Take();
    }};
}

// True once a thread waits for the lock of the file (the system lists it after "->").
bool SomeoneWaitsForLock(ino_t file)
{
    std::ifstream locks("/proc/locks");
    const std::string inode = ":" + std::to_string(file) + " ";
    for (std::string line; std::getline(locks, line);) {
        if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

// The other writer goes as far as it can while the first is held: unlocked, it writes and the held
// writer's older text then goes over its key; locked, it waits, and reads the held writer's key.
TEST(SettingsFileWrites, NoWriteIsLostToAnotherWriterBetweenItsReadAndItsRename)
{
    const Deadline deadline(60, "the settings file writers");
    const struct {
        const char* held;
        HeldWriter (*hold)(const std::string& path);
    } cases[] = {{"in another process", HoldInAnotherProcess}, {"on another thread", HoldOnAnotherThread}};
    for (const auto& [held, hold] : cases) {
        SCOPED_TRACE(held);
        TempDir dir;
        const std::string path = dir.Path("kurovane.ini");
        dir.Write("kurovane.ini", "[Navi]\r\nTYPE=x\r\n");
        const HeldWriter writer = hold(path);
        struct stat file {};
        ASSERT_EQ(::stat(path.c_str(), &file), 0);

        std::atomic<bool> written = false;
        OffThread<> other([&] {
            IniFile(path).WriteString("Navi", "DIST", "300m");
            written.store(true);
        });
        while (!written.load() && !SomeoneWaitsForLock(file.st_ino))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        writer.release();
        other.Take();

        const IniFile ini(path);
        EXPECT_EQ(ini.ReadString("Location", "DIR", ""), "/held");
        EXPECT_EQ(ini.ReadString("Navi", "DIST", ""), "300m");
        EXPECT_EQ(ini.ReadString("Navi", "TYPE", ""), "x");
    }
}
