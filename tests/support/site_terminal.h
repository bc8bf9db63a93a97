// One terminal of a site for the tests of jobs run from two terminals at
// once: a real program chain started as `./qx run` starts it (the menu with
// --run, the site in QX_SITE, a context file of its own each start) in a
// pseudo-terminal of 80 x 25, its screen kept by a VtScreen, typed at,
// waited on and killed at any moment.
//
//   SiteTerminal a(site_dir, "A"), b(site_dir, "B");
//   a.Start("QX0501", {"CallerMode=1", "TemplateName=INVPST1"});
//   a.Send("17\r");
//   a.WaitFor([](const VtScreen& s) { return s.Row() == 4; });
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/pty_session.h"
#include "support/vt_screen.h"

namespace qx::testkit {

class SiteTerminal {
 public:
  SiteTerminal(std::string site_dir, std::string name) : site_(std::move(site_dir)), name_(std::move(name)) {}

  // The program with these context fields, as `./qx run PROGRAM Field=value`
  // starts it, or (QX0000 alone) the main menu as `./qx` starts it; a
  // program still running here is killed first.
  void Start(const std::string& program, const std::vector<std::string>& fields = {}) {
    Kill();
    std::vector<std::string> args;
    if (program != "QX0000" || !fields.empty()) args = {"--run", program};
    args.insert(args.end(), fields.begin(), fields.end());
    screen_ = VtScreen();
    fed_ = 0;
    // No context named: the menu gives each start a fresh one, as to a new
    // terminal (a killed one's session is another terminal's to take up).
    pty_ = std::make_unique<PtySession>(std::string(QX_BIN_DIR) + "/QX0000", site_,
                                        std::vector<std::string>{"QX_SITE=" + site_, "QX_CONTEXT"}, args);
  }

  void Send(std::string_view bytes) {
    if (pty_) pty_->Send(bytes);
  }

  // Reads the program's output until `done` holds for the screen; false after
  // `seconds` or when the program has ended without it.
  bool WaitFor(const std::function<bool(const VtScreen&)>& done, double seconds = 5) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    for (;;) {
      Pump(0);
      if (done(screen_)) return true;
      if (std::chrono::steady_clock::now() >= until || !open_) return false;
      Pump(5);
    }
  }
  bool WaitText(std::string_view text, double seconds = 5) {
    return WaitFor([&](const VtScreen& s) { return Holds(s, text); }, seconds);
  }
  // The output of the next `ms` milliseconds taken in.
  void Settle(int ms) { Pump(ms); }

  bool Shows(std::string_view text) const { return Holds(screen_, text); }
  std::string Row(int row) const { return screen_.RowText(row); }
  std::string Text() const {
    std::string t;
    for (int r = 1; r <= 25; ++r) t += screen_.RowText(r) + "\n";
    return t;
  }
  const VtScreen& screen() const { return screen_; }

  // SIGKILL, as a closed window or a power cut ends it.
  void Kill() {
    if (pty_) pty_->Kill();
    pty_.reset();
    open_ = true;
  }
  bool Running() { return pty_ && pty_->Running(); }
  const std::string& name() const { return name_; }

 private:
  static bool Holds(const VtScreen& s, std::string_view text) {
    for (int r = 1; r <= 25; ++r)
      if (s.RowText(r).find(text) != std::string::npos) return true;
    return false;
  }
  void Pump(int ms) {
    if (!pty_) {
      open_ = false;
      return;
    }
    open_ = pty_->Pump(ms);
    const std::string& out = pty_->output();
    if (out.size() > fed_) {
      // A sequence cut at the end of what has come is fed when it is whole.
      std::size_t end = out.size();
      const std::size_t esc = out.rfind('\x1b');
      if (esc != std::string::npos && esc >= fed_) {
        std::size_t j = esc + 1;
        if (j < end && out[j] == '[') {
          ++j;
          while (j < end && !(out[j] >= 0x40 && out[j] <= 0x7e)) ++j;
          if (j >= end) end = esc;
        } else if (j >= end) {
          end = esc;
        }
      }
      // Nor a UTF-8 character cut in two.
      std::size_t k = end;
      while (k > fed_ && (static_cast<unsigned char>(out[k - 1]) & 0xC0) == 0x80) --k;
      if (k > fed_ && static_cast<unsigned char>(out[k - 1]) >= 0xC0) {
        const unsigned char lead = static_cast<unsigned char>(out[k - 1]);
        const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (end - (k - 1) < need) end = k - 1;
      }
      screen_.Feed(std::string_view(out).substr(fed_, end - fed_));
      fed_ = end;
    }
  }

  std::string site_, name_;
  std::unique_ptr<PtySession> pty_;
  VtScreen screen_;
  std::size_t fed_ = 0;
  bool open_ = true;
};

}  // namespace qx::testkit
