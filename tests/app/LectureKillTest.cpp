// A lecture save killed with SIGKILL at 20 moments spread over the save (18 points along the bytes
// written, then with every byte written but before the file replaces the old one, then just after)
// leaves the file byte-identical to the old lecture or to the new one. The save runs in a child
// process (this test program again) that stops itself at the given moment and waits to be killed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "framework/core/CMirrorFile.h"
#include "tests/app/LectureTestSupport.h"
#include "tests/e2e/ChildProcess.h"

using apptest::Bytes;

namespace {

constexpr int kMoments = 20;
constexpr int kBytePoints = 18;  // moments 0-17: after that share of the bytes
constexpr int kBoards = 20;

const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Stops the process for good (until it is killed) at the given moment of the save.
class StoppingFile : public CMirrorFile {
 public:
  StoppingFile(int moment, ULONGLONG total, std::string ready) : moment_(moment), total_(total), ready_(std::move(ready)) {}

  void Write(const void* buffer, UINT count) override {
    const auto* bytes = static_cast<const BYTE*>(buffer);
    if (moment_ < kBytePoints) {
      const ULONGLONG stopAt = total_ * static_cast<ULONGLONG>(moment_) / kBytePoints;
      if (written_ + count > stopAt) {
        const UINT part = static_cast<UINT>(stopAt - written_);
        CMirrorFile::Write(bytes, part);
        written_ += part;
        Stop();
      }
    }
    CMirrorFile::Write(bytes, count);
    written_ += count;
  }
  void Close() override {
    if (moment_ == kBytePoints) Stop();
    CMirrorFile::Close();
    if (moment_ == kBytePoints + 1) Stop();
  }

 private:
  [[noreturn]] void Stop() {
    apptest::WriteFileBytes(ready_, Bytes{1});
    for (;;) ::pause();
  }

  int moment_;
  ULONGLONG total_;
  std::string ready_;
  ULONGLONG written_ = 0;
};

class StoppingLecture : public CZurererDoc {
 public:
  StoppingLecture(int moment, ULONGLONG total, std::string ready) : moment_(moment), total_(total), ready_(std::move(ready)) {
    m_bAutoDelete = FALSE;
  }
  CFile* GetFile(LPCWSTR name, UINT flags, CFileException* error) override {
    auto file = std::make_unique<StoppingFile>(moment_, total_, ready_);
    if (!file->Open(name, flags, error)) return nullptr;
    return file.release();
  }

 private:
  int moment_;
  ULONGLONG total_;
  std::string ready_;
};

}  // namespace

// The child's part; it runs only when the parent test starts it.
TEST(LectureKillChild, SaveAndStop) {
  if (std::string(Env("ZURERER_KILL_TARGET")).empty()) GTEST_SKIP() << "started by LectureKill only";
  auto lecture = apptest::LectureOfBoards(kBoards);
  const std::string expected = Env("ZURERER_KILL_EXPECTED");
  const Bytes reference = apptest::SavedBytes(*lecture, expected);
  StoppingLecture doc(std::atoi(Env("ZURERER_KILL_MOMENT")), reference.size(), Env("ZURERER_KILL_READY"));
  // The same lecture as the reference: the boards move over into the stopping document.
  std::swap(doc.m_pDataManager, lecture->m_pDataManager);
  doc.m_meeting.m_dwTargetTime = apptest::kFixedTargetTime;
  doc.OnSaveDocument(CString(Env("ZURERER_KILL_TARGET")));
  FAIL() << "the save was to stop";
}

TEST(LectureKill, KilledSaveLeavesTheOldOrTheNewFile) {
  const std::string dir = apptest::FreshFolder("lecture-kill");
  const std::string target = dir + "/lecture.trv";
  auto old = apptest::NewLecture();
  const Bytes oldBytes = apptest::SavedBytes(*old, dir + "/old.trv");
  int oldSeen = 0, newSeen = 0;
  for (int moment = 0; moment < kMoments; ++moment) {
    SCOPED_TRACE("moment " + std::to_string(moment));
    apptest::WriteFileBytes(target, oldBytes);
    const std::string ready = dir + "/ready" + std::to_string(moment);
    const std::string expected = dir + "/expected" + std::to_string(moment) + ".trv";
    e2e::ChildProcess child;
    std::string error;
    ASSERT_TRUE(child.Start({"/proc/self/exe", "--gtest_filter=LectureKillChild.SaveAndStop"},
                            {"ZURERER_KILL_TARGET=" + target, "ZURERER_KILL_MOMENT=" + std::to_string(moment),
                             "ZURERER_KILL_READY=" + ready, "ZURERER_KILL_EXPECTED=" + expected},
                            error))
        << error;
    // The child says when it has stopped; the wait is bounded, its length never decides the verdict.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (!std::filesystem::exists(ready) && child.Running() && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(std::filesystem::exists(ready)) << child.Ending() << "\n" << child.Output();
    child.Kill();
    const Bytes newBytes = apptest::ReadFileBytes(expected);
    ASSERT_GT(newBytes.size(), oldBytes.size());
    const Bytes now = apptest::ReadFileBytes(target);
    if (now == oldBytes) {
      ++oldSeen;
      EXPECT_LE(moment, kBytePoints) << "the new file was in place before the kill";
    } else {
      ASSERT_EQ(now, newBytes) << "neither the old nor the new lecture";
      ++newSeen;
      EXPECT_EQ(moment, kBytePoints + 1);
    }
  }
  EXPECT_EQ(oldSeen, kMoments - 1);
  EXPECT_EQ(newSeen, 1);
}
