#pragma once
// The window that shows an RC beam's reinforcement drawing, redrawn to its
// size, with "Save as JPEG file" on its pop-up menu.

#include <QImage>
#include <QWidget>
#include <string>

class TRCDrawingForm : public QWidget {
  Q_OBJECT

public:
  TRCDrawingForm(int ItemId, QWidget* Parent = nullptr);
  int ItemId() const { return itemId_; }
  // Redraws from the item's record as it now is.
  void Redraw();
  const QImage& Drawing() const { return image_; }
  bool SaveJPEG(const std::string& FileName);

protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

private:
  int itemId_;
  QImage image_;
};

// Opens (or brings forward and redraws) the drawing window of item ItemId.
TRCDrawingForm* ShowRCDrawingForm(int ItemId);
