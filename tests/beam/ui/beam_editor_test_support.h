#pragma once
// Shared fixture of the beam editor's tests: the beam fixture with a main
// window stand-in that answers the notices the editor sends (the item-changed
// notice recalculates the beam as the main window does), the editor's own
// pages registered, and stand-in pages for the pages other subsystems add.

#include <QLineEdit>
#include <QVBoxLayout>
#include <map>
#include <utility>
#include <vector>

#include "../beam_test_support.h"
#include "beam/ui/beam_editor.h"
#include "beam/ui/beam_editor_loads_page.h"
#include "beam_ui_registries.h"
#include "support/app_scope.h"

namespace editortest {

// A page that edits one text per beam, kept beside the beam.
class TStandInPage : public TBeamEditorPage {
public:
  TStandInPage(int Page, QWidget* Parent) : TBeamEditorPage(Parent), page_(Page) {
    auto* lay = new QVBoxLayout(this);
    Edit = new QLineEdit(this);
    lay->addWidget(Edit);
    connect(Edit, &QLineEdit::textEdited, this, [this] { SetChanged(true); });
  }
  void Gather(TBeam& Beam) override {
    ++Gathers;
    Edit->setText(QString::fromStdString(Stored()[{Beam.Id(), page_}]));
    SetChanged(false);
  }
  void Scatter(TBeam& Beam) override {
    ++Scatters;
    Stored()[{Beam.Id(), page_}] = Edit->text().toStdString();
    SetChanged(false);
  }
  // What a user typing into the page does.
  void Type(const std::string& Text) {
    Edit->setText(QString::fromStdString(Text));
    emit Edit->textEdited(Edit->text());
  }
  static std::map<std::pair<int, int>, std::string>& Stored() {
    static std::map<std::pair<int, int>, std::string> s;
    return s;
  }
  QLineEdit* Edit = nullptr;
  int Gathers = 0;
  int Scatters = 0;

private:
  int page_;
};

class EditorFixture : public beamtest::BeamFixture {
protected:
  void SetUp() override {
    BeamFixture::SetUp();
    TStandInPage::Stored().clear();
    RegisterBeamEditor();
    main.On(WM_APP_ITEMCHANGED, [this](platform::WPARAM w, platform::LPARAM l) {
      changes.emplace_back(static_cast<int>(w), static_cast<int>(l));
      if (auto* b = dynamic_cast<TBeam*>(ItemId(static_cast<int>(w)))) {
        b->SetEdited(true);
        b->RecalcAndRefresh();
      }
      return platform::LRESULT{0};
    });
    for (unsigned quiet : {WM_APP_SHOWITEM, WM_APP_PROJECTCHANGED, WM_APP_PRJMGRUPDATE, WM_APP_EDITORCLOSED,
                           WM_APP_BRINGTOFRONT})
      main.On(quiet, [](platform::WPARAM, platform::LPARAM) { return platform::LRESULT{0}; });
  }
  void TearDown() override {
    dlg.reset();
    beamuitest::ForgetBeamEditorRegistrations();
    TStandInPage::Stored().clear();
    BeamFixture::TearDown();
  }

  // Stand-ins for every page that a design subsystem adds.
  static void RegisterStandIns() {
    for (int p = bepSteel; p < BeamEditorPageCount; ++p)
      RegisterBeamEditorPage(static_cast<TBeamEditorPageNo>(p), [p](QWidget* Parent) -> TBeamEditorPage* {
        return new TStandInPage(p, Parent);
      });
  }
  static std::string StoredText(int Id, int Page) { return TStandInPage::Stored()[{Id, Page}]; }
  TStandInPage* StandIn(int Page) const { return dynamic_cast<TStandInPage*>(dlg->Page(Page)); }
  void MakeEditor() { dlg = std::make_unique<TJxBeamEditDlg>(); }
  // The editor on a beam, shown on its loads page.
  TBeamLoadsPage* OpenLoadsPage(TBeam* B) {
    MakeEditor();
    EXPECT_TRUE(dlg->SetItemId(B->Id()));
    dlg->show();
    return dlg->LoadsPage();
  }

  // The texts of the change questions asked since the last call.
  std::vector<std::string> Questions() {
    std::vector<std::string> q;
    for (const platform::TaskDialogRequest& r : ui.taskDialogs)
      if (r.Form == "ConfirmDlg") q.push_back(r.Text);
    ui.taskDialogs.clear();
    return q;
  }

  testui::AppScope app;
  std::unique_ptr<TJxBeamEditDlg> dlg;
  std::vector<std::pair<int, int>> changes;  // item-changed notices: id, what
};

}  // namespace editortest
