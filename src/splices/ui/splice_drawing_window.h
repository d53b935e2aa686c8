#pragma once
// The splice drawing on screen: a widget that paints the drawing of one item
// (the window, the editors' previews and the beam editor's page use it), and
// the drawing window, a child window of the main window.

#include <QWidget>
#include <string>

class TBaseSplice;
class QMenu;

class TSpliceDrawingView : public QWidget {
  Q_OBJECT

public:
  explicit TSpliceDrawingView(QWidget* Parent = nullptr);
  void SetItemId(int ItemId);
  int ItemId() const { return itemId_; }
  // Paints even when the item has no splice (a cream ground only).
  void SetGround(bool Cream) { cream_ = Cream; }

protected:
  void paintEvent(QPaintEvent* Event) override;

private:
  int itemId_ = 0;
  bool cream_ = false;
};

class TSpliceDwgForm : public QWidget {
  Q_OBJECT

public:
  explicit TSpliceDwgForm(int BeamNo, QWidget* Parent = nullptr);
  int BeamNo() const { return beamNo_; }
  TSpliceDrawingView* View() const { return view_; }
  // The client area as a picture, the one Copy and Save as JPEG use.
  QImage Picture();
  bool SaveJPEG(const std::string& FileName);
  void Expand();

protected:
  void contextMenuEvent(QContextMenuEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;

private:
  void BuildMenu(QMenu& Menu);
  void SaveAsJPEG();
  int beamNo_;
  TSpliceDrawingView* view_;
};

// Opens the drawing window of Splice (its window number + 1) or brings it
// to the front.
TSpliceDwgForm* ShowSpliceDrawing(TBaseSplice& Splice);
// The open drawing window of item ItemId's splice; nullptr when none.
TSpliceDwgForm* FindSpliceDrawing(int ItemId);
