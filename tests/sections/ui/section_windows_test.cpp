// The family check boxes and the load progress window, headless.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>

#include "core/settings.h"
#include "platform/user_interaction.h"
#include "sections/steel_catalogue.h"
#include "sections/ui/sec_type_boxes.h"
#include "sections/ui/steel_reader.h"
#include "support/app_scope.h"

#ifndef LINTORA_TEST_FIXTURES
#define LINTORA_TEST_FIXTURES "/work/main/tests/fixtures"
#endif

namespace {
using testui::argc;
using testui::argv;

// The static is built on the first call and kept for the rest of the process, because Qt allows
// one application object at a time and widgets need it to exist first.
QApplication& App() {
  static QApplication app(argc, argv);
  return app;
}

class SectionWindows : public ::testing::Test {
protected:
  // App() runs before a test body makes a widget. The catalogue is reset here and in TearDown
  // because both tests change its global state: one assigns LoadedSecTypes, the other loads a
  // file.
  void SetUp() override {
    App();
    ResetSettings();
    ResetSteelCatalogue();
  }
  void TearDown() override {
    ResetSteelCatalogue();
    ResetSettings();
  }
};
}  // namespace

TEST_F(SectionWindows, OneCheckBoxPerLetterNamedCaptionedAndHinted) {
  QWidget form;
  QGroupBox box(&form);
  box.setGeometry(0, 0, 400, 120);
  LoadedSecTypes = "BCPRS";
  std::string letters;
  int clicks = 0;
  const int n = CreateSecTypeBoxes(&form, &box, "", letters, [&](QCheckBox*) { ++clicks; });
  EXPECT_EQ(n, 5);
  EXPECT_EQ(letters, "BCPRS");  // an empty text takes the loaded letters
  const auto boxes = box.findChildren<QCheckBox*>();
  ASSERT_EQ(boxes.size(), 5);
  // Box names are numbered from 1 in letter order, so B is cbStlSec1 and S, the fifth letter, is
  // cbStlSec5. An empty name argument gives the cbStlSec stem.
  QCheckBox* first = box.findChild<QCheckBox*>("cbStlSec1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text(), "UB");
  EXPECT_EQ(first->toolTip(), "Universal Beam");
  EXPECT_TRUE(first->isEnabled());
  EXPECT_LT(first->font().pointSize(), form.font().pointSize());
  QCheckBox* fifth = box.findChild<QCheckBox*>("cbStlSec5");
  ASSERT_NE(fifth, nullptr);
  EXPECT_EQ(fifth->text(), "SHS");
  fifth->click();
  // A total of 1 also shows that creating the boxes did not call the handler.
  EXPECT_EQ(clicks, 1);

  QGroupBox other(&form);
  other.setGeometry(0, 0, 300, 200);
  // None of these letters is in LoadedSecTypes, so three boxes show that a text already filled in
  // is used as given.
  std::string mine = "UVZ";
  EXPECT_EQ(CreateSecTypeBoxes(&form, &other, "cbStlShow", mine), 3);
  QCheckBox* z = other.findChild<QCheckBox*>("cbStlShow3");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->text(), "CF RHS*");
  EXPECT_TRUE(z->toolTip().contains('\n'));
}

TEST_F(SectionWindows, ProgressWindowFollowsTheLoad) {
  QWidget owner;
  TSteelReader reader(&owner, 300);
  InstallSteelReaderView(&reader);
  platform::ScriptedInteraction ui;
  std::string name = LINTORA_TEST_FIXTURES "/sections/steel_fixture.sdf";
  LoadSteelData(name);
  // The reader is a local object, so its pointer is withdrawn before it goes out of scope. Its
  // label and bar keep their last values for the checks below, though the window is hidden.
  InstallSteelReaderView(nullptr);
  EXPECT_TRUE(SteelDataLoaded);
  EXPECT_EQ(reader.lFileName()->text().toStdString(), "Reading " + name);
  EXPECT_EQ(reader.ProgressBar1()->maximum(), 41);
  EXPECT_EQ(reader.ProgressBar1()->value(), 40);
  EXPECT_FALSE(reader.isVisible());
  EXPECT_EQ(reader.size(), QSize(335, 42));
}
