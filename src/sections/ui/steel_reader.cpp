/*
 * Shows how far the reading of a steel data file has got, in a small frameless tool window above
 * the splash screen. The constructor builds the fixed-size parts once; Show colours them from the
 * current settings, resets the bar and places the window, so it comes before SetPosition.
 * ProcessEvents runs pending Qt events during the load, and Close hides the window, leaving it
 * ready for another Show.
 */
#include "sections/ui/steel_reader.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>

#include "core/colours_fonts.h"
#include "core/main_form_bus.h"
#include "core/settings.h"

namespace {

QColor ToQColor(TColor c) {
  const TColor rgb = platform::ColorToRGB(c);
  return QColor(platform::GetRValue(rgb), platform::GetGValue(rgb), platform::GetBValue(rgb));
}

}  // namespace

TSteelReader::TSteelReader(QWidget* Owner, int SplashTop)
    : QWidget(Owner, Qt::Tool | Qt::FramelessWindowHint), splashTop_(SplashTop) {
  setObjectName(QStringLiteral("TSteelReader"));
  setWindowTitle(QStringLiteral("Reading steel data file"));
  setFixedSize(335, 42);
  pnBackground_ = new QFrame(this);
  pnBackground_->setObjectName(QStringLiteral("pnBackground"));
  pnBackground_->setGeometry(0, 0, 335, 42);
  pnBackground_->setAutoFillBackground(true);
  lFileName_ = new QLabel(pnBackground_);
  lFileName_->setObjectName(QStringLiteral("lFileName"));
  lFileName_->setAlignment(Qt::AlignCenter);
  lFileName_->setGeometry(0, 0, 335, 30);
  ProgressBar1_ = new QProgressBar(pnBackground_);
  ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1_->setTextVisible(false);
  ProgressBar1_->setGeometry(0, 30, 335, 12);
}

void TSteelReader::Show(const std::string& Label, int Max) {
  const TColor back = GetSettingColor(cfgFlashColour);
  const TColor to = GetSettingColor(cfgFlashColourTo);
  QPalette pal = pnBackground_->palette();
  pal.setColor(QPalette::Window, ToQColor(back));
  pnBackground_->setPalette(pal);
  QPalette lp = lFileName_->palette();
  lp.setColor(QPalette::WindowText, ToQColor(ContrastTextColor(back, to)));
  lFileName_->setPalette(lp);
  QPalette bp = ProgressBar1_->palette();
  bp.setColor(QPalette::Highlight, ToQColor(ColorAverage(back, DominantChannelColor(to))));
  bp.setColor(QPalette::Base, ToQColor(back));
  ProgressBar1_->setPalette(bp);

  lFileName_->setText(QString::fromStdString(Label));
  // A range of 0 to 0 would turn the Qt bar into a busy indicator, so an empty or negative Max
  // becomes 1.
  ProgressBar1_->setRange(0, Max > 0 ? Max : 1);
  ProgressBar1_->setValue(0);
  // At height 42 the offset is 42 x 5 / 4 = 52 in whole numbers, which leaves 10 pixels between
  // this window and the splash screen.
  move(MainFormWorkCentreX() - width() / 2, splashTop_ - height() * 5 / 4);
  show();
  // Paints at once, since the load may keep the event loop waiting.
  repaint();
}

void TSteelReader::SetPosition(int Position) { ProgressBar1_->setValue(Position); }

void TSteelReader::ProcessEvents() { QCoreApplication::processEvents(); }

void TSteelReader::Close() { hide(); }
