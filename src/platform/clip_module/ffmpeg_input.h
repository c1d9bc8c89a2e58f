#pragma once
// Opening a clip file for the media module: the AVI reader only, through the file protocol
// only, and only the decoders of the codecs the store plays, whichever FFmpeg the module links
// (one built with nothing else, or the system's, which has every reader and decoder). A clip
// file thus never reaches another demuxer, protocol or decoder.
#include <cstddef>
#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include "platform/clip_module/ffmpeg_handles.h"

namespace platform {

struct AllowedCodec {
  AVCodecID id;
  AVMediaType type;
};

// The codecs of the old AVI clips: pictures, then sound.
inline constexpr AllowedCodec kAllowedCodecs[] = {
    {AV_CODEC_ID_CINEPAK, AVMEDIA_TYPE_VIDEO},       {AV_CODEC_ID_MSVIDEO1, AVMEDIA_TYPE_VIDEO},
    {AV_CODEC_ID_MSRLE, AVMEDIA_TYPE_VIDEO},         {AV_CODEC_ID_INDEO2, AVMEDIA_TYPE_VIDEO},
    {AV_CODEC_ID_INDEO3, AVMEDIA_TYPE_VIDEO},        {AV_CODEC_ID_INDEO4, AVMEDIA_TYPE_VIDEO},
    {AV_CODEC_ID_INDEO5, AVMEDIA_TYPE_VIDEO},        {AV_CODEC_ID_RAWVIDEO, AVMEDIA_TYPE_VIDEO},
    {AV_CODEC_ID_MJPEG, AVMEDIA_TYPE_VIDEO},         {AV_CODEC_ID_MPEG4, AVMEDIA_TYPE_VIDEO},
    {AV_CODEC_ID_MSMPEG4V1, AVMEDIA_TYPE_VIDEO},     {AV_CODEC_ID_MSMPEG4V2, AVMEDIA_TYPE_VIDEO},
    {AV_CODEC_ID_MSMPEG4V3, AVMEDIA_TYPE_VIDEO},     {AV_CODEC_ID_H263, AVMEDIA_TYPE_VIDEO},
    {AV_CODEC_ID_PCM_U8, AVMEDIA_TYPE_AUDIO},        {AV_CODEC_ID_PCM_S16LE, AVMEDIA_TYPE_AUDIO},
    {AV_CODEC_ID_PCM_S24LE, AVMEDIA_TYPE_AUDIO},     {AV_CODEC_ID_PCM_S32LE, AVMEDIA_TYPE_AUDIO},
    {AV_CODEC_ID_PCM_F32LE, AVMEDIA_TYPE_AUDIO},     {AV_CODEC_ID_PCM_ALAW, AVMEDIA_TYPE_AUDIO},
    {AV_CODEC_ID_PCM_MULAW, AVMEDIA_TYPE_AUDIO},     {AV_CODEC_ID_ADPCM_MS, AVMEDIA_TYPE_AUDIO},
    {AV_CODEC_ID_ADPCM_IMA_WAV, AVMEDIA_TYPE_AUDIO}, {AV_CODEC_ID_GSM_MS, AVMEDIA_TYPE_AUDIO},
    {AV_CODEC_ID_MP2, AVMEDIA_TYPE_AUDIO},           {AV_CODEC_ID_MP3, AVMEDIA_TYPE_AUDIO},
};

// The decoders of those codecs, by FFmpeg's names (the MPEG audio ones in their fixed and
// floating-point builds; the MS MPEG-4 v3 decoder is called "msmpeg4").
inline constexpr const char* kDecoderWhitelist =
    "cinepak,msvideo1,msrle,indeo2,indeo3,indeo4,indeo5,rawvideo,mjpeg,mpeg4,msmpeg4v1,"
    "msmpeg4v2,msmpeg4,h263,pcm_u8,pcm_s16le,pcm_s24le,pcm_s32le,pcm_f32le,pcm_alaw,pcm_mulaw,"
    "adpcm_ms,adpcm_ima_wav,gsm_ms,mp2,mp2float,mp3,mp3float";

inline bool CodecAllowed(const AVCodecParameters& par) {
  for (const AllowedCodec& c : kAllowedCodecs)
    if (c.id == par.codec_id && c.type == par.codec_type) return true;
  return false;
}

struct InputCloser {
  void operator()(AVFormatContext* ctx) const { avformat_close_input(&ctx); }
};
using InputPtr = std::unique_ptr<AVFormatContext, InputCloser>;

struct DictFree {
  void operator()(AVDictionary* d) const { av_dict_free(&d); }
};

// Why a clip's file cannot be opened; empty when it can.
struct InputResult {
  InputPtr input;
  std::string refusal;
};

// Opens PATH as an AVI clip. Picture and sound streams in a codec the store does not play make
// the whole clip refused (before any decoder or parser sees them); other streams are ignored.
inline InputResult OpenClipInput(const std::string& path) {
  InputResult result;
  const AVInputFormat* avi = av_find_input_format("avi");
  if (!avi) {
    result.refusal = "the AVI reader is missing";
    return result;
  }
  AVDictionary* raw_options = nullptr;
  av_dict_set(&raw_options, "format_whitelist", "avi", 0);
  av_dict_set(&raw_options, "protocol_whitelist", "file", 0);
  av_dict_set(&raw_options, "codec_whitelist", kDecoderWhitelist, 0);
  std::unique_ptr<AVDictionary, DictFree> options(raw_options);
  AVFormatContext* raw = avformat_alloc_context();
  if (!raw) {
    result.refusal = "out of memory";
    return result;
  }
  // "file:" keeps a colon in the path from naming another protocol.
  AVDictionary* opts = options.release();
  const int rc = avformat_open_input(&raw, ("file:" + path).c_str(), avi, &opts);
  options.reset(opts);
  if (rc < 0) {  // avformat_open_input frees the context on failure
    result.refusal = "the file is not a video clip that can be read";
    return result;
  }
  InputPtr input(raw);
  for (unsigned i = 0; i < input->nb_streams; ++i) {
    AVStream* s = input->streams[i];
    const AVMediaType type = s->codecpar->codec_type;
    if (type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO) {
      s->discard = AVDISCARD_ALL;
      continue;
    }
    if (!CodecAllowed(*s->codecpar)) {
      const AVCodecID id = s->codecpar->codec_id;
      result.refusal = std::string(type == AVMEDIA_TYPE_VIDEO ? "the picture" : "the sound") +
                       " codec " + (id == AV_CODEC_ID_NONE ? "(unknown)" : avcodec_get_name(id)) +
                       " is not one the store plays";
      return result;
    }
  }
  if (avformat_find_stream_info(input.get(), nullptr) < 0) {
    result.refusal = "the file is not a video clip that can be read";
    return result;
  }
  result.input = std::move(input);
  return result;
}

// A decoder for STREAM, whose codec OpenClipInput has allowed.
inline CodecPtr OpenClipDecoder(const AVStream* stream) {
  if (!CodecAllowed(*stream->codecpar)) return nullptr;
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return nullptr;
  CodecPtr ctx(avcodec_alloc_context3(codec));
  if (!ctx || avcodec_parameters_to_context(ctx.get(), stream->codecpar) < 0) return nullptr;
  ctx->thread_count = 1;
  AVDictionary* opts = nullptr;
  av_dict_set(&opts, "codec_whitelist", kDecoderWhitelist, 0);
  const int rc = avcodec_open2(ctx.get(), codec, &opts);
  av_dict_free(&opts);
  if (rc < 0) return nullptr;
  return ctx;
}

}  // namespace platform
