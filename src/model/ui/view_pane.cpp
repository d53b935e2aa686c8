/*
 * Shows a short mark-up document in a scroll area by sizing one paint box to the whole text and
 * letting Qt move that box about. The pane's setters write straight into the box's fields, set
 * RefreshNeeded and ask for a repaint. The layout itself waits for the box's paintEvent, which
 * copies fonts, spacing and colour into the mark-up painter, measures, lays out, resizes the box
 * and then draws. Sizes and line heights read before the first layout are therefore still at their
 * starting values. Keys and the wheel act on the pane's scroll bars, and the box hands its wheel
 * events to the pane.
 */
#include "model/ui/view_pane.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

#include "core/message_boxes.h"
#include "platform/string_list.h"

namespace {

QColor ToQColor(platform::TColor C) {
  const platform::TColor rgb = platform::ColorToRGB(C);
  return QColor(platform::GetRValue(rgb), platform::GetGValue(rgb), platform::GetBValue(rgb));
}

}  // namespace

// ---------------------------------------------------------------- the paint box

TViewPaintBox::TViewPaintBox(QWidget* Owner) : QWidget(Owner) {
  // Qt no longer clears the box before a paint, so the painting has to cover the whole of it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  painter.Dialect = mdPane;
  DefColor = platform::clWhite;
  fLMargin = 10;
  fRMargin = 10;
  const platform::TFont base = BoxFont();
  // The slots follow the pane's font accessors: 0 box, 1 note, 2 emphasis, 3 section, 4 heading, 5
  // reference. With a 9 point base, slots 3 and 4 get 10 points and slot 5 gets 7.
  VPFont[0] = base;
  VPFont[1] = base;
  VPFont[1].Italic = true;
  VPFont[2] = base;
  VPFont[2].Bold = true;
  VPFont[3] = base;
  VPFont[3].Bold = true;
  VPFont[3].Size += 1;
  VPFont[4] = base;
  VPFont[4].Bold = true;
  VPFont[4].Size += 1;
  VPFont[5] = base;
  VPFont[5].Color = platform::clSilver;
  VPFont[5].Size = std::max(1, base.Size - 2);
}

platform::TFont TViewPaintBox::BoxFont() const {
  const QFont f = font();
  platform::TFont F;
  F.Name = f.family().toStdString();
  // pointSize() is -1 for a font set in pixels; 9 points stand in for it.
  F.Size = f.pointSize() > 0 ? f.pointSize() : 9;
  F.Bold = f.bold();
  F.Italic = f.italic();
  F.Underline = f.underline();
  F.Color = platform::clBlack;
  return F;
}

void TViewPaintBox::SetBoxFont(const platform::TFont& F) {
  QFont f(QString::fromStdString(F.Name));
  f.setPointSize(std::max(1, F.Size));
  f.setBold(F.Bold);
  f.setItalic(F.Italic);
  f.setUnderline(F.Underline);
  setFont(f);
  RefreshNeeded = true;
  update();
}

TMarkupArea TViewPaintBox::Area() const {
  TMarkupArea A;
  A.Left = 0;
  A.Width = width();
  A.LeftMargin = fLMargin;
  A.RightMargin = fRMargin;
  // The scroll area moves the box itself, so an offset here would shift the text twice.
  A.HScroll = 0;
  return A;
}

void TViewPaintBox::LayoutNow() { Layout(); }

// Measuring must come before the painter's layout and the pixel sizes read from its metrics.
void TViewPaintBox::Layout() {
  // Font 0 follows the box's font; the page takes the pane's colour.
  VPFont[0] = BoxFont();
  if (pane) DefColor = pane->Background();
  for (int i = 0; i < 6; ++i)
    painter.Fonts[static_cast<std::size_t>(i)] = VPFont[static_cast<std::size_t>(i)];
  painter.LineSpacingPercent = fLineSpacePC;
  painter.BlankLinePercent = fBlankLinePC;
  painter.PageColour = DefColor;
  painter.Measure(this);
  const TMarkupMetrics& m = painter.Metrics();
  fLineSpacePix = m.LineSpacePix;
  fBlankLinePix = m.BlankLinePix;
  fCharWidPix = static_cast<int>(m.CharWidPix);
  CenterTabPix = 1000 * fCharWidPix;
  layout = painter.Layout(fTextLines, Area());
  fLongestLine = layout.LongestLine;
  BlockHt = std::max(layout.Bottom, fMinHt);
  // The longest line is counted in characters: 80 characters of 7 pixels make 560, and a minimum
  // width of 600 would win over that.
  BlockWid = std::max(fLongestLine * fCharWidPix, fMinWid);
  // This runs inside a paint, so the box is resized only when its size really changes.
  if (BlockHt != height() || BlockWid != width()) resize(BlockWid, BlockHt);
}

int TViewPaintBox::Baseline(int i) const {
  if (i < 0 || i >= layout.Count()) return 0;
  return layout.Baselines[static_cast<std::size_t>(i)];
}

void TViewPaintBox::paintEvent(QPaintEvent*) {
  // Nothing clears RefreshNeeded: every paint lays the document out again.
  if (RefreshNeeded) Layout();
  QPainter p(this);
  // Qt does not support exceptions leaving an event handler, so a drawing error ends here in a
  // box.
  try {
    painter.BeginPaint();
    painter.PaintView(p, fTextLines, layout, Area(), 0, height());
  } catch (const std::exception& e) {
    ShowErrorBox("FormPaint error", std::string("Error: ") + e.what());
  }
}

// ---------------------------------------------------------------- the pane

TKqViewPane::TKqViewPane(QWidget* Owner) : QScrollArea(Owner) {
  PaintBox = new TViewPaintBox(this);
  PaintBox->pane = this;
  setWidget(PaintBox);
  // The box keeps the size its layout gives it; a resizable widget would be fitted to the viewport
  // instead.
  setWidgetResizable(false);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAutoFillBackground(true);
  SetBackgroundColour(platform::clSkyBlue);
  PaintBox->resize(300, 400);
  PaintBox->fLMargin = 10;
  PaintBox->fRMargin = 10;
  PaintBox->fLineSpacePC = 100;
  PaintBox->fBlankLinePC = 20;
  PaintBox->RefreshNeeded = true;
  setWindowTitle("Please wait ..");
}

void TKqViewPane::SetBackgroundColour(platform::TColor C) {
  fColor = C;
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Window, ToQColor(C));
  viewport()->setPalette(pal);
}

// The old lines are cleared before the copy, so T must not be the pane's own TextLines().
void TKqViewPane::SetLines(const platform::TStringList* T) {
  PaintBox->fTextLines.Clear();
  if (!T)
    PaintBox->fTextLines.Add(" ");
  else
    for (int i = 0; i < T->Count(); ++i) PaintBox->fTextLines.Add((*T)[i]);
  PaintBox->RefreshNeeded = true;
  PaintBox->update();
}

void TKqViewPane::AddLine(const std::string& q1) {
  PaintBox->fTextLines.Add(q1);
  PaintBox->RefreshNeeded = true;
  PaintBox->update();
}

void TKqViewPane::Clear() {
  PaintBox->fTextLines.Clear();
  PaintBox->RefreshNeeded = true;
  PaintBox->update();
}

std::string TKqViewPane::TextAsString() const {
  std::string out;
  for (int i = 0; i < PaintBox->fTextLines.Count(); ++i)
    out += PaneMarkupToPlainText(PaintBox->fTextLines[i]) + "\r\n";
  return out;
}

void TKqViewPane::SetLMargin(int V) {
  if (V == PaintBox->fLMargin) return;
  PaintBox->fLMargin = V;
  PaintBox->RefreshNeeded = true;
  PaintBox->update();
}

void TKqViewPane::SetRMargin(int V) {
  if (V == PaintBox->fRMargin) return;
  PaintBox->fRMargin = V;
  PaintBox->RefreshNeeded = true;
  PaintBox->update();
}

void TKqViewPane::SetLineSpacePC(int V) {
  if (V == PaintBox->fLineSpacePC) return;
  PaintBox->fLineSpacePC = V;
  PaintBox->RefreshNeeded = true;
  viewport()->update();
  PaintBox->update();
}

void TKqViewPane::SetBlankLinePC(int V) {
  if (V == PaintBox->fBlankLinePC) return;
  PaintBox->fBlankLinePC = V;
  PaintBox->RefreshNeeded = true;
  viewport()->update();
  PaintBox->update();
}

void TKqViewPane::SetBackground(platform::TColor V) {
  if (V == PaintBox->DefColor) return;
  // The pane's colour has to change as well, since the next layout copies it over DefColor.
  SetBackgroundColour(V);
  PaintBox->DefColor = V;
  PaintBox->RefreshNeeded = true;
  viewport()->update();
  PaintBox->update();
}

void TKqViewPane::SetFont(const platform::TFont& F) { PaintBox->SetBoxFont(F); }

// Slot must be 0 to 5 and is not checked. A font put in slot 0 would be lost at the next layout,
// which refills it from the box's font; SetFont changes that one.
void TKqViewPane::SetFontSlot(int Slot, const platform::TFont& F) {
  auto& slot = PaintBox->VPFont[static_cast<std::size_t>(Slot)];
  if (slot == F) return;
  slot = F;
  PaintBox->RefreshNeeded = true;
  PaintBox->update();
}

void TKqViewPane::SetRefFont(const platform::TFont& F) { PaintBox->VPFont[5] = F; }

void TKqViewPane::resizeEvent(QResizeEvent* E) {
  // A short document fills the visible area without making scroll bars appear.
  const int arrow = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const QRect client = contentsRect();
  // Room for a bar is left both ways, so a bar needed in one direction does not bring up the
  // other. A client height of 300 with 16 pixel bars gives a minimum of 284.
  PaintBox->fMinHt = client.height() - arrow;
  PaintBox->fMinWid = client.width() - arrow;
  PaintBox->RefreshNeeded = true;
  QScrollArea::resizeEvent(E);
  PaintBox->update();
}

void TKqViewPane::scrollContentsBy(int dx, int dy) {
  QScrollArea::scrollContentsBy(dx, dy);
  PaintBox->RefreshNeeded = true;
}

void TKqViewPane::keyPressEvent(QKeyEvent* E) {
  QScrollBar* v = verticalScrollBar();
  QScrollBar* h = horizontalScrollBar();
  // Paging keeps 20 pixels of the previous view: a viewport 400 high moves by 380. The scroll bars
  // hold values to their range, so no step needs a check.
  const int page = viewport()->height() - 20;
  switch (E->key()) {
    case Qt::Key_PageUp:
      v->setValue(v->value() - page);
      break;
    case Qt::Key_PageDown:
      v->setValue(v->value() + page);
      break;
    case Qt::Key_Up:
      v->setValue(v->value() - 20);
      break;
    case Qt::Key_Down:
      v->setValue(v->value() + 20);
      break;
    case Qt::Key_Left:
      h->setValue(h->value() - 20);
      break;
    case Qt::Key_Right:
      h->setValue(h->value() + 20);
      break;
    case Qt::Key_End:
      v->setValue(v->maximum());
      // End also goes back to the left edge, unless Ctrl is held, which goes to the far right.
      h->setValue(E->modifiers() & Qt::ControlModifier ? h->maximum() : 0);
      break;
    case Qt::Key_Home:
      v->setValue(0);
      h->setValue(0);
      break;
    default:
      QScrollArea::keyPressEvent(E);
      return;
  }
  E->accept();
}

void TViewPaintBox::wheelEvent(QWheelEvent* E) {
  if (pane)
    pane->Wheel(E);
  else
    QWidget::wheelEvent(E);
}

void TKqViewPane::wheelEvent(QWheelEvent* E) { Wheel(E); }

// Both wheel handlers end here, so the box and the pane share one remainder. The event is accepted
// even when a modifier key makes it do nothing, which keeps it from scrolling a parent window.
void TKqViewPane::Wheel(QWheelEvent* E) {
  E->accept();
  if (E->modifiers() != Qt::NoModifier) return;
  // Fine-grained wheels send parts of a 120 unit notch: three turns of 50 add up to 150, which
  // scrolls one line and keeps 30 for the next event.
  wheelRest += E->angleDelta().y();
  QScrollBar* v = verticalScrollBar();
  while (wheelRest >= 120 || wheelRest <= -120) {
    const bool up = wheelRest > 0;
    wheelRest += up ? -120 : 120;
    // Turning up lowers the scroll value. The step is one text line, or 1 pixel while no layout
    // has set the line height.
    v->setValue(v->value() + (up ? -1 : 1) * std::max(1, PaintBox->LineSpacePix()));
  }
}
