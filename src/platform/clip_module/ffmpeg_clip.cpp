// Clip decoding with FFmpeg, built as the media module that the program loads with its first
// clip (see clip_decoder.h).
#include "platform/clips/clip_source.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/base/errors.h"
#include "platform/clip_module/ffmpeg_handles.h"
#include "platform/clip_module/ffmpeg_input.h"
#include "platform/clip_module/ffmpeg_sound.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace platform {
namespace {

constexpr int kMaxSide = 4096;
constexpr int kMaxDamaged = 1000;
// Clips are short scenes played while the store waits: a frame or a sound block that lasts
// longer, or a clip whose pictures or sound last longer than these, comes from a damaged or
// hostile file and would block the store.
constexpr double kMaxFrameSeconds = 10;
constexpr double kMaxClipSeconds = 60 * 60;

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// FFmpeg's own messages would clutter standard error for every damaged clip; failures are
// reported through the errors raised here instead.
void QuietLibraries() {
  static const bool done = [] {
    av_log_set_level(AV_LOG_FATAL);
    return true;
  }();
  (void)done;
}

double Seconds(std::int64_t ts, AVRational tb) {
  return static_cast<double>(ts) * tb.num / tb.den;
}

// The JPEG decoders report full-range YUV as the old "yuvj" formats; swscale wants the plain
// format with the range set.
AVPixelFormat PlainFormat(AVPixelFormat f, bool& full_range) {
  full_range = true;
  switch (f) {
    case AV_PIX_FMT_YUVJ420P:
      return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P:
      return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P:
      return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P:
      return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P:
      return AV_PIX_FMT_YUV411P;
    default:
      full_range = false;
      return f;
  }
}

struct Decoding {
  std::string path;
  InputPtr input;
  CodecPtr decoder;
  int stream = -1;
  int width = 0;
  int height = 0;
  double duration = 0;
  double start = 0;
  double frame_step = 0;  // seconds per frame, from the stream's rate
  std::unique_ptr<SwsContext, SwsCloser> sws;
  PacketPtr packet{av_packet_alloc()};
  FramePtr frame{av_frame_alloc()};
  std::vector<std::uint8_t> pending_palette;  // carried from an empty packet to the next one
  bool reading_done = false;
  bool flushed = false;
  bool ended = false;
  std::int64_t frames_out = 0;
  int damaged = 0;
  double last_time = 0;            // the latest frame time handed out
  std::optional<ClipFrame> first;  // decoded while opening, handed out by the first NextFrame
  std::unique_ptr<SoundStream> sound;

  [[noreturn]] void Fail(const std::string& why) const {
    throw EMCIDeviceError("Cannot play the clip " + path + ": " + why);
  }

  // Feeds the decoder one packet of the video stream. False when the file has no more.
  bool Feed() {
    for (;;) {
      av_packet_unref(packet.get());
      int rc = av_read_frame(input.get(), packet.get());
      if (rc < 0) return false;  // end of file, or the file breaks off here
      if (packet->stream_index != stream) continue;
      if (packet->size <= 0) {
        // A dropped frame: nothing to decode, but keep a palette it may carry.
        size_t size = 0;
        const std::uint8_t* pal = av_packet_get_side_data(packet.get(), AV_PKT_DATA_PALETTE, &size);
        if (pal && size == AVPALETTE_SIZE) pending_palette.assign(pal, pal + size);
        continue;
      }
      if (!pending_palette.empty() &&
          !av_packet_get_side_data(packet.get(), AV_PKT_DATA_PALETTE, nullptr)) {
        std::uint8_t* side =
            av_packet_new_side_data(packet.get(), AV_PKT_DATA_PALETTE, AVPALETTE_SIZE);
        if (side) std::memcpy(side, pending_palette.data(), AVPALETTE_SIZE);
      }
      pending_palette.clear();
      rc = avcodec_send_packet(decoder.get(), packet.get());
      av_packet_unref(packet.get());
      if (rc >= 0 || rc == AVERROR(EAGAIN)) return true;
      // A damaged packet: skip it and go on with the next one.
    }
  }

  bool Decode(ClipFrame& out) {
    if (ended) return false;
    for (;;) {
      int rc = avcodec_receive_frame(decoder.get(), frame.get());
      if (rc >= 0) {
        Convert(out);
        av_frame_unref(frame.get());
        return true;
      }
      if (rc == AVERROR_EOF) break;
      if (rc != AVERROR(EAGAIN)) {
        if (flushed || ++damaged > kMaxDamaged) break;
        continue;  // a damaged frame: try the next one
      }
      if (flushed) break;
      if (!reading_done && Feed()) continue;
      reading_done = true;
      flushed = true;
      avcodec_send_packet(decoder.get(), nullptr);
    }
    ended = true;
    return false;
  }

  void Convert(ClipFrame& out) {
    std::int64_t pts = frame->best_effort_timestamp;
    const AVRational tb = input->streams[stream]->time_base;
    if (pts != AV_NOPTS_VALUE)
      out.time = std::max(0.0, Seconds(pts, tb) - start);
    else
      out.time = static_cast<double>(frames_out) * frame_step;
    ++frames_out;

    bool full_range = false;
    AVPixelFormat src = PlainFormat(static_cast<AVPixelFormat>(frame->format), full_range);
    if (frame->color_range == AVCOL_RANGE_JPEG) full_range = true;
    // Pixels are 0x00RRGGBB words in the machine's byte order (B, G, R, 0 in memory only on a
    // little-endian machine).
    sws.reset(sws_getCachedContext(sws.release(), frame->width, frame->height, src, width, height,
                                   AV_PIX_FMT_0RGB32, SWS_POINT | SWS_ACCURATE_RND, nullptr,
                                   nullptr, nullptr));
    if (out.image.width != width || out.image.height != height ||
        out.image.pixels.size() != static_cast<size_t>(width) * height) {
      out.image.width = width;
      out.image.height = height;
      out.image.pixels.assign(static_cast<size_t>(width) * height, clBlack);
    }
    if (!sws) return;  // an unsupported picture format: the frame shows black
    int src_range = 0, dst_range = 0, brightness = 0, contrast = 0, saturation = 0;
    int *inv = nullptr, *tab = nullptr;
    if (sws_getColorspaceDetails(sws.get(), &inv, &src_range, &tab, &dst_range, &brightness,
                                 &contrast, &saturation) >= 0 &&
        src_range != (full_range ? 1 : 0)) {
      sws_setColorspaceDetails(sws.get(), inv, full_range ? 1 : 0, tab, 1, brightness, contrast,
                               saturation);
    }
    std::uint8_t* dst[4] = {reinterpret_cast<std::uint8_t*>(out.image.pixels.data()), nullptr,
                            nullptr, nullptr};
    int dst_stride[4] = {width * 4, 0, 0, 0};
    sws_scale(sws.get(), frame->data, frame->linesize, 0, frame->height, dst, dst_stride);
    for (Color& c : out.image.pixels) c &= 0xFFFFFF;
  }
};

class FfmpegClip : public ClipSource {
 public:
  explicit FfmpegClip(const std::string& native_path);
  int Width() const override { return m_.width; }
  int Height() const override { return m_.height; }
  double DurationSeconds() const override { return m_.duration; }
  bool NextFrame(ClipFrame& frame) override;
  std::size_t ReadAudio(std::int16_t* out, std::size_t max) override {
    return m_.sound ? m_.sound->Read(out, max) : 0;
  }
  std::size_t AudioBytesHeld() const override { return m_.sound ? m_.sound->BytesHeld() : 0; }

 private:
  Decoding m_;
};

FfmpegClip::FfmpegClip(const std::string& native_path) {
  QuietLibraries();
  Decoding& m = m_;
  m.path = native_path;
  if (!IsRegularFile(native_path)) throw EMCIDeviceError("Cannot find the clip " + native_path);
  if (!m.packet || !m.frame) m.Fail("out of memory");
  InputResult opened = OpenClipInput(native_path);
  if (!opened.input) m.Fail(opened.refusal);
  m.input = std::move(opened.input);
  m.stream = av_find_best_stream(m.input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (m.stream < 0) m.Fail("the file holds no video");
  AVStream* st = m.input->streams[m.stream];
  m.width = st->codecpar->width;
  m.height = st->codecpar->height;
  if (m.width <= 0 || m.height <= 0 || m.width > kMaxSide || m.height > kMaxSide)
    m.Fail("the picture size is not usable");
  m.decoder = OpenClipDecoder(st);
  if (!m.decoder)
    m.Fail(std::string("no decoder for the video codec ") +
           avcodec_get_name(st->codecpar->codec_id));
  const int sound_stream = PlayableSoundStream(m.input.get());
  for (unsigned i = 0; i < m.input->nb_streams; ++i)
    if (static_cast<int>(i) != m.stream) m.input->streams[i]->discard = AVDISCARD_ALL;
  m.start = st->start_time != AV_NOPTS_VALUE ? Seconds(st->start_time, st->time_base) : 0;
  AVRational rate = st->avg_frame_rate.num ? st->avg_frame_rate : st->r_frame_rate;
  m.frame_step = rate.num > 0 && rate.den > 0 ? static_cast<double>(rate.den) / rate.num : 0;
  if (m.frame_step > kMaxFrameSeconds) m.Fail("a frame lasts longer than 10 seconds");

  double longest = 0;
  if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
    longest = Seconds(st->duration, st->time_base);
  if (sound_stream >= 0) {
    const AVStream* s = m.input->streams[sound_stream];
    if (s->duration != AV_NOPTS_VALUE && s->duration > 0)
      longest = std::max(longest, Seconds(s->duration, s->time_base));
  }
  if (longest <= 0 && m.input->duration != AV_NOPTS_VALUE)
    longest = static_cast<double>(m.input->duration) / AV_TIME_BASE;
  m.duration = longest;
  if (m.duration > kMaxClipSeconds) m.Fail("the clip is longer than one hour");

  // A clip whose first picture cannot be decoded is refused here rather than played black.
  ClipFrame f;
  if (!m.Decode(f)) m.Fail("no picture of the clip can be decoded");
  if (f.time > kMaxFrameSeconds) m.Fail("a frame lasts longer than 10 seconds");
  m.last_time = f.time;
  m.first = std::move(f);

  // The sound track's header length is often missing in AVI files: its packets give it. The
  // sound then plays from a reader of its own, decoded as it is read.
  if (sound_stream >= 0) {
    InputResult scan = OpenClipInput(native_path);
    if (!scan.input) m.Fail(scan.refusal);
    const SoundMeasure sound = MeasureSound(scan.input.get());
    if (sound.longest_block > kMaxFrameSeconds)
      m.Fail("a sound block lasts longer than 10 seconds");
    if (sound.seconds > kMaxClipSeconds) m.Fail("the sound is longer than one hour");
    m.duration = std::max(m.duration, sound.seconds);
    if (sound.stream >= 0) {
      InputResult play = OpenClipInput(native_path);
      if (!play.input) m.Fail(play.refusal);
      m.sound = std::make_unique<SoundStream>(std::move(play.input), sound.stream, kMaxClipSeconds);
    }
  }
}

bool FfmpegClip::NextFrame(ClipFrame& frame) {
  if (m_.first) {
    frame = std::move(*m_.first);
    m_.first.reset();
    return true;
  }
  // Times that jump further than any frame may last (a damaged index) end the clip there.
  if (!m_.Decode(frame)) return false;
  if (frame.time > m_.last_time + kMaxFrameSeconds || frame.time > kMaxClipSeconds) {
    m_.ended = true;
    return false;
  }
  m_.last_time = std::max(m_.last_time, frame.time);
  return true;
}

}  // namespace
}  // namespace platform

// Errors stay inside the module: the program raises its own clip error from the text.
extern "C" __attribute__((visibility("default"))) platform::ClipSource* brindock_open_clip(
    const char* native_path, std::string* error) {
  try {
    return new platform::FfmpegClip(native_path);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
  } catch (...) {
    if (error) *error = std::string("Cannot play the clip ") + native_path;
  }
  return nullptr;
}
