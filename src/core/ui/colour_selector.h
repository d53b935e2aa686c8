#pragma once
// A colour selector: a button showing its colour with a drop-down of
// colours. Entry 0 is "Default", the swatches follow, and entry 41 ("More
// colours ...") opens the platform's colour dialog. The swatches follow
// the picker style (0 palette, 1 colour cube, 2 spectrum).

#include <QToolButton>

#include "platform/graphics.h"

class QMenu;

class TColourSelector : public QToolButton {
  Q_OBJECT
public:
  explicit TColourSelector(QWidget* Parent, int Style = 0);
  platform::TColor Colour() const { return colour_; }
  void SetColour(platform::TColor C);
  void SetStyle(int Style);
  int Style() const { return style_; }
  // Chooses an entry as a click in the drop-down would (tests, keys).
  void Choose(int Index, platform::TColor Picked = 0);
  static constexpr int MoreIndex = 41;
  // The colour dialog of entry 41; replaceable (tests). Returns False when cancelled.
  static std::function<bool(platform::TColor& C)> PickColour;

signals:
  // Index 0: the selector's default is wanted; otherwise the new colour is set.
  void Chosen(int Index);

protected:
  void paintEvent(QPaintEvent* Event) override;

private:
  void BuildMenu();
  platform::TColor colour_ = 0xFFFFFF;
  int style_ = 0;
  QMenu* menu_;
};
