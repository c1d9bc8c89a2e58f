#pragma once
// The screen's media player: opens an AVI clip and plays it into a rectangle of a form.
#include <functional>
#include <memory>
#include <string>

#include "platform/pictures/geometry.h"

namespace platform {

class Form;
class ClipDecoder;

enum class MediaMode { NotReady, Stopped, Playing, Open };
enum class DeviceType { AutoSelect, AVIVideo };

class MediaPlayer {
 public:
  MediaPlayer();
  ~MediaPlayer();
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;

  std::string file_name;  // store path
  DeviceType device_type = DeviceType::AVIVideo;
  Form* display = nullptr;
  Rect display_rect;
  bool wait = false;    // the next Play returns only when the clip has ended
  bool notify = false;  // the next command reports its completion through on_notify
  std::function<void()> on_notify;

  // Opens the clip. A missing or undecodable file raises EMCIDeviceError.
  void Open();
  // Plays the clip into display_rect of display (the last frame stays on the form's canvas).
  void Play();
  void Close();
  MediaMode Mode() const { return mode_; }

 private:
  void Notify();
  std::unique_ptr<ClipDecoder> clip_;
  MediaMode mode_ = MediaMode::NotReady;
  bool played_ = false;  // the open clip has been played once (the next Play reopens it)
};

}  // namespace platform
