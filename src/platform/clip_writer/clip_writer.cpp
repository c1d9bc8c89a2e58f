/*
 * Builds an AVI file from pictures and PCM samples, with libavformat doing the container work. The
 * constructor checks the settings, sets up the streams and writes the header; after that each
 * added or skipped frame takes one video slot, and Finish writes what is left and the trailer.
 * Pictures go one of two ways: the 8-bit codecs are turned into palette indexes and packed by
 * hand, the others pass through swscale and a libavcodec encoder. Sound is sent in step with the
 * video slots, and the shared slot counter gives both their times. Failures are raised as
 * EClipWriteError.
 */
#include "platform/clip_writer/clip_writer.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/base/errors.h"
#include "platform/clip_module/ffmpeg_handles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace platform {
namespace {

// Freeing a format context does not close its file, so the file is closed first. After a normal
// Finish pb is already null and only the context is freed.
struct FormatCloser {
  void operator()(AVFormatContext* ctx) const {
    if (ctx->pb) avio_closep(&ctx->pb);
    avformat_free_context(ctx);
  }
};

std::string AvText(int code) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, buf, sizeof buf);
  return buf;
}

// Entry r*36 + g*6 + b holds the cube colour, in steps of 51 (5 * 51 = 255). The 40 entries from
// 216 on are greys from 0 to 255: entry 236 has i = 20, and 20 * 255 / 39 gives 130.
std::vector<Color> DefaultPalette() {
  std::vector<Color> pal;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) pal.push_back(Rgb(r * 51, g * 51, b * 51));
  while (pal.size() < 256) {
    int i = static_cast<int>(pal.size()) - 216;  // 0..39
    auto v = static_cast<std::uint8_t>(i * 255 / 39);
    pal.push_back(Rgb(v, v, v));
  }
  return pal;
}

// True for the codecs packed by hand. The constructor and AddFrame rely on these having a palette
// and no encoder.
bool UsesPalette(ClipCodec codec) {
  return codec == ClipCodec::RawPal8 || codec == ClipCodec::MsRle8;
}

// Encodes one 8-bit picture (top row first) as Microsoft RLE8: bottom row first, runs of one
// index, each row closed by an end-of-line, the picture by an end-of-bitmap.
std::vector<std::uint8_t> EncodeRle8(const std::vector<std::uint8_t>& indexes, int width,
                                     int height) {
  std::vector<std::uint8_t> out;
  for (int y = height - 1; y >= 0; --y) {
    const std::uint8_t* row = &indexes[static_cast<size_t>(y) * width];
    int x = 0;
    // The run length must fit in one byte, so longer runs are split: a row of 300 pixels of index
    // 7 becomes 255 7, 45 7, then 0 0. A run is never 0, because a zero first byte marks an escape
    // such as the end-of-line.
    while (x < width) {
      int run = 1;
      while (x + run < width && run < 255 && row[x + run] == row[x]) ++run;
      out.push_back(static_cast<std::uint8_t>(run));
      out.push_back(row[x]);
      x += run;
    }
    out.push_back(0);
    out.push_back(0);
  }
  out.push_back(0);
  out.push_back(1);
  return out;
}

}  // namespace

// Holds the state of one clip. The two stream pointers belong to the format context and must not
// be freed on their own.
struct ClipWriter::Impl {
  std::string path;
  ClipSettings settings;
  std::unique_ptr<AVFormatContext, FormatCloser> format;
  std::unique_ptr<AVCodecContext, CodecCloser> encoder;  // null for the hand-made 8-bit codecs
  std::unique_ptr<AVFrame, FrameCloser> frame;
  std::unique_ptr<SwsContext, SwsCloser> sws;
  AVStream* video = nullptr;
  AVStream* audio = nullptr;
  // Counts painted and skipped frames alike, in units of one frame period.
  std::int64_t next_pts = 0;    // next video frame slot
  std::int64_t audio_done = 0;  // samples per channel written
  // The palette travels once, with the first painted frame; skipped frames before it leave this
  // false.
  bool palette_sent = false;
  bool finished = false;
  // Remembers the palette index found for each colour, so the search runs once per distinct
  // colour. It stays right only while the palette is unchanged, which holds once the constructor
  // has run.
  std::unordered_map<Color, std::uint8_t> nearest;

  // A nonzero CODE is a libav error and adds its text to the message.
  [[noreturn]] void Fail(const std::string& what, int code = 0) const {
    std::string text = "Cannot write the clip " + path + ": " + what;
    if (code) text += " (" + AvText(code) + ")";
    throw EClipWriteError(text);
  }

  // Finds the palette entry with the smallest squared RGB distance; on a tie the lowest index
  // wins. With the default palette, grey 128 is nearest to grey 130 (distance 3 * 4 = 12), so it
  // gets index 236.
  std::uint8_t IndexOf(Color c) {
    // The top byte is not part of the colour; left in, it would split one colour over several
    // cache entries.
    c &= 0xFFFFFF;
    auto it = nearest.find(c);
    if (it != nearest.end()) return it->second;
    int best = 0;
    // Negative until the first entry has been measured.
    long best_d = -1;
    for (size_t i = 0; i < settings.palette.size(); ++i) {
      Color p = settings.palette[i];
      long dr = long(RedOf(p)) - RedOf(c), dg = long(GreenOf(p)) - GreenOf(c),
           db = long(BlueOf(p)) - BlueOf(c);
      long d = dr * dr + dg * dg + db * db;
      if (best_d < 0 || d < best_d) best_d = d, best = static_cast<int>(i);
    }
    nearest.emplace(c, static_cast<std::uint8_t>(best));
    return static_cast<std::uint8_t>(best);
  }

  // The muxer takes over the packet's data and may hold it back to order the streams by time, so
  // the caller must not use the packet's contents afterwards.
  void Write(AVPacket* pkt) {
    int rc = av_interleaved_write_frame(format.get(), pkt);
    if (rc < 0) Fail("writing a packet failed", rc);
  }

  // Writes the sound up to the end of video slot `slots` (all of it when slots < 0).
  void WriteSound(std::int64_t slots) {
    if (!audio) return;
    const ClipSound& s = settings.sound;
    std::int64_t total = static_cast<std::int64_t>(s.samples.size()) / s.channels;
    std::int64_t upto = total;
    // The limit is worked out from the start of the track, so rounding does not add up. At 22050
    // Hz and 12 frames a second, slot 1 ends at sample 1837 and slot 2 at 3675, not 3674.
    if (slots >= 0)
      upto = std::min<std::int64_t>(total, slots * s.sample_rate / settings.frames_per_second);
    // Sound is cut into packets of about one frame period, so a long rest written by Finish does
    // not become one huge packet. In the 12 frames a second case the second slot needs 1838
    // samples, written as 1837 and 1.
    const std::int64_t chunk = std::max(1, s.sample_rate / settings.frames_per_second);
    while (audio_done < upto) {
      std::int64_t n = std::min(chunk, upto - audio_done);
      PacketPtr pkt(av_packet_alloc());
      if (!pkt || av_new_packet(pkt.get(), static_cast<int>(n * s.channels * 2)) < 0)
        Fail("out of memory");
      const std::int16_t* src = &s.samples[static_cast<size_t>(audio_done * s.channels)];
      for (std::int64_t i = 0; i < n * s.channels; ++i) {
        // Bytes are stored low first whatever the machine's order, as the PCM format of the stream
        // demands: -2 is 0xFFFE and becomes FE FF.
        auto v = static_cast<std::uint16_t>(src[i]);
        pkt->data[2 * i] = static_cast<std::uint8_t>(v & 0xFF);
        pkt->data[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
      }
      pkt->stream_index = audio->index;
      // Times are counted in samples and converted, because writing the header may change a
      // stream's time base. audio_done is still the packet's first sample here and moves on
      // afterwards.
      pkt->pts = pkt->dts =
          av_rescale_q(audio_done, AVRational{1, s.sample_rate}, audio->time_base);
      pkt->duration = av_rescale_q(n, AVRational{1, s.sample_rate}, audio->time_base);
      pkt->flags |= AV_PKT_FLAG_KEY;
      audio_done += n;
      Write(pkt.get());
    }
  }

  void WriteVideoPacket(AVPacket* pkt) {
    pkt->stream_index = video->index;
    Write(pkt);
  }

  // Takes out every packet the encoder has ready. Without FLUSH it stops when the encoder wants
  // another frame; with it, the null frame tells the encoder that no more will come, and the loop
  // runs to the end of its output.
  void Drain(bool flush) {
    if (flush) avcodec_send_frame(encoder.get(), nullptr);
    for (;;) {
      PacketPtr pkt(av_packet_alloc());
      int rc = avcodec_receive_packet(encoder.get(), pkt.get());
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
      if (rc < 0) Fail("encoding failed", rc);
      // The encoder counts in frame periods; the packet must carry the stream's own units.
      av_packet_rescale_ts(pkt.get(), encoder->time_base, video->time_base);
      WriteVideoPacket(pkt.get());
    }
  }

  void AddPaletted(const Surface& image) {
    const int w = settings.width, h = settings.height;
    std::vector<std::uint8_t> indexes(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) indexes[static_cast<size_t>(y) * w + x] = IndexOf(image.At(x, y));
    std::vector<std::uint8_t> data;
    if (settings.codec == ClipCodec::MsRle8) {
      data = EncodeRle8(indexes, w, h);
    } else {
      // Rows top first (the header marks the picture top-down), padded to 4 bytes.
      const int stride = (w + 3) & ~3;
      // A row of 5 pixels takes (5 + 3) & ~3 = 8 bytes; the zero fill supplies the 3 padding
      // bytes.
      data.assign(static_cast<size_t>(stride) * h, 0);
      for (int y = 0; y < h; ++y)
        std::memcpy(&data[static_cast<size_t>(y) * stride], &indexes[static_cast<size_t>(y) * w],
                    w);
    }
    PacketPtr pkt(av_packet_alloc());
    if (!pkt || av_new_packet(pkt.get(), static_cast<int>(data.size())) < 0) Fail("out of memory");
    std::memcpy(pkt->data, data.data(), data.size());
    if (!palette_sent) {
      std::uint8_t* side = av_packet_new_side_data(pkt.get(), AV_PKT_DATA_PALETTE, AVPALETTE_SIZE);
      if (!side) Fail("out of memory");
      for (int i = 0; i < 256; ++i) {
        // The side data holds 256 32-bit words with opaque alpha. Entries beyond a shorter palette
        // become opaque black.
        std::uint32_t v = 0xFF000000u;
        if (i < static_cast<int>(settings.palette.size())) v |= settings.palette[i] & 0xFFFFFF;
        std::memcpy(side + 4 * i, &v, 4);
      }
      palette_sent = true;
    }
    pkt->pts = pkt->dts =
        av_rescale_q(next_pts, AVRational{1, settings.frames_per_second}, video->time_base);
    pkt->duration = 1;
    // Each painted picture is stored whole and depends on no earlier one.
    pkt->flags |= AV_PKT_FLAG_KEY;
    WriteVideoPacket(pkt.get());
  }

  void AddEncoded(const Surface& image) {
    // The encoder may still hold a reference to the previous picture's buffer; this gives the
    // frame a buffer of its own before it is overwritten.
    int rc = av_frame_make_writable(frame.get());
    if (rc < 0) Fail("out of memory", rc);
    const std::uint8_t* src[1] = {reinterpret_cast<const std::uint8_t*>(image.pixels.data())};
    // Rows are packed without gaps, 4 bytes a pixel; AddFrame has checked that the pixel count
    // matches the size.
    const int src_stride[1] = {image.width * 4};
    sws_scale(sws.get(), src, src_stride, 0, image.height, frame->data, frame->linesize);
    // The encoder's time base is one frame period, so the slot number is the time.
    frame->pts = next_pts;
    if (settings.codec == ClipCodec::Mjpeg) frame->quality = FF_QP2LAMBDA * 2;
    rc = avcodec_send_frame(encoder.get(), frame.get());
    if (rc < 0) Fail("encoding failed", rc);
    Drain(false);
  }

  // Opens the encoder, copies its parameters to the video stream and prepares the frame and the
  // colour conversion. It needs the format context and the video stream, and must run before the
  // header is written.
  void OpenEncoder() {
    AVCodecID id = AV_CODEC_ID_RAWVIDEO;
    AVPixelFormat pix = AV_PIX_FMT_BGR24;
    switch (settings.codec) {
      case ClipCodec::RawBgr24:
        break;
      case ClipCodec::MsVideo1:
        id = AV_CODEC_ID_MSVIDEO1, pix = AV_PIX_FMT_RGB555;
        break;
      case ClipCodec::Cinepak:
        id = AV_CODEC_ID_CINEPAK, pix = AV_PIX_FMT_RGB24;
        break;
      case ClipCodec::Mjpeg:
        id = AV_CODEC_ID_MJPEG, pix = AV_PIX_FMT_YUVJ420P;
        break;
      // The palette codecs do not come here, since the constructor fills in their stream itself.
      default:
        break;
    }
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec) Fail(std::string("no encoder for ") + avcodec_get_name(id));
    encoder.reset(avcodec_alloc_context3(codec));
    if (!encoder) Fail("out of memory");
    AVCodecContext* c = encoder.get();
    c->width = settings.width;
    c->height = settings.height;
    c->time_base = AVRational{1, settings.frames_per_second};
    c->framerate = AVRational{settings.frames_per_second, 1};
    c->pix_fmt = pix;
    // Asks for output that is the same on every run.
    c->flags |= AV_CODEC_FLAG_BITEXACT;
    // Every picture is coded on its own.
    c->gop_size = 1;
    if (settings.codec == ClipCodec::Mjpeg) {
      c->flags |= AV_CODEC_FLAG_QSCALE;
      c->global_quality = FF_QP2LAMBDA * 2;
      c->color_range = AVCOL_RANGE_JPEG;
    }
    // Some containers want the codec's setup data in the header; the encoder has to know before it
    // is opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int rc = avcodec_open2(c, codec, nullptr);
    if (rc < 0) Fail(std::string("cannot open the ") + codec->name + " encoder", rc);
    rc = avcodec_parameters_from_context(video->codecpar, c);
    if (rc < 0) Fail("bad encoder parameters", rc);

    frame.reset(av_frame_alloc());
    if (!frame) Fail("out of memory");
    frame->format = pix;
    frame->width = c->width;
    frame->height = c->height;
    rc = av_frame_get_buffer(frame.get(), 0);
    if (rc < 0) Fail("out of memory", rc);

    // The JPEG picture is full-range YUV; swscale takes that as yuv420p with full range.
    AVPixelFormat sws_dst = pix == AV_PIX_FMT_YUVJ420P ? AV_PIX_FMT_YUV420P : pix;
    // The frames' pixels are 0x00RRGGBB words in the machine's byte order.
    sws.reset(sws_getContext(c->width, c->height, AV_PIX_FMT_0RGB32, c->width, c->height, sws_dst,
                             SWS_POINT | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr,
                             nullptr));
    if (!sws) Fail("no pixel conversion");
    // Both sides are set to full range, or swscale would squeeze the levels into the narrower
    // video range. The last three values are neutral brightness, contrast and saturation, where 1
    // << 16 stands for 1.0.
    if (pix == AV_PIX_FMT_YUVJ420P) {
      const int* coef = sws_getCoefficients(SWS_CS_ITU601);
      sws_setColorspaceDetails(sws.get(), coef, 1, coef, 1, 0, 1 << 16, 1 << 16);
    }
  }
};

// Settings are checked and the encoder opened before the file is created, so unusable settings
// leave no file behind. When this throws, the destructor of ClipWriter does not run, and Impl's
// members release what was set up.
ClipWriter::ClipWriter(const std::string& native_path, ClipSettings settings)
    : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.path = native_path;
  m.settings = std::move(settings);
  ClipSettings& s = m.settings;
  if (s.width <= 0 || s.height <= 0 || s.width > 4096 || s.height > 4096)
    m.Fail("the picture size " + std::to_string(s.width) + " x " + std::to_string(s.height) +
           " is not usable");
  if (s.frames_per_second <= 0 || s.frames_per_second > 1000)
    m.Fail("the frame rate is not usable");
  if (s.codec == ClipCodec::Cinepak && (s.width % 4 || s.height % 4))
    m.Fail("Cinepak needs a width and height that are multiples of 4");
  if (UsesPalette(s.codec)) {
    // Filled in before the first frame, since IndexOf needs at least one entry to choose from.
    if (s.palette.empty()) s.palette = DefaultPalette();
    if (s.palette.size() > 256) m.Fail("a palette holds at most 256 colours");
  }
  // The sound settings matter only when there are samples. The channel count is checked here
  // because later code divides by it.
  if (!s.sound.samples.empty()) {
    if (s.sound.channels < 1 || s.sound.channels > 2) m.Fail("the sound needs 1 or 2 channels");
    if (s.sound.sample_rate < 1000 || s.sound.sample_rate > 192000)
      m.Fail("the sound's sample rate is not usable");
  }

  AVFormatContext* raw = nullptr;
  // The container is named outright, so the path's extension does not decide it.
  int rc = avformat_alloc_output_context2(&raw, nullptr, "avi", native_path.c_str());
  if (rc < 0 || !raw) m.Fail("no AVI muxer", rc);
  m.format.reset(raw);
  m.format->flags |= AVFMT_FLAG_BITEXACT;

  m.video = avformat_new_stream(raw, nullptr);
  if (!m.video) m.Fail("out of memory");
  m.video->time_base = AVRational{1, s.frames_per_second};
  m.video->avg_frame_rate = AVRational{s.frames_per_second, 1};
  // With no encoder to copy parameters from, the stream is described by hand.
  if (UsesPalette(s.codec)) {
    AVCodecParameters* par = m.video->codecpar;
    par->codec_type = AVMEDIA_TYPE_VIDEO;
    par->codec_id = s.codec == ClipCodec::MsRle8 ? AV_CODEC_ID_MSRLE : AV_CODEC_ID_RAWVIDEO;
    par->width = s.width;
    par->height = s.height;
    par->format = AV_PIX_FMT_PAL8;
    par->bits_per_coded_sample = 8;
  } else {
    m.OpenEncoder();
  }

  if (!s.sound.samples.empty()) {
    m.audio = avformat_new_stream(raw, nullptr);
    if (!m.audio) m.Fail("out of memory");
    AVCodecParameters* par = m.audio->codecpar;
    par->codec_type = AVMEDIA_TYPE_AUDIO;
    par->codec_id = AV_CODEC_ID_PCM_S16LE;
    par->sample_rate = s.sound.sample_rate;
    av_channel_layout_default(&par->ch_layout, s.sound.channels);
    par->bits_per_coded_sample = 16;
    // One sample for each channel: 2 bytes for mono, 4 for stereo.
    par->block_align = 2 * s.sound.channels;
    par->bit_rate = static_cast<std::int64_t>(s.sound.sample_rate) * 16 * s.sound.channels;
    m.audio->time_base = AVRational{1, s.sound.sample_rate};
    // Drops an incomplete last group, so that WriteSound can count whole ones: 7 stereo values
    // become 6.
    s.sound.samples.resize(s.sound.samples.size() / s.sound.channels * s.sound.channels);
  }

  // The streams must be complete by now, as the header describes them.
  rc = avio_open(&raw->pb, native_path.c_str(), AVIO_FLAG_WRITE);
  if (rc < 0) m.Fail("cannot create the file", rc);
  AVDictionary* opts = nullptr;
  rc = avformat_write_header(raw, &opts);
  av_dict_free(&opts);
  if (rc < 0) m.Fail("cannot write the header", rc);
}

// Exceptions must not leave a destructor, so a failure here is dropped; callers who need to know
// call Finish themselves.
ClipWriter::~ClipWriter() {
  if (impl_ && !impl_->finished) {
    try {
      Finish();
    } catch (...) {
    }
  }
}

void ClipWriter::AddFrame(const Surface& frame) {
  Impl& m = *impl_;
  if (m.finished) m.Fail("the clip is already finished");
  if (frame.width != m.settings.width || frame.height != m.settings.height ||
      frame.pixels.size() != static_cast<size_t>(frame.width) * frame.height)
    m.Fail("a frame of " + std::to_string(frame.width) + " x " + std::to_string(frame.height) +
           " does not fit the clip's size");
  // Sound up to the end of this slot goes first, which keeps the two streams side by side in the
  // file.
  m.WriteSound(m.next_pts + 1);
  if (m.encoder)
    m.AddEncoded(frame);
  else
    m.AddPaletted(frame);
  // Reached only when the picture was accepted; after an exception the slot number is unchanged.
  ++m.next_pts;
}

void ClipWriter::SkipFrame() {
  Impl& m = *impl_;
  if (m.finished) m.Fail("the clip is already finished");
  m.WriteSound(m.next_pts + 1);
  // An empty packet becomes a zero-size chunk (the muxer only fills gaps after the first).
  PacketPtr pkt(av_packet_alloc());
  if (!pkt) m.Fail("out of memory");
  // The empty packet takes the slot's time just as a picture would, so later frames keep their
  // places.
  pkt->pts = pkt->dts =
      av_rescale_q(m.next_pts, AVRational{1, m.settings.frames_per_second}, m.video->time_base);
  pkt->duration = 1;
  m.WriteVideoPacket(pkt.get());
  ++m.next_pts;
}

void ClipWriter::Finish() {
  Impl& m = *impl_;
  if (m.finished) return;
  // Set before the work, so a Finish that fails is not tried again by the destructor.
  m.finished = true;
  // Packets the encoder still holds have to be written before the trailer closes the streams.
  if (m.encoder) m.Drain(true);
  m.WriteSound(-1);
  int rc = av_write_trailer(m.format.get());
  if (rc < 0) m.Fail("cannot finish the file", rc);
  // Also sets pb to null, which keeps FormatCloser from closing the file a second time.
  avio_closep(&m.format->pb);
}

void WriteClip(const std::string& native_path, const ClipSettings& settings,
               const std::vector<Surface>& frames) {
  ClipWriter writer(native_path, settings);
  for (const Surface& f : frames) writer.AddFrame(f);
  // Called here rather than left to the destructor, so that errors reach the caller.
  writer.Finish();
}

}  // namespace platform
