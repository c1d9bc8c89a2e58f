// Preloaded into the store by the controller journey: game controllers made with SDL's virtual
// joysticks, driven by a script. The journey appends commands to the file named by
// BRINDOCK_PAD_SCRIPT; each poll for events runs what is due, in the store's own thread, and
// the number of commands done is written to BRINDOCK_PAD_DONE. Commands:
//   attach                      plugs in a new controller (numbered 1, 2, ... in this order);
//                               done 300 ms later, when the store has opened it
//   detach N                    unplugs controller N
//   press N BUTTON              down, up 80 ms later, done 80 ms after that (SDL's
//                               names: a, b, leftshoulder, dpup...)
//   axis N AXIS VALUE           sets a stick axis (leftx, lefty, rightx, righty)
//   wait MS                     runs nothing more for MS milliseconds
// The virtual controllers are of the game-controller kind, with every button and axis in SDL's
// order, so SDL maps them itself; no mapping is added.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Pad {
  SDL_Joystick* joystick = nullptr;
};

struct Driver {
  std::vector<Pad> pads;
  std::streamoff offset = 0;  // of the script, read so far
  std::vector<std::string> queue;
  int done = 0;
  Uint64 busy_until = 0;  // a press's release or a wait
  int release_pad = -1;
  int release_button = -1;
};

Driver& D() {
  static Driver d;
  return d;
}

void ReadScript() {
  const char* path = std::getenv("BRINDOCK_PAD_SCRIPT");
  if (!path) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  in.seekg(D().offset);
  std::string line;
  while (std::getline(in, line)) {
    if (in.eof()) break;  // a line still being written
    D().offset = in.tellg();
    if (!line.empty()) D().queue.push_back(line);
  }
}

void Done() {
  ++D().done;
  const char* path = std::getenv("BRINDOCK_PAD_DONE");
  if (!path) return;
  const std::string temp = std::string(path) + ".new";
  if (FILE* f = std::fopen(temp.c_str(), "w")) {
    std::fprintf(f, "%d\n", D().done);
    std::fclose(f);
    std::rename(temp.c_str(), path);
  }
}

void Fail(const std::string& line, const char* why) {
  std::fprintf(stderr, "virtual_pad: %s: %s (%s)\n", line.c_str(), why, SDL_GetError());
}

SDL_Joystick* PadNumber(std::istringstream& in, int& n) {
  n = 0;
  in >> n;
  if (n < 1 || n > static_cast<int>(D().pads.size())) return nullptr;
  return D().pads[static_cast<size_t>(n - 1)].joystick;
}

void Run(const std::string& line) {
  std::istringstream in(line);
  std::string command;
  in >> command;
  if (command == "attach") {
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    Pad pad;
    if (index < 0 || !(pad.joystick = SDL_JoystickOpen(index))) Fail(line, "not attached");
    D().pads.push_back(pad);
    // The store opens it when it handles the arrival: a press before that would be lost.
    D().busy_until = SDL_GetTicks64() + 300;
  } else if (command == "detach") {
    int n = 0;
    SDL_Joystick* j = PadNumber(in, n);
    if (!j) return Fail(line, "no such controller");
    const SDL_JoystickID id = SDL_JoystickInstanceID(j);
    SDL_JoystickClose(j);
    D().pads[static_cast<size_t>(n - 1)].joystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  } else if (command == "press") {
    int n = 0;
    SDL_Joystick* j = PadNumber(in, n);
    std::string name;
    in >> name;
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    if (!j || b == SDL_CONTROLLER_BUTTON_INVALID) return Fail(line, "bad press");
    SDL_JoystickSetVirtualButton(j, b, SDL_PRESSED);
    D().release_pad = n;
    D().release_button = b;
    D().busy_until = SDL_GetTicks64() + 80;
  } else if (command == "axis") {
    int n = 0;
    SDL_Joystick* j = PadNumber(in, n);
    std::string name;
    int value = 0;
    in >> name >> value;
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
    if (!j || a == SDL_CONTROLLER_AXIS_INVALID) return Fail(line, "bad axis");
    SDL_JoystickSetVirtualAxis(j, a, static_cast<Sint16>(value));
  } else if (command == "wait") {
    int ms = 0;
    in >> ms;
    D().busy_until = SDL_GetTicks64() + static_cast<Uint64>(ms);
  } else {
    Fail(line, "unknown command");
  }
}

void Drive() {
  // Controllers need the store's game-controller subsystem.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  Driver& d = D();
  if (d.busy_until != 0) {
    if (SDL_GetTicks64() < d.busy_until) return;
    d.busy_until = 0;
    if (d.release_pad > 0) {
      SDL_Joystick* j = d.pads[static_cast<size_t>(d.release_pad - 1)].joystick;
      SDL_JoystickSetVirtualButton(j, d.release_button, SDL_RELEASED);
      d.release_pad = -1;
      // SDL reads the state at each poll: the release must be seen before the next press.
      d.busy_until = SDL_GetTicks64() + 80;
      return;
    }
    Done();
  }
  ReadScript();
  while (!d.queue.empty() && d.busy_until == 0) {
    const std::string line = d.queue.front();
    d.queue.erase(d.queue.begin());
    Run(line);
    if (d.busy_until == 0) Done();
  }
}

}  // namespace

extern "C" int SDL_PollEvent(SDL_Event* event) {
  using Real = int (*)(SDL_Event*);
  static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "SDL_PollEvent"));
  Drive();
  return real(event);
}
