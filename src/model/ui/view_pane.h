#pragma once
// TKqViewPane: a scroll box that shows a short document in the output mark-up
// inside another window (the beam editor's load notes, the script windows'
// output, variables and library functions). Unlike the output viewer it sizes
// a paint box to the whole document and lets the scroll box scroll it, keeps
// six fonts of its own and reads the pane's smaller tag alphabet.

#include <QScrollArea>
#include <QWidget>
#include <array>
#include <string>

#include "model/markup.h"
#include "model/ui/markup_painter.h"
#include "platform/graphics.h"
#include "platform/string_list.h"

class TKqViewPane;

// The paint box that holds and draws the pane's document.
class TViewPaintBox : public QWidget {
  Q_OBJECT
public:
  explicit TViewPaintBox(QWidget* Owner = nullptr);

  int LMargin() const { return fLMargin; }
  int RMargin() const { return fRMargin; }
  int MinHt() const { return fMinHt; }
  int MinWid() const { return fMinWid; }
  void SetMinHt(int V) { fMinHt = V; }
  void SetMinWid(int V) { fMinWid = V; }
  platform::TFont BoxFont() const;
  void SetBoxFont(const platform::TFont& F);

  // Lays the document out and sizes the box to it (the paint does this first).
  void LayoutNow();
  int LineSpacePix() const { return fLineSpacePix; }
  int BlankLinePix() const { return fBlankLinePix; }
  int CharWidPix() const { return fCharWidPix; }
  int LongestLine() const { return fLongestLine; }
  int Baseline(int i) const;
  const TArrayTabs& Tabs() const { return painter.Tabs; }
  // When set, the runs and shapes of every paint are recorded (tests).
  TMarkupPainter& Painter() { return painter; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  friend class TKqViewPane;
  void Layout();
  TMarkupArea Area() const;

  int fLMargin = 10;
  int fRMargin = 10;
  int fMinHt = 0;
  int fMinWid = 0;
  int fLineSpacePC = 100;
  int fBlankLinePC = 20;
  platform::TStringList fTextLines;
  int BlockHt = 0;
  int BlockWid = 0;
  int fCharWidPix = 0;
  int CenterTabPix = 0;
  int fLineSpacePix = 0;
  int fLongestLine = 0;
  int fBlankLinePix = 0;
  platform::TColor DefColor = platform::clWhite;
  std::array<platform::TFont, 6> VPFont;
  bool RefreshNeeded = true;

  TMarkupPainter painter;
  TMarkupLayout layout;
  TKqViewPane* pane = nullptr;
};

class TKqViewPane : public QScrollArea {
  Q_OBJECT
public:
  explicit TKqViewPane(QWidget* Owner = nullptr);

  TViewPaintBox* PaintBox = nullptr;
  // Declared and never used.
  bool CanCopySource = false;

  // ---- Document
  // T null gives the single line " ".
  void SetLines(const platform::TStringList* T);
  void AddLine(const std::string& q1);
  void Clear();
  const platform::TStringList& TextLines() const { return PaintBox->fTextLines; }
  // Every line through PaneMarkupToPlainText, each followed by CR LF.
  std::string TextAsString() const;

  // ---- Properties
  const std::string& ContentDesc() const { return fContentDesc; }
  void SetContentDesc(const std::string& V) { fContentDesc = V; }
  int LMargin() const { return PaintBox->fLMargin; }
  void SetLMargin(int V);
  int RMargin() const { return PaintBox->fRMargin; }
  void SetRMargin(int V);
  int LineSpacePC() const { return PaintBox->fLineSpacePC; }
  void SetLineSpacePC(int V);
  int BlankLinePC() const { return PaintBox->fBlankLinePC; }
  void SetBlankLinePC(int V);
  // The pane's colour, which the page takes at the next layout.
  platform::TColor Background() const { return fColor; }
  void SetBackground(platform::TColor V);
  platform::TColor PageColour() const { return PaintBox->DefColor; }
  // Font 0: the paint box's font.
  platform::TFont GetFont() const { return PaintBox->BoxFont(); }
  void SetFont(const platform::TFont& F);
  const platform::TFont& GetNoteFont() const { return PaintBox->VPFont[1]; }
  const platform::TFont& GetEmpFont() const { return PaintBox->VPFont[2]; }
  const platform::TFont& GetSecFont() const { return PaintBox->VPFont[3]; }
  const platform::TFont& GetHeadFont() const { return PaintBox->VPFont[4]; }
  const platform::TFont& GetRefFont() const { return PaintBox->VPFont[5]; }
  void SetNoteFont(const platform::TFont& F) { SetFontSlot(1, F); }
  void SetEmpFont(const platform::TFont& F) { SetFontSlot(2, F); }
  void SetSecFont(const platform::TFont& F) { SetFontSlot(3, F); }
  void SetHeadFont(const platform::TFont& F) { SetFontSlot(4, F); }
  // Copied without asking for a new layout.
  void SetRefFont(const platform::TFont& F);
  bool RefreshNeeded() const { return PaintBox->RefreshNeeded; }

protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  friend class TViewPaintBox;
  void Wheel(QWheelEvent* E);
  void SetFontSlot(int Slot, const platform::TFont& F);
  void SetBackgroundColour(platform::TColor C);
  std::string fContentDesc;
  platform::TColor fColor = platform::clSkyBlue;
  int wheelRest = 0;
};
