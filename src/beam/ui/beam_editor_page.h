#pragma once
// One page of the beam editor. The editor (beam/ui) owns the frame, the tab
// bar and the change questions; each page edits one record of the beam and
// may belong to a higher subsystem (steel, bearings, openings, timber, RC),
// which registers a factory for its page number at start-up.
//
// Gather fills the controls from the beam and Scatter writes them back; both
// leave the change flag cleared. Scatter throws on input it cannot take, and
// the editor reports it and keeps the page as shown.

#include <QString>
#include <QWidget>
#include <functional>

class TBeam;

// Page numbers of the editor, one per record of the beam.
enum TBeamEditorPageNo {
  bepLoads = 0,
  bepSteel = 1,
  bepSteelBearings = 2,
  bepOpenings = 3,
  bepSplices = 4,
  bepTimber = 5,
  bepTimberBearings = 6,
  bepRC = 7,
};
constexpr int BeamEditorPageCount = 8;

class TBeamEditorPage : public QWidget {
  Q_OBJECT

public:
  using QWidget::QWidget;

  virtual void Gather(TBeam& Beam) = 0;
  virtual void Scatter(TBeam& Beam) = 0;

  bool Changed() const { return changed_; }
  // Every input control of the page calls this when the user edits it.
  void SetChanged(bool Value) {
    if (Value == changed_) return;
    changed_ = Value;
    emit ChangedFlag(Value);
  }

signals:
  void ChangedFlag(bool Value);

private:
  bool changed_ = false;
};

using TBeamEditorPageFactory = std::function<TBeamEditorPage*(QWidget* Parent)>;

// A later registration for the same page replaces the earlier one.
void RegisterBeamEditorPage(TBeamEditorPageNo Page, TBeamEditorPageFactory Factory);
void UnregisterBeamEditorPage(TBeamEditorPageNo Page);
// nullptr when nobody registered the page.
TBeamEditorPage* MakeBeamEditorPage(TBeamEditorPageNo Page, QWidget* Parent);
