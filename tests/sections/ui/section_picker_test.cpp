// The section picker on the shipped catalogue: what each caller is offered,
// the marks the entries carry and what comes back.

#include "sections/ui/section_picker.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "core/main_form_bus.h"
#include "core/settings.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"
#include "sections/steel_catalogue.h"
#include "sections/steel_section.h"
#include "sections/ui/main_win_sections.h"
#include "support/app_scope.h"
#include "support/modal.h"
#include "support/reset.h"
#include "support/test_env.h"

#ifndef LINTORA_DATA_DIR
#define LINTORA_DATA_DIR "data"
#endif

namespace {

class SectionPicker : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSteelCatalogue();
    std::string file = LINTORA_DATA_DIR "/steel_sections.sdf";
    LoadSteelData(file);
    ASSERT_GT(SteelSectionCount(), 100);
    RegisterSectionQueries(main);
    SetMainForm(&main);
    TStlCheckDlg::LastOrder() = soTable;
  }
  void TearDown() override {
    SetMainForm(nullptr);
    ResetSteelCatalogue();
  }

  static std::vector<std::string> Families(TStlCheckDlg* D) {
    std::vector<std::string> out;
    for (int i = 0; i < D->lbSecTypes->count(); ++i)
      out.push_back(D->lbSecTypes->item(i)->text().trimmed().toStdString());
    return out;
  }
  static bool Offers(TStlCheckDlg* D, const std::string& Family) {
    for (const std::string& f : Families(D))
      if (f == Family) return true;
    return false;
  }
  static void Pick(TStlCheckDlg* D, const std::string& Family, const QString& Caption) {
    for (int i = 0; i < D->lbSecTypes->count(); ++i)
      if (D->lbSecTypes->item(i)->text().trimmed().toStdString() == Family) D->lbSecTypes->setCurrentRow(i);
    const QList<QTreeWidgetItem*> found = D->lvSections->findItems(Caption, Qt::MatchExactly, 0);
    ASSERT_EQ(found.size(), 1) << Caption.toStdString();
    D->lvSections->setCurrentItem(found.front());
  }

  testenv::TempHome home{testenv::ResetStoredSettings};
  platform::ScriptedInteraction ui;
  testui::AppScope app;
  platform::MessageTarget main;
};

}  // namespace

// A setting naming one family or none offers every family of the loaded
// file, and keeps that list as the setting.
TEST_F(SectionPicker, TooShortASettingOffersEveryLoadedFamily) {
  SetSettingStr(cfgSteelSectionTypes, "B");
  std::string name = "305x165x40 UB";
  int count = 1;
  std::vector<std::string> offered;
  testui::OnModal([&](QWidget* w) {
    auto* d = qobject_cast<TStlCheckDlg*>(w);
    offered = Families(d);
    d->btClose->click();
  });
  EXPECT_NE(SelectSteelSection(name, count), 1);
  EXPECT_EQ(GetSettingStr(cfgSteelSectionTypes), LoadedSecTypes);
  EXPECT_EQ(offered.size(), LoadedSecTypes.size());
  // Cancel leaves both as they were.
  EXPECT_EQ(name, "305x165x40 UB");
  EXPECT_EQ(count, 1);
}

// A column's caller (count -1) sees no beam-only family and gets OK, which
// counts as one member; a beam's caller gets x1, x2 and x3.
TEST_F(SectionPicker, ColumnCallerSeesNoBeamOnlyFamilies) {
  std::string name = "152x152x30 UC";
  int count = -1;
  bool pfc = true, memberButtons = true, okShown = false;
  std::string status;
  testui::OnModal([&](QWidget* w) {
    auto* d = qobject_cast<TStlCheckDlg*>(w);
    pfc = Offers(d, "PFC");
    memberButtons = d->btx[0]->isVisibleTo(d);
    okShown = d->btApply->isVisibleTo(d);
    Pick(d, "UC", "203 x 203 x 46 UC");
    status = d->stAdvance->text().toStdString();
    d->btApply->click();
  });
  EXPECT_EQ(SelectSteelSection(name, count), 1);
  EXPECT_FALSE(pfc);
  EXPECT_FALSE(memberButtons);
  EXPECT_TRUE(okShown);
  EXPECT_EQ(status, "");
  EXPECT_EQ(name, "203 x 203 x 46 UC");
  EXPECT_EQ(count, 1);
  EXPECT_EQ(FindSectionByName(name)->Name(), "203x203x46 UC");
}

// An Advance section is marked in the list and named without its mark.
TEST_F(SectionPicker, AdvanceSectionIsMarkedAndReturnedWithoutTheMark) {
  std::string name = "457x191x67 UB";
  int count = 2;
  std::string opened, status;
  testui::OnModal([&](QWidget* w) {
    auto* d = qobject_cast<TStlCheckDlg*>(w);
    opened = d->lvSections->currentItem()->text(0).toStdString();
    Pick(d, "UB", "457 x 191 x 106 UB #");
    status = d->stAdvance->text().toStdString();
    d->btx[2]->click();
  });
  EXPECT_EQ(SelectSteelSection(name, count), 1);
  EXPECT_EQ(opened, "457 x 191 x 67 UB");
  EXPECT_EQ(status, "# Advance section - check availability");
  EXPECT_EQ(name, "457 x 191 x 106 UB");
  EXPECT_EQ(count, 3);
}

// A section whose family the setting does not offer brings its family in.
TEST_F(SectionPicker, OpeningOnAnUnofferedFamilyAddsIt) {
  SetSettingStr(cfgSteelSectionTypes, "BC");
  std::string name = "100x100x5.0 SHS";
  int count = 1;
  std::string family, section;
  testui::OnModal([&](QWidget* w) {
    auto* d = qobject_cast<TStlCheckDlg*>(w);
    family = d->lbSecTypes->currentItem()->text().trimmed().toStdString();
    section = d->lvSections->currentItem()->text(0).toStdString();
    EXPECT_EQ(d->lbSecTypes->count(), 3);
    d->btClose->click();
  });
  SelectSteelSection(name, count);
  EXPECT_EQ(family, "SHS");
  EXPECT_EQ(section, SpacedSecName(FindSectionByName("100x100x5.0 SHS")->LongName()));
}
