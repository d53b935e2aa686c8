#include "core/ui/main_win_parts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>
#include <QVariant>
#include <cmath>

#include "core/main_form_bus.h"
#include "core/main_win_rules.h"
#include "core/message_boxes.h"

// ---- Child windows

namespace {

bool Is(const QWidget* Form, const char* ClassName) { return Form && Form->inherits(ClassName); }

}  // namespace

int FormTag(const QWidget* Form) {
  if (!Form) return 0;
  QVariant v = Form->property("Tag");
  return v.isValid() ? v.toInt() : 0;
}

void SetFormTag(QWidget* Form, int Tag) {
  if (Form) Form->setProperty("Tag", Tag);
}

bool IsViewer(const QWidget* Form) { return Is(Form, "TViewer"); }
bool IsHtmlViewer(const QWidget* Form) { return Is(Form, "THTMLPageViewer"); }
bool IsOleForm(const QWidget* Form) { return Is(Form, "TOleItemForm"); }
bool IsConnDwgForm(const QWidget* Form) { return Is(Form, "TConnDwgForm"); }
bool IsSpliceDwgForm(const QWidget* Form) { return Is(Form, "TSpliceDwgForm"); }
bool IsLoadDiagram(const QWidget* Form) { return Is(Form, "TLoadDiagForm"); }
bool IsBMSFDiagram(const QWidget* Form) { return Is(Form, "TBMSFDiagForm"); }
bool IsChartForm(const QWidget* Form) { return IsLoadDiagram(Form) || IsBMSFDiagram(Form); }

int ViewerContentOf(const QWidget* Form) {
  if (!IsViewer(Form)) return vcUnknown;
  QVariant v = Form->property("Content");
  return v.isValid() ? v.toInt() : vcUnknown;
}

std::uintptr_t ViewerItemRef(const QWidget* Form) {
  if (!Form) return 0;
  QVariant v = Form->property("AssocItem");
  return v.isValid() ? static_cast<std::uintptr_t>(v.value<quintptr>()) : 0;
}

void ClearViewerItem(QWidget* Form) {
  if (Form) Form->setProperty("AssocItem", QVariant::fromValue<quintptr>(0));
}

int DrawingItemId(const QWidget* Form) {
  if (!Form) return 0;
  QVariant v = Form->property("ItemId");
  return v.isValid() ? v.toInt() : 0;
}

void SetFormExpanded(QWidget* Form, bool Expanded) {
  if (Form) Form->setProperty("Expanded", Expanded);
}

platform::TRect FormBounds(const QWidget* Form) {
  const QWidget* frame =
      Form->parentWidget() && Form->parentWidget()->inherits("QMdiSubWindow") ? Form->parentWidget() : Form;
  QRect g = frame->geometry();
  return platform::Bounds(g.x(), g.y(), g.width(), g.height());
}

void MarkViewerChanged(QWidget* Form) {
  if (!Form) return;
  Form->setProperty("ContentChanged", true);
  Form->update();
}

bool IsEditorForm(const QWidget* Form) {
  static const char* const editors[] = {"TJxBeamEditDlg",     "TJxStanchEditDlg", "TStlCheckDlg",
                                        "TJxPostEditDlg",     "TConnEditDlg",     "TJxFPSpliceEditDlg",
                                        "TJxEPSpliceEditDlg", "TTextEditor"};
  for (const char* e : editors)
    if (Is(Form, e)) return true;
  return false;
}

bool SettleOpenEditor(std::initializer_list<unsigned> FindMessages) {
  for (unsigned find : FindMessages) {
    auto* ed = ParamToRef<QWidget>(SendToMainForm(find));
    if (!ed) continue;
    int canClose = 1;
    QMetaObject::invokeMethod(ed, "GetCanClose", Qt::DirectConnection, Q_RETURN_ARG(int, canClose));
    if (canClose == 0) {
      EditDialogOpenBox();
      ed->setFocus();
      ed->raise();
      return false;
    }
    return ed->close();
  }
  return true;
}

// ---- Colours

QColor ToQColor(platform::TColor C) {
  platform::TColor c = platform::ColorToRGB(C);
  return QColor(platform::GetRValue(c), platform::GetGValue(c), platform::GetBValue(c));
}

platform::TColor FromQColor(const QColor& C) { return platform::RGB(C.red(), C.green(), C.blue()); }

// ---- Status bar

TStatusPanels::TStatusPanels(QWidget* parent) : QWidget(parent) {
  setObjectName("StatusBarPanels");
  setMouseTracking(false);
}

QSize TStatusPanels::sizeHint() const {
  int w = 0;
  for (int x : Widths) w += x;
  return QSize(w, fontMetrics().height() * 3 / 2);
}

TStatusPanels::TDrawn TStatusPanels::Drawn() const {
  TDrawn d;
  d.Widths = Widths;
  d.Texts = Texts;
  d.Width = width();
  d.Height = height();
  d.Lamp = LampColour;
  d.BarBack = BarBackColour;
  d.Bar = BarPos != 0 ? BarColour : BarIdleColour;
  d.BarLength = AutoSaveBarLength(Widths[4], BarPos, BarMax);
  return d;
}

namespace {
const QEvent::Type RefreshCheckEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
}  // namespace

void TStatusPanels::Refresh() {
  // The check or the paint owed sees the panels as they then stand.
  if (owed_ || checkPosted_) return;
  if (painted_ && Drawn() == drawn_) return;
  // Decided when the loop runs, not now: a notice lets the loop run in the
  // middle of an open, whose progress steps empty the bar again by then.
  checkPosted_ = true;
  QCoreApplication::postEvent(this, new QEvent(RefreshCheckEvent));
}

void TStatusPanels::CheckRefresh() {
  checkPosted_ = false;
  if (owed_ || (painted_ && Drawn() == drawn_)) return;
  // Only a paint Qt will deliver is owed: a hidden or empty widget is
  // painted whole when it shows.
  if (isVisible() && updatesEnabled() && width() > 0 && height() > 0) owed_ = true;
  update();
}

bool TStatusPanels::event(QEvent* event) {
  if (event->type() != RefreshCheckEvent) return QWidget::event(event);
  CheckRefresh();
  return true;
}

void TStatusPanels::paintEvent(QPaintEvent* event) {
  owed_ = false;
  // Only a paint of the whole panels shows all of what they now hold.
  painted_ = event->region().contains(rect());
  if (painted_) drawn_ = Drawn();
  QPainter p(this);
  const QColor line = palette().color(QPalette::Mid);
  int x = 0;
  for (int i = 0; i < 7; ++i) {
    const int w = i == 6 ? std::max(Widths[i], width() - x) : Widths[i];
    QRect r(x, 0, w, height());
    x += w;
    if (w <= 0) continue;
    p.setPen(line);
    p.drawLine(r.topRight(), r.bottomRight());
    switch (i) {
      case 3: {  // saved-state lamp
        QRect lamp = r.adjusted(2, 2, -2, -2);
        p.setPen(ToQColor(platform::clSilver));
        p.setBrush(ToQColor(LampColour));
        p.drawRect(lamp.adjusted(0, 0, -1, -1));
        p.setBrush(Qt::NoBrush);
        break;
      }
      case 4: {  // autosave countdown
        QRect in = r.adjusted(2, 2, -2, -2);
        p.fillRect(in, ToQColor(BarBackColour));
        int len = AutoSaveBarLength(r.width(), BarPos, BarMax);
        QRect bar(r.left() + 2, r.top() + 2, std::max(0, len - 2), r.height() - 4);
        p.fillRect(bar, ToQColor(BarPos != 0 ? BarColour : BarIdleColour));
        break;
      }
      case 1:
        break;
      default: {
        p.setPen(palette().color(QPalette::WindowText));
        int align = Qt::AlignVCenter | (i == 2 ? Qt::AlignHCenter : i == 5 ? Qt::AlignRight : Qt::AlignLeft);
        p.drawText(r.adjusted(2, 0, -2, 0), align, QString::fromStdString(Texts[i]));
      }
    }
  }
}

void TStatusPanels::mousePressEvent(QMouseEvent* event) {
  if (OnClick) OnClick(static_cast<int>(event->position().x()));
}

QFont StatusPanelFont(QFont F, const QFont& Loaded, int Limit) {
  // Each size measured loads a font, which asks fontconfig for it twice
  // over; the loaded face scaled to a size costs a fraction of that. A font
  // of a size is loaded at whole pixels of the screen's resolution, which
  // the loaded one gives; the scaled height is unrounded, so a size is
  // passed over only when it is more than a pixel over the limit.
  const QRawFont face = QRawFont::fromFont(Loaded);
  const QFontInfo info(Loaded);
  const double perPoint = info.pointSizeF() > 0 ? info.pixelSize() / info.pointSizeF() : 0;
  const bool sameFace = face.isValid() && perPoint > 0 && Loaded.family() == F.family() &&
                        Loaded.weight() == F.weight() && Loaded.italic() == F.italic();
  auto plainlyOver = [&](int Size) {
    if (!sameFace) return false;
    QRawFont scaled = face;
    scaled.setPixelSize(std::round(std::floor(Size * perPoint * 100 + 0.5) / 100));
    return scaled.isValid() && scaled.ascent() + scaled.descent() > Limit + 1;
  };
  F.setPointSize(12);
  while (F.pointSize() > 6 && (plainlyOver(F.pointSize()) || QFontMetrics(F).height() > Limit))
    F.setPointSize(F.pointSize() - 1);
  return F;
}
