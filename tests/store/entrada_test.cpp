// The program entry: keyword, entry modes, start-up failures and exit codes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/entrada.h"
#include "dialogs/menu.h"
#include "platform/window/application.h"
#include "support/harness.h"

namespace brindock {
namespace {

using fixture::Zone;
using Box = platform::HeadlessBackend::Box;

const std::string kRefused = "You must run ZORBALIN.EXE to enter Brindock.";

// Reads the i-th 32-bit little-endian number. The loop takes the highest byte first and shifts it
// up, so bytes 05 00 00 00 give 5. The unsigned char cast keeps bytes of 0x80 and above from being
// sign-extended. There is no bounds check: callers first assert a size of 20, which allows i from
// 0 to 4.
std::int32_t Record(const std::string& bytes, int i) {
  std::uint32_t v = 0;
  for (int b = 3; b >= 0; --b) v = (v << 8) | static_cast<unsigned char>(bytes[i * 4 + b]);
  return static_cast<std::int32_t>(v);
}

// What a run left behind: the backend goes away with the application.
struct Outcome {
  int code = 0;
  std::vector<Box> boxes;
  std::vector<std::string> captions;
  // Runs parallel to captions: captions[i] names the window that frames[i] shows.
  std::vector<platform::Surface> frames;
  platform::Surface opened;  // the screen as its window first opened
  bool ScreenPresented() const {
    for (const std::string& c : captions)
      if (c == "Brindock") return true;
    return false;
  }
};

// Copies its records into the caller's Outcome as it is destroyed, the last moment at which they
// exist. The Outcome is held by reference and must outlive the backend.
class KeepingBackend : public fixture::HarnessBackend {
 public:
  explicit KeepingBackend(Outcome& out) : out_(out) { RecordFrames(); }
  ~KeepingBackend() override {
    out_.boxes = boxes;
    out_.captions = captions;
    // Moved rather than copied, since the frames can be many and the backend is going away.
    out_.frames = std::move(frames);
  }
  void FormShown(platform::Form& form) override {
    HarnessBackend::FormShown(form);
    // A width of 0 means that nothing has been kept yet, so later showings do not replace the
    // first picture.
    if (form.caption == "Brindock" && out_.opened.width == 0) out_.opened = form.ComposeFrame();
  }

 private:
  Outcome& out_;
};

class EntradaTest : public ::testing::Test {
 protected:
  EntradaTest() {
    store.WriteStandardFiles();
    // The rooms that the tests enter by name. The lower-case one exists so that "menugame" can be
    // told apart from the menu entry.
    for (const char* room : {"OUTSIDE", "GAME", "menugame"}) {
      store.WriteRoom(room, room, "-", "0---", {Zone{"N", 100, 100, 50, 40, "Door"}});
      store.WriteRoomPictures(room);
    }
  }

  // Runs the store with the store's folder as the program folder. `idle` runs whenever a message
  // loop waits for input; when it queues nothing, the active form is asked to close.
  Outcome Run(const std::vector<std::string>& args,
              std::function<void(platform::HeadlessBackend&)> idle = nullptr) {
    Outcome out;
    auto backend = std::make_unique<KeepingBackend>(out);
    // Taken before the pointer is moved away below. It is used only by the idle callback, which
    // runs while the backend is alive.
    KeepingBackend* b = backend.get();
    // Set only when given: an empty function must not be wrapped, because calling it would throw.
    if (idle) b->on_idle = [b, idle] { idle(*b); };
    out.code = EjecutaTienda(args, std::move(backend), TiendaEn(store.Root()));
    return out;
  }
  // The screen while the application lives.
  static TPantalla& Screen() {
    // Valid only during a run, so tests call it from the idle callback. The reference cast throws
    // if the main form is some other type.
    return dynamic_cast<TPantalla&>(*platform::Application::Get().MainForm());
  }
  static bool InMainLoop() {
    // False while a modal form such as the menu is in front, which is how an idle callback tells
    // the two loops apart.
    return platform::Application::Get().ActiveForm() == platform::Application::Get().MainForm();
  }

  fixture::FixtureStore store;
  const std::string keyword = PalabraClave();
};

TEST_F(EntradaTest, WrongOrMissingKeywordIsRefused) {
  // The length is given because the text holds zero bytes; without it the string would end after
  // the first byte. Eight bytes also differ from the 20 of a written file, so the size check below
  // shows whether the refused run wrote anything.
  store.WriteText("GAME/SELECT.DAT", std::string("\x03\0\0\0\x05\0\0\0", 8));
  // The match is exact: a trailing space is refused, and the right keyword in second place does
  // not help.
  const std::vector<std::vector<std::string>> cases = {
      {}, {""}, {"zorbalin"}, {keyword + " "}, {"WRONG", "OUTSIDE"}, {"", keyword}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args.empty() ? "(none)" : args[0]);
    const Outcome out = Run(args);
    EXPECT_EQ(out.code, -1);
    ASSERT_EQ(out.boxes.size(), 1u);
    EXPECT_EQ(out.boxes[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(out.boxes[0].caption, "Error");
    EXPECT_EQ(out.boxes[0].text, kRefused);
    EXPECT_FALSE(out.ScreenPresented());
    // Read but never written.
    EXPECT_EQ(store.ReadBytes("GAME/SELECT.DAT").size(), 8u);
    EXPECT_FALSE(store.Exists("GAME/NAME.DAT"));
  }
}

// The command line is read only as far as it goes, whatever the keyword (also an empty one,
// which the build refuses but a caller of the entry routine could still pass).
TEST(LeeArgumentos, ReadsOnlyTheArgumentsGiven) {
  struct Case {
    std::vector<std::string> args;
    std::string clave;
    bool aceptados;
    std::string entrada;
  };
  // A missing first argument counts as an empty one, so it matches only the empty keyword. The
  // entry is OUTSIDE unless a second argument is present, and it is filled in even when the
  // keyword is refused, as the last case shows.
  const std::vector<Case> cases = {
      {{}, "", true, "OUTSIDE"},
      {{}, "ZORBALIN", false, "OUTSIDE"},
      {{""}, "", true, "OUTSIDE"},
      {{"ZORBALIN"}, "ZORBALIN", true, "OUTSIDE"},
      {{"ZORBALIN", "MENUGAME"}, "ZORBALIN", true, "MENUGAME"},
      {{"ZORBALIN", "INSIDE", "more"}, "ZORBALIN", true, "INSIDE"},
      {{"zorbalin", "INSIDE"}, "ZORBALIN", false, "INSIDE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args) + " clave '" + c.clave + "'");
    const Argumentos a = LeeArgumentos(c.args, c.clave);
    EXPECT_EQ(a.aceptados, c.aceptados);
    EXPECT_EQ(a.entrada, c.entrada);
  }
}

TEST_F(EntradaTest, KeywordAloneOpensOutsideAndClosingGivesZero) {
  std::string room;
  // A value no count can have, so a callback that never ran is noticed.
  int history = -1;
  const Outcome out = Run({keyword}, [&](platform::HeadlessBackend&) {
    room = Screen().SalaActual;
    history = Screen().Historial.Count();
  });
  EXPECT_EQ(out.code, 0);
  EXPECT_EQ(room, "OUTSIDE");
  // The entry room is loaded without pushing anything, so there is nothing to go back to.
  EXPECT_EQ(history, 0);
  EXPECT_TRUE(out.boxes.empty());
  ASSERT_TRUE(out.ScreenPresented());
  EXPECT_EQ(out.frames.back().At(5, 5), fixture::kRoomBack);
  EXPECT_EQ(out.frames.back().At(10, 470), fixture::kPanel);
  // The panel slides in once on screen: the load before the screen is shown draws nothing
  // there, and the paint that showing asks for is the one skipped.
  int slides = 0;
  bool out_of_sight = true;
  // Counts the changes from no panel to panel in the bottom row, not the frames that show it.
  // Frames reading no, yes, yes give 1, while yes, no, yes would give 2.
  for (size_t i = 0; i < out.frames.size(); ++i) {
    // Frames of other windows say nothing about the panel and must not reset out_of_sight.
    if (out.captions[i] != "Brindock") continue;
    const bool panel_top = out.frames[i].At(10, 479) == fixture::kPanel;
    if (out_of_sight && panel_top) ++slides;
    out_of_sight = !panel_top;
  }
  EXPECT_EQ(slides, 1);
  // The window opens blank, not with the panel drawn by the entry load while it was hidden.
  ASSERT_EQ(out.opened.width, 640);
  EXPECT_EQ(out.opened.At(10, 470), platform::clBlack);
  EXPECT_EQ(out.opened.At(5, 5), platform::clBlack);
  // Written after the entry and again at the end: defaults, boat and board counted from 1.
  const std::string sel = store.ReadBytes("GAME/SELECT.DAT");
  ASSERT_EQ(sel.size(), 20u);
  // Boat index 0 is stored as 1.
  EXPECT_EQ(Record(sel, 0), 1);
  // With no game picked the last record is 10, the same number that the game exit returns below.
  EXPECT_EQ(Record(sel, 4), 10);
}

TEST_F(EntradaTest, EntryRoomsByArgument) {
  struct Case {
    std::vector<std::string> extra;
    std::string room;
  };
  const Case cases[] = {{{"GAME"}, "GAME"},
                        {{"menugame"}, "menugame"},  // not the menu entry: a room name
                        {{"GAME", "ignored"}, "GAME"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    std::vector<std::string> args{keyword};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    std::string room;
    const Outcome out = Run(args, [&](platform::HeadlessBackend&) { room = Screen().SalaActual; });
    EXPECT_EQ(out.code, 0);
    EXPECT_EQ(room, c.room);
  }
}

TEST_F(EntradaTest, MenuQuitOpensTheGameRoomWithItsHistory) {
  std::vector<std::string> history;
  bool menu_shown = false;
  const Outcome out = Run({keyword, "MENUGAME"}, [&](platform::HeadlessBackend&) {
    if (!InMainLoop()) {
      // Nothing is queued here, so the loop closes the menu by itself, which is the QUIT answer.
      menu_shown = true;  // the menu: no answer closes it (QUIT)
      return;
    }
    TPantalla& p = Screen();
    // The callback can run more than once, and without this the entries would be listed twice.
    history.clear();
    for (int i = 0; i < p.Historial.Count(); ++i) history.push_back(p.Historial.Strings(i));
    EXPECT_EQ(p.SalaActual, "GAME");
    EXPECT_EQ(p.Entrada, "GAME");
  });
  EXPECT_TRUE(menu_shown);
  EXPECT_EQ(out.code, 0);
  // Oldest first. The entry fills the history as though the user had walked through both rooms, so
  // the back button works in GAME.
  EXPECT_EQ(history, (std::vector<std::string>{"OUTSIDE", "INSIDE"}));
}

TEST_F(EntradaTest, MenuPlayHandsTheGameChoiceBackWithoutTheStore) {
  const Outcome out = Run({keyword, "MENUGAME"}, [&](platform::HeadlessBackend&) {
    // A failed assertion leaves only this callback, not the test; the run then goes on to its end.
    ASSERT_FALSE(InMainLoop());
    auto& menu = dynamic_cast<TMenuJuego&>(*platform::Application::Get().ActiveForm());
    // The number set here has to come out twice, as the exit code and as the last record of the
    // selections.
    menu.JuegoElegido = 30;
    menu.SetModalResult(platform::mrOk);
  });
  EXPECT_EQ(out.code, 30);
  EXPECT_FALSE(out.ScreenPresented());
  const std::string sel = store.ReadBytes("GAME/SELECT.DAT");
  ASSERT_EQ(sel.size(), 20u);
  EXPECT_EQ(Record(sel, 4), 30);
}

TEST_F(EntradaTest, MenuPlayWithAGameChoiceOfMinusOneStillOpensTheStore) {
  std::string room;
  const Outcome out = Run({keyword, "MENUGAME"}, [&](platform::HeadlessBackend&) {
    if (InMainLoop()) {
      room = Screen().SalaActual;
      return;
    }
    auto& menu = dynamic_cast<TMenuJuego&>(*platform::Application::Get().ActiveForm());
    // The menu is answered exactly as for a game, but -1 stands for no choice, so the run goes on
    // to the GAME room instead of ending with that code.
    menu.JuegoElegido = -1;
    menu.SetModalResult(platform::mrOk);
  });
  EXPECT_EQ(room, "GAME");
  EXPECT_EQ(out.code, 0);
}

TEST_F(EntradaTest, ExitCodesFromTheStore) {
  struct Case {
    const char* name;
    std::function<void(TPantalla&)> act;
    int code;
  };
  // A web exit gives the page plus 2, so page 5 gives 7. Without the dialog the page is still 0,
  // which gives 2 and stays distinct from the 0 of a plain close.
  const Case cases[] = {
      {"closed", [](TPantalla&) {}, 0},
      {"game choice", [](TPantalla& p) { p.EjecutaJuego(); }, 10},
      {"web page 5",
       [](TPantalla& p) {
         p.IrAWeb = true;
         p.PaginaWeb = 5;
         p.Close();
       },
       7},
      {"web without the dialog",
       [](TPantalla& p) {
         p.IrAWeb = true;
         p.Close();
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool acted = false;
    const Outcome out = Run({keyword}, [&](platform::HeadlessBackend&) {
      // On a second wait nothing is done, so the form is asked to close. That is also how the
      // "closed" case ends, as its action is empty.
      if (acted) return;
      acted = true;
      c.act(Screen());
    });
    EXPECT_EQ(out.code, c.code);
  }
}

TEST_F(EntradaTest, StartUpFailureEndsWithCodeOne) {
  struct Case {
    const char* name;
    std::function<void()> breakage;
    std::vector<std::string> args;
  };
  // The third case writes a room file with "xx" where a zone's number belongs, so the failure
  // comes from reading the file and not from its absence.
  const Case cases[] = {
      {"missing panel", [this] { store.Remove("misc/panel1.grf"); }, {keyword}},
      {"missing room", [] {}, {keyword, "NOWHERE"}},
      {"bad room field",
       [this] { store.WriteText("rooms/BAD.map", "\"B\"\r\n-\r\n----\r\nN\r\nxx\r\n"); },
       {keyword, "BAD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.breakage();
    const Outcome out = Run(c.args);
    // Differs from the -1 of a refused keyword, so a caller can tell the two apart.
    EXPECT_EQ(out.code, 1);
    ASSERT_EQ(out.boxes.size(), 1u);
    EXPECT_EQ(out.boxes[0].caption, "Application Error");
    // Puts the removed panel picture back; otherwise the next cases would fail because of it and
    // not for their own reason.
    store.WriteStandardFiles();
  }
}

TEST_F(EntradaTest, ScreenLifeHandlers) {
  // The screen is created directly, without the entry routine, so no room is loaded and the
  // handlers are called by hand.
  fixture::Harness run{fixture::Harness::Files::kNone};
  TPantalla& p = run.App().CreateForm<TPantalla>();
  EXPECT_EQ(p.caption, "Brindock");
  EXPECT_EQ(p.color, platform::clBlack);
  EXPECT_TRUE(p.stay_on_top);
  EXPECT_EQ(p.position, platform::FormPosition::ScreenCenter);
  EXPECT_EQ(p.ClientWidth(), 415);
  EXPECT_EQ(p.ClientHeight(), 243);
  EXPECT_FALSE(p.RatonActivo);
  EXPECT_FALSE(p.Memo.visible);

  // Gives FormClose something to empty, so the count of 0 below means something.
  p.Zonas.Add("N", std::make_unique<TZona>());
  // Starts at a value other than Free, so the check proves that the handler set it.
  platform::CloseAction action = platform::CloseAction::None;
  p.FormClose(action);
  EXPECT_EQ(action, platform::CloseAction::Free);
  EXPECT_EQ(p.Zonas.Count(), 0);

  // Turned off first to show that the handler turns it on again for the next notification.
  p.MediaPlayer.notify = false;
  p.MediaPlayerNotify();  // not stopped: tracking stays off
  EXPECT_FALSE(p.RatonActivo);
  EXPECT_TRUE(p.MediaPlayer.notify);

  TMenuJuego& menu = run.App().CreateForm<TMenuJuego>();
  // In the menu entry EjecutaJuego takes the game from this form, so it must be linked before the
  // call.
  p.MenuJuego = &menu;
  menu.JuegoElegido = 40;
  p.Entrada = "MENUGAME";
  p.EjecutaJuego();  // the menu entry: sets the code, does not close
  EXPECT_EQ(run.App().exit_code, 40);
  EXPECT_FALSE(run.App().Terminated());
}

}  // namespace
}  // namespace brindock
