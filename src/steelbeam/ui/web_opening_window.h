#pragma once
// The web openings window of a steel beam: the elevation drawing above the
// openings sheet, with Edit, Print, Save drawing and Show steel.

#include <QPointer>
#include <QWidget>
#include <string>

#include "platform/string_list.h"

class TBaseHoleList;
class TKqViewPane;
class QLabel;

// The elevation of one beam's openings, drawn to the panel's width.
class TOpeningsDrawing : public QWidget {
  Q_OBJECT
public:
  explicit TOpeningsDrawing(int ItemId, QWidget* Parent = nullptr);
  // The height the drawing wants at a width.
  int HeightFor(int Width) const;
  QSize sizeHint() const override;
  void SetItemId(int ItemId) { itemId_ = ItemId; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  int itemId_;
};

class TWebOpeningsForm : public QWidget {
  Q_OBJECT
public:
  TWebOpeningsForm(int ItemId, QWidget* Parent = nullptr);
  int ItemId() const { return itemId_; }
  void SetSheet(const platform::TStringList& Lines, const std::string& Caption);
  // The beam's number, which renumbering changes.
  void SetItemId(int ItemId);
  TOpeningsDrawing* Drawing() const { return drawing_; }
  TKqViewPane* Sheet() const { return sheet_; }
  // Writes the drawing, 1000 pixels wide, as a JPEG file.
  bool SaveDrawingJPEG(const std::string& FileName);
  void SaveDrawingAs();
  // The beam's openings sheet (with its elevation) to the printer, or to PDF
  // without one; File > Print reaches it by name.
  Q_INVOKABLE void PrintSheet();

private:
  int itemId_;
  TOpeningsDrawing* drawing_;
  TKqViewPane* sheet_;
};

// The open openings window with number WinNo; nullptr when none.
TWebOpeningsForm* FindOpeningsForm(int WinNo);
// Shows the window of List (made when Make and not open).
void ShowOpeningsWindow(TBaseHoleList& List, const platform::TStringList& Lines, bool Make);
// The openings design, its queries, its window and its editor page.
void RegisterWebOpeningsWithMainWin();
// The window side of the openings alone (tests): pictures and the window.
void InstallWebOpeningWindows();
