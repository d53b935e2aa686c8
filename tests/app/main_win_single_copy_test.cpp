#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "core/ui/single_copy.h"
#include "support/app_scope.h"
#include "support/test_env.h"

namespace {

using testui::argc;
using testui::argv;

// Waits here only guard against a hang: the outcome never depends on them.
constexpr int HangGuardMs = 60000;

// Runs the event loop (the listening copy's side) until Done, or a minute.
template <typename F>
void ServeUntil(F Done) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::milliseconds(HangGuardMs);
  while (!Done() && std::chrono::steady_clock::now() < guard) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
}

// Every file under Root with its size and modification time.
std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> Snapshot(
    const std::string& Root) {
  std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(Root, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (it->is_regular_file(ec)) files[it->path().string()] = {it->file_size(ec), it->last_write_time(ec)};
  }
  return files;
}

// The built program: named by the build, or beside this test program.
std::string ProgramPath() {
#ifdef LINTORA_PROGRAM
  if (std::filesystem::exists(LINTORA_PROGRAM)) return LINTORA_PROGRAM;
#endif
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto candidate = self.parent_path() / "bin" / "lintora";
    if (std::filesystem::exists(candidate)) return candidate.string();
  }
  return "";
}

class SingleCopyTest : public ::testing::Test {
protected:
  testenv::TempDir dir{"lintora-single"};
  testenv::ScopedEnv env;
  std::unique_ptr<QCoreApplication> app;
  void SetUp() override {
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    std::filesystem::create_directories(dir / "run");
    ::chmod((dir / "run").c_str(), 0700);
    env.Set("XDG_RUNTIME_DIR", dir / "run");
  }
};

}  // namespace

TEST_F(SingleCopyTest, TheSocketLiesInTheUsersRuntimeFolder) {
  EXPECT_EQ(TSingleCopy::SocketPath(), dir / "run" + "/lintora-" + std::to_string(::getuid()));
}

TEST_F(SingleCopyTest, ALaterStartHandsItsProjectToTheRunningCopy) {
  TSingleCopy first;
  ASSERT_TRUE(first.Listen());
  std::vector<std::string> received;
  first.OnRequest = [&received](const std::string& p) { received.push_back(p); };

  bool handed = false;
  std::thread later(
      [&handed] { handed = TSingleCopy::HandOverToRunningCopy("/home/eng/job one.zvb", HangGuardMs); });
  ServeUntil([&received] { return !received.empty(); });
  later.join();
  EXPECT_TRUE(handed);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], "/home/eng/job one.zvb");

  // A start without a project brings the copy forward all the same.
  std::thread bare([] { TSingleCopy::HandOverToRunningCopy("", HangGuardMs); });
  ServeUntil([&received] { return received.size() >= 2; });
  bare.join();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1], "");
}

TEST_F(SingleCopyTest, NobodyListeningMeansThisIsTheFirstCopy) {
  EXPECT_FALSE(TSingleCopy::HandOverToRunningCopy("x.zvb", 200));
  // A socket left behind by a copy that died is taken over.
  const std::string path = TSingleCopy::SocketPath();
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ::close(fd);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(TSingleCopy::HandOverToRunningCopy("x.zvb", 200));
  TSingleCopy first;
  EXPECT_TRUE(first.Listen());
  TSingleCopy second;
  EXPECT_FALSE(second.Listen());  // a listening copy is never displaced
}

TEST_F(SingleCopyTest, ARequestThatIsNotOursIsIgnored) {
  TSingleCopy first;
  ASSERT_TRUE(first.Listen());
  std::vector<std::string> received;
  first.OnRequest = [&received](const std::string& p) { received.push_back(p); };
  std::thread stranger([] {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, TSingleCopy::SocketPath().c_str(), sizeof addr.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
      const char junk[] = "GET / HTTP/1.0\n\n";
      (void)!::write(fd, junk, sizeof junk - 1);
    }
    ::close(fd);
  });
  stranger.join();
  // A real request after it: once that is served, the stranger's was too.
  std::thread later([] { TSingleCopy::HandOverToRunningCopy("after.zvb", HangGuardMs); });
  ServeUntil([&received] { return !received.empty(); });
  later.join();
  EXPECT_EQ(received, std::vector<std::string>{"after.zvb"});
}

// The program itself, started twice under a temporary home on the offscreen
// platform: the second start hands its file over, ends and writes nothing.
TEST_F(SingleCopyTest, ASecondProgramEndsAtOnceWithoutWritingAnything) {
  const std::string program = ProgramPath();
  if (program.empty()) GTEST_SKIP() << "the built program is not beside the tests";
  const std::string home = dir / "home";
  std::filesystem::create_directories(home);
  const std::string project = dir / "job.zvb";
  testenv::WriteText(project, "<?xml version=\"1.0\"?>\n<LINTORA/>\n");

  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.insert("HOME", QString::fromStdString(home));
  e.insert("XDG_CONFIG_HOME", QString::fromStdString(home + "/.config"));
  e.insert("XDG_DATA_HOME", QString::fromStdString(home + "/.local/share"));
  e.insert("XDG_CONFIG_DIRS", QString::fromStdString(dir / "etc"));
  e.insert("XDG_DATA_DIRS", QString::fromStdString(dir / "share"));
  e.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir / "run"));
  e.insert("QT_QPA_PLATFORM", "offscreen");

  QProcess first;
  first.setProcessEnvironment(e);
  first.start(QString::fromStdString(program), {});
  ASSERT_TRUE(first.waitForStarted(HangGuardMs));
  const std::string socket = TSingleCopy::SocketPath();
  for (const auto guard = std::chrono::steady_clock::now() + std::chrono::milliseconds(HangGuardMs);
       !std::filesystem::exists(socket) && std::chrono::steady_clock::now() < guard;)
    QThread::msleep(10);
  ASSERT_TRUE(std::filesystem::exists(socket)) << "the first copy never listened";
  // Let the first copy finish starting before the files are counted: its
  // notes library is the last thing it writes, and a busy machine can hold it
  // back for longer than any quiet spell, so the folder must hold it and then
  // hold still for a while.
  const std::string notes = home + "/.local/share/Corvane/StdNotes.rfql";
  auto before = Snapshot(dir.path());
  for (int i = 0; i < 240; ++i) {
    QThread::msleep(500);
    const auto now = Snapshot(dir.path());
    if (now == before && i >= 2 && now.count(notes)) break;
    before = now;
  }
  ASSERT_TRUE(before.count(notes)) << "the first copy never wrote its notes library";

  QProcess second;
  second.setProcessEnvironment(e);
  second.start(QString::fromStdString(program), {QString::fromStdString(project)});
  // A guard against a hang, not a speed target: the second copy hands over and ends.
  ASSERT_TRUE(second.waitForFinished(60000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(Snapshot(dir.path()), before);
  EXPECT_EQ(first.state(), QProcess::Running);

  first.kill();
  first.waitForFinished(HangGuardMs);
}
