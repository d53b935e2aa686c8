#pragma once
// The loading diagram and BM/SF diagram windows of a beam: MDI children of the
// main window (top-level windows when there is none), one of each per beam.

#include <QImage>
#include <QWidget>
#include <memory>

#include "loads/diagrams.h"
#include "platform/ui/qt_canvas.h"

class QAction;
class QMenu;

class TChartForm : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool Expanded READ Expanded WRITE SetExpanded)

public:
  ~TChartForm() override;

  int ChartId() const { return fChartId; }
  void SetChartId(int Id);
  TBaseChart* GetChart();
  bool Expanded() const { return fExpanded; }
  void SetExpanded(bool Value);
  virtual std::string ChartCaption() = 0;

  // The loads of the beam changed: new samples, new layout, repaint.
  void NoteLoadsChanged();
  // The chart sized to the client area and laid out again.
  void Relayout();
  // The diagram as it shows in the client area.
  QImage RenderImage();
  // Writes the client area as a JPEG file; false when it could not be written.
  bool SaveJPEG(const std::string& FileName);
  // The save dialog, overwrite check and backup, then SaveJPEG and the notice.
  void SaveAsJPEG();
  void CopyToClipboard();
  void ShowOtherChart();
  void ShowLoads();
  // The print entries: Popup is the clicked entry.
  void TogglePrint(bool Popup);
  // The end of a move or size: the chart laid out for the client area, and
  // the window put back on its monitor when it reached another one.
  void ExitSizeMove();
  // The window became the active one: the monitor is checked afresh.
  void Activated();
  int LastMonitorNo() const { return fLastMonitorNo; }

  QMenu* GraphMenu() const { return graph_; }
  QMenu* PopupMenu() const { return popup_; }
  QAction* PrintAction() const { return mnPrint_; }
  QAction* PopupPrintAction() const { return mnpPrint_; }
  QAction* OtherChartAction() const { return mnShowOtherChart_; }
  unsigned wmShowOtherChart = 0;
  bool CantOnly = false;

protected:
  TChartForm(QWidget* Parent, bool LoadDiagram);
  virtual std::unique_ptr<TBaseChart> CreateChart(int Id, const platform::TRect& R, platform::TCanvas* C) = 0;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  QWidget* Frame();  // the MDI sub-window, or this window

  int fChartId = 0;
  std::unique_ptr<TBaseChart> fChart;
  bool fExpanded = false;
  int fLastMonitorNo = -1;
  QRect fNormalRect;
  bool fLoadDiagram;
  QImage buffer_;
  platform::QtCanvas canvas_;
  QMenu* graph_ = nullptr;
  QMenu* popup_ = nullptr;
  QAction *mngShowLoads_ = nullptr, *mnPrint_ = nullptr, *mnShowOtherChart_ = nullptr, *mnCopy_ = nullptr,
          *mnSave_ = nullptr, *mnpShowLoads_ = nullptr, *mnpOtherChart_ = nullptr, *mnpPrint_ = nullptr,
          *mnpCopy_ = nullptr, *mnpSave_ = nullptr;
};

class TLoadDiagForm : public TChartForm {
  Q_OBJECT
public:
  explicit TLoadDiagForm(QWidget* Parent = nullptr) : TChartForm(Parent, true) {}
  std::string ChartCaption() override;

protected:
  std::unique_ptr<TBaseChart> CreateChart(int Id, const platform::TRect& R, platform::TCanvas* C) override;
};

class TBMSFDiagForm : public TChartForm {
  Q_OBJECT
public:
  explicit TBMSFDiagForm(QWidget* Parent = nullptr) : TChartForm(Parent, false) {}
  std::string ChartCaption() override;

protected:
  std::unique_ptr<TBaseChart> CreateChart(int Id, const platform::TRect& R, platform::TCanvas* C) override;
};

// Opens the diagram of a beam; Tag is the beam's window number + 6 (+ 7).
// An open window with the same tag is replaced.
TChartForm* ShowLoadDiagram(int ItemId, int Tag);
TChartForm* ShowBMSFDiagram(int ItemId, int Tag);
// The open diagram window with that tag, nullptr when none.
TChartForm* FindChartForm(int Tag, bool LoadDiagram);
