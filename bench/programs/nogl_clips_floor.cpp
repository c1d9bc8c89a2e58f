// The floor of the memory of the store in its window with two clips played: the no-GL floor
// (SDL alone, a borderless 640 x 480 window with its own surface, SDL's loader for the entry
// room's three pictures, one update) plus decoding the same two clips, each frame converted to
// the window's pixels and shown, and each sound track converted to 16-bit stereo at 44100 Hz,
// through the same system FFmpeg libraries the clip module links. None of our code. Run from
// the store's folder; prints "peak_rss_kb N" (its largest resident set) and ends.
//
//   bench_nogl_clips_floor [ROOM [CLIP...]]      (default OUTSIDE waves door)
#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

bool Fail(const std::string& what) {
  std::fprintf(stderr, "bench_nogl_clips_floor: %s\n", what.c_str());
  return false;
}

// Decodes every video frame of the clip into the window and its whole sound track into memory
// (as the store holds a clip's sound while it plays).
bool PlayClip(const std::string& path, SDL_Window* window) {
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return Fail("open " + path);
  avformat_find_stream_info(format, nullptr);
  const int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const int audio = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (video < 0) return Fail("no video in " + path);
  AVCodecContext* codecs[2] = {nullptr, nullptr};
  const int streams[2] = {video, audio};
  for (int i = 0; i < 2; ++i) {
    if (streams[i] < 0) continue;
    const AVCodecParameters* par = format->streams[streams[i]]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (!codec) return Fail("no decoder in " + path);
    codecs[i] = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(codecs[i], par);
    if (avcodec_open2(codecs[i], codec, nullptr) < 0) return Fail("decoder of " + path);
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SwsContext* scale = nullptr;
  SwrContext* resample = nullptr;
  std::vector<std::int16_t> sound;
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  auto drain = [&](int which) {
    while (avcodec_receive_frame(codecs[which], frame) == 0) {
      if (which == 0) {
        scale = sws_getCachedContext(scale, frame->width, frame->height,
                                     static_cast<AVPixelFormat>(frame->format), 640, 480,
                                     AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
        SDL_LockSurface(surface);
        uint8_t* planes[1] = {static_cast<uint8_t*>(surface->pixels)};
        int pitches[1] = {surface->pitch};
        sws_scale(scale, frame->data, frame->linesize, 0, frame->height, planes, pitches);
        SDL_UnlockSurface(surface);
        SDL_UpdateWindowSurface(window);
      } else {
        if (!resample) {
          AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
          swr_alloc_set_opts2(&resample, &stereo, AV_SAMPLE_FMT_S16, 44100, &frame->ch_layout,
                              static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0,
                              nullptr);
          swr_init(resample);
        }
        const int room = swr_get_out_samples(resample, frame->nb_samples);
        const size_t at = sound.size();
        sound.resize(at + 2 * static_cast<size_t>(room));
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(sound.data() + at)};
        const int n =
            swr_convert(resample, out, room, const_cast<const uint8_t**>(frame->extended_data),
                        frame->nb_samples);
        sound.resize(at + 2 * static_cast<size_t>(n > 0 ? n : 0));
      }
    }
  };
  while (av_read_frame(format, packet) >= 0) {
    for (int i = 0; i < 2; ++i)
      if (codecs[i] && packet->stream_index == streams[i] &&
          avcodec_send_packet(codecs[i], packet) == 0)
        drain(i);
    av_packet_unref(packet);
  }
  for (int i = 0; i < 2; ++i)
    if (codecs[i] && avcodec_send_packet(codecs[i], nullptr) == 0) drain(i);
  av_frame_free(&frame);
  av_packet_free(&packet);
  swr_free(&resample);
  sws_freeContext(scale);
  for (AVCodecContext*& c : codecs) avcodec_free_context(&c);
  avformat_close_input(&format);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string room = argc > 1 ? argv[1] : "OUTSIDE";
  std::vector<std::string> clips(argv + (argc > 2 ? 2 : argc), argv + argc);
  if (clips.empty()) clips = {"waves", "door"};
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail(SDL_GetError()), 1;
  SDL_Window* window = SDL_CreateWindow("Brindock", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        640, 480, SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP);
  SDL_Surface* pictures[3] = {SDL_LoadBMP(("rooms/" + room + "0.grf").c_str()),
                              SDL_LoadBMP(("rooms/" + room + "1.grf").c_str()),
                              SDL_LoadBMP(("rooms/" + room + ".grf").c_str())};
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface || !pictures[0] || !pictures[1] || !pictures[2]) return Fail(SDL_GetError()), 1;
  SDL_BlitSurface(pictures[2], nullptr, surface, nullptr);
  SDL_UpdateWindowSurface(window);
  for (const std::string& clip : clips)
    if (!PlayClip("rooms/" + clip + ".anm", window)) return 1;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak_rss_kb %ld\n", usage.ru_maxrss);
  std::fflush(stdout);
  for (SDL_Surface* p : pictures) SDL_FreeSurface(p);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
