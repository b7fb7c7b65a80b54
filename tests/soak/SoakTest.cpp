// Thousands of random user actions on the real windows, made as start-up makes them. After each
// action: the program answers, the error window is shown exactly when a faulty entry was found
// since eYHi last changed or was clicked and since the window was last closed, every failure
// reached the default error report and nothing else, and the picture is 300 x 200 and holds every
// point drawn so far. The run is the same every time; QG58_SOAK_SEED picks another sequence of
// actions (a failure prints the seed that repeats it), QG58_SOAK_ACTIONS sets its length.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/forms/Application.h"
#include "tests/RandomChoice.h"
#include "tests/driver/Driver.h"
#include "tests/soak/SoakSupport.h"

namespace qg58::soak {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int DefaultActions = 5000;
#else
constexpr int DefaultActions = 15000;
#endif

// A fixed default keeps the test run repeatable.
constexpr std::uint64_t DefaultSeed = 1958;

std::uint64_t SeedFromEnvironment() {
  // A text without a leading number reads as seed 0.
  if (const char* text = std::getenv("QG58_SOAK_SEED")) return std::strtoull(text, nullptr, 10);
  return DefaultSeed;
}

int ActionsFromEnvironment() {
  // A text without a leading number gives 0 actions; the test then fails at its closing counts,
  // because no command ran.
  if (const char* text = std::getenv("QG58_SOAK_ACTIONS")) return std::atoi(text);
  return DefaultActions;
}

// A text for the log: control characters escaped, long texts cut.
std::string Shown(const std::string& text) {
  std::string shown;
  // Unsigned, because a signed char would make bytes from 0x80 up negative: they would pass the
  // test for control characters and index the digit string below its start.
  for (unsigned char c : text.substr(0, 40)) {
    if (c < 32 || c == 127) {
      shown += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
    } else {
      shown += static_cast<char>(c);
    }
  }
  if (text.size() > 40) shown += "... (" + std::to_string(text.size()) + " bytes)";
  return "\"" + shown + "\"";
}

// Entry texts people type and paste, and texts that probe the edges of the number syntax, the
// ranges and the arithmetic.
class TextMaker {
 public:
  explicit TextMaker(testing::RandomChoice& random) : random_(random) {}

  std::string Entry() {
    switch (random_.Pick(10)) {
      case 0:
      case 1:
      case 2:
        return std::to_string(random_.Between(-20, 20));
      case 3:
        return std::to_string(random_.Between(-2000, 2000) / 100.0).substr(0, 6);
      case 4:
      case 5:
        return Edge();
      case 6:
        return Strange();
      case 7:
        return Long();
      default:
        return Default();
    }
  }

  // Characters typed one by one, ASCII only: the keys of a keyboard.
  std::string Keys() {
    static const std::string keys = "0123456789.,eE+- xa\b";
    std::string typed;
    for (int n = random_.Between(1, 4); n > 0; --n) typed += keys[random_.Pick(keys.size())];
    return typed;
  }

  std::string Default() {
    return std::string(EntryBoxes[random_.Pick(EntryBoxes.size())].defaultText);
  }

 private:
  std::string Edge() {
    static const std::vector<std::string> edges = {
        "1e39",        "3.5e38",    "3e38",      "1e4999",     "1e-5000", "999999",
        "999999.01",   "999999.05", "999998.6",  "2000000000", "1e20",    "200000",
        "200001",      "200001.75", "300000",    "300001",     "0.5",     "5",
        "1e-40",       "  12.5  ",  ".",         "-.",         "+",       "1e",
        "1,5",         "1 000",     "\t1",       "",           "abc",     "2147483647",
        "-2147483648", "1e10",      "107374184", "-0",         "1.2.3",   "1e500"};
    return edges[random_.Pick(edges.size())];
  }

  std::string Strange() {
    static const std::vector<std::string> strange = {
        "\xcf\x80\xe2\x89\x88"
        "3,14",
        "\xef\xbc\x91\xef\xbc\x92",
        "\xf0\x9f\x98\x80",
        "1\xc3\xa9",
        "\x01\x02\x03",
        "1\n2",
        "5\r",
        "\x7f",
        "1\xe2\x80\x8b"
        "0",
        "\xd9\xa1\xd9\xa2",
        "1e\xe2\x88\x92"
        "5",
        std::string("1\0"
                    "2",
                    3)};
    return strange[random_.Pick(strange.size())];
  }

  // A few kB.
  std::string Long() {
    const std::size_t length = static_cast<std::size_t>(random_.Between(500, 4000));
    switch (random_.Pick(5)) {
      case 0:
        return "1" + std::string(length, '0');
      case 4:
        return (random_.Pick(2) == 0 ? "1e" : "1e-") + std::string(length, '9');
      case 1:
        return std::string(length, '0') + "5";
      case 2:
        return "0." + std::string(length, '0') + "1";
      default: {
        std::string junk;
        for (std::size_t i = 0; i < length; ++i)
          junk += static_cast<char>(random_.Between(32, 126));
        return junk;
      }
    }
  }

  testing::RandomChoice& random_;
};

// The program as the test expects it to be, and the actions that move it.
class Soak {
 public:
  explicit Soak(std::uint64_t seed) : random_(seed), texts_(random_) {
    TButton& doIt = *QG58f1->buDoIt;
    // Wraps the handler the window installed, which still does the work. The click is counted
    // first, so it counts even when the handler raises. The wrapper stays on the button and points
    // to this Soak, which must therefore outlive the last click on "&Do It".
    doIt.OnClick = [this, handler = doIt.OnClick](TObject* Sender) {
      ++clicks_;
      handler(Sender);
    };
  }

  // One random action and the model's account of it.
  void Act() {
    const std::uint64_t changesBefore = Box(EntryBox::eYHi).ChangeCount();
    const std::size_t roll = random_.Pick(100);
    if (roll < 25) {
      Replace(RandomBox(), texts_.Entry());
    } else if (roll < 33) {
      Type(texts_.Keys());
    } else if (roll < 38) {
      Paste(texts_.Entry());
    } else if (roll < 46) {
      ClickInto(RandomBox());
    } else if (roll < 53) {
      TabKey();
    } else if (roll < 59) {
      KeyOnFocus("Return");
    } else if (roll < 62) {
      KeyOnFocus("Space");
    } else if (roll < 64) {
      AccessKeyDoIt();
    } else if (roll < 82) {
      Log("click on \"&Do It\"");
      DoIt([] { driver::Click(*QG58f1->buDoIt); });
    } else if (roll < 88) {
      Log("close the error window");
      driver::CloseBox(*QG58ErrMsgF);
      errorShown_ = false;
    } else {
      Log("put back valid entries");
      for (const EntryBoxInfo& entry : EntryBoxes)
        Replace(entry.box, std::string(entry.defaultText));
    }
    if (Box(EntryBox::eYHi).ChangeCount() != changesBefore) errorShown_ = false;
  }

  // Everything the user could see, against the model.
  ::testing::AssertionResult Check(bool wholePicture) {
    bool answered = false;
    // The flag is set from inside the event loop, so it proves that the loop still runs queued
    // work. A hundred rounds without it count as a hang.
    driver::Later(0, [&answered] { answered = true; });
    for (int i = 0; i < 100 && !answered; ++i) driver::ProcessEvents();
    if (!answered) return ::testing::AssertionFailure() << "the event loop does not answer";
    if (!driver::EscapedExceptions().empty()) {
      return ::testing::AssertionFailure()
             << "an exception reached the event loop: " << driver::EscapedExceptions().front();
    }
    if (!QG58f1->Visible()) return ::testing::AssertionFailure() << "the main window is gone";
    // A press that never reached the handler, or reached it twice, shows up here. It also catches
    // a command started by an action that should not start one, such as Enter in an entry box.
    if (clicks_ != commands_) {
      return ::testing::AssertionFailure()
             << "\"&Do It\" clicked " << clicks_ << " times, for " << commands_ << " commands";
    }
    if (QG58ErrMsgF->Visible() != errorShown_) {
      return ::testing::AssertionFailure()
             << "the error window is " << (errorShown_ ? "hidden" : "shown") << ", not "
             << (errorShown_ ? "shown" : "hidden");
    }
    if (errorShown_ && QG58ErrMsgF->laErr->Caption() != errorText_) {
      return ::testing::AssertionFailure()
             << "the error window says \"" << QG58ErrMsgF->laErr->Caption() << "\", not \""
             << errorText_ << "\"";
    }
    const std::vector<std::string> came = reports_.Texts();
    // The whole lists are compared, so a missing, an extra or a misplaced report fails, not just a
    // wrong text.
    if (came != expectedReports_) {
      std::ostringstream seen;
      for (const std::string& text : came) seen << " \"" << text << "\"";
      return ::testing::AssertionFailure()
             << came.size() << " reports came, " << expectedReports_.size()
             << " were due; they said:" << seen.str();
    }
    if (reports_.ShownWithAWindowEnabled() != 0) {
      return ::testing::AssertionFailure() << "a report left a window of the program enabled";
    }
    if (!QG58f1->Enabled() || !QG58ErrMsgF->Enabled()) {
      return ::testing::AssertionFailure() << "a window stays disabled after a report";
    }
    const TBitmap* surface = QG58f1->Image1->Bitmap();
    if (QG58f1->Image1->Width() != 300 || QG58f1->Image1->Height() != 200 || !surface ||
        surface->Width() != 300 || surface->Height() != 200) {
      return ::testing::AssertionFailure() << "the picture is no longer 300 x 200";
    }
    if (wholePicture) return CheckPicture(*surface);
    return ::testing::AssertionSuccess();
  }

  std::string History() const {
    std::string history;
    for (const std::string& line : log_) history += "\n  " + line;
    return history;
  }

  int Commands() const { return commands_; }
  int Faulty() const { return faulty_; }
  int Reported() const { return reported_; }

 private:
  ::testing::AssertionResult CheckPicture(const TBitmap& surface) const {
    for (int row = 0; row < 200; ++row) {
      for (int col = 0; col < 300; ++col) {
        // Only the 300 x 200 pixels of the surface are looked up, so a point in blue_ outside them
        // has no effect. White is demanded everywhere else, which catches stray pixels as well as
        // missing ones.
        const TColor expected = blue_.count({col, row}) ? clBlue : clWhite;
        if (surface.Canvas().Pixel(col, row) != expected) {
          return ::testing::AssertionFailure() << "pixel (" << col << ", " << row << ") is "
                                               << (expected == clBlue ? "not blue" : "not white");
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  EntryBox RandomBox() { return EntryBoxes[random_.Pick(EntryBoxes.size())].box; }

  void Log(std::string line) {
    log_.push_back(std::move(line));
    // Only the last 12 lines are kept for a failure message. One action can write several of them,
    // as Replace logs its click and its text separately.
    if (log_.size() > 12) log_.pop_front();
  }

  void ClickInto(EntryBox box) {
    Log("click into " + std::string(NameOf(box)));
    TEdit& edit = Box(box);
    driver::ClickAt(edit, random_.Between(1, edit.Width() - 2),
                    random_.Between(1, edit.Height() - 2));
    if (box == EntryBox::eYHi) errorShown_ = false;
  }

  // The box that has the focus in the main window, after a click into one when none has.
  TEdit& FocusedBox() {
    for (const EntryBoxInfo& entry : EntryBoxes) {
      if (QG58f1->ActiveControl() == &Box(entry.box)) return Box(entry.box);
    }
    // The click goes through ClickInto so that the model follows it: if the box drawn is eYHi, the
    // error window is expected to close.
    const EntryBox box = RandomBox();
    ClickInto(box);
    return Box(box);
  }

  void Type(const std::string& keys) {
    TEdit& edit = FocusedBox();
    Log("type " + Shown(keys) + " into " + edit.Name());
    driver::Type(edit, keys);
  }

  void Paste(const std::string& text) {
    TEdit& edit = FocusedBox();
    if (random_.Pick(2) == 0) {
      Log("paste " + Shown(text) + " into " + edit.Name() + " with Ctrl+V");
      driver::Paste(edit, text);
    } else {
      Log("insert " + Shown(text) + " into " + edit.Name());
      driver::Insert(edit, text);
    }
  }

  // Click into the box, select all, then type or paste the new text.
  void Replace(EntryBox box, const std::string& text) {
    ClickInto(box);
    TEdit& edit = Box(box);
    driver::Key(edit, "Ctrl+A");
    bool typeable = text.size() < 30;
    for (unsigned char c : text) typeable = typeable && c >= 32 && c < 127;
    if (typeable && random_.Pick(2) == 0) {
      Log("select all in " + std::string(NameOf(box)) + " and type " + Shown(text));
      if (text.empty()) {
        driver::Key(edit, "Backspace");
      } else {
        driver::Type(edit, text);
      }
    } else {
      Log("select all in " + std::string(NameOf(box)) + " and paste " + Shown(text));
      driver::Paste(edit, text);
    }
  }

  void TabKey() {
    const bool back = random_.Pick(4) == 0;
    Log(back ? "Shift+Tab" : "Tab");
    const char* key = back ? "Shift+Tab" : "Tab";
    if (TControl* focus = QG58f1->ActiveControl()) {
      driver::Key(*focus, key);
    } else {
      driver::Key(*QG58f1, key);
    }
  }

  // Enter or Space on the focused control; on "&Quit" it would end the program, so it is left out.
  void KeyOnFocus(const char* key) {
    TControl* focus = QG58f1->ActiveControl();
    // Nothing is pressed and no command is counted when there is no focus, so such an action
    // passes without effect.
    if (!focus || focus == QG58f1->buQuit) return;
    Log(std::string(key) + " on " + focus->Name());
    if (focus == QG58f1->buDoIt) {
      DoIt([focus, key] { driver::Key(*focus, key); });
    } else {
      driver::Key(*focus, key);
    }
  }

  // Alt+D in the main window, which the user first brings to the front.
  void AccessKeyDoIt() {
    Log("Alt+D");
    // Without the window in front no command is counted, since the key would not be sent.
    if (!driver::Activate(*QG58f1)) return;
    DoIt([this] {
      const int before = clicks_;
      driver::Key(*QG58f1, "Alt+D");
      // The click may arrive only after the key has been handled, so this waits up to two seconds
      // for the handler's count to move. If it does not, Check finds fewer clicks than commands.
      driver::WaitUntil([&] { return clicks_ != before; }, 2000);
    });
  }

  template <class Press>
  void DoIt(Press press) {
    // The expected outcome is worked out from the entry texts before the press, so that nothing
    // the command does to the windows can influence it.
    const testing::CommandOutcome outcome = testing::OutcomeOf(testing::EntryTexts(*QG58f1));
    press();
    ++commands_;
    // Points are added whatever the outcome, because a command that fails with a report may have
    // drawn some first. They are never removed: one plot is drawn over the last.
    blue_.insert(outcome.pixels.begin(), outcome.pixels.end());
    // Without a message the error window is left as it was: neither a plot nor a report is
    // expected to close it.
    if (outcome.message) {
      ++faulty_;
      errorShown_ = true;
      errorText_ = *outcome.message;
    }
    if (outcome.report) {
      ++reported_;
      expectedReports_.push_back(*outcome.report);
    }
  }

  int commands_ = 0;
  int faulty_ = 0;
  int reported_ = 0;
  testing::RandomChoice random_;
  TextMaker texts_;
  ReportCloser reports_;
  std::vector<std::string> expectedReports_;
  // The pixels that the commands so far have set; the picture starts white.
  std::set<std::pair<int, int>> blue_;
  bool errorShown_ = false;
  std::string errorText_;
  int clicks_ = 0;
  std::deque<std::string> log_;
};

TEST(Soak, RandomUserActionsKeepTheWindowsAsTheUserExpectsThem) {
  const std::uint64_t seed = SeedFromEnvironment();
  const int actions = ActionsFromEnvironment();
  std::printf("soak: seed %llu, %d actions (QG58_SOAK_SEED=%llu repeats this run)\n",
              static_cast<unsigned long long>(seed), actions,
              static_cast<unsigned long long>(seed));
  Soak soak(seed);
  // No command has run yet, so blue_ is empty and every pixel must be white.
  ASSERT_TRUE(soak.Check(true)) << "right after start-up, with a white picture";
  for (int i = 1; i <= actions; ++i) {
    soak.Act();
    // Reading 60000 pixels is slow, so the picture is compared after every fiftieth action and
    // after the last. The first failure ends the test, since the model no longer matches the
    // windows from then on.
    ASSERT_TRUE(soak.Check(i % 50 == 0 || i == actions))
        << "after action " << i << " of the run with QG58_SOAK_SEED=" << seed
        << "; the last actions:" << soak.History();
  }
  std::printf("soak: %d commands, %d found a faulty entry, %d were reported\n", soak.Commands(),
              soak.Faulty(), soak.Reported());
  // These counts show that the run met all three endings of a command: a message, a report and a
  // plot. A small QG58_SOAK_ACTIONS can miss one and fail here.
  EXPECT_GT(soak.Faulty(), 0);
  EXPECT_GT(soak.Reported(), 0);
  EXPECT_GT(soak.Commands() - soak.Faulty() - soak.Reported(), 0) << "no command drew";
}

}  // namespace
}  // namespace qg58::soak

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  qg58::driver::WatchForEscapedExceptions();
  qg58::TApplication application(argv[0]);
  qg58::Application->Initialize();
  qg58::Application->CreateForm(qg58::QG58f1);
  qg58::Application->CreateForm(qg58::QG58ErrMsgF);
  int result = 1;
  qg58::driver::Later(0, [&result] {
    result = RUN_ALL_TESTS();
    qg58::driver::Click(*qg58::QG58f1->buQuit);
  });
  // The loop as the program runs it, to its end also where it goes on after Run (a page's); a
  // run that hangs is the test's timeout's.
  if (!qg58::driver::RunEndsByItself(std::numeric_limits<int>::max())) return 1;
  return result;
}
