#include "core/ui/coloured_tabs.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTabBar>
#include <functional>

#include "core/coloured_tab.h"
#include "platform/ui/qt_canvas.h"

namespace {

constexpr const char* kPainterName = "ColouredTabPainter";

// Paints the whole bar in place of the style; deleting it restores the style.
class TabPainter : public QObject {
public:
  TabPainter(QTabBar* Bar, std::function<int(int)> ColourOf)
      : QObject(Bar), bar_(Bar), colourOf_(std::move(ColourOf)) {
    setObjectName(kPainterName);
  }

  int ColourOf(int Tab) const { return colourOf_ ? colourOf_(Tab) : Tab; }

  bool eventFilter(QObject* Watched, QEvent* Event) override {
    // The bar sends events while it is being destroyed, when it is no longer
    // a tab bar: only a paint event of the live bar is looked at.
    if (Event->type() != QEvent::Paint || Watched != static_cast<QObject*>(bar_)) return false;
    QPainter p(bar_);
    const int count = bar_->count();
    for (int i = 0; i < count; ++i) {
      // An index past the eight colours is left to the style rather than
      // failing inside a paint event.
      const int colour = colourOf_ ? colourOf_(i) : i;
      if (colour < 0 || colour > 7) continue;
      DrawColouredTab(p, colour, bar_->tabRect(i), bar_->tabText(i), i == bar_->currentIndex());
    }
    return true;
  }

private:
  QTabBar* bar_;  // owns this filter, so outlives it
  std::function<int(int)> colourOf_;
};

TabPainter* FindPainter(const QTabBar* Bar) {
  return Bar ? Bar->findChild<TabPainter*>(kPainterName, Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

void DrawColouredTab(QPainter& Painter, int TabIndex, const QRect& Rect, const QString& Caption,
                     bool Active) {
  const TColouredTab tab = ColouredTab(TabIndex, Active);  // range-checks the index
  Painter.save();
  Painter.setPen(QPen(platform::ToQColor(tab.Pen), 0));
  Painter.setBrush(platform::ToQColor(tab.Fill));
  Painter.drawRect(Rect.adjusted(0, 0, -1, -1));
  if (tab.Inset) {
    Painter.setBrush(platform::ToQColor(tab.InsetFill));
    const QRect inner =
        Rect.adjusted(ColouredTabInset, ColouredTabInset, -ColouredTabInset, -ColouredTabInset);
    Painter.drawRect(inner.adjusted(0, 0, -1, -1));
  }
  const QFont font = platform::ToQFont(tab.Font, Painter.device());
  Painter.setFont(font);
  Painter.setPen(platform::ToQColor(tab.Font.Color));
  const QFontMetrics fm(font, Painter.device());
  QString text = Caption;
  text.remove(QLatin1Char('&'));  // a mnemonic marker is not drawn
  const platform::TPoint at =
      ColouredTabTextPos({Rect.left(), Rect.top(), Rect.right() + 1, Rect.bottom() + 1},
                         fm.horizontalAdvance(text), fm.height());
  Painter.drawText(at.X, at.Y + fm.ascent(), text);
  Painter.restore();
}

void UseColouredTabs(QTabBar* TabBar, std::function<int(int Tab)> ColourOf) {
  if (!TabBar || FindPainter(TabBar)) return;
  TabBar->installEventFilter(new TabPainter(TabBar, std::move(ColourOf)));
  TabBar->update();
}

int ColouredTabColour(const QTabBar* TabBar, int Tab) {
  const TabPainter* p = FindPainter(TabBar);
  return p ? p->ColourOf(Tab) : -1;
}

void ResetTabDrawing(QTabBar* TabBar) {
  if (!TabBar) return;
  while (TabPainter* p = FindPainter(TabBar)) {
    TabBar->removeEventFilter(p);
    delete p;
  }
  TabBar->update();
}

bool TabsColoured(const QTabBar* TabBar) { return FindPainter(TabBar) != nullptr; }
