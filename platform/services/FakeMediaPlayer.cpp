/*
 * Provides a scripted media player for tests. One process-wide script, guarded by a recursive
 * mutex, holds the file lengths tests assign, a log of calls and the live players. Open succeeds
 * only for a path given a length. Play records a range, and time moves only when a test calls
 * AdvanceFakeMedia, which steps every playing player and runs its end handler on reaching the end.
 */
#include <map>
#include <mutex>
#include <set>

#include "platform/services/MediaPlayer.h"
#include "platform/services/ServicesTesting.h"

namespace zurerer::services {
namespace {

class FakeMediaPlayer;

struct FakeMediaScript {
  // The mutex is recursive because end handlers run while it is held and may call back into
  // players or the testing functions.
  std::recursive_mutex mutex;
  std::map<std::string, DWORD> lengths;
  std::vector<std::string> log;
  std::set<FakeMediaPlayer*> players;
};

FakeMediaScript& FakeMedia() {
  static FakeMediaScript script;
  return script;
}

class FakeMediaPlayer final : public MediaPlayer {
 public:
  FakeMediaPlayer() {
    std::lock_guard<std::recursive_mutex> lock(FakeMedia().mutex);
    FakeMedia().players.insert(this);
  }
  ~FakeMediaPlayer() override {
    std::lock_guard<std::recursive_mutex> lock(FakeMedia().mutex);
    FakeMedia().players.erase(this);
    // "close" is logged only for a player whose Open succeeded.
    if (opened_) FakeMedia().log.push_back("close");
  }

  MCIERROR Open(const std::string& path) override {
    std::lock_guard<std::recursive_mutex> lock(FakeMedia().mutex);
    // Every attempt is logged, including opens that fail with MCIERR_INVALID_FILE.
    FakeMedia().log.push_back("open " + path);
    auto it = FakeMedia().lengths.find(path);
    if (it == FakeMedia().lengths.end()) return MCIERR_INVALID_FILE;
    length_ = it->second;
    opened_ = true;
    return 0;
  }

  DWORD Length() override {
    std::lock_guard<std::recursive_mutex> lock(FakeMedia().mutex);
    return length_;
  }

  DWORD Position() override {
    std::lock_guard<std::recursive_mutex> lock(FakeMedia().mutex);
    return position_;
  }

  MCIERROR Play(DWORD from, DWORD to, EndHandler onEnd) override {
    std::lock_guard<std::recursive_mutex> lock(FakeMedia().mutex);
    FakeMedia().log.push_back("play " + std::to_string(from) + " " + std::to_string(to));
    position_ = from;
    end_ = to;
    playing_ = true;
    onEnd_ = std::move(onEnd);
    // Advance(0) ends a play at once when from is at or past to.
    Advance(0);
    return 0;
  }

  MCIERROR Pause() override {
    std::lock_guard<std::recursive_mutex> lock(FakeMedia().mutex);
    FakeMedia().log.push_back("pause");
    playing_ = false;
    // Dropping the handler means a paused play never reports its end.
    onEnd_ = nullptr;
    return 0;
  }

  void Advance(DWORD ms) {
    if (!playing_) return;
    // Position is clamped to the end. For example, position 900, end 1000 and a step of 250: 100
    // <= 250, so position becomes 1000 and the play ends.
    position_ = end_ - position_ <= ms ? end_ : position_ + ms;
    if (position_ < end_) return;
    playing_ = false;
    // The handler is moved out and cleared before it runs, so it may start a new Play that stores
    // a fresh handler.
    EndHandler handler = std::move(onEnd_);
    onEnd_ = nullptr;
    if (handler) handler(true);
  }

 private:
  DWORD length_ = 0;
  DWORD position_ = 0;
  DWORD end_ = 0;
  bool playing_ = false;
  bool opened_ = false;
  EndHandler onEnd_;
};

}  // namespace

std::unique_ptr<MediaPlayer> MakeFakeMediaPlayer() { return std::make_unique<FakeMediaPlayer>(); }

namespace testing {

void SetFakeMediaLength(const std::string& path, DWORD milliseconds) {
  std::lock_guard<std::recursive_mutex> lock(FakeMedia().mutex);
  FakeMedia().lengths[path] = milliseconds;
}

void AdvanceFakeMedia(DWORD milliseconds) {
  std::lock_guard<std::recursive_mutex> lock(FakeMedia().mutex);
  // Iterating a copy keeps the loop's set unchanged if an end handler constructs or destroys
  // players.
  std::set<FakeMediaPlayer*> players = FakeMedia().players;
  for (FakeMediaPlayer* player : players) player->Advance(milliseconds);
}

std::vector<std::string> FakeMediaLog() {
  std::lock_guard<std::recursive_mutex> lock(FakeMedia().mutex);
  return FakeMedia().log;
}

void ClearFakeMedia() {
  std::lock_guard<std::recursive_mutex> lock(FakeMedia().mutex);
  // Players stay registered; only lengths and the log are reset.
  FakeMedia().lengths.clear();
  FakeMedia().log.clear();
}

}  // namespace testing
}  // namespace zurerer::services
