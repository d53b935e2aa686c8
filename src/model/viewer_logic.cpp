/*
 * Turns a viewer's measurements, keys, wheel notches and menu choices into new positions, bounds
 * or messages, without touching a window. The two layout functions must set a bar's range and
 * visibility first, because the key, wheel and scroll functions clamp against the Limit() that
 * follows from them. Menus are cut back to their fixed entries, then extended; a chosen entry
 * becomes a message, which is delivered in a separate step. Changes made through the document's
 * methods raise ContentChanged, and nothing here lowers it again.
 */
#include "model/viewer_logic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/ini_file.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "model/markup.h"
#include "platform/errors.h"

// ---------------------------------------------------------------- colours and places

bool ViewerColorNoValid(int N) { return N >= FirstViewerColorNo && N <= LastViewerColorNo; }

// The valid numbers 21 to 39 give settings 4036 to 4054. Any other number throws before a setting
// number is formed, and ViewerColour passes that exception on.
int ViewerColourSetting(int N) {
  if (!ViewerColorNoValid(N)) throw platform::ERangeError();
  return 4015 + N;
}

platform::TColor ViewerColour(int N) { return GetSettingColor(ViewerColourSetting(N)); }

void InitViewerDefaults() {
  ApplyWindowColourDefaults();
  NextViewerRect = {50, 40, 400, 300};
}

// Left -30 with Width 400 becomes Left 0 with Width 370: the right edge stays at 370 because the
// width gives up what the left edge gains.
TViewerRect ViewerCreateBounds(const TViewerRect& R) {
  TViewerRect B = R;
  if (B.Left < 0) {
    B.Width += B.Left;
    B.Left = 0;
  }
  if (B.Top < 0) {
    B.Height += B.Top;
    B.Top = 0;
  }
  return B;
}

// ---------------------------------------------------------------- menus

std::optional<TViewerMessage> ViewerEntryMessage(const TViewerMenuEntry& E, int WinNo) {
  // Tested before the action, since a separator has the default action Command and would otherwise
  // send its Tag if that were positive.
  if (E.IsSeparator()) return std::nullopt;
  switch (E.Action) {
    case TViewerAction::Command:
      // Posted, so the menu choice returns before the main form handles the command; the messages
      // below are sent and wait for its result.
      if (E.Tag > 0) return TViewerMessage{WM_APP_ITEMCOMMAND, E.Tag, WinNo, true};
      return std::nullopt;
    case TViewerAction::Next:
      return TViewerMessage{WM_APP_SHOWNEXTITEM, 1, WinNo, false};
    case TViewerAction::Previous:
      return TViewerMessage{WM_APP_SHOWNEXTITEM, 0, WinNo, false};
    case TViewerAction::Print:
      return TViewerMessage{WM_PRINT, 0, WinNo, false};
    case TViewerAction::CopyAsRTF:
      return TViewerMessage{WM_APP_COPYASRTF, 0, 0, false};
    // These three give no message, so the caller has to carry them out itself.
    case TViewerAction::SaveAsPdf:
    case TViewerAction::Close:
    case TViewerAction::Expand:
      return std::nullopt;
  }
  return std::nullopt;
}

platform::LRESULT DeliverViewerMessage(const TViewerMessage& M) {
  if (M.Post) {
    PostToMainForm(M.Msg, M.WParam, M.LParam);
    return 0;
  }
  return SendToMainForm(M.Msg, M.WParam, M.LParam);
}

namespace {

TViewerMenuEntry Fixed(const char* Cap, const char* SC, TViewerAction A, int Img = -1) {
  TViewerMenuEntry E;
  E.Caption = Cap;
  E.ShortCut = SC;
  E.Action = A;
  E.ImageIndex = Img;
  return E;
}

}  // namespace

bool TViewerMenus::RebuildMenu() {
  if (ChangingTheme) return false;
  // The Add methods append, so the fixed entries stay in front and the cut drops what came after
  // them: 9 entries become 6. The fixed ones are not rewritten, so a change made to one of them
  // survives a rebuild.
  if (static_cast<int>(Main.size()) >= FixedMainEntries) {
    Main.resize(FixedMainEntries);
  } else {
    Main = {Fixed("C&lose", "F4", TViewerAction::Close),
            Fixed("E&xpand", "F8", TViewerAction::Expand),
            Fixed("Copy as &RTF", "", TViewerAction::CopyAsRTF),
            Fixed("&Next", "F6", TViewerAction::Next),
            Fixed("Pre&vious", "F7", TViewerAction::Previous),
            Fixed("Save as PD&F ...", "", TViewerAction::SaveAsPdf)};
  }
  if (static_cast<int>(Popup.size()) >= FixedPopupEntries) {
    Popup.resize(FixedPopupEntries);
  } else {
    Popup = {Fixed("C&lose", "", TViewerAction::Close), Fixed("E&xpand", "", TViewerAction::Expand),
             Fixed("&Print", "", TViewerAction::Print, 17),
             Fixed("Copy as &RTF", "", TViewerAction::CopyAsRTF),
             Fixed("Save as PD&F ...", "", TViewerAction::SaveAsPdf)};
  }
  MenuEnabled = true;
  return true;
}

void TViewerMenus::AddMenuLine(const std::string& Cap, const std::string& SC, const std::string& Hnt, int hc,
                               int TagNo, int ImgIdx) {
  if (Cap.empty()) return;
  TViewerMenuEntry E;
  E.Caption = Cap;
  E.ShortCut = SC;
  E.Hint = Hnt;
  E.HelpContext = hc;
  E.Tag = TagNo;
  // Any negative index is stored as -1, so that two entries without an image compare equal.
  E.ImageIndex = ImgIdx >= 0 ? ImgIdx : -1;
  Main.push_back(E);
  Hint = Hnt;
  ShowHint = !Hnt.empty();
}

// Unlike AddMenuLine, this takes an empty caption too and leaves Hint and ShowHint alone.
void TViewerMenus::AddPopupLine(const std::string& Cap, int TagNo, int ImgIdx) {
  TViewerMenuEntry E;
  E.Caption = Cap;
  E.Tag = TagNo;
  E.ImageIndex = ImgIdx >= 0 ? ImgIdx : -1;
  Popup.push_back(E);
}

// ---------------------------------------------------------------- scroll bars

void TViewerBar::SetPosition(int P) { Position = std::clamp(P, 0, Limit()); }

// For 100 characters at 7.5 pixels, a client width of 400 and an average character of 7, w is 750,
// Max 758 and PageSize 393, so Limit() is 365.
void LayoutHorzBar(TViewerBar& Bar, int LongestLine, float CharWidPix, int ClientWidth, int AveCharWidth) {
  const int w = static_cast<int>(std::lround(static_cast<double>(LongestLine) * CharWidPix));
  if (Bar.Position > w) Bar.Position = w;
  Bar.PageSize = 0;
  if (ClientWidth < w) {
    Bar.Max = w + static_cast<int>(std::lround(CharWidPix));
  } else {
    Bar.Max = w;
    Bar.Position = 0;
  }
  // Text exactly as wide as the client still shows the bar; ShrinkBounds relies on this comparison
  // when it adds its extra pixel.
  Bar.Visible = Bar.Max >= ClientWidth;
  if (Bar.Visible) {
    Bar.PageSize = std::max(0, ClientWidth - AveCharWidth);
    Bar.SmallChange = std::max(1, AveCharWidth);
    Bar.LargeChange = std::max(1, ClientWidth - AveCharWidth);
  } else {
    Bar.Position = 0;
  }
  // Has to come last: Limit() reads Visible, Max and PageSize, which are all final only here.
  Bar.Position = std::clamp(Bar.Position, 0, Bar.Limit());
}

// With Y 1020, a blank line of 20, line spacing 16, client height 300 and font height 14, h is
// 1000, Max 1016 and PageSize 286, so Limit() is 730.
void LayoutVertBar(TViewerBar& Bar, int Y, int BlankLinePix, int LineSpacePix, int ClientHeight,
                   int FontHeight) {
  const int h = Y - BlankLinePix;
  if (Bar.Position > h) Bar.Position = h;
  Bar.PageSize = 0;
  if (ClientHeight < h) {
    Bar.Max = h + LineSpacePix;
  } else {
    Bar.Max = h;
    Bar.Position = 0;
  }
  Bar.Visible = h >= ClientHeight;
  if (Bar.Visible) {
    Bar.PageSize = std::max(0, ClientHeight - FontHeight);
    Bar.SmallChange = std::max(1, FontHeight);
    // In a window lower than two lines of text the page step would fall below the line step, so it
    // is held at SmallChange.
    Bar.LargeChange = std::max(ClientHeight - FontHeight, Bar.SmallChange);
  } else {
    Bar.Position = 0;
  }
  Bar.Position = std::clamp(Bar.Position, 0, Bar.Limit());
}

// Moves the bars in S directly, each time through SetPosition, which keeps the result between 0
// and Limit(). A known key counts as handled even when its bar is hidden and nothing moves.
TViewerKeyResult ViewerKey(TViewerScrollState& S, TViewerKey Key, bool Ctrl) {
  TViewerKeyResult R;
  R.Handled = true;
  TViewerBar& V = S.Vert;
  TViewerBar& H = S.Horz;
  switch (Key) {
    case TViewerKey::PageUp:
      if (V.Visible) V.SetPosition(Ctrl ? 0 : V.Position - (S.VertBarHeight - S.BlankLinePix));
      break;
    case TViewerKey::PageDown:
      if (V.Visible)
        V.SetPosition(Ctrl ? V.Max - V.PageSize : std::min(V.Position + V.PageSize, V.Max - V.PageSize));
      break;
    case TViewerKey::End:
      // Subtracts the full client height, not PageSize: with Max 1016, client height 300 and
      // PageSize 286 this stops at 716, while Ctrl+PageDown goes on to 730.
      V.SetPosition(V.Max - S.ClientHeight);
      // H.Max lies beyond the last page and is brought down to Limit() by SetPosition. Without
      // Ctrl the view returns to the left edge.
      H.SetPosition(Ctrl && H.Visible ? H.Max : 0);
      break;
    case TViewerKey::Home:
      V.SetPosition(0);
      H.SetPosition(0);
      break;
    case TViewerKey::Left:
      if (H.Visible) H.SetPosition(H.Position - (Ctrl ? H.LargeChange : H.SmallChange));
      break;
    case TViewerKey::Right:
      if (H.Visible)
        H.SetPosition(Ctrl ? std::min(H.Position + H.LargeChange, H.Max - H.PageSize)
                           : H.Position + H.SmallChange);
      break;
    case TViewerKey::Up:
      if (V.Visible && V.Position >= S.LineSpacePix) V.SetPosition(V.Position - S.LineSpacePix);
      break;
    case TViewerKey::Down:
      if (V.Visible && V.Position < V.Max - S.LineSpacePix) V.SetPosition(V.Position + S.LineSpacePix);
      break;
    case TViewerKey::F1:
      R.Help = true;
      break;
    case TViewerKey::F8:
      R.ToggleExpanded = true;
      break;
    case TViewerKey::Other:
      R.Handled = false;
      break;
  }
  return R;
}

std::optional<TViewerMessage> ViewerWheel(TViewerScrollState& S, bool Up, TWheelModifiers Mods) {
  switch (Mods) {
    case TWheelModifiers::CtrlOnly:
      return TViewerMessage{Up ? WM_APP_FONTLARGER : WM_APP_FONTSMALLER, 0, 0, false};
    case TWheelModifiers::None: {
      // Visible needs no test here, as a hidden bar has a Limit() of 0 and SetPosition then gives
      // 0.
      TViewerBar& V = S.Vert;
      if (Up)
        V.SetPosition(V.Position - V.SmallChange);
      else
        V.SetPosition(std::min(V.Position + V.SmallChange, V.Max - V.PageSize));
      return std::nullopt;
    }
    case TWheelModifiers::Other:
      return std::nullopt;
  }
  return std::nullopt;
}

// Only computes the position; the caller has to store it. From 700 with a LargeChange of 286 and a
// Limit() of 730, PageDown gives 986, which is clamped to 730. TrackPos counts for Position alone.
int ViewerBarScroll(const TViewerBar& Bar, TScrollCode Code, int TrackPos) {
  int P = Bar.Position;
  switch (Code) {
    case TScrollCode::LineUp:
      P -= Bar.SmallChange;
      break;
    case TScrollCode::LineDown:
      P += Bar.SmallChange;
      break;
    case TScrollCode::PageUp:
      P -= Bar.LargeChange;
      break;
    case TScrollCode::PageDown:
      P += Bar.LargeChange;
      break;
    case TScrollCode::Position:
      P = TrackPos;
      break;
    case TScrollCode::Top:
      P = 0;
      break;
    case TScrollCode::Bottom:
      P = Bar.Max;
      break;
  }
  return std::clamp(P, 0, Bar.Limit());
}

std::string VertBarHint(const TViewerBar& Bar) {
  return std::to_string(Bar.Position) + "/" + std::to_string(Bar.Max);
}

// ---------------------------------------------------------------- window size

TViewerRect ExpandedBounds(int WorkWidth, int WorkHeight) { return {1, 1, WorkWidth - 2, WorkHeight - 2}; }

platform::TSize ViewerMinSize(int FrameWidth, int FrameHeight) { return {FrameWidth + 50, FrameHeight + 40}; }

// In a work area of 1200 x 800, a 200 x 150 window at 900, 100 grows to 400 x 300 and moves to
// 800, 100.
TViewerRect UsableViewerBounds(TViewerRect R, int WorkWidth, int WorkHeight) {
  if (WorkWidth <= 0 || WorkHeight <= 0) return R;
  R.Width = std::min(std::max(R.Width, ViewerUsableWidth), WorkWidth);
  R.Height = std::min(std::max(R.Height, ViewerUsableHeight), WorkHeight);
  // The size must be settled first: with the width no larger than WorkWidth the upper bound is at
  // least 0, which std::clamp needs, as its result is undefined when the bounds cross.
  R.Left = std::clamp(R.Left, 0, WorkWidth - R.Width);
  R.Top = std::clamp(R.Top, 0, WorkHeight - R.Height);
  return R;
}

// Each direction is fitted on its own, and only where the client area already holds the whole
// text. The frame is what the window has beyond its client area, and is added back to the text's
// size.
std::optional<TViewerRect> ShrinkBounds(const TShrinkInput& In) {
  if (In.Empty) return std::nullopt;
  TViewerRect R = In.Bounds;
  const int frameW = R.Width - In.ClientWidth;
  const int frameH = R.Height - In.ClientHeight;
  bool changed = false;
  if (In.ClientWidth >= In.HorzMax) {
    // The extra pixel keeps the horizontal bar hidden, since LayoutHorzBar shows it when Max
    // equals the client width. Width 420 with client width 400 and HorzMax 250 gives 20 + 250 + 1
    // = 271.
    const int w = std::max(100, frameW + In.HorzMax + 1);
    changed = changed || w != R.Width;
    R.Width = w;
  }
  if (In.ClientHeight >= In.VertMax) {
    int h = frameH + In.VertMax + In.XHeight;
    // A frame of 30, VertMax 500 and XHeight 12 make 542; in a main client height of 520 that
    // becomes 520 - 24 = 496. The minimum of 100 is applied afterwards, so it wins over this
    // limit.
    if (In.MainClientHeight > 0 && h > In.MainClientHeight) h = In.MainClientHeight - 2 * In.XHeight;
    h = std::max(100, h);
    changed = changed || h != R.Height;
    R.Height = h;
  }
  if (!changed) return std::nullopt;
  return R;
}

// ---------------------------------------------------------------- the document

namespace {

// Counts UTF-8 characters by leaving out continuation bytes, so a two-byte letter counts once.
int Utf8Length(const std::string& S) {
  int n = 0;
  for (unsigned char c : S)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

TViewerDocument::TViewerDocument() = default;

// A list that is present but empty adds no line, unlike a null one. LongestLine is not updated
// here.
void TViewerDocument::AddLines(const platform::TStringList* T, bool ClearFirst) {
  if (ClearFirst) Lines.Clear();
  if (!T) {
    Lines.Add(" ");
  } else {
    for (int i = 0; i < T->Count(); ++i) Lines.Add((*T)[i]);
  }
  ContentChanged = true;
}

void TViewerDocument::AddLine(const std::string& S) {
  Lines.Add(S);
  ContentChanged = true;
}

void TViewerDocument::InsertLine(const std::string& S) {
  Lines.Insert(0, S);
  ContentChanged = true;
}

void TViewerDocument::Clear() {
  Lines.Clear();
  ContentChanged = true;
}

void TViewerDocument::AppendFrom(const platform::TStringList& Ts) {
  for (int i = 0; i < Ts.Count(); ++i) {
    // Tags go before the line is measured, so that they do not count towards LongestLine, which
    // this method never lowers.
    const std::string s = RemoveMarkupTags(Ts[i]);
    LongestLine = std::max(LongestLine, Utf8Length(s));
    Lines.Add(s);
  }
  ContentChanged = true;
}

bool TViewerDocument::ReadFromFile(const std::string& FileName) {
  // Read into a separate list first, so that a failed read leaves the present lines and
  // ContentChanged untouched.
  std::vector<std::string> read;
  if (!inifile::ReadLines(FileName, read)) return false;
  Lines.Clear();
  for (const auto& s : read) Lines.Add(s);
  ContentChanged = true;
  return true;
}

std::string TViewerDocument::TextAsString() const { return MarkupLinesToPlainText(Lines); }

platform::TStringList* TViewerDocument::CopyOfViewerText() const {
  auto* copy = new platform::TStringList;
  for (int i = 0; i < Lines.Count(); ++i) copy->Add(Lines[i]);
  return copy;
}
