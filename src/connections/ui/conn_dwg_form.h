#pragma once
// The connection drawing window: the connection drawn to the window's size,
// with its "Drawing" menu (shown in the main window's menu bar while the
// window is active) and a pop-up to show the calculation and the members,
// copy the picture, save it as a JPEG file or change the drawing colours.

#include <QImage>
#include <QWidget>
#include <string>

class QMenu;
class TBaseConnect;

class TConnDwgForm : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int ConnNo READ ConnNo)

public:
  explicit TConnDwgForm(int ConnNo, QWidget* Parent = nullptr);
  int ConnNo() const { return fConnNo; }
  // Redraws from the item's record as it now is.
  void Redraw();
  const QImage& Drawing() const { return image_; }
  bool SaveJPEG(const std::string& FileName);
  // Asks for the file (the project's name with ".jpg" proposed), then asks
  // before replacing a file and keeps the one replaced as its backup.
  void SaveAsJPEG();
  void CopyToClipboard();
  void Expand();
  // The window's own entry of the main window's menu bar.
  QMenu* DrawingMenu() const { return drawing_; }

protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

private:
  int fConnNo;
  QImage image_;
  QMenu* drawing_ = nullptr;
};

// Opens (or brings forward and redraws) the drawing window of a connection.
TConnDwgForm* ShowConnDrawing(TBaseConnect& Item);
// The open drawing window of connection ItemId; nullptr when none.
TConnDwgForm* FindConnDrawing(int ItemId);
