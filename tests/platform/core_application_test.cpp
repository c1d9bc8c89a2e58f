// The message loop: clicks, modal loops, closing, error reports and the start-up failure box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/window/application.h"
#include "platform/window/forms.h"
#include "platform/window/system.h"
#include "support/harness.h"

namespace {

using platform::CloseAction;
using platform::Form;
using platform::MessageKind;
using platform::MouseButton;

// A form that writes every handler call to a shared log and runs scripted reactions.
class LogForm : public Form {
 public:
  LogForm(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {
    SetClientSize(100, 80);
  }
  std::function<void()> on_click;
  std::function<void()> on_paint;
  std::function<void(char)> on_key;
  CloseAction close_action = CloseAction::Hide;

  void FormCreate() override { Log("create"); }
  void FormPaint() override {
    Log("paint");
    if (on_paint) on_paint();
  }
  void FormClick() override {
    Log("click");
    if (on_click) on_click();
  }
  void FormMouseDown(MouseButton b, platform::ShiftState, int x, int y) override {
    Log("down " + Button(b) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void FormMouseMove(platform::ShiftState, int x, int y) override {
    Log("move " + std::to_string(x) + "," + std::to_string(y));
  }
  void FormMouseUp(MouseButton b, platform::ShiftState, int x, int y) override {
    Log("up " + Button(b) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void FormKeyPress(char& key) override {
    Log(std::string("key ") + key);
    if (on_key) on_key(key);
  }
  void FormClose(CloseAction& action) override {
    Log("close");
    action = close_action;
  }
  void FormDestroy() override { Log("destroy"); }

 private:
  static std::string Button(MouseButton b) {
    return b == MouseButton::Left ? "L" : b == MouseButton::Right ? "R" : "M";
  }
  void Log(const std::string& what) { log_.push_back(name_ + " " + what); }
  std::string name_;
  std::vector<std::string>& log_;
};

class MessageLoop : public ::testing::Test {
 protected:
  MessageLoop() { h.App().title = "Brindock"; }
  std::vector<std::string> log;  // outlives the forms, which log their destruction
  fixture::Harness h{fixture::Harness::Files::kNone};
};

TEST_F(MessageLoop, ClickRunsBeforeMouseUpAndNeedsPressAndReleaseOnTheForm) {
  LogForm& main = h.App().CreateForm<LogForm>("main", log);
  main.Show();
  h.Backend().Click(10, 20);
  // Pressed on the form, released outside it: no click.
  h.Backend().Post({platform::Event::Type::MouseDown, nullptr, 5, 5});
  h.Backend().Post({platform::Event::Type::MouseUp, nullptr, 150, 5});
  // Released without a press on the form: no click.
  h.Backend().Post({platform::Event::Type::MouseUp, nullptr, 7, 7});
  h.Backend().RightClick(30, 40);
  h.App().Run();
  const std::vector<std::string> expected = {
      "main create",   "main paint",      "main move 10,20",   "main down L 10,20",
      "main click",    "main up L 10,20", "main down L 5,5",   "main up L 150,5",
      "main up L 7,7", "main move 30,40", "main down R 30,40", "main up R 30,40",
      "main close"};
  EXPECT_EQ(log, expected);
}

TEST_F(MessageLoop, ModalLoopsNestAndReturnTheirResultsInOrder) {
  LogForm& main = h.App().CreateForm<LogForm>("main", log);
  LogForm& first = h.App().CreateForm<LogForm>("first", log);
  LogForm& second = h.App().CreateForm<LogForm>("second", log);
  second.on_click = [&] { second.SetModalResult(platform::mrNo); };
  first.on_click = [&] {
    const int inner = second.ShowModal();
    log.push_back("second gave " + std::to_string(inner));
    first.SetModalResult(platform::mrYes);
  };
  main.on_click = [&] {
    const int outer = first.ShowModal();
    log.push_back("first gave " + std::to_string(outer));
  };
  main.Show();
  h.Backend().Click(1, 1);  // main: opens first
  h.Backend().on_idle = [&] {
    // Each modal loop asks for events when it starts; one click answers each.
    if (first.InModalLoop() && !second.InModalLoop() && first.ModalResult() == platform::mrNone &&
        log.back() == "first paint") {
      h.Backend().Click(2, 2);
    } else if (second.InModalLoop() && log.back() == "second paint") {
      h.Backend().Click(3, 3);
    }
  };
  h.App().Run();
  const std::vector<std::string> expected = {
      "main create",     "first create",      "second create",  "main paint",
      "main move 1,1",   "main down L 1,1",   "main click",     "first paint",
      "first move 2,2",  "first down L 2,2",  "first click",    "second paint",
      "second move 3,3", "second down L 3,3", "second click",   "second up L 3,3",
      "second close",    "second gave 7",     "first up L 2,2", "first close",
      "first gave 6",    "main up L 1,1",
      "main paint",  // what the dialogs covered
      "main close"};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(first.Visible());
  EXPECT_FALSE(second.Visible());
}

TEST_F(MessageLoop, OtherFormsTakeNoInputWhileAModalFormIsUpButStillPaint) {
  LogForm& main = h.App().CreateForm<LogForm>("main", log);
  LogForm& dialog = h.App().CreateForm<LogForm>("dialog", log);
  main.Show();
  h.App().ProcessMessages();  // the first paint of the main form
  log.clear();
  h.Backend().Click(5, 5, &main);
  h.Backend().PressKey('a', &main);
  h.Backend().RequestClose(&main);
  h.Backend().PressKey('b');  // no target: the modal form
  h.Backend().RequestClose(&dialog);
  main.Invalidate();
  const int result = dialog.ShowModal();
  EXPECT_EQ(result, platform::mrCancel);
  const std::vector<std::string> expected = {"dialog paint", "main paint", "dialog key b",
                                             "dialog close"};
  EXPECT_EQ(log, expected);
  EXPECT_TRUE(main.Visible());
}

TEST_F(MessageLoop, CloseActionNoneKeepsAFormOpen) {
  LogForm& main = h.App().CreateForm<LogForm>("main", log);
  LogForm& dialog = h.App().CreateForm<LogForm>("dialog", log);
  main.Show();
  main.close_action = CloseAction::None;
  main.Close();
  EXPECT_TRUE(main.Visible());
  EXPECT_FALSE(h.App().Terminated());

  // A modal form that refuses to close stays until it is allowed to.
  dialog.close_action = CloseAction::None;
  int refusals = 0;
  dialog.on_key = [&](char) {
    if (++refusals == 2) dialog.close_action = CloseAction::Free;
    dialog.Close();
  };
  dialog.SetModalResult(platform::mrOk);  // cleared when the modal loop starts
  h.Backend().PressKey('x');
  h.Backend().PressKey('y');
  EXPECT_EQ(dialog.ShowModal(), platform::mrCancel);
  EXPECT_EQ(refusals, 2);

  main.close_action = CloseAction::Free;
  main.Close();
  EXPECT_FALSE(main.Visible());
  EXPECT_TRUE(h.App().Terminated());
}

TEST_F(MessageLoop, TerminatingEndsAModalLoopWithCancel) {
  LogForm& main = h.App().CreateForm<LogForm>("main", log);
  LogForm& dialog = h.App().CreateForm<LogForm>("dialog", log);
  main.Show();
  dialog.on_key = [&](char) { h.App().Terminate(); };
  h.Backend().PressKey('q');
  EXPECT_EQ(dialog.ShowModal(), platform::mrCancel);
  EXPECT_FALSE(dialog.Visible());
}

// The screen cursor is global; a modal loop puts back, when it ends, the cursor it found.
TEST_F(MessageLoop, AModalLoopRestoresTheScreenCursorItFound) {
  LogForm& main = h.App().CreateForm<LogForm>("main", log);
  LogForm& dialog = h.App().CreateForm<LogForm>("dialog", log);
  main.Show();
  for (const auto& [found, set] : {std::pair{platform::crHandPoint, platform::crDefault},
                                   std::pair{platform::crDefault, platform::crHandPoint}}) {
    platform::SetScreenCursor(found);
    dialog.on_key = [&, set = set](char) {
      platform::SetScreenCursor(set);
      dialog.SetModalResult(platform::mrOk);
    };
    h.Backend().PressKey('k');
    EXPECT_EQ(dialog.ShowModal(), platform::mrOk);
    EXPECT_EQ(platform::ScreenCursor(), found);
    EXPECT_EQ(h.Backend().cursor, found);
  }
}

TEST_F(MessageLoop, HandlerErrorsAreReportedAndTheLoopGoesOn) {
  const struct {
    std::string message;
    std::string shown;
  } cases[] = {
      {"File not found", "File not found."},
      {"Cannot open file rooms\\x.grf", "Cannot open file rooms\\x.grf."},
      {"Already ends.", "Already ends."},
      {"", ""},
  };
  LogForm& main = h.App().CreateForm<LogForm>("main", log);
  main.Show();
  size_t next = 0;
  main.on_key = [&](char) { throw platform::EInOutError(cases[next++].message); };
  for (size_t i = 0; i < std::size(cases); ++i) h.Backend().PressKey('k');
  main.on_click = [&] { throw std::runtime_error("plain failure"); };
  h.Backend().Click(1, 1);
  h.App().Run();
  ASSERT_EQ(h.Backend().boxes.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].message);
    EXPECT_EQ(h.Backend().boxes[i].kind, MessageKind::Error);
    EXPECT_EQ(h.Backend().boxes[i].caption, "Brindock");
    EXPECT_EQ(h.Backend().boxes[i].text, cases[i].shown);
  }
  EXPECT_EQ(h.Backend().boxes.back().text, "plain failure.");
  // The mouse-up after the failed click handler did not run: the error ended the event.
  EXPECT_EQ(log.back(), "main close");
  EXPECT_NE(std::find(log.begin(), log.end(), "main click"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "main up L 1,1"), log.end());
}

TEST_F(MessageLoop, StartupFailureBoxNamesTheErrorClassAndSetsExitCodeOne) {
  h.App().exit_code = 0;
  h.App().ShowStartupError(platform::EFOpenError("misc\\panel1.grf"));
  EXPECT_EQ(h.App().exit_code, 1);
  ASSERT_EQ(h.Backend().boxes.size(), 1u);
  EXPECT_EQ(h.Backend().boxes[0].kind, MessageKind::Error);
  EXPECT_EQ(h.Backend().boxes[0].caption, "Application Error");
  EXPECT_EQ(h.Backend().boxes[0].text, "Exception EFOpenError: Cannot open file misc\\panel1.grf.");
}

// What is not one of our errors still gets a class and a text: running out of memory, and
// anything else thrown.
TEST_F(MessageLoop, ErrorsThatAreNotOursAreNamedToo) {
  h.App().ShowStartupError(std::bad_alloc());
  h.App().ShowStartupError(std::runtime_error("plain failure"));
  LogForm& main = h.App().CreateForm<LogForm>("main", log);
  main.Show();
  main.on_key = [&](char) { throw std::bad_alloc(); };
  h.Backend().PressKey('k');
  main.on_click = [&] { throw 7; };
  h.Backend().Click(1, 1);
  h.App().Run();
  std::vector<std::string> texts;
  for (const auto& box : h.Backend().boxes) texts.push_back(box.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Exception EOutOfMemory: Out of memory.",
                                             "Exception Exception: plain failure.",
                                             "Out of memory.", "Unknown error."}));
}

TEST_F(MessageLoop, ShowingAsksForOnePaintAndRepaintPaintsAShownFormAtOnce) {
  LogForm& main = h.App().CreateForm<LogForm>("main", log);
  main.Invalidate();  // a hidden form is not painted by the loop
  h.App().ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"main create"}));
  main.Repaint();  // nothing of a hidden form is on screen: it is painted when shown
  EXPECT_EQ(log, (std::vector<std::string>{"main create"}));
  main.Show();
  main.Invalidate();  // coalesces with the paint that showing asked for
  h.App().ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"main create", "main paint"}));
  main.Invalidate();
  main.Repaint();  // at once when shown, settling the request
  EXPECT_FALSE(main.PaintPending());
  h.App().ProcessMessages();
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(MessageLoop, FormsAreDestroyedOnceInCreationOrder) {
  h.App().CreateForm<LogForm>("a", log);
  h.App().CreateForm<LogForm>("b", log);
  {
    auto dialog = platform::MakeForm<LogForm>("dialog", log);
    dialog->Destroy();
  }
  h.App().DestroyForms();
  h.App().DestroyForms();
  const std::vector<std::string> expected = {"a create",       "b create",  "dialog create",
                                             "dialog destroy", "a destroy", "b destroy"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(h.App().MainForm(), nullptr);
}

TEST_F(MessageLoop, ScreenCentredFormsAreCentredOnTheDisplayWhenShown) {
  const struct {
    int width;
    int height;
    int left;
    int top;
  } cases[] = {{300, 100, 170, 190}, {640, 480, 0, 0}, {450, 283, 95, 98}, {800, 500, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    auto form = platform::MakeForm<LogForm>("f", log);
    form->SetClientSize(c.width, c.height);
    form->SetPos(7, 9);
    form->position = platform::FormPosition::ScreenCenter;
    form->Show();
    EXPECT_EQ(form->Left(), c.left);
    EXPECT_EQ(form->Top(), c.top);
  }
  auto placed = platform::MakeForm<LogForm>("g", log);
  placed->SetPos(7, 9);
  placed->Show();
  EXPECT_EQ(placed->Left(), 7);
  EXPECT_EQ(placed->Top(), 9);
}

// Idle work (the author mode's file watch) runs while the loop waits, in virtual time on the
// headless backend: input that arrives first is handled first, the clock moves on to when the
// work is due and no further, an error it raises is reported as a handler's, and a finished
// script still ends the run.
TEST_F(MessageLoop, IdleWorkRunsWhenDueBetweenEventsInVirtualTime) {
  LogForm& main = h.App().CreateForm<LogForm>("main", log);
  main.on_click = [&] { log.push_back("click at " + std::to_string(h.Backend().now_ms)); };
  main.Show();
  h.App().ProcessMessages();
  log.clear();
  h.Backend().inject_at_ms = 100;
  h.Backend().Click(5, 5);
  h.Backend().inject_at_ms = -1;
  int runs = 0;
  bool worked = false;
  bool thrown = false;
  platform::Application::IdleWork work;
  work.run = [&](int& due_ms) {
    ++runs;
    const auto now = static_cast<int>(h.Backend().now_ms);
    due_ms = -1;
    if (now < 300) {
      due_ms = 300 - now;
      return false;
    }
    if (!worked) {
      worked = true;
      log.push_back("work at " + std::to_string(now));
      return true;
    }
    if (!thrown) {
      thrown = true;
      throw platform::Error("EWatchError", "the watch failed");
    }
    return false;
  };
  auto owner = h.App().idle_work.Take(std::move(work));
  h.App().Run();
  const std::vector<std::string> expected = {"main move 5,5", "main down L 5,5", "main click",
                                             "click at 100",  "main up L 5,5",   "work at 300",
                                             "main paint",  // after the error box
                                             "main close"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(h.Backend().now_ms, 300u);
  ASSERT_EQ(h.Backend().boxes.size(), 1u);
  EXPECT_EQ(h.Backend().boxes[0].text, "the watch failed.");
  EXPECT_GE(runs, 5);
  owner.Reset();
}

}  // namespace

namespace paints {

struct Case {
  const char* name;
  // Runs with the main form shown and painted once; `dialog` is a second form, hidden.
  std::function<void(fixture::Harness&, LogForm& main, LogForm& dialog)> act;
  int paints;     // paints of the main form afterwards, the message loop run to its end
  bool presents;  // the main form's pixels were presented again all the same
};

int PaintsOf(const std::vector<std::string>& log, const std::string& form) {
  int n = 0;
  for (const std::string& line : log) n += line == form + " paint";
  return n;
}

TEST(Paints, TheProgramsOwnWindowsGoingAwayPaintTheFormsTheyCoveredAndExposesDoNot) {
  const Case cases[] = {
      {"a modal form closed over it",
       [](fixture::Harness& h, LogForm&, LogForm& dialog) {
         h.Backend().RequestClose(&dialog);
         dialog.ShowModal();
       },
       1, true},
      {"a message box closed over it",
       [](fixture::Harness&, LogForm&, LogForm&) { platform::ShowMessage("hello"); }, 1, true},
      {"an error report of the message loop",
       [](fixture::Harness& h, LogForm&, LogForm&) {
         h.App().HandleException(platform::EFOpenError("x.grf"));
       },
       1, true},
      {"a modal form, then a box, before the loop: one paint",
       [](fixture::Harness& h, LogForm&, LogForm& dialog) {
         h.Backend().RequestClose(&dialog);
         dialog.ShowModal();
         platform::MessageDlgError("boom");
       },
       1, true},
      {"a modal form closed, then an explicit repaint: that one paint",
       [](fixture::Harness& h, LogForm& main, LogForm& dialog) {
         h.Backend().RequestClose(&dialog);
         dialog.ShowModal();
         main.Repaint();
       },
       1, true},
      {"an expose from the window system",
       [](fixture::Harness& h, LogForm& main, LogForm&) { h.Backend().Expose(&main); }, 0, true},
      {"an expose while a modal form is up",
       [](fixture::Harness& h, LogForm& main, LogForm& dialog) {
         h.Backend().Expose(&main);
         h.Backend().RequestClose(&dialog);
         dialog.ShowModal();
       },
       1, true},
      {"a hidden form under a box",
       [](fixture::Harness& h, LogForm& main, LogForm&) {
         main.Hide();
         platform::ShowMessage("hello");
         main.Show();  // showing asks for its own paint
         h.App().ProcessMessages();
       },
       1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    fixture::Harness h{fixture::Harness::Files::kNone};
    LogForm& main = h.App().CreateForm<LogForm>("main", log);
    LogForm& dialog = h.App().CreateForm<LogForm>("dialog", log);
    main.Show();
    h.App().ProcessMessages();
    ASSERT_EQ(PaintsOf(log, "main"), 1);
    log.clear();
    const int presents = h.Backend().presents;
    c.act(h, main, dialog);
    h.App().ProcessMessages();
    EXPECT_EQ(PaintsOf(log, "main"), c.paints);
    EXPECT_FALSE(main.PaintPending());
    EXPECT_EQ(h.Backend().presents > presents, c.presents);
    h.App().DestroyForms();
  }
}

TEST_F(MessageLoop, TheBoxThatReportsAFormsFailedPaintAsksThatFormForNoOtherPaint) {
  LogForm& main = h.App().CreateForm<LogForm>("main", log);
  LogForm& dialog = h.App().CreateForm<LogForm>("dialog", log);
  int failures = 3;
  dialog.on_paint = [&] {
    if (failures > 0) {
      --failures;
      throw platform::EFOpenError("misc\\dialog0.grf");
    }
  };
  main.Show();
  h.App().ProcessMessages();
  log.clear();
  // The dialog's first paint fails; the box closes over both forms: the main form paints
  // again, the dialog does not, so the box is not shown again and again.
  h.Backend().on_idle = [&] {
    if (h.Backend().boxes.size() == 1 && PaintsOf(log, "main") == 1) h.Backend().RequestClose();
  };
  dialog.ShowModal();
  EXPECT_EQ(h.Backend().boxes.size(), 1u);
  EXPECT_EQ(PaintsOf(log, "dialog"), 1);
  EXPECT_EQ(PaintsOf(log, "main"), 1);
  // A paint that completes again makes the form one that boxes repaint.
  failures = 0;
  dialog.Show();
  h.App().ProcessMessages();
  platform::ShowMessage("hello");
  h.App().ProcessMessages();
  EXPECT_EQ(PaintsOf(log, "dialog"), 3);
}

}  // namespace paints

namespace taken {

// A window that the window system took away (another program destroyed it) closes its form as
// the system closes it, even under a modal form.
TEST(WindowTaken, ItsFormClosesAsClosedByTheSystemWhateverIsUp) {
  struct Case {
    const char* name;
    bool main_window;  // the main form's window is taken, else the modal form's
    bool refuses;      // the main form's close handler keeps it open
  };
  const Case cases[] = {{"the main form's, under a modal form", true, false},
                        {"the main form's, whose close handler keeps it", true, true},
                        {"the modal form's", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    fixture::Harness h{fixture::Harness::Files::kNone};
    LogForm& main = h.App().CreateForm<LogForm>("main", log);
    LogForm& dialog = h.App().CreateForm<LogForm>("dialog", log);
    if (c.refuses) main.close_action = CloseAction::None;
    main.Show();
    h.App().ProcessMessages();
    platform::Event gone;
    gone.type = platform::Event::Type::CloseRequest;
    gone.window_gone = true;
    gone.target = c.main_window ? static_cast<Form*>(&main) : &dialog;
    h.Backend().Post(gone);
    // Nothing more: a finished script would close the dialog anyway, so the loop is stopped
    // by the test after the one event.
    h.Backend().on_idle = [&] { h.App().Terminate(); };
    const int result = dialog.ShowModal();
    EXPECT_EQ(result, platform::mrCancel);
    EXPECT_EQ(std::count(log.begin(), log.end(), "main close"), c.main_window ? 1 : 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "dialog close"), 1);
    if (c.main_window) {
      EXPECT_TRUE(h.App().Terminated());
    }
    h.App().DestroyForms();
  }
}

}  // namespace taken

namespace hooks {

// The hooks that only look take any number of observers, called in the order they were added;
// one whose handle went is not called, even when it goes while the others are being called.
TEST_F(MessageLoop, ObserversAreAllCalledInTheOrderTheyWereAddedUntilTheirHandleGoes) {
  LogForm& main = h.App().CreateForm<LogForm>("main", log);
  main.Show();
  h.App().ProcessMessages();
  log.clear();
  std::vector<std::string> seen;
  auto first = h.App().input_observer.Add([&](const platform::Event& e) {
    if (e.type == platform::Event::Type::KeyPress) seen.push_back(std::string("first ") + e.ch);
  });
  platform::Observers<const platform::Event&>::Handle second;
  second = h.App().input_observer.Add([&](const platform::Event& e) {
    if (e.type == platform::Event::Type::KeyPress) seen.push_back(std::string("second ") + e.ch);
  });
  int after = 0;
  platform::Observers<>::Handle later;
  auto early = h.App().after_event.Add([&] {
    seen.push_back("after " + std::to_string(++after));
    if (after == 2) later.Reset();  // removed while the observers are being called
  });
  later = h.App().after_event.Add([&] { seen.push_back("later"); });

  h.Backend().PressKey('a');
  h.App().ProcessMessages();
  h.Backend().PressKey('b');
  h.App().ProcessMessages();
  second.Reset();
  h.Backend().PressKey('c');
  h.App().ProcessMessages();
  const std::vector<std::string> expected = {
      "first a", "second a", "after 1", "later",  // each before its form, then after the event
      "first b", "second b", "after 2",           // `later` went during this round
      "first c", "after 3"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(log, (std::vector<std::string>{"main key a", "main key b", "main key c"}));
  first.Reset();
  early.Reset();
  EXPECT_TRUE(h.App().input_observer.Empty());
  EXPECT_TRUE(h.App().after_event.Empty());
}

// The hooks that decide have one owner: a second is refused, and the first keeps the hook
// until its owner goes; then the hook is free and empty.
TEST_F(MessageLoop, ADecidingHookHasOneOwnerAndASecondIsRefused) {
  LogForm& main = h.App().CreateForm<LogForm>("main", log);
  main.Show();
  h.App().ProcessMessages();
  log.clear();
  std::vector<std::string> taken;
  auto owner = h.App().key_filter.Take([&](Form&, const platform::Event& e) {
    if (e.type != platform::Event::Type::KeyPress) return false;
    taken.push_back(std::string("first ") + e.ch);
    return e.ch == 'a';
  });
  EXPECT_THROW(static_cast<void>(
                   h.App().key_filter.Take([](Form&, const platform::Event&) { return true; })),
               std::logic_error);
  {
    auto work = h.App().idle_work.Take({7, [](int&) { return false; }});
    EXPECT_THROW(static_cast<void>(h.App().idle_work.Take({})), std::logic_error);
    work->descriptor = 8;  // the owner may change what it holds
    EXPECT_EQ(h.App().idle_work.Get().descriptor, 8);
  }
  EXPECT_FALSE(h.App().idle_work.Owned());
  EXPECT_EQ(h.App().idle_work.Get().descriptor, -1);
  EXPECT_FALSE(h.App().idle_work.Get().run);
  h.Backend().PressKey('a');
  h.Backend().PressKey('b');
  h.App().ProcessMessages();
  EXPECT_EQ(taken, (std::vector<std::string>{"first a", "first b"}));
  EXPECT_EQ(log, (std::vector<std::string>{"main key b"}));  // 'a' was taken
  owner.Reset();
  EXPECT_FALSE(h.App().key_filter.Owned());
  h.Backend().PressKey('a');
  h.App().ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"main key b", "main key a"}));
  auto next = h.App().key_filter.Take([](Form&, const platform::Event&) { return false; });
  EXPECT_TRUE(h.App().key_filter.Owned());
}

}  // namespace hooks
