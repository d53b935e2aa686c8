// The beam editor's frame driven as a user would: its tab bar for each beam
// kind, the tabs a cantilever alone refuses, the change questions on leaving
// a page, moving to another beam and closing, and Apply and Undo per page.
// Pages of other subsystems are stand-ins that edit one text per beam.

#include <QComboBox>
#include <QPushButton>
#include <QTabBar>

#include "beam_editor_test_support.h"

namespace {

using editortest::EditorFixture;
using editortest::TStandInPage;
using platform::mrCancel;
using platform::mrNo;
using platform::mrYes;
using testenv::Rec;

class editor : public EditorFixture {};

TEST_F(editor, TheTabBarFollowsTheBeamKindAndUnregisteredPagesAreDisabled) {
  struct Case {
    TItemTypes Kind;
    QStringList Tabs;
    std::vector<int> Pages;  // the page behind each tab
  };
  // Tab positions and page numbers part company once a kind skips pages: tab 2 of a timber beam is
  // page 6, while tab 2 of a steel beam is page 2.
  const Case cases[] = {
      {whLdOnlyBeam, {"Loads"}, {0}},
      {whStlBeam, {"Loads", "Steel", "Bearings", "Openings", "Splices"}, {0, 1, 2, 3, 4}},
      {whTimBeam, {"Loads", "Timber", "Bearings"}, {0, 5, 6}},
      {whStlTimBeam,
       {"Loads", "Steel", "Bearings", "Openings", "Splices", "Timber", "Bearings"},
       {0, 1, 2, 3, 4, 5, 6}},
      {whRCBeam, {"Loads", "RC"}, {0, 7}},
  };
  // Nobody registered the design pages: their tabs are there but disabled.
  MakeEditor();
  // One editor serves all the kinds in turn, so every step also checks that the tabs of the
  // previous kind are replaced.
  for (const Case& c : cases) {
    TBeam* b = AddBeam(6, "B", {}, c.Kind);
    ASSERT_TRUE(dlg->SetItemId(b->Id()));
    EXPECT_EQ(dlg->TabCaptions(), c.Tabs) << c.Kind;
    EXPECT_TRUE(dlg->Tabs()->isTabEnabled(0));
    // Starts at 1 because the loads page is the editor's own and the fixture has already
    // registered it.
    for (int t = 1; t < dlg->Tabs()->count(); ++t) EXPECT_FALSE(dlg->Tabs()->isTabEnabled(t)) << c.Kind;
  }
  // The editor built without design pages goes first, so that the second half tests one built
  // after the registrations.
  dlg.reset();

  RegisterStandIns();
  MakeEditor();
  for (const Case& c : cases) {
    TBeam* b = AddBeam(6, "B", {}, c.Kind);
    ASSERT_TRUE(dlg->SetItemId(b->Id()));
    ASSERT_EQ(dlg->TabCaptions(), c.Tabs);
    for (int t = 0; t < dlg->Tabs()->count(); ++t) {
      dlg->ChooseTab(t);
      EXPECT_EQ(dlg->PageShown(), c.Pages[static_cast<std::size_t>(t)]) << c.Kind << " tab " << t;
    }
    // The editor can keep its tab when it moves to another beam, so each case goes back to Loads
    // to start from the same place.
    dlg->ChooseTab(0);
  }
  EXPECT_TRUE(ui.boxes.empty());
}

// A refusal must do more than show a message: the editor has to land on a page the cantilever can
// use, with the tab bar agreeing.
TEST_F(editor, ACantileverAloneRefusesTheSpanTabs) {
  RegisterStandIns();
  MakeEditor();
  const std::string openings = "Openings in cantilevers are not handled by Lintora";
  const std::string splices = "Splices in cantilevers are not handled by Lintora";
  const std::string bearings = "Cantilever bearings are not handled by Lintora";
  struct Case {
    TItemTypes Kind;
    int Tab;
    std::string Refusal;  // empty: the tab is taken
    int Page;
    // A refused tab leads to the design page of the same material, not back to Loads. For the
    // steel and timber beam, refused tab 3 ends on tab 1 (steel) and refused tab 6 on tab 5
    // (timber).
    int TabAfter;
  };
  const Case cases[] = {
      {whStlBeam, 1, "", 1, 1},         {whStlBeam, 2, "", 2, 2},          {whStlBeam, 3, openings, 1, 1},
      {whStlBeam, 4, splices, 1, 1},    {whTimBeam, 1, "", 5, 1},          {whTimBeam, 2, bearings, 5, 1},
      {whStlTimBeam, 1, "", 1, 1},      {whStlTimBeam, 2, bearings, 1, 1}, {whStlTimBeam, 3, openings, 1, 1},
      {whStlTimBeam, 4, splices, 1, 1}, {whStlTimBeam, 5, "", 5, 5},       {whStlTimBeam, 6, bearings, 5, 5},
      {whRCBeam, 1, "", 7, 1},
  };
  for (const Case& c : cases) {
    TBeam* b = AddBeam(0, "Cantilever", {Rec('P', duDead, "End", "5", "1.5")}, c.Kind);
    ASSERT_TRUE(dlg->SetItemId(b->Id()));
    // Cleared after binding, so that the count below covers only what choosing the tab raised.
    ui.boxes.clear();
    dlg->ChooseTab(c.Tab);
    EXPECT_EQ(dlg->PageShown(), c.Page) << c.Kind << " tab " << c.Tab;
    // Checked apart from the page, since the tab bar could stay on the refused tab while the right
    // page is shown.
    EXPECT_EQ(dlg->Tabs()->currentIndex(), c.TabAfter) << c.Kind << " tab " << c.Tab;
    if (c.Refusal.empty()) {
      EXPECT_TRUE(ui.boxes.empty()) << c.Kind << " tab " << c.Tab;
    } else {
      // Stops the test here if there is no box, because the next lines index the first one.
      ASSERT_EQ(ui.boxes.size(), 1u) << c.Kind << " tab " << c.Tab;
      EXPECT_EQ(ui.boxes[0].Title, "Unsupported option");
      EXPECT_EQ(ui.boxes[0].Text, c.Refusal);
    }
    dlg->ChooseTab(0);
  }
}

TEST_F(editor, LeavingAPageAsksAboutEveryChangedPageAndEachAnswerDoesWhatItSays) {
  RegisterStandIns();
  MakeEditor();
  // The combined kind has four design pages in use here: steel, its bearings, timber and its
  // bearings.
  TBeam* b = AddBeam(6, "B1", {}, whStlTimBeam);
  TStandInPage::Stored()[{b->Id(), bepSteel}] = "steel as stored";
  TStandInPage::Stored()[{b->Id(), bepSteelBearings}] = "bearings as stored";
  ASSERT_TRUE(dlg->SetItemId(b->Id()));
  dlg->ChooseTab(1);
  ASSERT_EQ(dlg->PageShown(), bepSteel);

  // Cancel: the page stays, with its edit.
  StandIn(bepSteel)->Type("steel edited");
  ui.AnswerBox(mrCancel);
  dlg->ChooseTab(2);
  EXPECT_EQ(Questions(), std::vector<std::string>{"Steel design data has changed"});
  EXPECT_EQ(dlg->PageShown(), bepSteel);
  EXPECT_EQ(dlg->Tabs()->currentIndex(), 1);
  EXPECT_TRUE(StandIn(bepSteel)->Changed());
  EXPECT_EQ(StandIn(bepSteel)->Edit->text(), "steel edited");

  // Abandon: the page returns to the beam's values and the tab changes.
  ui.AnswerBox(mrNo);
  // Nothing is typed again: the edit kept by Cancel is still pending and raises the same question.
  dlg->ChooseTab(2);
  EXPECT_EQ(Questions(), std::vector<std::string>{"Steel design data has changed"});
  EXPECT_EQ(dlg->PageShown(), bepSteelBearings);
  EXPECT_EQ(StandIn(bepSteel)->Edit->text(), "steel as stored");
  EXPECT_FALSE(StandIn(bepSteel)->Changed());
  EXPECT_EQ(StoredText(b->Id(), bepSteel), "steel as stored");
  // Abandoning stores nothing, so no item-changed notice may go out.
  EXPECT_TRUE(changes.empty());

  // Apply: stored, and the main window told once.
  StandIn(bepSteelBearings)->Type("bearings edited");
  ui.AnswerBox(mrYes);
  dlg->ChooseTab(0);
  EXPECT_EQ(Questions(), std::vector<std::string>{"Bearing data has changed"});
  EXPECT_EQ(dlg->PageShown(), bepLoads);
  EXPECT_EQ(StoredText(b->Id(), bepSteelBearings), "bearings edited");
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{b->Id(), 0}}));

  // Two changed pages, Cancel to the first: the second is still asked and
  // the page does not change.
  dlg->ChooseTab(5);
  StandIn(bepTimber)->Type("timber edited");
  // Pages that are not shown can hold edits too, and they are asked about as well.
  StandIn(bepSteel)->Type("steel edited again");
  StandIn(bepTimberBearings)->Type("timber bearings edited");
  // Answers are used up in page order, not in the order of typing: Cancel goes to steel (page 1),
  // Yes to timber (page 5) and No to timber bearings (page 6).
  ui.AnswerBox(mrCancel);
  ui.AnswerBox(mrYes);
  ui.AnswerBox(mrNo);
  dlg->ChooseTab(0);
  EXPECT_EQ(Questions(),
            (std::vector<std::string>{"Steel design data has changed", "Timber design data has changed",
                                      "Bearing data has changed"}));
  EXPECT_EQ(dlg->PageShown(), bepTimber);
  EXPECT_TRUE(StandIn(bepSteel)->Changed());
  // Timber is stored although steel was cancelled: each answer acts on its own page, and the
  // Cancel only holds back the change of tab.
  EXPECT_EQ(StoredText(b->Id(), bepTimber), "timber edited");
  EXPECT_FALSE(StandIn(bepTimberBearings)->Changed());
}

// Moving to another beam used to ask about the loads and steel pages only,
// and the edits of any other page were lost without a word.
TEST_F(editor, MovingToAnotherBeamAsksAboutEveryPageWithPendingEdits) {
  RegisterStandIns();
  MakeEditor();
  TBeam* first = AddBeam(6, "First", {}, whStlBeam);
  TBeam* second = AddBeam(5, "Second", {}, whStlBeam);
  ASSERT_TRUE(dlg->SetItemId(first->Id()));
  // The page shown holds edits, and so do pages behind it.
  dlg->ChooseTab(2);
  dlg->LoadsPage()->edBeamLocation->setText("First, renamed");
  // Qt emits textEdited only for a user's typing, not for setText, so it is emitted by hand to
  // mark the page changed.
  emit dlg->LoadsPage()->edBeamLocation->textEdited("First, renamed");
  StandIn(bepSteelBearings)->Type("bearings edited");
  StandIn(bepOpenings)->Type("openings edited");
  StandIn(bepSplices)->Type("splices edited");
  EXPECT_EQ(dlg->GetCanClose(), 0);

  // Cancel stays on the first beam with every edit still pending.
  ui.AnswerBox(mrYes);
  ui.AnswerBox(mrCancel);
  EXPECT_FALSE(dlg->SetItemId(second->Id()));
  // Here Cancel ends the questions, unlike a change of tab: openings and splices are pending but
  // not asked about. The earlier GetCanClose call asked nothing either.
  EXPECT_EQ(Questions(), (std::vector<std::string>{"Load data has changed", "Bearing data has changed"}));
  EXPECT_EQ(dlg->CurItemId(), first->Id());
  EXPECT_EQ(first->GetLocation(), "First, renamed");
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{first->Id(), 0}}));
  EXPECT_TRUE(StandIn(bepSteelBearings)->Changed());
  EXPECT_TRUE(StandIn(bepOpenings)->Changed());
  changes.clear();

  // The loads were stored in the first attempt, so only three questions remain: bearings, openings
  // and splices.
  ui.AnswerBox(mrYes);
  ui.AnswerBox(mrNo);
  ui.AnswerBox(mrYes);
  ASSERT_TRUE(dlg->SetItemId(second->Id()));
  EXPECT_EQ(Questions(), (std::vector<std::string>{"Bearing data has changed", "Opening data has changed",
                                                   "Splice data has changed"}));
  EXPECT_EQ(StoredText(first->Id(), bepSteelBearings), "bearings edited");
  // The abandoned text never reached the store; looking up a missing entry gives an empty string.
  EXPECT_EQ(StoredText(first->Id(), bepOpenings), "");
  EXPECT_EQ(StoredText(first->Id(), bepSplices), "splices edited");
  // Two pages were stored, yet the main window is told once for the whole move.
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{first->Id(), 0}}));
  EXPECT_EQ(dlg->CurItemId(), second->Id());
  EXPECT_EQ(dlg->LoadsPage()->edBeamLocation->text(), "Second");
  EXPECT_EQ(dlg->GetCanClose(), 1);
  // The bearings tab chosen on the first beam is still the one shown, now titled for the second.
  EXPECT_EQ(dlg->windowTitle().toStdString(), "ITEM 2: STEEL BEARING DETAILS");
}

TEST_F(editor, ApplyAndUndoWorkOnThePageShown) {
  RegisterStandIns();
  MakeEditor();
  TBeam* b = AddBeam(6, "B1", {}, whStlBeam);
  ASSERT_TRUE(dlg->SetItemId(b->Id()));
  struct Case {
    int Tab;
    int Page;
    int What;  // of the item-changed notice
  };
  for (const Case& c : {Case{1, bepSteel, 0}, Case{2, bepSteelBearings, 0}, Case{3, bepOpenings, 3},
                        Case{4, bepSplices, 4}}) {
    dlg->ChooseTab(c.Tab);
    ASSERT_EQ(dlg->PageShown(), c.Page);
    EXPECT_FALSE(dlg->ApplyButton()->isEnabled());
    EXPECT_FALSE(dlg->UndoButton()->isEnabled());
    StandIn(c.Page)->Type("typed");
    EXPECT_TRUE(dlg->ApplyButton()->isEnabled());
    EXPECT_TRUE(dlg->UndoButton()->isEnabled());
    dlg->UndoButton()->click();
    // Nothing has been stored for this page yet, so Undo brings back an empty text.
    EXPECT_EQ(StandIn(c.Page)->Edit->text(), "");
    EXPECT_FALSE(dlg->ApplyButton()->isEnabled());

    StandIn(c.Page)->Type("applied");
    changes.clear();
    dlg->ApplyButton()->click();
    EXPECT_EQ(StoredText(b->Id(), c.Page), "applied");
    // The Apply button sends the page's own number for openings (3) and splices (4), and 0 for
    // steel and bearings.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{b->Id(), c.What}}));
    EXPECT_FALSE(dlg->ApplyButton()->isEnabled());
    EXPECT_EQ(StandIn(c.Page)->Edit->text(), "applied");
  }
  // Each page was applied before the next tab was chosen, so no change was left to ask about.
  EXPECT_TRUE(Questions().empty());
}

TEST_F(editor, ClosingAsksAboutEveryChangedPageAndCancelKeepsItOpen) {
  RegisterStandIns();
  MakeEditor();
  TBeam* b = AddBeam(6, "B1", {}, whStlBeam);
  ASSERT_TRUE(dlg->SetItemId(b->Id()));
  dlg->show();
  dlg->ChooseTab(3);
  StandIn(bepOpenings)->Type("openings edited");
  ui.AnswerBox(mrCancel);
  // QWidget::close returns false when the close event is ignored, which is how Cancel shows here.
  EXPECT_FALSE(dlg->close());
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(Questions(), std::vector<std::string>{"Opening data has changed"});
  ui.AnswerBox(mrYes);
  EXPECT_TRUE(dlg->close());
  EXPECT_EQ(StoredText(b->Id(), bepOpenings), "openings edited");
  // Stored on closing, the openings page gives 0 as the second value, not the 3 its Apply button
  // sends.
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{b->Id(), 0}}));
}

TEST_F(editor, ChoosingAnotherKindCommitsTheLoadsAndRebuildsTheTabs) {
  RegisterStandIns();
  MakeEditor();
  TBeam* b = AddBeam(6, "B1", {Rec('U', duDead, "Slab", "5", "0", "", "L")});
  ASSERT_TRUE(dlg->SetItemId(b->Id()));
  ASSERT_EQ(dlg->TabCaptions(), QStringList{"Loads"});
  // Left unapplied on purpose, to show that the change of kind stores it.
  dlg->LoadsPage()->edSpan->setText("7");
  emit dlg->LoadsPage()->edSpan->textEdited("7");
  dlg->LoadsPage()->acoBeamType->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it is emitted
  // by hand.
  emit dlg->LoadsPage()->acoBeamType->activated(1);
  EXPECT_EQ(b->What(), whStlBeam);
  EXPECT_FLOAT_EQ(b->GetSpan(), 7);
  EXPECT_EQ(dlg->TabCaptions(), (QStringList{"Loads", "Steel", "Bearings", "Openings", "Splices"}));
  EXPECT_FALSE(dlg->LoadsPage()->Changed());
  // The new steel page must also have been filled from the beam, not just given a tab.
  EXPECT_GT(StandIn(bepSteel)->Gathers, 0);
}

}  // namespace

namespace {

class editor_reopen : public editortest::EditorFixture {};

// Works on the editor that EditBeam opens, not on the fixture's dlg, so it ends by closing that
// window itself.
TEST_F(editor_reopen, EditAgainOnTheSameBeamKeepsTheEditsNotYetApplied) {
  TBeam* b = AddBeam(6, "Before", {});
  EditBeam(b->Id(), 0);
  TJxBeamEditDlg* ed = OpenBeamEditor();
  ASSERT_NE(ed, nullptr);
  ed->LoadsPage()->edBeamLocation->setText("Typed");
  emit ed->LoadsPage()->edBeamLocation->textEdited("Typed");
  EditBeam(b->Id(), 0);
  // The same window must come back: a new one, or a reload of this one, would lose the typed
  // location.
  EXPECT_EQ(OpenBeamEditor(), ed);
  EXPECT_EQ(ed->LoadsPage()->edBeamLocation->text(), "Typed");
  EXPECT_TRUE(ed->LoadsPage()->Changed());
  EXPECT_TRUE(ui.taskDialogs.empty());
  // The edit is still pending, so closing will ask; No lets the window go without storing it.
  ui.AnswerBox(platform::mrNo);
  ed->close();
}

}  // namespace

namespace {

class editor_missing : public editortest::EditorFixture {};

TEST_F(editor_missing, ABeamThatIsNoLongerThereIsReportedAndNothingIsBound) {
  MakeEditor();
  EXPECT_FALSE(dlg->SetItemId(7));
  // 0 stands for no beam bound.
  EXPECT_EQ(dlg->CurItemId(), 0);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Text, "Cannot find beam load buffer [7]");
  // Apply with nothing bound stores nothing anywhere.
  dlg->Apply();
  EXPECT_TRUE(changes.empty());
}

}  // namespace
