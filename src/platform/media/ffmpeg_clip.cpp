// Clip decoding with FFmpeg, built as the media module that the program loads with its first
// clip (see clip_decoder.h).
#include "platform/media/clip_source.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/errors.h"
#include "platform/media/ffmpeg_handles.h"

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

constexpr int kOutRate = 44100;
constexpr int kMaxSide = 4096;
// Sound tracks outside these limits are not played: a damaged header could otherwise turn a
// small file into gigabytes of resampled sound.
constexpr int kMinSoundRate = 1000;
constexpr int kMaxSoundRate = 384000;
constexpr size_t kMaxSoundSamples = static_cast<size_t>(kOutRate) * 2 * 60 * 30;  // 30 min
constexpr int kMaxDamaged = 1000;
// Clips are short scenes played while the store waits: a frame that lasts longer, or a clip
// longer than these, comes from a damaged or hostile header and would block the store.
constexpr double kMaxFrameSeconds = 10;
constexpr double kMaxClipSeconds = 60 * 60;

struct InputCloser {
  void operator()(AVFormatContext* ctx) const { avformat_close_input(&ctx); }
};
using InputPtr = std::unique_ptr<AVFormatContext, InputCloser>;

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

InputPtr OpenInput(const std::string& path) {
  AVFormatContext* raw = nullptr;
  if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0) return nullptr;
  InputPtr input(raw);
  if (avformat_find_stream_info(raw, nullptr) < 0) return nullptr;
  return input;
}

CodecPtr OpenDecoder(const AVStream* stream) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return nullptr;
  CodecPtr ctx(avcodec_alloc_context3(codec));
  if (!ctx || avcodec_parameters_to_context(ctx.get(), stream->codecpar) < 0) return nullptr;
  ctx->thread_count = 1;
  if (avcodec_open2(ctx.get(), codec, nullptr) < 0) return nullptr;
  return ctx;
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
  bool audio_done = false;
  std::vector<std::int16_t> audio;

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
    sws.reset(sws_getCachedContext(sws.release(), frame->width, frame->height, src, width, height,
                                   AV_PIX_FMT_BGR0, SWS_POINT | SWS_ACCURATE_RND, nullptr, nullptr,
                                   nullptr));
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

  void DecodeAudio() {
    audio_done = true;
    InputPtr in = OpenInput(path);
    if (!in) return;
    int index = av_find_best_stream(in.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0) return;
    AVStream* st = in->streams[index];
    CodecPtr dec = OpenDecoder(st);
    if (!dec) return;
    if (dec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || dec->ch_layout.nb_channels == 0) {
      int n = std::max(1, dec->ch_layout.nb_channels);
      av_channel_layout_uninit(&dec->ch_layout);
      av_channel_layout_default(&dec->ch_layout, n);
    }
    // Mono is played at full level on both sides (a stereo mix would lower it by 3 dB).
    const bool mono = dec->ch_layout.nb_channels == 1;
    AVChannelLayout out_layout = AV_CHANNEL_LAYOUT_STEREO;
    if (mono) out_layout = AV_CHANNEL_LAYOUT_MONO;
    const int out_channels = mono ? 1 : 2;
    std::vector<std::int16_t> chunk;
    std::unique_ptr<SwrContext, SwrCloser> swr;
    AVSampleFormat swr_in_fmt = AV_SAMPLE_FMT_NONE;
    int swr_in_rate = 0;

    PacketPtr pkt(av_packet_alloc());
    FramePtr fr(av_frame_alloc());
    auto convert = [&](const AVFrame* f) {
      if (!swr) {
        SwrContext* raw = nullptr;
        swr_in_fmt = static_cast<AVSampleFormat>(f ? f->format : dec->sample_fmt);
        swr_in_rate = f ? f->sample_rate : dec->sample_rate;
        if (swr_in_rate < kMinSoundRate || swr_in_rate > kMaxSoundRate ||
            swr_alloc_set_opts2(&raw, &out_layout, AV_SAMPLE_FMT_S16, kOutRate, &dec->ch_layout,
                                swr_in_fmt, swr_in_rate, 0, nullptr) < 0)
          return false;
        swr.reset(raw);
        if (swr_init(raw) < 0) {
          swr.reset();
          return false;
        }
      }
      int in_count = f ? f->nb_samples : 0;
      int out_max = swr_get_out_samples(swr.get(), in_count);
      if (out_max <= 0) return true;
      chunk.resize(static_cast<size_t>(out_max) * out_channels);
      std::uint8_t* out[1] = {reinterpret_cast<std::uint8_t*>(chunk.data())};
      const std::uint8_t** in = f ? const_cast<const std::uint8_t**>(f->extended_data) : nullptr;
      int got = swr_convert(swr.get(), out, out_max, in, in_count);
      for (int i = 0; i < got; ++i) {
        audio.push_back(chunk[static_cast<size_t>(i) * out_channels]);
        audio.push_back(chunk[static_cast<size_t>(i) * out_channels + out_channels - 1]);
      }
      return got >= 0 && audio.size() < kMaxSoundSamples;
    };
    auto drain = [&]() {
      while (avcodec_receive_frame(dec.get(), fr.get()) >= 0) {
        bool ok = convert(fr.get());
        av_frame_unref(fr.get());
        if (!ok) return false;
      }
      return true;
    };
    while (av_read_frame(in.get(), pkt.get()) >= 0) {
      bool ours = pkt->stream_index == index && pkt->size > 0;
      if (ours) avcodec_send_packet(dec.get(), pkt.get());
      av_packet_unref(pkt.get());
      if (ours && !drain()) return;
    }
    avcodec_send_packet(dec.get(), nullptr);
    if (!drain()) return;
    if (swr) convert(nullptr);
  }
};

class FfmpegClip : public ClipSource {
 public:
  explicit FfmpegClip(const std::string& native_path);
  int Width() const override { return m_.width; }
  int Height() const override { return m_.height; }
  double DurationSeconds() const override { return m_.duration; }
  bool NextFrame(ClipFrame& frame) override;
  const std::vector<std::int16_t>& Audio() override;

 private:
  Decoding m_;
};

FfmpegClip::FfmpegClip(const std::string& native_path) {
  QuietLibraries();
  Decoding& m = m_;
  m.path = native_path;
  if (!IsRegularFile(native_path)) throw EMCIDeviceError("Cannot find the clip " + native_path);
  if (!m.packet || !m.frame) m.Fail("out of memory");
  m.input = OpenInput(native_path);
  if (!m.input) m.Fail("the file is not a video clip that can be read");
  m.stream = av_find_best_stream(m.input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (m.stream < 0) m.Fail("the file holds no video");
  AVStream* st = m.input->streams[m.stream];
  m.width = st->codecpar->width;
  m.height = st->codecpar->height;
  if (m.width <= 0 || m.height <= 0 || m.width > kMaxSide || m.height > kMaxSide)
    m.Fail("the picture size is not usable");
  m.decoder = OpenDecoder(st);
  if (!m.decoder)
    m.Fail(std::string("no decoder for the video codec ") +
           avcodec_get_name(st->codecpar->codec_id));
  for (unsigned i = 0; i < m.input->nb_streams; ++i)
    if (static_cast<int>(i) != m.stream) m.input->streams[i]->discard = AVDISCARD_ALL;
  m.start = st->start_time != AV_NOPTS_VALUE ? Seconds(st->start_time, st->time_base) : 0;
  AVRational rate = st->avg_frame_rate.num ? st->avg_frame_rate : st->r_frame_rate;
  m.frame_step = rate.num > 0 && rate.den > 0 ? static_cast<double>(rate.den) / rate.num : 0;
  if (m.frame_step > kMaxFrameSeconds) m.Fail("a frame lasts longer than 10 seconds");

  double video_len = 0;
  if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
    video_len = Seconds(st->duration, st->time_base);
  double longest = video_len;
  for (unsigned i = 0; i < m.input->nb_streams; ++i) {
    const AVStream* s = m.input->streams[i];
    if (s->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && s->duration != AV_NOPTS_VALUE)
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

  // The sound track's header length is often missing in AVI files: measure the decoded track.
  m.DecodeAudio();
  m.duration = std::max(m.duration, static_cast<double>(m.audio.size() / 2) / kOutRate);
  if (m.duration > kMaxClipSeconds) m.Fail("the clip is longer than one hour");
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

const std::vector<std::int16_t>& FfmpegClip::Audio() {
  if (!m_.audio_done) m_.DecodeAudio();
  return m_.audio;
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
