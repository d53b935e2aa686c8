// The loads page of the beam editor, typed into as a user would: load types
// and durations key by key, values as numbers and expressions through the
// grid's in-place editor, the span, the add, copy and delete buttons, and a
// load brought forward from another beam through the picker.

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <string>

#include "beam/ui/beam_editor_notes.h"
#include "beam_editor_test_support.h"
#include "model/item_list.h"
#include "model/kq_xml.h"
#include "model/ui/bf_load_picker.h"
#include "support/loads_grid.h"
#include "support/modal.h"
#include "support/project_files.h"

namespace {

using editortest::EditorFixture;
using testenv::Rec;

class editor_loads_page : public EditorFixture {
protected:
  // The editor on a beam, showing its loads page.
  TBeamLoadsPage* Open(TBeam* B) { return OpenLoadsPage(B); }
  // Keys typed into the grid at a cell (type and duration columns).
  static void Keys(TBeamLoadsPage* P, int Row, int Col, const char* Keys) {
    P->SetCurrentCell(Row, Col);
    for (const char* k = Keys; *k; ++k) QTest::keyClick(P->Grid1, *k);
  }
  // Text typed into a cell's in-place editor and Enter.
  static void Type(TBeamLoadsPage* P, int Row, int Col, const QString& Text) {
    testui::TypeInLoadsGrid(P, Row, Col, Text);
  }
  static std::vector<std::string> Stored(TBeam* B) {
    std::vector<std::string> l;
    for (int i = 0; i < B->Loads().Count(); ++i) {
      const TBeamLoadRec& d = B->Loads().Load(i)->Data();
      l.push_back(std::string(1, d.TypChr) + " " + LoadDurCode[d.Dur] + " " + d.LdName + " " + d.Ld1XP + " " +
                  d.FromXP + " " + d.Ld2XP + " " + d.ThruXP);
    }
    return l;
  }
};

// 6 m span: 2 x 1.5 + 0.5 = 3.5 kN/m dead and 1.5 kN/m imposed (office).
// R1 = R2 = (1.35 x 3.5 + 1.5 x 1.5) x 6 / 2 = (4.725 + 2.25) x 3
// = 20.925 kN by EN 1990 (6.10); M = 6.975 x 36 / 8 = 31.39 kNm.
TEST_F(editor_loads_page, LoadsTypedAsNumbersAndExpressionsReachTheBeamOnApply) {
  TBeam* b = AddBeam(6, "Lintel", {});
  b->SetAutoOW(false);
  TBeamLoadsPage* p = Open(b);
  Keys(p, 1, lcType, "u");
  EXPECT_EQ(p->Grid1->currentColumn(), lcDur);
  Keys(p, 1, lcDur, "g");
  EXPECT_EQ(p->Grid1->currentColumn(), lcDesc);
  Type(p, 1, lcDesc, "Blockwork");
  Type(p, 1, lcW1, "2*1.5+0.5");
  Keys(p, 2, lcType, "u");
  Keys(p, 2, lcDur, "qb");
  Type(p, 2, lcDesc, "Floor");
  Type(p, 2, lcW1, "1.5");
  EXPECT_EQ(p->Cell(1, lcFrom), "0");
  EXPECT_EQ(p->Cell(1, lcThru), "L");
  EXPECT_TRUE(p->Changed());
  EXPECT_TRUE(dlg->ApplyButton()->isEnabled());
  EXPECT_TRUE(b->Loads().Count() == 0);

  dlg->ApplyButton()->click();
  EXPECT_EQ(Stored(b), (std::vector<std::string>{"U G Blockwork 2*1.5+0.5 0  L", "U QB Floor 1.5 0  L"}));
  EXPECT_NEAR(b->GetR1FactMax(), 20.925, 20.925 * 1e-5);
  EXPECT_NEAR(b->GetR2FactMax(), 20.925, 20.925 * 1e-5);
  EXPECT_FALSE(p->Changed());
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(editor_loads_page, AnInvalidExpressionGoesToTheCorrectionDialogAndCancelStoresNothing) {
  TBeam* b = AddBeam(6, "Lintel", {Rec('U', duDead, "Slab", "5", "0", "", "L")});
  b->SetAutoOW(false);
  TBeamLoadsPage* p = Open(b);
  Type(p, 1, lcW1, "2*/3");
  p->edBeamLocation->setText("Renamed");
  ui.CancelCorrection();
  dlg->ApplyButton()->click();
  ASSERT_EQ(ui.corrections.size(), 1u);
  EXPECT_EQ(Stored(b), std::vector<std::string>{"U G Slab 5 0  L"});
  EXPECT_EQ(b->GetLocation(), "Lintel");
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(p->Changed());

  // Corrected, the corrected text is stored: 2 x 3 = 6 kN/m over 6 m,
  // R1 = 6 x 6 / 2 = 18 kN unfactored.
  ui.AnswerCorrection("2*3");
  dlg->ApplyButton()->click();
  EXPECT_EQ(Stored(b), std::vector<std::string>{"U G Slab 2*3 0  L"});
  EXPECT_NEAR(b->GetR1UnfDead(), 18, 18 * 1e-5);
}

// A load typed with its unit in the load table is read as the beam reads it
// from a file, with no question: "5 kN/m" and "2.16kN/m" along the beam,
// "10 kN" at a point. A point load typed as a line load ("40 kN/m") goes to
// the correction dialog with the reason. 6 m span, R1 unfactored dead =
// (5 + 2.16) x 6 / 2 + 10 x 3 / 6 = 21.48 + 5 = 26.48 kN; corrected to 40 kN
// at 3 m, 21.48 + 20 = 41.48 kN.
TEST_F(editor_loads_page, ALoadTypedWithItsUnitReadsAsTheBeamReadsIt) {
  TBeam* b = AddBeam(6, "Lintel", {});
  b->SetAutoOW(false);
  TBeamLoadsPage* p = Open(b);
  Keys(p, 1, lcType, "u");
  Keys(p, 1, lcDur, "g");
  Type(p, 1, lcW1, "5 kN/m");
  Keys(p, 2, lcType, "u");
  Keys(p, 2, lcDur, "g");
  Type(p, 2, lcW1, "2.16kN/m");
  Keys(p, 3, lcType, "p");
  Keys(p, 3, lcDur, "g");
  Type(p, 3, lcW1, "10 kN");
  Type(p, 3, lcFrom, "3");
  dlg->ApplyButton()->click();
  EXPECT_TRUE(ui.corrections.empty()) << (ui.corrections.empty() ? "" : ui.corrections[0].Message);
  EXPECT_NEAR(b->GetR1UnfDead(), 26.48, 26.48 * 1e-5);
  EXPECT_TRUE(b->Loads().UnreadReasons().empty());

  Type(p, 3, lcW1, "40 kN/m");
  ui.AnswerCorrection("40");
  dlg->ApplyButton()->click();
  ASSERT_EQ(ui.corrections.size(), 1u);
  EXPECT_EQ(ui.corrections[0].Message, "40 kN/m is a line load: a force takes kN");
  EXPECT_NEAR(b->GetR1UnfDead(), 41.48, 41.48 * 1e-5);
}

TEST_F(editor_loads_page, RowsAreStoredGroupedByTypeAndKeysEditTypeAndDuration) {
  TBeam* b = AddBeam(6, "B", {Rec('U', duDead, "o.w.", "0.5", "0", "", "L")});
  TBeamLoadsPage* p = Open(b);
  // A load named "o.w." is the own weight whatever its letter.
  EXPECT_EQ(p->Cell(1, lcType), "O");
  // P, then U, below the own weight; a fourth row emptied with "-".
  Keys(p, 2, lcType, "p");
  Keys(p, 2, lcDur, "qs");
  EXPECT_EQ(p->Cell(2, lcDur), "QS");
  Type(p, 2, lcW1, "10");
  Type(p, 2, lcFrom, "2");
  Keys(p, 3, lcType, "u");
  Keys(p, 3, lcDur, "x");
  EXPECT_EQ(p->Cell(3, lcDur), "");
  Keys(p, 3, lcDur, "g");
  Type(p, 3, lcW1, "4");
  Keys(p, 4, lcType, "r");
  Keys(p, 4, lcDur, "g");
  Type(p, 4, lcW1, "1");
  Keys(p, 4, lcType, "-");
  EXPECT_EQ(p->Cell(4, lcType), "-");
  EXPECT_EQ(p->Cell(4, lcDur), "");
  EXPECT_EQ(p->Cell(4, lcW1), "");
  p->cbAutoOW->setChecked(false);
  dlg->Apply();
  EXPECT_EQ(Stored(b), (std::vector<std::string>{"O G o.w. 0.5 0  L", "U G  4 0  L", "P QS  10 2  "}));
  // An own-weight row with "Auto o.w." off switches it on.
  EXPECT_TRUE(b->GetAutoOW());
  EXPECT_EQ(p->Cell(2, lcType), "U");
  EXPECT_EQ(p->Cell(3, lcType), "P");

  // Deleting the own-weight row switches it off again, with a notice.
  p->SetCurrentCell(1, lcDesc);
  p->sbCutLoad->click();
  EXPECT_FALSE(p->cbAutoOW->isChecked());
  ASSERT_FALSE(ui.flashes.empty());
  EXPECT_EQ(ui.flashes.back().Line1, "Auto o.w. option cancelled");
  EXPECT_EQ(p->Cell(1, lcType), "U");
  EXPECT_EQ(p->Cell(50, lcType), "-");
}

TEST_F(editor_loads_page, TheSpanIsReadInMetresAndTakenAsMillimetresAbove1000) {
  TBeam* b = AddBeam(6, "B", {});
  TBeamLoadsPage* p = Open(b);
  struct Case {
    const char* Typed;
    const char* Shown;
  };
  // A span typed with its unit is that length ("3.5m" was once refused), and
  // the box has room for it ("12500 mm" was cut to "12500 ", read as mm).
  for (const Case& c :
       {Case{"6000", "6.0"}, Case{"12.35", "12.35"}, Case{"4.5", "4.5"}, Case{"3.5m", "3.5"},
        Case{"3500 mm", "3.5"}, Case{"350cm", "3.5"}, Case{"12500 mm", "12.5"}, Case{"0.5 m", "0.5"}}) {
    p->edSpan->setText(c.Typed);
    EXPECT_TRUE(p->NormaliseSpan()) << c.Typed;
    EXPECT_EQ(p->edSpan->text().toStdString(), c.Shown) << c.Typed;
  }
  // A blank span is refused as any other span that is not one, never taken
  // as a cantilever's 0.
  // A span in metres means metres: "1500 m" is no beam, never 1.5 m (a
  // plain number above 1000 alone is millimetres).
  for (const char* typed : {"abc", "3.5 ft", "4,2", "-4.2", "", "   ", "1500 m", "2000m", "1e999", "4 kN"}) {
    ui.boxes.clear();
    p->edSpan->setText(typed);
    EXPECT_FALSE(p->NormaliseSpan()) << "[" << typed << "]";
    ASSERT_FALSE(ui.boxes.empty()) << "[" << typed << "]";
    EXPECT_EQ(ui.boxes.back().Text, "Invalid span entered");
  }
  p->edSpan->setText("0");
  EXPECT_TRUE(p->NormaliseSpan()) << "a cantilever's span is typed as 0";
  // Up adds 0.1 m to the span rounded to 0.1 m; Page Up 1 m.
  p->edSpan->setText("4.46");
  QTest::keyClick(p->edSpan, Qt::Key_Up);
  EXPECT_EQ(p->edSpan->text(), "4.6");
  QTest::keyClick(p->edSpan, Qt::Key_PageDown);
  EXPECT_EQ(p->edSpan->text(), "3.6");
  // A key steps the span in the unit typed with it and keeps that unit:
  // 3500 mm up 0.1 m is 3600 mm (it was 3500.1, read as 3500.1 m and then as
  // 3.5001 m). 3550 mm rounds to 3.6 m, down 3.5 m. A plain 6000 is mm and
  // stays so while above 1000; 1050 mm rounds to 1.1 m, down 1.0 m, which a
  // plain number shows as metres. A span that is no length is left for
  // Apply to refuse, never stepped from 0.
  struct Step {
    const char* Typed;
    int Key;
    const char* Shown;
  };
  for (const Step& c : {Step{"3500 mm", Qt::Key_Up, "3600 mm"}, Step{"3550mm", Qt::Key_Down, "3500mm"},
                        Step{"3500 mm", Qt::Key_PageUp, "4500 mm"}, Step{"350 cm", Qt::Key_Down, "340 cm"},
                        Step{"4.46 m", Qt::Key_Up, "4.6 m"}, Step{"6000", Qt::Key_Up, "6100"},
                        Step{"1050", Qt::Key_Down, "1.0"}, Step{"abc", Qt::Key_Up, "abc"},
                        Step{"3.5 ft", Qt::Key_Up, "3.5 ft"}}) {
    p->edSpan->setText(c.Typed);
    QTest::keyClick(p->edSpan, static_cast<Qt::Key>(c.Key));
    EXPECT_EQ(p->edSpan->text().toStdString(), c.Shown) << c.Typed;
  }
  // The span stepped in its unit is applied as that length.
  p->edSpan->setText("3500 mm");
  QTest::keyClick(p->edSpan, Qt::Key_Up);
  EXPECT_TRUE(p->NormaliseSpan());
  EXPECT_EQ(p->edSpan->text().toStdString(), "3.6");
}

// A span the file gave that is no length is kept as given and refuses the
// beam. The span box can only show a stand-in (0): applying other edits keeps
// the file's text; only a span the user types or steps, the 0 shown typed
// again included, replaces it.
TEST_F(editor_loads_page, AKeptSpanStaysUntilTheUserGivesOne) {
  using TEdit = std::function<void(TBeamLoadsPage*)>;
  struct Case {
    const char* text;
    TEdit edit;
    float span;  // the span applied, when given
  };
  auto type = [](TBeamLoadsPage* P, const char* Text) {
    P->edSpan->setFocus();
    P->edSpan->selectAll();
    QTest::keyClicks(P->edSpan, Text);
  };
  const Case cases[] = {
      {"five", {}, 0},
      {"-6", {}, 0},
      {"five", [&](TBeamLoadsPage* p) { type(p, "6"); }, 6},
      {"five", [&](TBeamLoadsPage* p) { type(p, "0"); }, 0},
      {"five", [](TBeamLoadsPage* p) { QTest::keyClick(p->edSpan, Qt::Key_PageUp); }, 1},
  };
  AddBeam(6, "B", {Rec('U', duDead, "Slab", "5", "0", "", "L")});
  TItemList& list = ItemListInstance();
  const std::string fn = home.root + "/kept.zvb";
  ASSERT_TRUE(list.SaveFileAsXML(fn));
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.text) + (k.edit ? " edited" : ""));
    TKqXML doc;
    ASSERT_TRUE(doc.LoadFromFile(fn));
    doc.Root().NodeByName("ITEM_1").SetAttribute("Span", k.text);
    const std::string bad = home.root + "/bad.zvb";
    ASSERT_TRUE(doc.SaveToFile(bad));
    dlg.reset();
    testenv::ReadProjectBack(bad);
    auto* b = dynamic_cast<TBeam*>(list.Items(0));
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->Loads().SpanRefused());
    TBeamLoadsPage* p = Open(b);
    p->edBeamLocation->setFocus();
    p->edBeamLocation->selectAll();
    QTest::keyClicks(p->edBeamLocation, "Grid C");  // another edit
    if (k.edit) k.edit(p);
    dlg->Apply();
    EXPECT_EQ(b->GetLocation(), "Grid C");
    EXPECT_EQ(b->Loads().SpanRefused(), !k.edit);
    if (k.edit) {
      EXPECT_FLOAT_EQ(b->Loads().Span(), k.span);
    } else {
      EXPECT_EQ(b->Loads().SpanUnread(), k.text);
    }
    ASSERT_TRUE(list.SaveFileAsXML(home.root + "/again.zvb"));
    TKqXML out;
    ASSERT_TRUE(out.LoadFromFile(home.root + "/again.zvb"));
    const std::string saved = out.Root().NodeByName("ITEM_1").ReadAttributeString("Span");
    if (!k.edit) {
      EXPECT_EQ(saved, k.text);
    }
  }
}

TEST_F(editor_loads_page, AFullGridRefusesNewAndCopiedLoads) {
  TBeam* b = AddBeam(6, "B", {});
  TBeamLoadsPage* p = Open(b);
  for (int i = 0; i < 49; ++i) p->AddLoad('P', false);
  EXPECT_EQ(p->FirstFreeRow(), 50);
  p->sbCopyLoad->setEnabled(true);
  p->SetCurrentCell(1, lcType);
  p->sbCopyLoad->click();
  EXPECT_EQ(p->FirstFreeRow(), 51);
  ui.boxes.clear();
  p->AddLoad('U', false);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "Cannot add any more loads");
  EXPECT_EQ(ui.boxes[0].Text, "The limit is 50 loads");
  p->SetCurrentCell(1, lcType);
  p->CopyLoad();
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].Text, "No room to append extra loads");
  p->sbCutLoad->click();
  EXPECT_EQ(p->FirstFreeRow(), 50);
}

// Beam 1: 10 kN/m dead over 6 m, R2 = 10 x 6 / 2 = 30 kN. Brought forward onto
// beam 2 (6 m) at 3 m: R1 = 30 x (6 - 3) / 6 = 15 kN unfactored dead.
TEST_F(editor_loads_page, ALoadBroughtForwardThroughThePickerActsOnTheBeam) {
  TBeam* first = AddBeam(6, "First", {Rec('U', duDead, "Slab", "10", "0", "", "L")});
  first->SetAutoOW(false);
  TBeam* second = AddBeam(6, "Second", {});
  second->SetAutoOW(false);
  TBeamLoadsPage* p = Open(second);
  testui::OnModal([](QWidget* w) {
    auto* d = qobject_cast<TBFBeamDialog*>(w);
    ASSERT_NE(d, nullptr);
    // Only the beam before this one is offered.
    ASSERT_EQ(d->ListBox1->count(), 1);
    d->rbR2->setChecked(true);
    for (int i = 0; i < 3; ++i) QTest::keyClick(d->aeFrom, Qt::Key_PageUp);
    d->btOK->click();
  });
  p->btBFLoad->click();
  EXPECT_EQ(p->Cell(1, lcType), "P");
  EXPECT_EQ(p->Cell(1, lcDur), "BF");
  EXPECT_EQ(p->Cell(1, lcDesc), "Beam: First : R2");
  EXPECT_EQ(p->Cell(1, lcW1), "#1R2");
  EXPECT_EQ(p->Cell(1, lcFrom), "3.00");
  dlg->Apply();
  ASSERT_EQ(second->Loads().Count(), 1);
  EXPECT_NEAR(second->GetR1UnfDead(), 15, 15 * 1e-5);
  EXPECT_NEAR(second->GetR2UnfDead(), 15, 15 * 1e-5);
}

// A reaction brought forward is a force at a point. Typed on a UDL, a part
// UDL or as a position, Apply refuses it at once with one box that says what
// the cell takes, and the beam keeps the loads it had, never a nought in
// place of the reaction. 6 m span, 5 kN/m dead: R1 = 5 x 6 / 2 = 15 kN.
TEST_F(editor_loads_page, AReactionTypedWhereOnlyAPointLoadTakesOneIsRefusedWhole) {
  TBeam* first = AddBeam(4, "First", {Rec('U', duDead, "Slab", "10", "0", "", "L")});
  first->SetAutoOW(false);
  const struct {
    char Type;
    int Col;
    const char* Says;
  } cases[] = {
      {'U', lcW1, "a UDL takes a load per metre (kN/m)"},
      {'R', lcW1, "a part UDL takes a load per metre (kN/m)"},
      {'P', lcFrom, "a position is a length in m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.Type) + " column " + std::to_string(c.Col));
    TBeam* b = AddBeam(6, "Second", {Rec('U', duDead, "Slab", "5", "0", "", "L")});
    b->SetAutoOW(false);
    b->SetEdited(true);
    b->RecalcAndRefresh();
    TBeamLoadsPage* p = Open(b);
    Keys(p, 2, lcType, std::string(1, static_cast<char>(std::tolower(c.Type))).c_str());
    Keys(p, 2, lcDur, "g");
    Type(p, 2, lcW1, "2");
    Type(p, 2, lcFrom, "1");
    Type(p, 2, lcThru, "3");
    Type(p, 2, c.Col, "#1R1/0.4");
    ui.boxes.clear();
    ui.corrections.clear();
    dlg->Apply();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].Text.find("#1R1/0.4 brings a reaction forward"), std::string::npos)
        << ui.boxes[0].Text;
    EXPECT_NE(ui.boxes[0].Text.find(c.Says), std::string::npos) << ui.boxes[0].Text;
    EXPECT_TRUE(ui.corrections.empty());
    EXPECT_EQ(Stored(b), std::vector<std::string>{"U G Slab 5 0  L"});
    EXPECT_NEAR(b->GetR1UnfDead(), 15, 15 * 1e-5);
    EXPECT_TRUE(p->Changed());
    dlg.reset();
  }
}

// Every duration code is shown whole in its cell ("QW", never "..."), and F2
// or a double click on a type or duration cell opens the list of what it
// takes, as the help says of every cell; a choice is taken as its letters typed.
TEST_F(editor_loads_page, TypeAndDurationCellsShowTheirCodesWholeAndOpenTheirListsByF2AndDoubleClick) {
  TBeam* b = AddBeam(6, "B", {Rec('U', duQW, "Wind", "1", "0", "", "L")});
  b->SetAutoOW(false);
  TBeamLoadsPage* p = Open(b);
  QApplication::processEvents();
  ASSERT_EQ(p->Cell(1, lcDur), "QW");
  const int margin = p->Grid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, p->Grid1) + 1;
  const QFontMetrics fm(p->Grid1->font());
  for (const char* code : LoadDurCode) {
    const int room = p->Grid1->visualRect(p->Grid1->model()->index(0, lcDur)).width() - 2 * margin;
    EXPECT_GE(room, fm.horizontalAdvance(code)) << code;
  }

  // Chooses from the list that opens by the key Letter.
  auto choose = [](char Letter) {
    QTimer::singleShot(50, [Letter] {
      QWidget* menu = QApplication::activePopupWidget();
      ASSERT_NE(menu, nullptr) << "no list opened";
      QTest::keyClick(menu, Letter);
    });
  };
  choose('p');
  const QRect cell = p->Grid1->visualRect(p->Grid1->model()->index(1, lcType));
  QTest::mouseDClick(p->Grid1->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(p->Cell(2, lcType), "P");
  choose('p');
  p->SetCurrentCell(2, lcDur);
  QTest::keyClick(p->Grid1, Qt::Key_F2);
  EXPECT_EQ(p->Cell(2, lcDur), "G");
  choose('s');
  p->SetCurrentCell(1, lcDur);
  QTest::keyClick(p->Grid1, Qt::Key_F2);
  EXPECT_EQ(p->Cell(1, lcDur), "QS");
  EXPECT_TRUE(p->Changed());
}

// Unticked by the user, Auto o.w. takes the own weight's row out of the table,
// so Apply leaves the box unticked and the beam without its own weight.
// 6 m span, 5 kN/m dead and 0.5 kN/m own weight: R1 = 5.5 x 3 = 16.5 kN
// with it, 5 x 3 = 15 kN without.
TEST_F(editor_loads_page, AutoOwnWeightUntickedStaysUntickedAndTheOwnWeightLeaves) {
  TBeam* b = AddBeam(
      6, "B", {Rec('U', duDead, "o.w.", "0.5", "0", "", "L"), Rec('U', duDead, "Slab", "5", "0", "", "L")});
  b->SetAutoOW(true);
  b->SetEdited(true);
  b->RecalcAndRefresh();
  ASSERT_NEAR(b->GetR1UnfDead(), 16.5, 16.5 * 1e-5);
  TBeamLoadsPage* p = Open(b);
  ASSERT_TRUE(p->cbAutoOW->isChecked());
  ASSERT_EQ(p->Cell(1, lcType), "O");
  QTest::mouseClick(p->cbAutoOW, Qt::LeftButton, {}, QPoint(4, p->cbAutoOW->height() / 2));
  ASSERT_FALSE(p->cbAutoOW->isChecked());
  EXPECT_EQ(p->Cell(1, lcType), "U");
  dlg->Apply();
  EXPECT_FALSE(p->cbAutoOW->isChecked());
  EXPECT_FALSE(b->GetAutoOW());
  EXPECT_EQ(Stored(b), std::vector<std::string>{"U G Slab 5 0  L"});
  EXPECT_NEAR(b->GetR1UnfDead(), 15, 15 * 1e-5);
}

}  // namespace

namespace {

class editor_notes : public EditorFixture {
protected:
  void TearDown() override {
    InstallBeamEditorNotes({});
    EditorFixture::TearDown();
  }
};

TEST_F(editor_notes, LibraryNotesAndTheTextEditorFillTheLoadNotes) {
  std::string editedWhat;
  InstallBeamEditorNotes({[](platform::TStringList& Titles, int) {
                            Titles.AddObject("Lintel note", reinterpret_cast<void*>(4));
                          },
                          [](int Index, platform::TStringList& Lines) {
                            Lines.Add("Note " + std::to_string(Index));
                            Lines.Add("second line");
                          },
                          [&editedWhat](QWidget*, const std::string& What, std::string& Text) {
                            editedWhat = What;
                            Text += "\nfrom the editor";
                            return true;
                          }});
  TBeam* b = AddBeam(6, "B", {});
  MakeEditor();
  ASSERT_TRUE(dlg->SetItemId(b->Id()));
  TBeamLoadsPage* p = dlg->LoadsPage();
  QToolButton* use = nullptr;
  QToolButton* add = nullptr;
  QToolButton* editor = nullptr;
  for (QToolButton* t : p->findChildren<QToolButton*>()) {
    if (t->toolTip() == "Use this note") use = t;
    if (t->toolTip() == "Add this note") add = t;
    if (t->text() == "Editor") editor = t;
  }
  ASSERT_TRUE(use && add && editor);
  use->click();
  EXPECT_EQ(p->memLoadNotes->toPlainText(), "Note 4\nsecond line");
  add->click();
  EXPECT_EQ(p->memLoadNotes->toPlainText(), "Note 4\nsecond line\nNote 4\nsecond line");
  editor->click();
  EXPECT_EQ(editedWhat, "Item 1 beam load notes");
  EXPECT_TRUE(p->memLoadNotes->toPlainText().endsWith("from the editor"));
  EXPECT_TRUE(p->Changed());
  dlg->Apply();
  ASSERT_NE(b->Loads().NotesIfAny(), nullptr);
  EXPECT_EQ(b->Loads().NotesIfAny()->Count(), 5);
  EXPECT_EQ((*b->Loads().NotesIfAny())[4], "from the editor");
}

}  // namespace

namespace {

class editor_loads_page_std : public EditorFixture {};

TEST_F(editor_loads_page_std, AStandardLoadPickedIntoARowGivesItsTypeDurationAndValue) {
  TBeam* b = AddBeam(6, "B", {});
  MakeEditor();
  ASSERT_TRUE(dlg->SetItemId(b->Id()));
  TBeamLoadsPage* p = dlg->LoadsPage();
  struct Case {
    const char* Desc;
    const char* Want;  // type, duration, name, W1, start, end
  };
  const Case cases[] = {
      {"o.w.|U|G|0.5", "U G o.w. 0.5 0 L"},  {"Floor live|U|QA|1.5x!/2", "U QA Floor live 1.5x!/2 0 L"},
      {"Roof|P|Dead", "P G Roof   "},        {"Snow|U|Live|0.6", "U QA Snow 0.6 0 L"},
      {"Column over", "- - Column over   "},
  };
  int row = 1;
  for (const Case& c : cases) {
    SetSettingStr(cfgLoadDesc0 + 20, c.Desc);
    p->PickStdLoad(row, 20);
    QString got;
    for (int col : {lcType, lcDur, lcDesc, lcW1, lcFrom, lcThru})
      got += (col == lcType ? "" : " ") +
             (p->Cell(row, col).isEmpty() ? QString(col == lcDur ? "-" : "") : p->Cell(row, col));
    EXPECT_EQ(got.toStdString(), c.Want) << c.Desc;
    ++row;
  }
  // A row that already has a type keeps it.
  p->SetCell(10, lcType, "R");
  SetSettingStr(cfgLoadDesc0 + 20, "Wall|U|G|3");
  p->PickStdLoad(10, 20);
  EXPECT_EQ(p->Cell(10, lcType), "R");
  EXPECT_EQ(p->Cell(10, lcW1), "3");
}

// Enter on a typed description keeps the load as it was; a standard load
// chosen from the open list fills the row.
TEST_F(editor_loads_page_std, EnterOnATypedDescriptionNeverChangesTheLoad) {
  TBeam* b = AddBeam(6, "B", {Rec('U', duDead, "Slab", "5", "0", "", "L")});
  b->SetAutoOW(false);
  MakeEditor();
  ASSERT_TRUE(dlg->SetItemId(b->Id()));
  dlg->show();
  TBeamLoadsPage* p = dlg->LoadsPage();
  auto openEditor = [&]() -> QComboBox* {
    p->SetCurrentCell(1, lcDesc);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    p->Grid1->editItem(p->Grid1->item(0, lcDesc));
    for (QComboBox* c : p->Grid1->findChildren<QComboBox*>())
      if (c->isVisible()) return c;
    return nullptr;
  };
  auto close = [&](QComboBox* c) {
    emit p->Grid1->itemDelegate()->commitData(c);
    emit p->Grid1->itemDelegate()->closeEditor(c, QAbstractItemDelegate::SubmitModelCache);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  // A new name, and one that is a standard load's name: both are descriptions.
  for (const char* typed : {"Heavy slab", "o.w."}) {
    QComboBox* c = openEditor();
    ASSERT_NE(c, nullptr);
    c->lineEdit()->selectAll();
    QTest::keyClicks(c->lineEdit(), typed);
    QTest::keyClick(c->lineEdit(), Qt::Key_Return);
    QCoreApplication::processEvents();
    if (p->Grid1->findChildren<QComboBox*>().contains(c) && c->isVisible()) close(c);
    EXPECT_EQ(p->Cell(1, lcType), "U") << typed;
    EXPECT_EQ(p->Cell(1, lcDur), "G") << typed;
    EXPECT_EQ(p->Cell(1, lcDesc), typed);
    EXPECT_EQ(p->Cell(1, lcW1), "5") << typed;
  }
  dlg->ApplyButton()->click();
  ASSERT_EQ(b->Loads().Count(), 1);
  EXPECT_EQ(b->Loads().Load(0)->Data().Ld1XP, "5");
  EXPECT_EQ(b->Loads().Load(0)->Data().Dur, duDead);
  EXPECT_EQ(b->Loads().Load(0)->Data().LdName, "o.w.");

  // Chosen from the list: the standard load's values come in.
  SetSettingStr(cfgLoadDesc0 + 20, "Snow|U|QS|0.6");
  QComboBox* c = openEditor();
  ASSERT_NE(c, nullptr);
  const int at = c->findData(20);
  ASSERT_GE(at, 0);
  c->showPopup();
  QAbstractItemView* view = c->view();
  const QModelIndex ix = view->model()->index(at, 0);
  view->scrollTo(ix);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(ix).center());
  QCoreApplication::processEvents();
  EXPECT_EQ(p->Cell(1, lcDur), "QS");
  EXPECT_EQ(p->Cell(1, lcW1), "0.6");
}

TEST_F(editor_loads_page_std, CellsTheRowDoesNotUseAreShadedAndMissingValuesMarked) {
  TBeam* b = AddBeam(6, "B", {});
  MakeEditor();
  ASSERT_TRUE(dlg->SetItemId(b->Id()));
  TBeamLoadsPage* p = dlg->LoadsPage();
  p->SetCurrentCell(20, lcType);
  const char* rows[2][6] = {{"R", "G", "Part", "", "1", ""}, {"P", "BF", "Beam: R1", "#1R1", "2", ""}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 6; ++c) p->SetCell(r + 1, lcType + (c < 5 ? c : 6), rows[r][c]);
  p->RefreshColours();
  auto back = [p](int Row, int Col) { return p->Grid1->item(Row - 1, Col)->background().color(); };
  const QColor gold(255, 215, 0);
  // The part load: its load and its end are still to be given.
  EXPECT_EQ(back(1, lcW1), gold);
  EXPECT_EQ(back(1, lcThru), gold);
  EXPECT_NE(back(1, lcFrom), gold);
  // The brought-forward point load: the duration in its own colours, W2 and
  // the end not used.
  EXPECT_EQ(back(2, lcDur), QColor(255, 255, 224));
  EXPECT_EQ(p->Grid1->item(1, lcDur)->foreground().color(), QColor(75, 0, 130));
  EXPECT_NE(back(2, lcW2), gold);
  EXPECT_NE(back(2, lcW2), back(2, lcW1));
  // A "?" left by a repair asks for a look.
  p->SetCell(2, lcFrom, "L/2 ?");
  EXPECT_EQ(back(2, lcFrom), gold);
}

}  // namespace

namespace {

class editor_loads_page_add : public EditorFixture {};

TEST_F(editor_loads_page_add, CtrlClickAddsAnImposedLoadOfTheDurationChosenByRightClick) {
  TBeam* b = AddBeam(6, "B", {Rec('U', duDead, "o.w.", "0.5", "0", "", "L")});
  MakeEditor();
  ASSERT_TRUE(dlg->SetItemId(b->Id()));
  TBeamLoadsPage* p = dlg->LoadsPage();
  p->SetDefaultLiveDur("QC");
  EXPECT_EQ(GetSettingStr(cfgDefaultLiveLoadDur), "QC");
  ASSERT_EQ(p->AddButtons().size(), 4);
  EXPECT_EQ(p->AddButtons()[0]->toolTip().toStdString(),
            "Add dead load/Ctrl+click: add live load QC (Assembly)\r\nRight-click to change default live "
            "load duration");
  // The own-weight row stays: the new loads go below it.
  p->AddLoad('U', true);
  p->AddLoad('P', false);
  EXPECT_EQ(p->Cell(1, lcType), "O");
  EXPECT_EQ(
      p->Cell(2, lcType) + " " + p->Cell(2, lcDur) + " " + p->Cell(2, lcFrom) + " " + p->Cell(2, lcThru),
      "U QC 0 L");
  EXPECT_EQ(p->Cell(3, lcType) + " " + p->Cell(3, lcDur), "P G");
  EXPECT_EQ(p->CurrentRow(), 3);
  EXPECT_EQ(p->Grid1->currentColumn(), lcDesc);
}

}  // namespace

namespace {

class editor_loads_page_keys : public EditorFixture {
protected:
  std::string Row(TBeamLoadsPage* P, int R) {
    QStringList cells;
    for (int c = lcType; c <= lcThru; ++c) cells << P->Cell(R, c);
    return cells.join('|').toStdString();
  }
};

// Apply with the span left blank stores nothing: the beam keeps its span and
// loads and is not made a cantilever.
TEST_F(editor_loads_page, ApplyWithABlankSpanIsRefused) {
  TBeam* b = AddBeam(6, "B", {Rec('U', duDead, "Slab", "5")});
  b->SetAutoOW(false);
  TBeamLoadsPage* p = Open(b);
  QTest::mouseClick(p->edSpan, Qt::LeftButton, {}, p->edSpan->rect().center());
  QTest::keyClick(p->edSpan, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(p->edSpan, Qt::Key_Delete);
  ui.boxes.clear();
  dlg->Apply();
  bool said = false;
  for (const auto& box : ui.boxes) said = said || box.Text == "Invalid span entered";
  EXPECT_TRUE(said);
  EXPECT_EQ(b->Loads().Span(), 6.0f);
  EXPECT_EQ(b->Loads().Count(), 1);
}

// A letter that moves on by itself and the Tab typed after it out of habit
// move once between them; Tab leaves a load after its last cell in use.
TEST_F(editor_loads_page_keys, TypingWithTabsFillsALoadsCellsInOrder) {
  TBeam* b = AddBeam(6, "B", {});
  b->SetAutoOW(false);
  TBeamLoadsPage* p = OpenLoadsPage(b);
  dlg->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get(), 60000));
  p->SetCurrentCell(1, lcType);

  testui::PressKeys("u\tg\tSlab\t4.5\t");
  EXPECT_EQ(Row(p, 1), "U|G|Slab|4.5|0||L");
  // A UDL uses no more than its load: the next row's type is next.
  EXPECT_EQ(p->CurrentRow(), 2);
  EXPECT_EQ(p->Grid1->currentColumn(), lcType);

  // Without the Tabs the letters move on alike; a point load's position is its last cell.
  testui::PressKeys("pqbPost\t10\t2\t");
  EXPECT_EQ(Row(p, 2), "P|QB|Post|10|2||");
  EXPECT_EQ(p->CurrentRow(), 3);
  EXPECT_EQ(p->Grid1->currentColumn(), lcType);

  // A variable load goes through both loads and both positions.
  testui::PressKeys("v\tg\tWall\t1\t0.5\t3\t2.5\t");
  EXPECT_EQ(Row(p, 3), "V|G|Wall|1|0.5|3|2.5");
  EXPECT_EQ(p->CurrentRow(), 4);

  // An empty row is left from its duration cell, not after four more empty cells.
  testui::PressKeys("\t\t");
  EXPECT_EQ(p->CurrentRow(), 5);
  EXPECT_EQ(p->Grid1->currentColumn(), lcType);
}

// Keys typed faster than the program takes them go where they were typed:
// the editor a letter asked for opens only while the cursor is still where
// the letter moved it, never pulling the keys that followed back to it.
TEST_F(editor_loads_page_keys, KeysTypedAheadStayInTheCellsTheyWereTypedFor) {
  TBeam* b = AddBeam(6, "B", {});
  b->SetAutoOW(false);
  TBeamLoadsPage* p = OpenLoadsPage(b);
  dlg->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get(), 60000));
  p->SetCurrentCell(1, lcType);

  // With and without the Tab after a letter that moves on; the description
  // left empty by a Tab of its own.
  testui::PressKeysAtOnce("u\tg\tSlab\t4.5\tu\tqa\t\t2.5x0.4\tpqbPost\t10\t2\t");
  EXPECT_EQ(Row(p, 1), "U|G|Slab|4.5|0||L");
  EXPECT_EQ(Row(p, 2), "U|QA||2.5x0.4|0||L");
  EXPECT_EQ(Row(p, 3), "P|QB|Post|10|2||");
  EXPECT_EQ(Row(p, 4), "-||||||");
  EXPECT_EQ(p->CurrentRow(), 4);
  EXPECT_EQ(p->Grid1->currentColumn(), lcType);
  EXPECT_FALSE(p->Grid1->Editing());

  // Typed one key at a time, the letter that moves on opens the next cell's editor.
  testui::PressKeys("u\tg");
  EXPECT_EQ(p->CurrentRow(), 4);
  EXPECT_EQ(p->Grid1->currentColumn(), lcDesc);
  EXPECT_TRUE(p->Grid1->Editing());
}

// Every row typed is entered or refused with its reason: a row holding a
// value but no load type, and a load missing its duration or a cell its type
// needs, refuse the Apply by their row, and nothing is stored.
TEST_F(editor_loads_page, ARowThatCannotBeALoadRefusesTheApplyByItsRow) {
  struct Case {
    const char* Type;
    const char* Dur;
    const char* W1;
    const char* From;
    const char* Refusal;
  };
  const Case cases[] = {
      {"-", "QA", "2.5x0.4", "", "Row 2: \"QA\" is typed in a row with no load type"},
      {"-", "", "2.5x0.4", "", "Row 2: \"2.5x0.4\" is typed in a row with no load type"},
      {"U", "", "2.5", "", "Row 2: the load has no duration"},
      {"U", "Q", "2.5", "", "Row 2: the load has no duration"},
      {"U", "QA", "", "", "Row 2: a UDL needs its load (W1)"},
      {"P", "G", "10", "", "Row 2: a point load needs its position (Start/Pos)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Refusal);
    TBeam* b = AddBeam(6, "B", {Rec('U', duDead, "Slab", "5", "0", "", "L")});
    b->SetAutoOW(false);
    TBeamLoadsPage* p = Open(b);
    p->SetCell(2, lcType, c.Type);
    p->SetCell(2, lcDur, c.Dur);
    p->SetCell(2, lcW1, c.W1);
    p->SetCell(2, lcFrom, c.From);
    ui.boxes.clear();
    dlg->Apply();
    bool said = false;
    for (const auto& box : ui.boxes) said = said || box.Text.find(c.Refusal) != std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_EQ(Stored(b), std::vector<std::string>{"U G Slab 5 0  L"});
    EXPECT_TRUE(p->Changed());
    dlg.reset();
  }
}

// A description longer than 24 characters is kept as typed: in the grid, on
// the beam, and on its sheet.
TEST_F(editor_loads_page_keys, ALongDescriptionIsKeptAsTyped) {
  TBeam* b = AddBeam(6, "B", {});
  b->SetAutoOW(false);
  TBeamLoadsPage* p = OpenLoadsPage(b);
  dlg->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get(), 60000));
  p->SetCurrentCell(1, lcType);
  testui::PressKeys("u\tg\tTF wall and roof above - dead\t5\t");
  EXPECT_EQ(Row(p, 1), "U|G|TF wall and roof above - dead|5|0||L");
  dlg->Apply();
  ASSERT_EQ(b->Loads().Count(), 1);
  EXPECT_EQ(b->Loads().Load(0)->Data().LdName, "TF wall and roof above - dead");
  EXPECT_TRUE(Holds(b->PrintLines, "TF wall and roof above - dead"));
}

}  // namespace
