#pragma once
// The headless backend: no window system. Tests and benchmarks inject events, time is
// virtual, and message boxes, sounds, clips, cursor changes and presented frames are recorded.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/pictures/surface.h"
#include "platform/window/backend.h"

namespace platform {

class HeadlessBackend : public Backend {
 public:
  struct Box {
    MessageKind kind;
    std::string caption;
    std::string text;
  };
  struct Sound {
    std::string path;  // native path as resolved
    int duration_ms;   // 0 when the file could not be read
  };
  struct Clip {
    std::string path;
    Rect rect;
    int frames;
    int duration_ms;
  };

  explicit HeadlessBackend(DisplayInfo display = {});

  std::string Name() const override { return "headless"; }
  DisplayInfo Display() override { return display_; }

  // --- Injection. Events are queued and delivered by the application's message loop, to the
  // form given, or (nullptr) to the form that is active when the event is delivered.
  // Events injected while inject_at_ms >= 0 arrive at that virtual time: the program, asking
  // for input earlier, waits for them (the clock moves on); those that arrive during a busy
  // period (Sleep, a sound, a clip) are handled as the window backend handles them then
  // (presses, releases and keys dropped, close requests kept, the pointer's last position
  // delivered as one move when the program next asks for input).
  std::int64_t inject_at_ms = -1;
  void MoveMouse(int x, int y, Form* target = nullptr);
  void Click(int x, int y, Form* target = nullptr);       // move, left down, left up
  void RightClick(int x, int y, Form* target = nullptr);  // move, right down, right up
  void PressKey(char ch, Form* target = nullptr);
  void PressKey(Key key, Form* target = nullptr);
  void TypeText(const std::string& text, Form* target = nullptr);
  // A game-controller press (a held direction's repeats are presses of their own).
  void PressPad(PadButton button, Form* target = nullptr);
  void RequestClose(Form* target = nullptr);
  // The window system lost what the window showed: the form's pixels are presented again;
  // no paint is asked for.
  void Expose(Form* target = nullptr);
  void Post(const Event& event);
  // Events not yet delivered, with what a busy period kept.
  size_t PendingEvents() const { return queue_.size() + kept_.size() + (busy_move_ ? 1 : 0); }

  // Called when a loop wants an event and none is queued (for example when a modal dialog
  // opens): the script may queue more. When it queues nothing, the active form gets a close
  // request, so a run never blocks.
  std::function<void()> on_idle;

  // --- Records.
  std::vector<Box> boxes;
  std::vector<Sound> sounds;
  std::vector<Clip> clips;
  std::vector<int> sleeps;   // every Sleep, in milliseconds
  std::vector<int> cursors;  // every cursor assignment
  std::vector<Point> warps;  // every WarpPointer, in the form's coordinates
  int cursor = 0;
  bool cursor_visible = true;
  int presents = 0;                // frames presented, all forms
  std::vector<Form*> shown_forms;  // forms shown, in order (a form shown twice appears twice)
  // The frame last presented for a form (what a person would see).
  const Surface* LastFrame(const Form& form) const;

  std::uint64_t now_ms = 0;  // the virtual clock

  // Backend.
  void FormShown(Form& form) override;
  void FormHidden(Form& form) override;
  void FormDestroyed(Form& form) override;
  void Present(Form& form) override;
  bool NextEvent(Event& event, bool wait) override;
  // In virtual time: the clock moves on to the next queued event or by the timeout, never
  // further; the script (on_idle) is asked for more only when nothing is due.
  bool WaitIdle(int descriptor, int timeout_ms) override;
  void SetCursor(int c) override;
  void WarpPointer(Form& form, int x, int y) override;
  void SetCursorVisible(bool visible) override;
  void MessageBox(MessageKind kind, const std::string& caption, const std::string& text) override;
  void Sleep(int milliseconds) override;
  std::uint64_t NowMs() override { return now_ms; }
  void PlaySound(const std::string& native_path) override;
  void PlayClip(Form& form, const Rect& rect, ClipDecoder& clip) override;

  // When false, Present does not keep a copy of each frame (benchmarks).
  bool keep_frames = true;
  // When false, cursor assignments are not added to `cursors` (benchmarks of many moves).
  bool record_cursors = true;

 private:
  DisplayInfo display_;
  // Takes the events that arrived by now, during a busy period, off the queue.
  void EndBusy();

  std::deque<Event> queue_;
  std::deque<Event> kept_;          // close requests that arrived during a busy period
  std::optional<Event> busy_move_;  // the pointer's last move during a busy period
  int idle_closes_ = 0;             // close requests answered in a row for want of events
  bool idle_asked_ = false;         // WaitIdle asked the script, which queued nothing
  std::vector<std::pair<const Form*, Surface>> frames_;
};

}  // namespace platform
