#pragma once
// The page heading designer: edits the texts, fields, shapes and pictures of
// the heading at the top of every printed and PDF sheet, with a preview of
// the band as it prints. OK makes the edited heading the one in use and
// saves it to its template file.

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <vector>

#include "model/page_headings.h"
#include "model/ui/heading_paint.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;

// The heading drawn across the widget with sample values for its fields, as
// it prints: the band at its size on the page, scaled to the widget.
class THeadingPreview : public QWidget {
  Q_OBJECT
public:
  explicit THeadingPreview(QWidget* Parent = nullptr);
  void SetHeading(const TAdvHeading* Heading);
  // What the fields show in the preview.
  static THeadingValues SampleValues();
  QSize sizeHint() const override;
  // The resolution the band is drawn at before it is scaled to the widget.
  static constexpr int kPreviewDpi = 1200;
  // The last paint: the band and where its texts went, in pixels at kPreviewDpi.
  const platform::TRect& Band() const { return band_; }
  const std::vector<THeadingText>& Texts() const { return texts_; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  const TAdvHeading* heading_ = nullptr;
  QImage fontDevice_;
  THeadingPainter painter_;
  platform::TRect band_;
  std::vector<THeadingText> texts_;
};

class THeadingDesigner : public QDialog {
  Q_OBJECT
public:
  explicit THeadingDesigner(QWidget* Parent = nullptr);

  // The heading being edited (a copy of the one in use until OK).
  TAdvHeading& Heading() { return work_; }
  // Selects an item of the list (-1: none) and shows its values.
  void SelectItem(int Index);
  int SelectedItem() const;
  // Adds an item of the kind after the selected one and selects it.
  void AddItem(THeadItemType Kind);
  void DeleteItem();
  void MoveItem(int Delta);
  // Puts the placeholder of the field chosen in cbField into the caption.
  void InsertField();
  // Replaces the heading by a template file / by the built-in sample.
  void OpenTemplate();
  void UseSample();
  // Saves to a file the user names, which becomes the heading in use.
  bool SaveAs();
  // Makes the edited heading the one in use and saves it; false when the
  // file could not be written (the user was told).
  bool Apply();

  QListWidget* lbItems;
  QPushButton *btAddText, *btAddLine, *btAddRect, *btAddEllipse, *btAddImage, *btDelete, *btUp, *btDown;
  QSpinBox* seHeight;
  // The selected item's values; those its kind does not use are hidden.
  QLineEdit* edCaption;
  QComboBox* cbField;
  QPushButton* btInsertField;
  QSpinBox *seX, *seY, *seW, *seH, *seRadius, *sePen;
  QLabel *lbX, *lbY, *lbW, *lbH, *lbRadius, *lbPen, *lbCaption;
  QPushButton *btFill, *btStroke;
  QFontComboBox* cbFont;
  QSpinBox* seFontSize;
  QCheckBox *cbBold, *cbItalic;
  QPushButton* btFontColour;
  QComboBox *cbHAlign, *cbVAlign;
  QLineEdit* edImage;
  QPushButton* btImage;
  QWidget* pnText;
  QWidget* pnImage;
  THeadingPreview* Preview;
  QLabel* lbFile;
  QPushButton *btOpen, *btSample, *btSaveAs, *btOK, *btCancel;

  // The colour chooser of the colour buttons; replaceable (tests).
  static std::function<bool(QWidget* Parent, platform::TColor& Colour)> ChooseColour;

protected:
  void done(int Result) override;

private:
  void FillList();
  void ShowItem();
  void StoreItem();
  void Changed();
  void PickColour(int Which);
  void PickImage();
  std::string ItemText(const THeadItem& Item) const;
  // Makes the edited heading the one in use and saves it to File.
  bool SaveInUse(const std::string& File);

  TAdvHeading work_;
  bool filling_ = false;
};

// Runs the designer on the heading in use. True when it was changed.
bool ShowHeadingDesigner(QWidget* Parent = nullptr);
