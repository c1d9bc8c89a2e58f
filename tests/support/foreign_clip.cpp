/*
 * Encodes a synthetic clip with FFmpeg: flat 32 x 24 pictures and, if asked for, a mono square
 * wave. The tracks are added first, since the header describes them; then come all the pictures,
 * all the sound and the trailer. Frames go through Send, which moves whatever packets the encoder
 * has ready into the muxer, and a null frame ends each track. A failed call throws through Check
 * or Fail, and the owning handles then release what was built so far.
 */
#include "support/foreign_clip.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include "platform/clip_module/ffmpeg_handles.h"

namespace fixture {
namespace {

// avformat_free_context does not close the output file, so that is done first. `pb` is still null
// if a failure came before avio_open.
struct OutputCloser {
  void operator()(AVFormatContext* ctx) const {
    if (ctx->pb) avio_closep(&ctx->pb);
    avformat_free_context(ctx);
  }
};
using platform::CodecPtr;
using platform::FramePtr;
using platform::PacketPtr;

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error("cannot write the test clip: " + what);
}

// FFmpeg reports failure as a negative value; zero and positive results pass.
void Check(int rc, const std::string& what) {
  if (rc < 0) Fail(what);
}

// The stream belongs to the format context and is only borrowed here. A Track without an encoder
// means that the clip has no such track.
struct Track {
  CodecPtr encoder;
  AVStream* stream = nullptr;
};

Track AddTrack(AVFormatContext* out, const std::string& name, bool video, const ForeignClip& c) {
  const AVCodec* codec = avcodec_find_encoder_by_name(name.c_str());
  if (!codec) Fail("no encoder " + name);
  Track t;
  t.encoder.reset(avcodec_alloc_context3(codec));
  AVCodecContext* e = t.encoder.get();
  if (video) {
    e->width = 32;
    e->height = 24;
    e->time_base = AVRational{1, 10};
    e->framerate = AVRational{10, 1};
    // The first format the encoder lists is taken, so encoders with different needs work without a
    // setting of their own.
    e->pix_fmt = codec->pix_fmts ? codec->pix_fmts[0] : AV_PIX_FMT_YUV420P;
  } else {
    e->sample_rate = c.sound_rate;
    e->time_base = AVRational{1, c.sound_rate};
    e->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    av_channel_layout_default(&e->ch_layout, 1);
    if (c.sound_bit_rate > 0) e->bit_rate = c.sound_bit_rate;
  }
  // Some containers, MP4 among them, keep the codec's headers once for the whole file. The encoder
  // has to know this before it is opened.
  if (out->oformat->flags & AVFMT_GLOBALHEADER) e->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  e->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
  Check(avcodec_open2(e, codec, nullptr), "cannot open the encoder " + name);
  t.stream = avformat_new_stream(out, nullptr);
  if (!t.stream) Fail("no stream");
  t.stream->time_base = e->time_base;
  // This must follow avcodec_open2, because opening is what fills in values such as the codec's
  // extra data.
  Check(avcodec_parameters_from_context(t.stream->codecpar, e), "stream parameters");
  return t;
}

// One frame may yield no packet or several, so the encoder is emptied after each one. EAGAIN means
// it wants more input; end of file comes once a null frame has drained it.
void Send(AVFormatContext* out, Track& t, const AVFrame* frame) {
  Check(avcodec_send_frame(t.encoder.get(), frame), "encoding");
  PacketPtr pkt(av_packet_alloc());
  for (;;) {
    const int rc = avcodec_receive_packet(t.encoder.get(), pkt.get());
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
    Check(rc, "encoding");
    // The muxer may have changed the stream's time base when the header was written. With 1/1000,
    // picture 2 at a tenth of a second each moves from 2 to 200.
    av_packet_rescale_ts(pkt.get(), t.encoder->time_base, t.stream->time_base);
    pkt->stream_index = t.stream->index;
    // This call takes over the packet's data and leaves the packet blank, so the loop can use it
    // again.
    Check(av_interleaved_write_frame(out, pkt.get()), "writing");
  }
}

// A square wave at a fifth of full scale, in whatever mono format the encoder takes.
void FillSound(AVFrame* f, std::int64_t first) {
  const auto format = static_cast<AVSampleFormat>(f->format);
  for (int i = 0; i < f->nb_samples; ++i) {
    // The level flips every 20 samples. Counting from `first` keeps the wave unbroken from one
    // block to the next: sample 19 is high and sample 20 low, wherever the blocks divide.
    const bool high = ((first + i) / 20) % 2 == 0;
    const double v = high ? 0.2 : -0.2;
    switch (format) {
      case AV_SAMPLE_FMT_S16:
      case AV_SAMPLE_FMT_S16P:
        reinterpret_cast<std::int16_t*>(f->data[0])[i] = static_cast<std::int16_t>(v * 32767);
        break;
      case AV_SAMPLE_FMT_S32:
      case AV_SAMPLE_FMT_S32P:
        reinterpret_cast<std::int32_t*>(f->data[0])[i] = static_cast<std::int32_t>(v * 2e9);
        break;
      case AV_SAMPLE_FMT_FLT:
      case AV_SAMPLE_FMT_FLTP:
        reinterpret_cast<float*>(f->data[0])[i] = static_cast<float>(v);
        break;
      default:
        break;  // left silent
    }
  }
}

}  // namespace

void WriteForeignClip(const std::string& path, const ForeignClip& c) {
  // The log level is global to the process, so it stays in force after this function returns.
  av_log_set_level(AV_LOG_FATAL);
  AVFormatContext* raw = nullptr;
  Check(avformat_alloc_output_context2(&raw, nullptr, c.container.c_str(), path.c_str()),
        "no muxer " + c.container);
  // Ownership is taken before anything else can throw; `raw` remains as a plain alias.
  std::unique_ptr<AVFormatContext, OutputCloser> out(raw);
  Track video = AddTrack(raw, c.video_encoder, true, c);
  Track sound;
  if (!c.sound_encoder.empty()) sound = AddTrack(raw, c.sound_encoder, false, c);
  Check(avio_open(&raw->pb, path.c_str(), AVIO_FLAG_WRITE), "cannot create " + path);
  Check(avformat_write_header(raw, nullptr), "header");

  FramePtr frame(av_frame_alloc());
  for (int i = 0; i < c.frames; ++i) {
    // The encoder may still hold the previous picture's buffers, so each picture gets new ones.
    av_frame_unref(frame.get());
    frame->format = video.encoder->pix_fmt;
    frame->width = 32;
    frame->height = 24;
    Check(av_frame_get_buffer(frame.get(), 0), "frame");
    // Buffer 0 is filled with 40, 80, 120 for the first three pictures, so neighbours differ.
    // memset keeps the low 8 bits: the seventh picture's 280 becomes 24.
    for (int p = 0; p < AV_NUM_DATA_POINTERS && frame->buf[p]; ++p)
      std::memset(frame->buf[p]->data, 40 * (i + 1) + 20 * p, frame->buf[p]->size);
    frame->pts = i;
    Send(raw, video, frame.get());
  }
  Send(raw, video, nullptr);

  if (sound.encoder) {
    AVCodecContext* e = sound.encoder.get();
    const auto total = static_cast<std::int64_t>(c.sound_seconds * c.sound_rate);
    // A frame_size of 0 means that the encoder takes blocks of any size; otherwise its own size
    // wins over sound_block.
    const int per_frame = e->frame_size > 0   ? e->frame_size
                          : c.sound_block > 0 ? c.sound_block
                                              : 1024;
    for (std::int64_t at = 0; at < total; at += per_frame) {
      av_frame_unref(frame.get());
      frame->format = e->sample_fmt;
      frame->sample_rate = e->sample_rate;
      Check(av_channel_layout_copy(&frame->ch_layout, &e->ch_layout), "layout");
      const bool variable = e->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE;
      // Only encoders of free block size get a short last block. For 2500 samples, blocks of 1024
      // end with one of 452, while a fixed 1152 sends three full blocks and the sound runs to
      // 3456.
      frame->nb_samples = static_cast<int>(variable || e->frame_size == 0
                                               ? std::min<std::int64_t>(per_frame, total - at)
                                               : per_frame);
      Check(av_frame_get_buffer(frame.get(), 0), "sound frame");
      // Clears the block first, so a sample format that FillSound does not handle comes out as
      // zero bytes.
      std::memset(frame->data[0], 0, static_cast<size_t>(frame->linesize[0]));
      FillSound(frame.get(), at);
      frame->pts = at;
      Send(raw, sound, frame.get());
    }
    Send(raw, sound, nullptr);
  }
  // Must come after both tracks are drained: it writes out packets still queued for interleaving
  // and completes the file.
  Check(av_write_trailer(raw), "trailer");
}

}  // namespace fixture
