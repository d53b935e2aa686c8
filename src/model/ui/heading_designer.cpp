/*
 * Lets the user edit a working copy of the page heading, work_, beside a preview that draws that
 * same object. Edits in the fields go through Changed to StoreItem, while the commands on items
 * change work_ directly and then reload the list and the fields with FillList and SelectItem.
 * filling_ is set while widgets are being loaded, so that their signals do not write half-loaded
 * values back. The heading in use is replaced only by SaveInUse, which both Save As and OK reach
 * and which puts the old heading back when the file cannot be written.
 */
#include "model/ui/heading_designer.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <map>

#include "core/config.h"
#include "core/files.h"
#include "core/message_boxes.h"
#include "model/sheet_layout.h"
#include "platform/folders.h"
#include "platform/ui/qt_canvas.h"

namespace {

// The length is passed along, so the text is converted whole even if it holds a zero byte; S goes
// the other way, also in UTF-8.
QString Q(const std::string& S) { return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size())); }
std::string S(const QString& T) { return T.toUtf8().toStdString(); }

// The fields a heading text may show, as the sheets fill them in.
const std::pair<const char*, const char*> kFields[] = {
    {"%I", "Initials of the user"}, {"%N", "Page number"},     {"%A", "Copy (allocation)"},
    {"%1", "Project field 1"},      {"%2", "Project field 2"}, {"%3", "Project field 3"},
    {"%4", "Project field 4"},      {"%D", "Date printed"},    {"%T", "Time printed"},
    {"%F", "Project file"},
};

QPushButton* Button(const QString& Caption, const char* Name, QWidget* Parent) {
  auto* b = new QPushButton(Caption, Parent);
  b->setObjectName(Name);
  // Push buttons in a QDialog are auto-default, so Enter could press whichever has the focus. With
  // this off, Enter goes to OK, the one button set as default.
  b->setAutoDefault(false);
  return b;
}

QSpinBox* Spin(const char* Name, int Lo, int Hi, QWidget* Parent) {
  auto* s = new QSpinBox(Parent);
  s->setObjectName(Name);
  s->setRange(Lo, Hi);
  return s;
}

// Shows the colour as the button's background; q.name() gives it in the form #rrggbb, which a
// style sheet takes.
void Swatch(QPushButton* B, platform::TColor C) {
  const QColor q = platform::ToQColor(C);
  B->setStyleSheet(QStringLiteral("background-color: %1;").arg(q.name()));
}

}  // namespace

// ---------------------------------------------------------------- preview

THeadingPreview::THeadingPreview(QWidget* Parent) : QWidget(Parent), fontDevice_(1, 1, QImage::Format_RGB32) {
  setObjectName("Preview");
  // Fonts measured at the resolution the band is drawn in.
  const int perMetre = static_cast<int>(std::lround(kPreviewDpi / 0.0254));
  // QImage keeps its resolution in dots per metre and an inch is 0.0254 m, so 100 dpi, for
  // example, would become 3937. Both axes get the same value, or text would be measured out of
  // proportion.
  fontDevice_.setDotsPerMeterX(perMetre);
  fontDevice_.setDotsPerMeterY(perMetre);
  setMinimumSize(400, 80);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// Keeps the pointer only, so the heading must outlive its use here. Changes made to it later show
// after the next update(); null leaves the band blank.
void THeadingPreview::SetHeading(const TAdvHeading* Heading) {
  heading_ = Heading;
  update();
}

// Fixed example values for the field codes; only the initials come from the user's settings, with
// AB standing in when they are empty.
THeadingValues THeadingPreview::SampleValues() {
  THeadingValues v;
  v.Initials = UserInitials.empty() ? "AB" : UserInitials;
  v.Page = "1 of 3";
  v.Allocation = "File copy";
  v.Date = "1 Jan 2026";
  v.Time = "09:30";
  v.File = "Project.zvb";
  v.Field = {"12 High Street, Ashby", "Hall extension", "Acme Developments Ltd", "J-1234"};
  return v;
}

QSize THeadingPreview::sizeHint() const { return {700, 160}; }

void THeadingPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // Cleared before the early return, so nothing from an earlier heading remains when there is none
  // to draw.
  texts_.clear();
  if (!heading_) return;
  // The band as it prints on an A4 sheet within the page margins, drawn at
  // that size and shown scaled to the widget: fonts keep their proportion to
  // the band. Below the band only the top of the page border shows.
  const TSheetPageFormat page = TSheetPageFormat::A4(kPreviewDpi);
  band_ = SheetHeadingBand(page, *heading_);
  // Four pixels stay free on each side, hence the 8. A widget 700 wide and a band 1384 wide give
  // 692 / 1384 = 0.5. The two lower limits of 1 keep the scale above zero and the division valid
  // for a very narrow widget or an empty band.
  const double scale = std::max(1, width() - 8) / static_cast<double>(std::max(1, band_.Width()));
  p.setRenderHint(QPainter::Antialiasing);
  // The painter applies these to a point in reverse order: the band's corner moves to the origin,
  // then the scale applies, then the 4 pixel margin is added. The margin therefore stays 4 pixels
  // at any scale.
  p.translate(4, 4);
  p.scale(scale, scale);
  p.translate(-band_.Left, -band_.Top);
  texts_ =
      painter_.Paint(p, fontDevice_, *heading_, band_, page.PageHeight - page.MarginBottom, SampleValues());
}

// ---------------------------------------------------------------- designer

std::function<bool(QWidget*, platform::TColor&)> THeadingDesigner::ChooseColour;

THeadingDesigner::THeadingDesigner(QWidget* Parent) : QDialog(Parent) {
  setObjectName("HeadingDesigner");
  setWindowTitle("Page Heading Designer");
  setProperty("HelpContext", 100060);
  // The dialog edits a copy, so Cancel has nothing to undo in the heading in use unless Save As
  // has already replaced it.
  CopyHeading(DefaultHeading(), work_);

  auto* top = new QVBoxLayout(this);
  Preview = new THeadingPreview(this);
  top->addWidget(Preview, 1);

  auto* body = new QHBoxLayout;
  top->addLayout(body);

  // The items and the commands on them.
  auto* left = new QVBoxLayout;
  body->addLayout(left);
  lbItems = new QListWidget(this);
  lbItems->setObjectName("lbItems");
  lbItems->setMinimumWidth(220);
  left->addWidget(lbItems, 1);
  auto* adds = new QHBoxLayout;
  btAddText = Button("Text", "btAddText", this);
  btAddLine = Button("Line", "btAddLine", this);
  btAddRect = Button("Box", "btAddRect", this);
  btAddEllipse = Button("Ellipse", "btAddEllipse", this);
  btAddImage = Button("Picture", "btAddImage", this);
  for (QPushButton* b : {btAddText, btAddLine, btAddRect, btAddEllipse, btAddImage}) adds->addWidget(b);
  left->addWidget(new QLabel("Add:", this));
  left->addLayout(adds);
  auto* moves = new QHBoxLayout;
  btDelete = Button("Delete", "btDelete", this);
  btUp = Button("Up", "btUp", this);
  btDown = Button("Down", "btDown", this);
  for (QPushButton* b : {btDelete, btUp, btDown}) moves->addWidget(b);
  left->addLayout(moves);
  auto* heightRow = new QFormLayout;
  seHeight = Spin("seHeight", 10, 1000, this);
  seHeight->setToolTip("Height of the heading band, in thousandths of the page width");
  heightRow->addRow("Heading height:", seHeight);
  left->addLayout(heightRow);

  // The selected item's values.
  auto* box = new QGroupBox("Selected item", this);
  body->addWidget(box, 1);
  auto* form = new QFormLayout(box);
  lbCaption = new QLabel("Text:", box);
  edCaption = new QLineEdit(box);
  edCaption->setObjectName("edCaption");
  form->addRow(lbCaption, edCaption);
  auto* fieldRow = new QHBoxLayout;
  cbField = new QComboBox(box);
  cbField->setObjectName("cbField");
  // The code itself, such as %N, is the entry's data; InsertField reads that and not the caption
  // shown.
  for (const auto& [code, name] : kFields) cbField->addItem(QString("%1  %2").arg(code, name), code);
  btInsertField = Button("Insert field", "btInsertField", box);
  fieldRow->addWidget(cbField, 1);
  fieldRow->addWidget(btInsertField);
  // What only a text item has sits on this one panel, so ShowItem can show or hide it in a single
  // step; pnImage does the same for pictures.
  pnText = new QWidget(box);
  auto* textForm = new QFormLayout(pnText);
  textForm->setContentsMargins(0, 0, 0, 0);
  // Adding the row to this layout also moves its combo box and button from box to pnText, so they
  // hide together with the panel.
  textForm->addRow("Field:", fieldRow);
  cbFont = new QFontComboBox(pnText);
  cbFont->setObjectName("cbFont");
  seFontSize = Spin("seFontSize", 4, 120, pnText);
  cbBold = new QCheckBox("Bold", pnText);
  cbBold->setObjectName("cbBold");
  cbItalic = new QCheckBox("Italic", pnText);
  cbItalic->setObjectName("cbItalic");
  btFontColour = Button("Colour", "btFontColour", pnText);
  auto* fontRow = new QHBoxLayout;
  fontRow->addWidget(cbFont, 1);
  fontRow->addWidget(seFontSize);
  textForm->addRow("Font:", fontRow);
  auto* styleRow = new QHBoxLayout;
  styleRow->addWidget(cbBold);
  styleRow->addWidget(cbItalic);
  styleRow->addWidget(btFontColour);
  textForm->addRow("", styleRow);
  cbHAlign = new QComboBox(pnText);
  cbHAlign->setObjectName("cbHAlign");
  // The data is the number held in HAlign or VAlign. ShowItem finds the entry by it and StoreItem
  // reads it back, so the entries may be reordered as long as each keeps its number. The first
  // entry is also the one shown for a number not in the list.
  cbHAlign->addItem("Left", 0);
  cbHAlign->addItem("Centre", 6);
  cbHAlign->addItem("Right", 2);
  cbVAlign = new QComboBox(pnText);
  cbVAlign->setObjectName("cbVAlign");
  cbVAlign->addItem("Baseline", 24);
  cbVAlign->addItem("Top", 0);
  cbVAlign->addItem("Middle", 6);
  auto* alignRow = new QHBoxLayout;
  alignRow->addWidget(cbHAlign);
  alignRow->addWidget(cbVAlign);
  textForm->addRow("Align:", alignRow);
  form->addRow(pnText);

  pnImage = new QWidget(box);
  auto* imageRow = new QHBoxLayout(pnImage);
  imageRow->setContentsMargins(0, 0, 0, 0);
  edImage = new QLineEdit(pnImage);
  edImage->setObjectName("edImage");
  btImage = Button("Browse ...", "btImage", pnImage);
  imageRow->addWidget(new QLabel("Picture file:", pnImage));
  imageRow->addWidget(edImage, 1);
  imageRow->addWidget(btImage);
  form->addRow(pnImage);

  lbX = new QLabel("X:", box);
  lbY = new QLabel("Y:", box);
  lbW = new QLabel("Width:", box);
  lbH = new QLabel("Height:", box);
  lbRadius = new QLabel("Corner radius:", box);
  lbPen = new QLabel("Line width:", box);
  // ShowItem raises the lower limit of seW and seH to 0 for the kinds where they hold a size and
  // not a position.
  seX = Spin("seX", -10000, 10000, box);
  seY = Spin("seY", -10000, 10000, box);
  seW = Spin("seW", -10000, 10000, box);
  seH = Spin("seH", -10000, 10000, box);
  seRadius = Spin("seRadius", 0, 5000, box);
  sePen = Spin("sePen", 0, 1000, box);
  form->addRow(lbX, seX);
  form->addRow(lbY, seY);
  form->addRow(lbW, seW);
  form->addRow(lbH, seH);
  form->addRow(lbRadius, seRadius);
  form->addRow(lbPen, sePen);
  auto* colours = new QHBoxLayout;
  btFill = Button("Fill", "btFill", box);
  btStroke = Button("Outline", "btStroke", box);
  colours->addWidget(btFill);
  colours->addWidget(btStroke);
  form->addRow("Colours:", colours);

  // The file and the answers.
  lbFile = new QLabel(this);
  // A file name is shown as it is, even if it holds characters that would otherwise be read as
  // rich text.
  lbFile->setTextFormat(Qt::PlainText);
  lbFile->setObjectName("lbFile");
  top->addWidget(lbFile);
  auto* buttons = new QHBoxLayout;
  btOpen = Button("Open ...", "btOpen", this);
  btSample = Button("Sample", "btSample", this);
  btSaveAs = Button("Save As ...", "btSaveAs", this);
  btOK = Button("OK", "btOK", this);
  btOK->setDefault(true);
  btCancel = Button("Cancel", "btCancel", this);
  buttons->addWidget(btOpen);
  buttons->addWidget(btSample);
  buttons->addWidget(btSaveAs);
  buttons->addStretch(1);
  buttons->addWidget(btOK);
  buttons->addWidget(btCancel);
  top->addLayout(buttons);

  // Nothing is stored on leaving a row, because Changed has already written each edit to the item
  // while it was selected.
  connect(lbItems, &QListWidget::currentRowChanged, this, [this](int) {
    if (!filling_) ShowItem();
  });
  connect(btAddText, &QPushButton::clicked, this, [this] { AddItem(hiText); });
  connect(btAddLine, &QPushButton::clicked, this, [this] { AddItem(hiLine); });
  connect(btAddRect, &QPushButton::clicked, this, [this] { AddItem(hiRect); });
  connect(btAddEllipse, &QPushButton::clicked, this, [this] { AddItem(hiEllipse); });
  connect(btAddImage, &QPushButton::clicked, this, [this] { AddItem(hiImage); });
  connect(btDelete, &QPushButton::clicked, this, [this] { DeleteItem(); });
  connect(btUp, &QPushButton::clicked, this, [this] { MoveItem(-1); });
  connect(btDown, &QPushButton::clicked, this, [this] { MoveItem(1); });
  connect(btInsertField, &QPushButton::clicked, this, [this] { InsertField(); });
  connect(btFill, &QPushButton::clicked, this, [this] { PickColour(0); });
  connect(btStroke, &QPushButton::clicked, this, [this] { PickColour(1); });
  connect(btFontColour, &QPushButton::clicked, this, [this] { PickColour(2); });
  connect(btImage, &QPushButton::clicked, this, [this] { PickImage(); });
  connect(btOpen, &QPushButton::clicked, this, [this] { OpenTemplate(); });
  connect(btSample, &QPushButton::clicked, this, [this] { UseSample(); });
  connect(btSaveAs, &QPushButton::clicked, this, [this] { SaveAs(); });
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Many of these signals also fire when ShowItem sets the widgets; Changed ignores them while
  // filling_ is set.
  auto changed = [this] { Changed(); };
  connect(edCaption, &QLineEdit::textEdited, this, changed);
  // Connected to the end of editing and not to each key, since StoreItem looks up the picture
  // whenever the path differs and a half-typed path would name none.
  connect(edImage, &QLineEdit::editingFinished, this, changed);
  for (QSpinBox* s : {seX, seY, seW, seH, seRadius, sePen, seFontSize, seHeight})
    connect(s, &QSpinBox::valueChanged, this, changed);
  connect(cbFont, &QFontComboBox::currentFontChanged, this, changed);
  connect(cbBold, &QCheckBox::toggled, this, changed);
  connect(cbItalic, &QCheckBox::toggled, this, changed);
  connect(cbHAlign, &QComboBox::currentIndexChanged, this, changed);
  connect(cbVAlign, &QComboBox::currentIndexChanged, this, changed);

  // The preview gets the address of work_ once, and each later change is made inside that same
  // object, so an update() is enough to show it.
  Preview->SetHeading(&work_);
  FillList();
  SelectItem(work_.Items.empty() ? -1 : 0);
  resize(900, 600);
}

// The list's caption for an item. StoreItem asks for it again after each edit, so that the row
// follows the text being typed.
std::string THeadingDesigner::ItemText(const THeadItem& Item) const {
  const THeadData& d = Item.Data;
  switch (Item.ItemType()) {
    case hiText:
      return "Text: " + d.Caption;
    case hiLine:
      return "Line";
    case hiRect:
      return "Box";
    case hiCircle:
      return "Circle";
    case hiEllipse:
      return "Ellipse";
    case hiPolygon:
      return "Polygon";
    case hiImage:
      // The last part of the path: pics/logo.png gives logo.png. Without a slash the search
      // returns npos, and npos + 1 wraps to 0, so the whole text is taken.
      return "Picture: " + d.ImgSrc.substr(d.ImgSrc.find_last_of('/') + 1);
    case hiBorder:
      return "Page border";
    case hiNone:
      break;
  }
  return "";
}

// Rebuilds the rows from work_, one per item in the same order, which lets a row number serve as
// an index into Items. The current row is kept but limited to the new count: row 2 of three
// becomes row 1 when two are left, and -1 when none are. The item's fields are not loaded here, so
// callers follow with SelectItem where the items have changed.
void THeadingDesigner::FillList() {
  filling_ = true;
  const int row = lbItems->currentRow();
  lbItems->clear();
  for (const auto& item : work_.Items) lbItems->addItem(Q(ItemText(*item)));
  lbItems->setCurrentRow(std::min(row, lbItems->count() - 1));
  seHeight->blockSignals(true);
  seHeight->setValue(work_.Height1000);
  seHeight->blockSignals(false);
  lbFile->setText(work_.FileName.empty() ? QStringLiteral("Template: the built-in sample")
                                         : "Template: " + Q(work_.FileName));
  filling_ = false;
}

// Gives -1 when no row is current, so callers must test for that before indexing Items.
int THeadingDesigner::SelectedItem() const {
  const int row = lbItems->currentRow();
  return row >= 0 && row < static_cast<int>(work_.Items.size()) ? row : -1;
}

// The list sends no signal when the row is already current, as it can be after FillList has
// restored it, so the fields are loaded here in any case.
void THeadingDesigner::SelectItem(int Index) {
  lbItems->setCurrentRow(Index);
  ShowItem();
}

// Loads the fields from the selected item and shows only those its kind uses. With nothing
// selected the kind is hiNone, which hides the item's value fields, and a default record fills
// them.
void THeadingDesigner::ShowItem() {
  filling_ = true;
  const int i = SelectedItem();
  const THeadItemType kind = i < 0 ? hiNone : work_.Items[static_cast<std::size_t>(i)]->ItemType();
  const THeadData d = i < 0 ? THeadData{} : work_.Items[static_cast<std::size_t>(i)]->Data;
  // Which values the kind has, and what they are called.
  struct Use {
    const char *x, *y, *w, *h;
    bool caption, radius, pen, fill, stroke;
  };
  // A null caption hides the row. The same four numbers mean different things by kind: x2 and y2
  // are the end point of a line, the size of a box and the right and bottom of a border, while a
  // circle has its radius in x2 and no use for y2.
  static const std::map<THeadItemType, Use> uses = {
      {hiText, {"X:", "Y:", nullptr, nullptr, true, false, false, false, false}},
      {hiLine, {"X1:", "Y1:", "X2:", "Y2:", false, false, true, false, true}},
      {hiRect, {"X:", "Y:", "Width:", "Height:", false, true, true, true, true}},
      {hiCircle, {"Centre X:", "Centre Y:", "Radius:", nullptr, false, false, true, true, true}},
      {hiEllipse, {"Centre X:", "Centre Y:", "Radius X:", "Radius Y:", false, false, true, true, true}},
      {hiPolygon, {nullptr, nullptr, nullptr, nullptr, true, false, true, true, true}},
      {hiImage, {"X:", "Y:", "Width:", "Height:", false, false, false, false, false}},
      {hiBorder, {"Left:", "Top:", "Right:", "Bottom:", false, true, true, false, true}},
  };
  const auto it = uses.find(kind);
  const Use u = it == uses.end() ? Use{nullptr, nullptr, nullptr, nullptr, false, false, false, false, false}
                                 : it->second;
  auto show = [](QLabel* L, QWidget* W, const char* Caption) {
    L->setVisible(Caption != nullptr);
    W->setVisible(Caption != nullptr);
    if (Caption) L->setText(Caption);
  };
  show(lbX, seX, u.x);
  show(lbY, seY, u.y);
  show(lbW, seW, u.w);
  show(lbH, seH, u.h);
  show(lbRadius, seRadius, u.radius ? "Corner radius:" : nullptr);
  show(lbPen, sePen, u.pen ? "Line width:" : nullptr);
  // A polygon keeps its points as text in Caption, so it shares the edit field with text items
  // under another label.
  show(lbCaption, edCaption, u.caption ? (kind == hiPolygon ? "Points:" : "Text:") : nullptr);
  btFill->setVisible(u.fill);
  btStroke->setVisible(u.stroke);
  pnText->setVisible(kind == hiText);
  pnImage->setVisible(kind == hiImage);
  // The limits must be set before the values. After a box, whose limit is 0, a line ending at x2 =
  // -50 would otherwise be cut to 0 when shown, and the next edit would store that 0.
  seW->setMinimum(kind == hiLine || kind == hiBorder ? -10000 : 0);
  seH->setMinimum(kind == hiLine || kind == hiBorder ? -10000 : 0);

  seX->setValue(d.x1);
  seY->setValue(d.y1);
  seW->setValue(d.x2);
  seH->setValue(d.y2);
  seRadius->setValue(d.BorderRad);
  sePen->setValue(d.BorderThk);
  edCaption->setText(Q(d.Caption));
  edImage->setText(Q(d.ImgSrc));
  cbFont->setCurrentFont(QFont(Q(d.Font.Name)));
  seFontSize->setValue(d.Font.Size);
  cbBold->setChecked(d.Font.Bold);
  cbItalic->setChecked(d.Font.Italic);
  // findData gives -1 for a number not in the list, and the max turns that into the first entry;
  // an HAlign of 6 selects row 1, Centre.
  cbHAlign->setCurrentIndex(std::max(0, cbHAlign->findData(d.HAlign)));
  cbVAlign->setCurrentIndex(std::max(0, cbVAlign->findData(d.VAlign)));
  Swatch(btFill, d.Color);
  // A line has a single colour, held in Color, though its button is the outline one. PickColour
  // makes the same choice.
  Swatch(btStroke, kind == hiLine ? d.Color : d.BorderColor);
  Swatch(btFontColour, d.Font.Color);
  // With three items, the first can only go down, the last only up, and the middle one both ways.
  btDelete->setEnabled(i >= 0);
  btUp->setEnabled(i > 0);
  btDown->setEnabled(i >= 0 && i + 1 < static_cast<int>(work_.Items.size()));
  filling_ = false;
}

// Writes the fields back to the selected item. The heading's height belongs to no item, so it is
// stored first, even when nothing is selected.
void THeadingDesigner::StoreItem() {
  work_.Height1000 = seHeight->value();
  const int i = SelectedItem();
  if (i < 0) return;
  THeadItem& item = *work_.Items[static_cast<std::size_t>(i)];
  THeadData& d = item.Data;
  const THeadItemType kind = item.ItemType();
  d.x1 = seX->value();
  d.y1 = seY->value();
  // A text has no field on show for x2 and y2, nor a circle for y2, so those values are left as
  // they are.
  if (kind != hiText) d.x2 = seW->value();
  if (kind != hiText && kind != hiCircle) d.y2 = seH->value();
  d.BorderRad = seRadius->value();
  d.BorderThk = sePen->value();
  if (kind == hiText || kind == hiPolygon) d.Caption = S(edCaption->text());
  if (kind == hiText) {
    d.Font.Name = S(cbFont->currentFont().family());
    d.Font.Size = seFontSize->value();
    d.Font.Bold = cbBold->isChecked();
    d.Font.Italic = cbItalic->isChecked();
    d.HAlign = cbHAlign->currentData().toInt();
    d.VAlign = cbVAlign->currentData().toInt();
  }
  // Done only when the path differs. StoreItem runs on edits of other fields too, and
  // recalculating each time would overwrite a width the user has set by hand. If no picture is
  // found the path is still stored and the size stays.
  if (kind == hiImage && d.ImgSrc != S(edImage->text())) {
    d.ImgSrc = S(edImage->text());
    // A new picture keeps the height and takes the picture's proportions.
    if (const THeadingPicture* pic = HeadingImage(d.ImgSrc); pic && pic->Height > 0) {
      // A picture of 300 by 100 has the ratio 3, so an item 60 high becomes 180 wide.
      d.ImgAspectRatio = static_cast<float>(pic->Width) / static_cast<float>(pic->Height);
      d.x2 = static_cast<int>(std::lround(d.y2 * static_cast<double>(d.ImgAspectRatio)));
      // filling_ is not set here, so without the block the new width would come back through
      // Changed and run StoreItem again inside itself.
      seW->blockSignals(true);
      seW->setValue(d.x2);
      seW->blockSignals(false);
    }
  }
  // Changes the one row in place; a rebuild by FillList would reset the list on each key typed.
  if (QListWidgetItem* row = lbItems->item(i)) row->setText(Q(ItemText(item)));
}

// The common end of the field edits: stores them and asks for a repaint. Calls made while ShowItem
// or FillList is loading widgets are dropped.
void THeadingDesigner::Changed() {
  if (filling_) return;
  StoreItem();
  Preview->update();
}

void THeadingDesigner::AddItem(THeadItemType Kind) {
  auto item = std::make_unique<THeadItem>(Kind);
  THeadData& d = item->Data;
  // Somewhere visible in the band, in the sample's colours.
  d.x1 = 500, d.y1 = std::max(20, work_.Height1000 / 2);
  // Shared starting values; the cases below replace those that differ for their kind.
  d.BorderThk = 1;
  d.BorderColor = platform::RGB(197, 228, 241);
  switch (Kind) {
    case hiText:
      d.Caption = "New text";
      d.Font = platform::TFont{"Arial", 10, false, false, false, platform::clBlack};
      d.HAlign = 6;
      d.VAlign = 24;
      break;
    case hiLine:
      // With a heading height of 120, y1 is 60 and y2 takes the same value, so the line runs level
      // from 25 to 975.
      d.x1 = 25, d.x2 = 975, d.y2 = d.y1;
      d.Color = platform::RGB(197, 228, 241);
      d.BorderThk = 2;
      break;
    case hiRect:
      d.x1 = 400, d.y1 = 20, d.x2 = 200, d.y2 = 60;
      d.Color = platform::RGB(249, 247, 235);
      break;
    case hiEllipse:
      d.x2 = 50, d.y2 = 20;
      d.Color = platform::RGB(255, 255, 204);
      break;
    case hiImage:
      d.x1 = 20, d.y1 = 20, d.x2 = 120, d.y2 = 60;
      break;
    default:
      break;
  }
  // The new item goes right after the selected one, or to the end when none is selected: with row
  // 1 of four selected it becomes index 2.
  const int at = SelectedItem() < 0 ? static_cast<int>(work_.Items.size()) : SelectedItem() + 1;
  work_.Items.insert(work_.Items.begin() + at, std::move(item));
  FillList();
  SelectItem(at);
  Preview->update();
  // This has to come last: PickImage stores the path through the fields into the selected item, so
  // the new picture must already be selected and shown. If the user cancels the file dialog, the
  // item stays without a picture.
  if (Kind == hiImage) PickImage();
}

void THeadingDesigner::DeleteItem() {
  const int i = SelectedItem();
  if (i < 0) return;
  work_.Items.erase(work_.Items.begin() + i);
  FillList();
  // The next item moves up into the freed row and is selected. Deleting the last of three selects
  // row 1, and deleting the only item gives -1.
  SelectItem(std::min(i, static_cast<int>(work_.Items.size()) - 1));
  Preview->update();
}

void THeadingDesigner::MoveItem(int Delta) {
  const int i = SelectedItem(), j = i + Delta;
  // i needs its own test: with nothing selected and Delta 1, j would be 0 and pass the range
  // check.
  if (i < 0 || j < 0 || j >= static_cast<int>(work_.Items.size())) return;
  // Swaps the pointers held in the list, so the items themselves are not copied.
  std::swap(work_.Items[static_cast<std::size_t>(i)], work_.Items[static_cast<std::size_t>(j)]);
  FillList();
  SelectItem(j);
  Preview->update();
}

// Puts the code in at the cursor, in place of any selected text. Only a text item takes one,
// although a polygon uses the same edit field.
void THeadingDesigner::InsertField() {
  const int i = SelectedItem();
  if (i < 0 || work_.Items[static_cast<std::size_t>(i)]->ItemType() != hiText) return;
  edCaption->insert(cbField->currentData().toString());
  Changed();
}

// Which is 0 for the fill, 1 for the outline and 2 for the font colour.
void THeadingDesigner::PickColour(int Which) {
  const int i = SelectedItem();
  if (i < 0) return;
  THeadData& d = work_.Items[static_cast<std::size_t>(i)]->Data;
  const bool line = work_.Items[static_cast<std::size_t>(i)]->ItemType() == hiLine;
  // c refers to the colour inside the item, while the choice is made on a copy, so a cancelled
  // dialog changes nothing.
  platform::TColor& c = Which == 0 ? d.Color : Which == 2 ? d.Font.Color : line ? d.Color : d.BorderColor;
  platform::TColor chosen = c;
  bool ok;
  // When ChooseColour is set it replaces Qt's dialog; it returns false to cancel, as an invalid
  // colour does for Qt's.
  if (ChooseColour) {
    ok = ChooseColour(this, chosen);
  } else {
    const QColor q = QColorDialog::getColor(platform::ToQColor(c), this, "Colour");
    ok = q.isValid();
    if (ok) chosen = platform::RGB(q.red(), q.green(), q.blue());
  }
  if (!ok) return;
  c = chosen;
  // Reloads the fields so that the button's swatch takes the new colour.
  ShowItem();
  Preview->update();
}

void THeadingDesigner::PickImage() {
  const std::string file =
      OpenFileDlg("Heading picture", HeadingFolder, "", "png",
                  "Pictures (*.png *.jpg *.jpeg *.gif *.bmp),*.png;*.jpg;*.jpeg;*.gif;*.bmp", true, false);
  if (file.empty()) return;
  // Setting the text from code does not send editingFinished, so Changed is called by hand. Going
  // through the field lets StoreItem see that the path differs and fit the width to the new
  // picture.
  edImage->setText(Q(file));
  Changed();
}

void THeadingDesigner::OpenTemplate() {
  const std::string file = OpenFileDlg("Open page heading", HeadingFolder, "", "svg",
                                       "Page heading templates (*.svg),*.svg", true, false);
  if (file.empty()) return;
  TAdvHeading h;
  h.ReadFromSVGFile(file);
  // Replaces the whole working copy, edits included. The heading in use keeps its content until
  // Save As or OK.
  CopyHeading(h, work_);
  FillList();
  SelectItem(work_.Items.empty() ? -1 : 0);
  Preview->update();
}

void THeadingDesigner::UseSample() {
  TAdvHeading h;
  platform::TStringList ts;
  DefaultHeadingLines(ts);
  // The built-in lines are parsed as a heading in the same way as a template, then take the place
  // of the working copy.
  h.ReadFromStringList(ts);
  h.FileName = work_.FileName;  // saved where the heading in use lives
  CopyHeading(h, work_);
  FillList();
  SelectItem(work_.Items.empty() ? -1 : 0);
  Preview->update();
}

// Writes the working copy to a chosen file and also makes it the heading in use at once, so a
// Cancel afterwards does not take it back. Later saves by OK go to the new file, unless that is a
// shared one.
bool THeadingDesigner::SaveAs() {
  const std::string name = work_.FileName.empty() ? "Heading.svg" : work_.Name() + ".svg";
  const std::string file =
      SaveFileDlg("Save page heading as", HeadingFolder, name, "svg", "Page heading templates (*.svg),*.svg");
  if (file.empty() || !SaveInUse(file)) return false;
  work_.FileName = file;
  // Set only while empty; a default file already chosen is not replaced. Apply keeps the same
  // rule.
  if (DefaultHeadingFile.empty()) DefaultHeadingFile = file;
  FillList();
  return true;
}

// Stores the fields first, so that the file is written from what they show. The target is the
// template's own file, or else the default file; if that is shared, or there is none, a file in
// the user's folder is used.
bool THeadingDesigner::Apply() {
  StoreItem();
  std::string file = !work_.FileName.empty() ? work_.FileName : DefaultHeadingFile;
  // A user's heading is kept in the user's own folder, as the other settings
  // are; the shared folder's templates change only by Save As.
  const bool shared = !file.empty() && IsSharedHeadingFile(file);
  if (file.empty() || shared) {
    // HeadingFolder is taken when it is set and not shared, otherwise the user's own headings
    // folder. If that folder is unnamed or cannot be made, the home folder serves.
    std::string folder = !HeadingFolder.empty() && !IsSharedHeadingFolder(HeadingFolder)
                             ? HeadingFolder
                             : UserHeadingsFolder();
    if (folder.empty() || !platform::ForceDirectories(folder)) folder = platform::HomeFolder();
    // A shared template keeps its name in the new place, so Plain.svg is written as Plain.svg in
    // the user's folder; with no file at all the name is Heading.svg.
    file = folder + "/" + (shared ? platform::ExtractFileName(file) : std::string("Heading.svg"));
  }
  if (!SaveInUse(file)) return false;
  if (DefaultHeadingFile.empty()) DefaultHeadingFile = file;
  return true;
}

// The file is written from the heading in use, so work_ is copied there before saving. The earlier
// content is held in before and copied back on failure, and callers change the file names only
// after a true result.
bool THeadingDesigner::SaveInUse(const std::string& File) {
  // The heading in use stays as it was when its file cannot be written.
  TAdvHeading& inUse = DefaultHeading();
  TAdvHeading before;
  CopyHeading(inUse, before);
  CopyHeading(work_, inUse);
  if (inUse.SaveToSVGFile(File)) return true;
  CopyHeading(before, inUse);
  return false;
}

// Accepting and rejecting both end here in QDialog, so this is the one place where OK can be held
// back. Cancel or closing the window skips Apply and goes straight through.
void THeadingDesigner::done(int Result) {
  if (Result == QDialog::Accepted && !Apply()) return;  // the user was told; the designer stays open
  QDialog::done(Result);
}

// Runs the designer modally. True means that OK was pressed and the heading was written, since
// done lets an accept through only after Apply succeeds.
bool ShowHeadingDesigner(QWidget* Parent) {
  THeadingDesigner dlg(Parent);
  return dlg.exec() == QDialog::Accepted;
}
