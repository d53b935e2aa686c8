/*
 * Runs the modal choice of a steel section. The constructor builds the controls and the list of
 * offered families, showEvent settles the starting family and section, and from then on clicks on
 * a family, an order or the show button refill the section list by a message to the main form.
 * LBSecList holds the offered letters, chCurSel the current one, and Sel the last section picked
 * in each family. While filling_ is set, the lists' selection signals are ignored, so refilling
 * does not count as a user's click. Finish stores the result that SelectSteelSection copies out.
 */
#include "sections/ui/section_picker.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/str_utils.h"
#include "core/ui/control_helpers.h"
#include "core/ui/dialog_glyphs.h"
#include "core/ui/form_helpers.h"
#include "platform/string_list.h"
#include "platform/user_interaction.h"
#include "sections/steel_catalogue.h"
#include "sections/steel_section.h"

namespace {

constexpr int PickerHelpContext = 100026;

QString Q(const std::string& S) { return QString::fromStdString(S); }

// A designation as the caller wants it: no Advance or slender marks.
std::string Unmarked(std::string S) {
  while (!S.empty() && (S.back() == '#' || S.back() == ' ')) S.pop_back();
  // Only a mark in the very first place is dropped, and just one: "!ABC #" loses its tail in the
  // loop above, then the "!", leaving "ABC".
  if (!S.empty() && S.front() == '!') S.erase(0, 1);
  return Trim(S);
}

}  // namespace

TStlOrder& TStlCheckDlg::LastOrder() {
  // A static local lives for the whole run, and returning it by reference lets done() store the
  // order through this same function.
  static TStlOrder order = soTable;
  return order;
}

TStlCheckDlg::TStlCheckDlg(const std::string& InitName, int Count, QWidget* Parent)
    : QDialog(Parent), fCount(Count), InitSecName(InitName) {
  setObjectName("TStlCheckDlg");
  setWindowTitle("SELECT SECTION TO CHECK");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  SetDefFont(this);

  auto* outer = new QVBoxLayout(this);
  auto* lists = new QHBoxLayout;
  auto* pnSecType = new QVBoxLayout;
  lbSecTypes = new QListWidget(this);
  lbSecTypes->setObjectName("lbSecTypes");
  lbSecTypes->setFixedWidth(80);
  btShow = new QPushButton("Show all", this);
  btShow->setObjectName("btShow");
  pnSecType->addWidget(lbSecTypes);
  pnSecType->addWidget(btShow);
  pnSecType->addStretch();
  lists->addLayout(pnSecType);
  lvSections = new QTreeWidget(this);
  lvSections->setObjectName("lvSections");
  lvSections->setRootIsDecorated(false);
  lvSections->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvSections->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvSections->setColumnCount(4);
  lvSections->setHeaderLabels({"Section", "- B -", "- D -", "-"});
  lvSections->setColumnWidth(0, 120);
  lvSections->setColumnWidth(1, 48);
  lvSections->setColumnWidth(2, 48);
  lvSections->setColumnHidden(3, true);
  lvSections->headerItem()->setTextAlignment(1, Qt::AlignRight);
  lvSections->headerItem()->setTextAlignment(2, Qt::AlignRight);
  lists->addWidget(lvSections, 1);
  outer->addLayout(lists, 1);

  auto* pnDisplayOps = new QHBoxLayout;
  pnDisplayOps->addWidget(new QLabel("List by", this));
  rbWeight = new QRadioButton(" &Weight", this);
  rbDepth = new QRadioButton(" &Depth", this);
  rbTable = new QRadioButton("&Table order", this);
  rbWeight->setObjectName("rbWeight");
  rbDepth->setObjectName("rbDepth");
  rbTable->setObjectName("rbTable");
  pnDisplayOps->addWidget(rbWeight);
  pnDisplayOps->addWidget(rbDepth);
  pnDisplayOps->addWidget(rbTable);
  outer->addLayout(pnDisplayOps);
  stAdvance = new QLabel(this);
  stAdvance->setObjectName("stAdvance");
  stAdvance->setAlignment(Qt::AlignCenter);
  stAdvance->setAutoFillBackground(true);
  outer->addWidget(stAdvance);

  auto* pnButtons = new QHBoxLayout;
  btHelp = new QPushButton("Help", this);
  btApply = new QPushButton("OK", this);
  btApply->setObjectName("btApply");
  btApply->setToolTip("Commits changes without closing dialog");
  // Stays off until the user clicks a family or a section; the row selected by filling the list
  // does not enable it.
  btApply->setEnabled(false);
  pnButtons->addWidget(btHelp);
  pnButtons->addStretch();
  pnButtons->addWidget(btApply);
  const char* hints[3] = {"Single section", "Twin section", "Triple section"};
  QFont bold("Tahoma");
  bold.setPixelSize(15);
  bold.setBold(true);
  for (int i = 0; i < 3; ++i) {
    btx[static_cast<std::size_t>(i)] = new QPushButton("x" + QString::number(i + 1), this);
    QPushButton* b = btx[static_cast<std::size_t>(i)];
    b->setObjectName("btx" + QString::number(i + 1));
    b->setToolTip(hints[i]);
    b->setFont(bold);
    pnButtons->addWidget(b);
    // i counts from 0 and the member count from 1, so x1 finishes with 1 and x3 with 3.
    connect(b, &QPushButton::clicked, this, [this, i] { Finish(i + 1); });
  }
  btClose = new QPushButton("Cancel", this);
  pnButtons->addWidget(btClose);
  outer->addLayout(pnButtons);

  const int h = GetSettingInt(cfgStlChkHeight);
  // A kept height counts only within the limits set below: 600 is used as it is, while 0 or 1000
  // falls back to 390.
  resize(370, h >= 305 && h <= 900 ? h : 390);
  setMinimumHeight(305);
  setMaximumHeight(900);
  // The width is frozen at the 370 just set, so the user can change the height only.
  setFixedWidth(width());
  const int left = GetSettingInt(cfgStlChkLeft), top = GetSettingInt(cfgStlChkTop);
  // A kept place of 0, 0 is taken as none, and the dialog is then left where it would open by
  // default.
  if (left > 0 || top > 0) RestoreKeptPlace(this, left, top);

  // The families offered: the setting, or every loaded family when it names
  // fewer than two; never one the loaded file lacks.
  LBSecList = GetSettingStr(cfgSteelSectionTypes);
  if (LBSecList.size() < 2) {
    LBSecList = LoadedSecTypes;
    // The full list is also written back, so the setting names the loaded families from now on.
    SetSettingStr(cfgSteelSectionTypes, LBSecList);
  }
  std::string kept;
  for (char c : LBSecList)
    if (CharInStr(c, LoadedSecTypes)) kept += c;
  LBSecList = kept;
  chCurSel = LBSecList.empty() ? 0 : LBSecList[0];

  // The button is checked before its signal is connected below, so restoring the order does not
  // run OrderClicked.
  ListOrder = LastOrder();
  (ListOrder == soWeight ? rbWeight : ListOrder == soDepth ? rbDepth : rbTable)->setChecked(true);

  fShow3Buttons = Count > 0;
  for (QPushButton* b : btx) b->setVisible(fShow3Buttons);
  btApply->setVisible(!fShow3Buttons);
  // This may take away the family chCurSel was just set to; showEvent chooses it again before
  // anything is listed.
  if (!fShow3Buttons) RemoveBeamOnlySecTypes(LBSecList);

  connect(lbSecTypes, &QListWidget::currentRowChanged, this, [this](int r) {
    if (!filling_) FamilyClicked(r);
  });
  connect(lvSections, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (!filling_) SectionClicked();
  });
  // A double click stands for the main button: with x1 to x3 on show it keeps the count the caller
  // passed in, so 2 stays 2, and otherwise it gives 1.
  connect(lvSections, &QTreeWidget::itemDoubleClicked, this,
          [this] { Finish(fShow3Buttons ? std::max(1, fCount) : 1); });
  for (auto [rb, order] :
       {std::pair{rbWeight, soWeight}, std::pair{rbDepth, soDepth}, std::pair{rbTable, soTable}})
    connect(rb, &QRadioButton::toggled, this, [this, order = order](bool on) {
      // A change of order toggles two buttons, one off and one on; acting on the second alone
      // refills the list once.
      if (on) OrderClicked(order);
    });
  connect(btShow, &QPushButton::clicked, this, [this] { ShowAllClicked(); });
  connect(btApply, &QPushButton::clicked, this, [this] { Finish(1); });
  connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(btHelp, &QPushButton::clicked, this, [] { ShowHelpContext(PickerHelpContext); });
}

void TStlCheckDlg::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  SetButtonGlyphs(btHelp, btApply, btClose);
  QPalette p = stAdvance->palette();
  p.setColor(QPalette::Window, QColor(255, 255, 160));
  stAdvance->setPalette(p);
  // Applied here and not in the constructor, because a caller can set SpliceableOnly only once the
  // dialog exists.
  if (SpliceableOnly) KeepIBeamSecTypes(LBSecList);
  TStlSection* s = InitSecName.empty() ? nullptr : FindSectionByName(InitSecName);
  if (s) {
    chCurSel = s->SecCode();
    // The family of the section passed in is added even if the filters left it out, so the current
    // choice can be shown.
    if (!CharInStr(chCurSel, LBSecList)) LBSecList += chCurSel;
    InitSecName = s->LongName();
  } else {
    // A missing or unknown name starts at the first family; with no family at all chCurSel is 0
    // and the section list stays empty.
    chCurSel = LBSecList.empty() ? 0 : LBSecList[0];
    InitSecName.clear();
  }
  FillFamilies();
  FillSections(InitSecName);
  CheckPos(this);
}

// Both accept() and reject() end here, so place, height and order are kept after Cancel too. They
// are read before the base class hides the dialog.
void TStlCheckDlg::done(int Result) {
  const TKeptPlace kept = KeptPlaceOf(this);
  SetSettingInt(cfgStlChkLeft, kept.Left);
  SetSettingInt(cfgStlChkTop, kept.Top);
  SetSettingInt(cfgStlChkHeight, height());
  LastOrder() = ListOrder;
  QDialog::done(Result);
}

void TStlCheckDlg::FillFamilies() {
  filling_ = true;
  lbSecTypes->clear();
  // Stays -1, meaning no row, when chCurSel is not among the letters.
  int current = -1;
  for (std::size_t i = 0; i < LBSecList.size(); ++i) {
    auto* item = new QListWidgetItem(" " + Q(SectionFamilyCode(LBSecList[i])) + " ", lbSecTypes);
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    item->setToolTip(Q(SectionFamilyName(LBSecList[i])));
    if (LBSecList[i] == chCurSel) current = static_cast<int>(i);
  }
  const int rowH = QFontMetrics(lbSecTypes->font()).height();
  // Room for two rows more than there are families: five families at a row height of 16 give 7 *
  // 16 + 6 = 118 pixels.
  lbSecTypes->setFixedHeight((static_cast<int>(LBSecList.size()) + 2) * rowH + 6);
  lbSecTypes->setCurrentRow(current);
  filling_ = false;
}

TStlOrder TStlCheckDlg::CheckedOrder() const {
  return rbWeight->isChecked() ? soWeight : rbDepth->isChecked() ? soDepth : soTable;
}

std::string TStlCheckDlg::CurrentCaption() const {
  QTreeWidgetItem* item = lvSections->currentItem();
  // Qt can keep a current item that is no longer selected; that one does not count as a choice.
  // The caption returned still carries its marks.
  if (!item || !item->isSelected()) return "";
  return item->text(0).toStdString();
}

void TStlCheckDlg::FillSections(std::string Select) {
  // Read before the list is cleared. A row still selected overrides Select, so a caller that wants
  // its own Select used must clear the selection first, as FamilyClicked does.
  const std::string selected = CurrentCaption();
  if (!selected.empty()) Select = selected;
  platform::TStringList lines;
  const TStlOrder order = CheckedOrder();
  const unsigned msg = order == soWeight  ? WM_APP_GETSECTIONSBYWEIGHT
                       : order == soDepth ? WM_APP_GETSECTIONSBYDEPTH
                                          : WM_APP_GETSECTIONSBYTABLE;
  // The list stays owned by this function and is filled during the call. The cast through unsigned
  // char keeps a letter above 127 from turning into a huge WPARAM.
  if (chCurSel) SendToMainForm(msg, static_cast<unsigned char>(chCurSel), RefToParam(&lines));
  filling_ = true;
  lvSections->clear();
  const QFontMetrics fm(lvSections->font());
  QTreeWidgetItem* found = nullptr;
  for (const std::string& l : lines.Lines()) {
    const std::string caption = SpacedSecName(CommaField(l, 1));
    auto* item = new QTreeWidgetItem(lvSections);
    item->setText(0, Q(caption));
    item->setText(1, Q(CommaField(l, 2) + " "));
    item->setText(2, Q(CommaField(l, 3) + " "));
    item->setText(3, Q(CommaField(l, 4)));
    item->setTextAlignment(1, Qt::AlignRight);
    item->setTextAlignment(2, Qt::AlignRight);
    const int w = fm.horizontalAdvance(Q(caption)) + 10;
    // The name column only grows, so a family with long names leaves it wide for those listed
    // later.
    if (w > lvSections->columnWidth(0)) lvSections->setColumnWidth(0, w);
    // Both names are spaced alike and compared without regard to case; the first match wins.
    if (!Select.empty() && !found && LowerCase(caption) == LowerCase(SpacedSecName(Select))) found = item;
  }
  // With no match the first row is taken, so a list that is not empty ends up with a selection. As
  // filling_ is set, this automatic choice is not recorded in Sel.
  if (!found && lvSections->topLevelItemCount() > 0) found = lvSections->topLevelItem(0);
  if (found) {
    lvSections->setCurrentItem(found);
    found->setSelected(true);
    lvSections->scrollToItem(found, QAbstractItemView::PositionAtCenter);
  }
  filling_ = false;
  lvSections->setFocus();
}

void TStlCheckDlg::FamilyClicked(int Row) {
  // Row is -1 when the list has no current row.
  if (Row < 0 || Row >= static_cast<int>(LBSecList.size())) return;
  chCurSel = LBSecList[static_cast<std::size_t>(Row)];
  // The family's remembered section, not the one of the family left.
  filling_ = true;
  // Without this, FillSections would find the old family's row still selected and look for that
  // instead of the name from Sel.
  lvSections->clearSelection();
  lvSections->setCurrentItem(nullptr);
  filling_ = false;
  // Sel has one slot for each letter A to Z, so 'C' uses slot 2; a letter outside that range has
  // no remembered section.
  const int k = chCurSel - 'A';
  FillSections(k >= 0 && k < 26 ? Sel[static_cast<std::size_t>(k)] : "");
  btApply->setEnabled(true);
}

void TStlCheckDlg::SectionClicked() {
  const std::string caption = CurrentCaption();
  if (caption.empty()) return;
  const int k = chCurSel - 'A';
  if (k >= 0 && k < 26) Sel[static_cast<std::size_t>(k)] = Unmarked(caption);
  const std::string t = Trim(caption);
  // The tail is tested first, so a caption with both marks shows the Advance text.
  if (!t.empty() && t.back() == '#')
    stAdvance->setText("# Advance section - check availability");
  else if (!t.empty() && t.front() == '!')
    stAdvance->setText("! Slender section");
  else
    stAdvance->clear();
  btApply->setEnabled(true);
}

void TStlCheckDlg::OrderClicked(TStlOrder Order) {
  ListOrder = Order;
  const std::string caption = CurrentCaption();
  const int k = chCurSel - 'A';
  if (!caption.empty() && k >= 0 && k < 26) Sel[static_cast<std::size_t>(k)] = Unmarked(caption);
  // Before the dialog is visible there is nothing to refill; showEvent does the first filling with
  // the order then checked.
  if (isVisible()) FillSections(caption);
}

void TStlCheckDlg::ShowAllClicked() {
  // Taken before the lists are rebuilt, for use in Sel and in the search at the end.
  const std::string caption = CurrentCaption();
  const int k = chCurSel - 'A';
  if (!caption.empty() && k >= 0 && k < 26) Sel[static_cast<std::size_t>(k)] = Unmarked(caption);
  // The button's text is the only record of the state, and it names what the next click will do.
  // Changing the caption means changing this test and both setText calls.
  if (btShow->text() == "Show all") {
    LBSecList = LoadedSecTypes;
    btShow->setText("Show sel");
  } else {
    LBSecList = GetSettingStr(cfgSteelSectionTypes);
    btShow->setText("Show all");
  }
  if (!fShow3Buttons) RemoveBeamOnlySecTypes(LBSecList);
  // If the shorter list drops the current family, the first one left takes over, or 0 when none is
  // left.
  if (!CharInStr(chCurSel, LBSecList)) chCurSel = LBSecList.empty() ? 0 : LBSecList[0];
  FillFamilies();
  filling_ = true;
  lvSections->clearSelection();
  lvSections->setCurrentItem(nullptr);
  filling_ = false;
  // The earlier section is looked for again; if the family has changed and does not hold it, the
  // first row is selected.
  FillSections(caption);
}

void TStlCheckDlg::Finish(int Members) {
  // With no row selected this is empty. The dialog is still accepted, and SelectSteelSection then
  // treats the result as a cancel.
  chosen_ = Unmarked(CurrentCaption());
  fCount = Members;
  accept();
}

int SelectSteelSection(std::string& Name, int& Count) {
  // The parent is the window active before the dialog opens, so the picker is modal over the
  // editor that asked for it.
  TStlCheckDlg dlg(Name.empty() ? "" : SpacedSecName(Name), Count, QApplication::activeWindow());
  const int result = dlg.exec();
  if (result == QDialog::Accepted && !dlg.ChosenName().empty()) {
    Name = dlg.ChosenName();
    Count = dlg.Count();
    return 1;
  }
  (void)result;
  return platform::mrCancel;
}
