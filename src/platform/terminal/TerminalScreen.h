// The screen as the terminal shows it: the model's last frame fitted to the
// terminal's rows (all 25, or 24 of them), a door's notice laid over the last
// row shown, the notice that stands in for it on a terminal too small, and the
// renderer that turns what is shown into bytes. It writes nothing itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "console/CursorState.h"
#include "console/ScreenGrid.h"
#include "platform/drawing/Renderer.h"
#include "platform/drawing/TerminalRows.h"
#include "platform/drawing/TerminalView.h"

namespace vexo {

// A line of text over the last row shown, where that row holds no text; the
// screen model is left as it is. Empty text lays none.
struct Notice {
  std::string text;
  std::uint8_t attribute = 0;
  friend bool operator==(const Notice&, const Notice&) = default;
};

class TerminalScreen {
 public:
  TerminalScreen(TerminalCapabilities capabilities, std::shared_ptr<const OutputCharset> charset)
      : renderer_(capabilities, std::move(charset)) {}

  Renderer& renderer() { return renderer_; }
  const Renderer& renderer() const { return renderer_; }

  // The size the terminal told, 0 by 0 for none: a terminal that tells none is
  // taken to be 80x25. Rows and columns a terminal may have beyond the view
  // keep its own background.
  void Fit(const TerminalSize& size);
  TerminalSize size() const { return size_; }
  // Smaller than 80x24: the size notice stands in for the screen.
  bool TooSmall() const { return view_.tooSmall; }
  // Erases to the terminal's edges may be in colours of their own.
  bool PaintsToEdges() const { return edgeErase_ == EdgeErase::AnyColour; }

  void Take(const ScreenGrid& grid, const CursorState& cursor);
  bool HasFrame() const { return haveFrame_; }
  // False when that notice is there already.
  bool SetNotice(Notice notice);

  // The bytes that show the frame as the terminal shows it now.
  std::string Frame();
  // What a terminal too small shows, naming the key that leaves (none when empty).
  std::string SizeNotice(std::string_view leaveKey);
  // The bytes that give the terminal back, its cursor where the frame shows it.
  std::string End();

 private:
  ShownScreen Shown() const;

  Renderer renderer_;
  ScreenGrid grid_{};
  CursorState cursor_;
  bool haveFrame_ = false;
  // The terminal's size, 0 by 0 while it has not told it.
  TerminalSize size_;
  View view_;
  EdgeErase edgeErase_ = EdgeErase::AnyColour;
  Notice notice_;
};

}  // namespace vexo
