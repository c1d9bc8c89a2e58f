#include "platform/window/media_player.h"

#include "platform/base/errors.h"
#include "platform/clips/clip_decoder.h"
#include "platform/files/paths.h"
#include "platform/window/application.h"

namespace platform {

MediaPlayer::MediaPlayer() = default;
MediaPlayer::~MediaPlayer() = default;

// Wait and Notify apply to one command each: they are cleared when it completes, and the
// completion is reported after that, so the handler may ask for the next report.
void MediaPlayer::Notify() {
  wait = false;
  if (!notify) return;
  notify = false;
  if (on_notify) on_notify();
}

void MediaPlayer::Open() {
  clip_.reset();
  mode_ = MediaMode::NotReady;
  clip_ = std::make_unique<ClipDecoder>(ResolvePath(file_name));
  mode_ = MediaMode::Stopped;
  Notify();
}

void MediaPlayer::Play() {
  if (!clip_) throw EMCIDeviceError("No MCI device open");
  Form* target = display;
  if (!target && Application::Exists()) target = Application::Get().MainForm();
  if (!target) throw EMCIDeviceError("No display window for the clip " + file_name);
  Rect rect = display_rect;
  if (rect.Empty()) rect = RectXYWH(0, 0, clip_->Width(), clip_->Height());

  // The decoder reads forward only; a second Play starts the clip again from its beginning.
  if (played_) clip_ = std::make_unique<ClipDecoder>(ResolvePath(file_name));
  played_ = true;
  mode_ = MediaMode::Playing;
  try {
    Application::Get().GetBackend().PlayClip(*target, rect, *clip_);
  } catch (...) {
    mode_ = MediaMode::Stopped;
    wait = false;
    throw;
  }
  // Every play runs to the clip's end before it returns, with or without Wait: the store
  // only plays with Wait, and one thread has nothing to do meanwhile.
  mode_ = MediaMode::Stopped;
  Notify();
}

void MediaPlayer::Close() {
  clip_.reset();
  played_ = false;
  mode_ = MediaMode::NotReady;
  Notify();
}

}  // namespace platform
