#pragma once
// A drop-down colour selector: the button shows the selected colour; its
// drop-down offers entry 0 (the caller's own colour, e.g. "Default"), the 40
// palette entries in one of three styles, and entry 41 "More colours...",
// which opens the colour dialog.

#include <QToolButton>
#include <functional>
#include <optional>

#include "platform/colour_palette.h"
#include "platform/graphics.h"

class QMenu;

namespace platform {

class TColourSelector : public QToolButton {
  Q_OBJECT
public:
  explicit TColourSelector(QWidget* Parent = nullptr);

  TColor SelectedColor() const { return selected_; }
  // Shows the colour; no ColourChosen.
  void SetSelectedColor(TColor Colour);

  // Entry 0: its caption, hint and colour.
  void SetDefaultEntry(const QString& Caption, const QString& Hint, TColor Colour);
  QString DefaultCaption() const { return defaultCaption_; }
  QString DefaultHint() const { return defaultHint_; }
  TColor DefaultColour() const { return defaultColour_; }

  int Tag() const { return tag_; }
  void SetTag(int Tag) { tag_ = Tag; }

  // csDiscrete, csCube or csSpectrum; anything else counts as csDiscrete.
  void SetSelectionStyle(int Style);
  int SelectionStyle() const { return style_; }

  // Does what clicking the entry does: 0 the caller's colour, 1 to 40 the
  // palette, 41 the colour dialog (nothing when it is cancelled). True when
  // a colour was taken (and ColourChosen sent); False for a cancelled dialog
  // or an entry outside 0 to 41.
  bool ChooseEntry(int Index);
  // A pick on the hue strip: X runs along the hues (0 to 1), Y from white
  // (0) through the pure hue (0.5) to black (1).
  void ChooseSpectrum(double X, double Y);

  // The drop-down, rebuilt when the style or entry 0 changes.
  QMenu* DropDown() const { return menu_; }

  // The colour dialog of entry 41: the colour taken, or nothing when
  // cancelled. Tests install their own; nullptr restores QColorDialog.
  using TColourDialogFn = std::function<std::optional<TColor>(TColor Start, QWidget* Parent)>;
  static void SetColourDialog(TColourDialogFn Fn);

signals:
  // Index: the entry (0 to 41), or ColourEntryCustom for a spectrum pick.
  void ColourChosen(int Index, platform::TColor Colour);

private:
  void Take(int Index, TColor Colour);
  void RebuildDropDown();
  void UpdateSwatch();

  TColor selected_ = clWhite;
  TColor defaultColour_ = clWhite;
  QString defaultCaption_ = QStringLiteral("Default");
  QString defaultHint_ = QStringLiteral("Default");
  int tag_ = 0;
  int style_ = csDiscrete;
  QMenu* menu_ = nullptr;
};

}  // namespace platform
