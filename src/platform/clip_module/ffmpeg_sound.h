#pragma once
// A clip's sound track for the media module: measured when the clip opens (its packets only,
// nothing decoded), then decoded and resampled a piece at a time as it is read, so what is held
// stays small whatever the track's length or the size of its blocks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include "platform/clip_module/ffmpeg_handles.h"
#include "platform/clip_module/ffmpeg_input.h"
#include "platform/clips/clip_source.h"
#include "platform/sound/sound_rates.h"

namespace platform {

// Stereo frames resampled at a time: the most the stream holds beside the decoder's block.
inline constexpr int kSoundPieceFrames = 4096;

// What the packets of a sound track say about it, before anything is decoded.
struct SoundMeasure {
  int stream = -1;     // -1: no sound that can be played
  double seconds = 0;  // where the last block ends
  double longest_block = 0;
};

// The clip's sound stream in INPUT, if it is one the store plays (an allowed codec at a usable
// rate); -1 otherwise.
inline int PlayableSoundStream(AVFormatContext* input) {
  const int index = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (index < 0) return -1;
  const AVCodecParameters* par = input->streams[index]->codecpar;
  if (!CodecAllowed(*par) || par->sample_rate < kMinSoundRate || par->sample_rate > kMaxSoundRate)
    return -1;
  return index;
}

// Reads the sound packets of INPUT (which is used up) and measures the track from their times
// and lengths.
inline SoundMeasure MeasureSound(AVFormatContext* input) {
  SoundMeasure m;
  m.stream = PlayableSoundStream(input);
  if (m.stream < 0) return m;
  for (unsigned i = 0; i < input->nb_streams; ++i)
    if (static_cast<int>(i) != m.stream) input->streams[i]->discard = AVDISCARD_ALL;
  const AVStream* st = input->streams[m.stream];
  const AVRational tb = st->time_base;
  const int rate = st->codecpar->sample_rate;
  const double start =
      st->start_time != AV_NOPTS_VALUE ? static_cast<double>(st->start_time) * av_q2d(tb) : 0;
  PacketPtr packet(av_packet_alloc());
  if (!packet) return m;
  double running = 0;  // for packets without a time
  while (av_read_frame(input, packet.get()) >= 0) {
    if (packet->stream_index == m.stream && packet->size > 0) {
      double length = packet->duration > 0 ? static_cast<double>(packet->duration) * av_q2d(tb) : 0;
      if (length <= 0) {
        const int samples = av_get_audio_frame_duration2(st->codecpar, packet->size);
        if (samples > 0) length = static_cast<double>(samples) / rate;
      }
      const double at = packet->pts != AV_NOPTS_VALUE
                            ? static_cast<double>(packet->pts) * av_q2d(tb) - start
                            : running;
      running = std::max(running, at + length);
      m.longest_block = std::max(m.longest_block, length);
    }
    av_packet_unref(packet.get());
  }
  m.seconds = running;
  return m;
}

// Decodes the sound track of its own copy of the clip's input, piece by piece.
class SoundStream {
 public:
  // Takes INPUT (opened by OpenClipInput) and the sound stream to play; stops after
  // MAX_SECONDS of sound. An input or stream that cannot be decoded gives no sound.
  SoundStream(InputPtr input, int stream, double max_seconds)
      : input_(std::move(input)),
        stream_(stream),
        max_frames_(static_cast<std::int64_t>(max_seconds * kClipSoundRate)) {
    if (!input_ || stream_ < 0 || !packet_ || !frame_) {
      End();
      return;
    }
    for (unsigned i = 0; i < input_->nb_streams; ++i)
      if (static_cast<int>(i) != stream_) input_->streams[i]->discard = AVDISCARD_ALL;
    decoder_ = OpenClipDecoder(input_->streams[stream_]);
    if (!decoder_) {
      End();
      return;
    }
    AVChannelLayout& layout = decoder_->ch_layout;
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC || layout.nb_channels == 0) {
      const int n = std::max(1, layout.nb_channels);
      av_channel_layout_uninit(&layout);
      av_channel_layout_default(&layout, n);
    }
  }

  std::size_t Read(std::int16_t* out, std::size_t max) {
    max &= ~std::size_t(1);
    std::size_t done = 0;
    while (done < max) {
      if (ready_at_ == ready_.size()) {
        ready_.clear();
        ready_at_ = 0;
        if (!Produce()) break;
        continue;
      }
      const std::size_t n = std::min(max - done, ready_.size() - ready_at_);
      std::copy_n(ready_.data() + ready_at_, n, out + done);
      ready_at_ += n;
      done += n;
    }
    return done;
  }

  std::size_t BytesHeld() const {
    std::size_t bytes = (ready_.capacity() + chunk_.capacity()) * sizeof(std::int16_t);
    if (frame_)
      for (int i = 0; i < AV_NUM_DATA_POINTERS && frame_->buf[i]; ++i)
        bytes += frame_->buf[i]->size;
    for (int i = 0; frame_ && i < frame_->nb_extended_buf; ++i)
      bytes += frame_->extended_buf[i]->size;
    if (swr_)
      bytes +=
          static_cast<std::size_t>(std::max<std::int64_t>(0, swr_get_delay(swr_.get(), in_rate_))) *
          static_cast<std::size_t>(std::max(1, in_channels_)) * 8;
    return bytes;
  }

 private:
  void End() { ended_ = true; }

  // Fills ready_ with the next piece; false at the end of the track.
  bool Produce() {
    while (!ended_) {
      if (out_frames_ >= max_frames_) {
        End();
        break;
      }
      if (frame_pending_) {
        if (ConvertPiece()) return true;
        continue;
      }
      if (draining_swr_) {
        const bool got = Convert(nullptr, 0);
        draining_swr_ = got;
        if (got) return true;
        if (decoder_done_) End();
        continue;
      }
      if (decoder_done_) {
        End();
        break;
      }
      NextFrame();
    }
    return false;
  }

  // Receives the next decoded block, feeding packets as the decoder asks.
  void NextFrame() {
    for (;;) {
      const int rc = avcodec_receive_frame(decoder_.get(), frame_.get());
      if (rc >= 0) {
        if (frame_->nb_samples <= 0 || !Ready(*frame_)) {
          av_frame_unref(frame_.get());
          continue;
        }
        frame_pending_ = true;
        frame_at_ = 0;
        return;
      }
      if (rc == AVERROR_EOF) {
        decoder_done_ = true;
        draining_swr_ = swr_ != nullptr;
        return;
      }
      if (rc != AVERROR(EAGAIN)) {
        if (flushed_ || ++damaged_ > kMaxDamaged) {
          decoder_done_ = true;
          draining_swr_ = swr_ != nullptr;
          return;
        }
        continue;  // a damaged block: go on with the next one
      }
      if (flushed_) {
        decoder_done_ = true;
        draining_swr_ = swr_ != nullptr;
        return;
      }
      if (!Feed()) {
        flushed_ = true;
        avcodec_send_packet(decoder_.get(), nullptr);
      }
    }
  }

  // Sends the next packet of the sound stream; false at the end of the file.
  bool Feed() {
    for (;;) {
      av_packet_unref(packet_.get());
      if (av_read_frame(input_.get(), packet_.get()) < 0) return false;
      if (packet_->stream_index != stream_ || packet_->size <= 0) continue;
      const int rc = avcodec_send_packet(decoder_.get(), packet_.get());
      av_packet_unref(packet_.get());
      if (rc >= 0 || rc == AVERROR(EAGAIN)) return true;
      if (++damaged_ > kMaxDamaged) return false;
    }
  }

  // A resampler for the block's format, rate and channels (a new one when they change).
  bool Ready(const AVFrame& f) {
    const int channels =
        f.ch_layout.nb_channels > 0 ? f.ch_layout.nb_channels : decoder_->ch_layout.nb_channels;
    if (swr_ && f.format == in_format_ && f.sample_rate == in_rate_ && channels == in_channels_)
      return true;
    swr_.reset();
    if (f.sample_rate < kMinSoundRate || f.sample_rate > kMaxSoundRate || channels <= 0)
      return false;
    AVChannelLayout in_layout{};
    if (f.ch_layout.order != AV_CHANNEL_ORDER_UNSPEC && f.ch_layout.nb_channels > 0)
      av_channel_layout_copy(&in_layout, &f.ch_layout);
    else
      av_channel_layout_default(&in_layout, channels);
    // Mono is played at full level on both sides (a stereo mix would lower it by 3 dB).
    out_channels_ = channels == 1 ? 1 : 2;
    AVChannelLayout out_layout{};
    av_channel_layout_default(&out_layout, out_channels_);
    SwrContext* raw = nullptr;
    const int rc =
        swr_alloc_set_opts2(&raw, &out_layout, AV_SAMPLE_FMT_S16, kClipSoundRate, &in_layout,
                            static_cast<AVSampleFormat>(f.format), f.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&in_layout);
    if (rc < 0) return false;
    swr_.reset(raw);
    if (swr_init(raw) < 0) {
      swr_.reset();
      return false;
    }
    in_format_ = f.format;
    in_rate_ = f.sample_rate;
    in_channels_ = channels;
    return true;
  }

  // Resamples the next part of the pending block: as many input samples as make one piece.
  bool ConvertPiece() {
    const int left = frame_->nb_samples - frame_at_;
    const int per_piece = std::max<int>(
        1,
        static_cast<int>(static_cast<std::int64_t>(kSoundPieceFrames) * in_rate_ / kClipSoundRate));
    const int count = std::min(left, per_piece);
    const auto format = static_cast<AVSampleFormat>(frame_->format);
    const int bytes = av_get_bytes_per_sample(format);
    const bool planar = av_sample_fmt_is_planar(format);
    planes_.assign(static_cast<std::size_t>(planar ? in_channels_ : 1), nullptr);
    for (std::size_t p = 0; p < planes_.size(); ++p)
      planes_[p] = frame_->extended_data[p] +
                   static_cast<std::size_t>(frame_at_) * bytes * (planar ? 1 : in_channels_);
    frame_at_ += count;
    if (frame_at_ >= frame_->nb_samples) {
      frame_pending_ = false;
      av_frame_unref(frame_.get());
    }
    // The samples' memory stays valid: the block is freed only after the last piece, and
    // the resampler copies what it keeps.
    const bool got = Convert(planes_.data(), count);
    return got;
  }

  // Resamples COUNT input samples (none: what the resampler still holds) into ready_.
  bool Convert(const std::uint8_t** in, int count) {
    if (!swr_) return false;
    const int out_max = swr_get_out_samples(swr_.get(), count);
    if (out_max <= 0) {
      if (count > 0) swr_convert(swr_.get(), nullptr, 0, in, count);
      return false;
    }
    chunk_.resize(static_cast<std::size_t>(out_max) * out_channels_);
    std::uint8_t* out[1] = {reinterpret_cast<std::uint8_t*>(chunk_.data())};
    const int got = swr_convert(swr_.get(), out, out_max, in, count);
    if (got <= 0) return false;
    const std::int64_t room = max_frames_ - out_frames_;
    const int keep = static_cast<int>(std::min<std::int64_t>(got, room));
    ready_.resize(static_cast<std::size_t>(keep) * 2);
    for (int i = 0; i < keep; ++i) {
      ready_[static_cast<std::size_t>(i) * 2] = chunk_[static_cast<std::size_t>(i) * out_channels_];
      ready_[static_cast<std::size_t>(i) * 2 + 1] =
          chunk_[static_cast<std::size_t>(i) * out_channels_ + out_channels_ - 1];
    }
    ready_at_ = 0;
    out_frames_ += keep;
    return keep > 0;
  }

  static constexpr int kMaxDamaged = 1000;

  InputPtr input_;
  int stream_ = -1;
  std::int64_t max_frames_ = 0;
  std::int64_t out_frames_ = 0;
  CodecPtr decoder_;
  PacketPtr packet_{av_packet_alloc()};
  FramePtr frame_{av_frame_alloc()};
  std::unique_ptr<SwrContext, SwrCloser> swr_;
  int in_format_ = -1;
  int in_rate_ = 0;
  int in_channels_ = 0;
  int out_channels_ = 2;
  bool frame_pending_ = false;  // frame_ holds samples not resampled yet
  int frame_at_ = 0;
  bool flushed_ = false;
  bool decoder_done_ = false;
  bool draining_swr_ = false;
  bool ended_ = false;
  int damaged_ = 0;
  std::vector<const std::uint8_t*> planes_;
  std::vector<std::int16_t> chunk_;
  std::vector<std::int16_t> ready_;  // resampled stereo samples not read yet
  std::size_t ready_at_ = 0;
};

}  // namespace platform
