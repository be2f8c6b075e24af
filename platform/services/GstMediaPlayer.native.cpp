// The real media player: GStreamer's playbin, audio only. A watch thread takes the end and error
// messages off the pipeline's bus and reports them through the play's end handler.
#include <gst/gst.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/services/MediaPlayer.h"
#include "platform/services/ServicesTesting.h"

namespace zurerer::services {
namespace {

// The flags property is replaced by this value alone, not combined with playbin's defaults.
constexpr guint kGstPlayFlagAudio = 0x2;
constexpr GstClockTime kGstWait = 5 * GST_SECOND;

// Factory name of the audio sink that Open builds; empty leaves the choice to playbin. It is set
// only through testing::SetMediaAudioSink and read at each Open.
std::string& GstAudioSinkName() {
  static std::string name;
  return name;
}

bool GstReady() {
  static const bool ready = gst_init_check(nullptr, nullptr, nullptr);
  return ready;
}

// Converts nanoseconds to milliseconds. Unknown or negative times become 0 and overflow is
// clamped; 3 500 000 000 ns gives 3500.
DWORD GstToMilliseconds(gint64 t) {
  if (t <= 0) return 0;
  guint64 ms = static_cast<guint64>(t) / GST_MSECOND;
  return ms > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(ms);
}

class GstMediaPlayer final : public MediaPlayer {
 public:
  ~GstMediaPlayer() override {
    // The watch thread checks stop_ between 50 ms bus polls and uses the pipeline, so it must be
    // joined before the pipeline is released.
    stop_ = true;
    if (watch_.joinable()) watch_.join();
    if (pipeline_) {
      gst_element_set_state(pipeline_, GST_STATE_NULL);
      gst_object_unref(pipeline_);
    }
  }

  MCIERROR Open(const std::string& path) override {
    if (!GstReady()) return MCIERR_HARDWARE;
    pipeline_ = gst_element_factory_make("playbin", nullptr);
    if (!pipeline_) return MCIERR_HARDWARE;
    gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
    if (!uri) return MCIERR_FILE_NOT_FOUND;
    g_object_set(pipeline_, "uri", uri, "flags", kGstPlayFlagAudio, nullptr);
    g_free(uri);
    if (!GstAudioSinkName().empty()) {
      GstElement* sink = gst_element_factory_make(GstAudioSinkName().c_str(), nullptr);
      if (!sink) return MCIERR_HARDWARE;
      if (g_object_class_find_property(G_OBJECT_GET_CLASS(sink), "sync"))
        g_object_set(sink, "sync", TRUE, nullptr);
      g_object_set(pipeline_, "audio-sink", sink, nullptr);
    }
    // Prerolling to paused makes the duration queryable. It is then polled up to 50 times at 20 ms
    // intervals and stays 0 if still unknown after about a second.
    if (!SettleIn(GST_STATE_PAUSED)) return MCIERR_INVALID_FILE;
    gint64 duration = 0;
    for (int tries = 0; tries < 50 && !gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &duration); ++tries)
      g_usleep(20000);
    length_ = GstToMilliseconds(duration);
    // The watch starts only after a successful open; an early failure leaves pipeline_ for the
    // destructor.
    watch_ = std::thread([this] { Watch(); });
    return 0;
  }

  DWORD Length() override { return length_; }

  DWORD Position() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // After an end, the requested stop is reported rather than wherever the pipeline stopped.
      if (ended_) return end_;
    }
    gint64 at = 0;
    if (!gst_element_query_position(pipeline_, GST_FORMAT_TIME, &at)) return held_;
    DWORD ms = GstToMilliseconds(at);
    return ms > length_ ? length_ : ms;
  }

  MCIERROR Play(DWORD from, DWORD to, EndHandler onEnd) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      onEnd_ = nullptr;
      ended_ = false;
      end_ = to;
    }
    if (!SettleIn(GST_STATE_PAUSED)) return MCIERR_HARDWARE;
    held_ = from;
    // An empty range ends at once: the handler runs on the caller's thread with true.
    if (from >= to) {
      std::lock_guard<std::mutex> lock(mutex_);
      ended_ = true;
    } else {
      // Playing to the very end needs no stop position; an earlier end is a segment stop.
      GstSeekType stopType = to >= length_ ? GST_SEEK_TYPE_NONE : GST_SEEK_TYPE_SET;
      auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
      if (!gst_element_seek(pipeline_, 1.0, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET,
                            static_cast<gint64>(from) * GST_MSECOND, stopType,
                            stopType == GST_SEEK_TYPE_SET ? static_cast<gint64>(to) * GST_MSECOND : -1))
        return MCIERR_HARDWARE;
      // Waits for the flushing seek to settle before starting; its result is not checked.
      gst_element_get_state(pipeline_, nullptr, nullptr, kGstWait);
      // The handler is installed and playing begins under the lock, so the watch cannot take the
      // handler before a failed start clears it.
      std::lock_guard<std::mutex> lock(mutex_);
      onEnd_ = std::move(onEnd);
      if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        onEnd_ = nullptr;
        return MCIERR_HARDWARE;
      }
      return 0;
    }
    if (onEnd) onEnd(true);
    return 0;
  }

  MCIERROR Pause() override {
    // Read before pausing, then kept in held_ for when the paused pipeline cannot answer a
    // position query. Dropping the handler means the interrupted play never reports an end.
    DWORD at = Position();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      onEnd_ = nullptr;
    }
    if (!SettleIn(GST_STATE_PAUSED)) return MCIERR_HARDWARE;
    held_ = at;
    return 0;
  }

 private:
  bool SettleIn(GstState state) {
    if (gst_element_set_state(pipeline_, state) == GST_STATE_CHANGE_FAILURE) return false;
    GstState now = GST_STATE_VOID_PENDING;
    // True only when the target state was reached within kGstWait; a change still pending after
    // the wait counts as failure.
    return gst_element_get_state(pipeline_, &now, nullptr, kGstWait) != GST_STATE_CHANGE_FAILURE && now == state;
  }

  void Watch() {
    GstBus* bus = gst_element_get_bus(pipeline_);
    while (!stop_) {
      // Only end-of-stream and error messages are taken. Each one marks the play ended and hands
      // its handler out at most once.
      GstMessage* message = gst_bus_timed_pop_filtered(
          bus, 50 * GST_MSECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
      if (!message) continue;
      bool reachedEnd = GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
      gst_message_unref(message);
      EndHandler handler;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
        handler = std::move(onEnd_);
        onEnd_ = nullptr;
      }
      // The handler is called outside the lock, because a handler that calls Position would
      // otherwise deadlock on mutex_.
      if (handler) handler(reachedEnd);
    }
    gst_object_unref(bus);
  }

  GstElement* pipeline_ = nullptr;
  DWORD length_ = 0;
  DWORD held_ = 0;  // the position while the pipeline cannot say
  std::thread watch_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  EndHandler onEnd_;
  bool ended_ = false;
  DWORD end_ = 0;
};

}  // namespace

std::unique_ptr<MediaPlayer> MakeGstMediaPlayer() { return std::make_unique<GstMediaPlayer>(); }

namespace testing {
void SetMediaAudioSink(const std::string& factory) { GstAudioSinkName() = factory; }
}  // namespace testing

}  // namespace zurerer::services
