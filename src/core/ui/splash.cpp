/*
 * Draws the program's picture and shows it in a frameless window on top of the others for a set
 * number of timer ticks, then closes and frees it. ShowSplashScreen makes the window and keeps a
 * guarded pointer to it; showEvent starts the timer, and each tick recolours the release text
 * until the last one closes the window. The shared flag SplashShowing is set on show and cleared
 * at the end, and WaitForSplashScreen and FreeSplashScreen go by it together with the pointer.
 */
#include "core/ui/splash.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QThread>

#include "core/app_state.h"
#include "core/main_form_bus.h"
#include "core/startup_logic.h"
#include "core/ui/message_dialogs.h"

using namespace platform;
using boxui::ToQColor;

int TSplashScreen::LastTick = SplashLastTick;

namespace {

// A QPointer turns null by itself when the screen is freed, so no dead pointer is left here.
QPointer<TSplashScreen>& Splash() {
  static QPointer<TSplashScreen> splash;
  return splash;
}

QFont ArialBold(int points) {
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(points);
  f.setBold(true);
  return f;
}

}  // namespace

QPixmap SplashPicture() {
  constexpr int w = 460, h = 250;
  QPixmap pm(w, h);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0, QColor(8, 30, 82));
  sky.setColorAt(1, QColor(20, 78, 160));
  QPainterPath card;
  card.addRoundedRect(QRectF(0, 0, w, h), 10, 10);
  p.fillPath(card, sky);

  // A universal beam section, flanges and web, with its centre lines.
  const QRectF top(36, 48, 120, 16), web(88, 64, 16, 110), bottom(36, 174, 120, 16);
  QLinearGradient steel(0, 48, 0, 190);
  steel.setColorAt(0, QColor(200, 212, 226));
  steel.setColorAt(1, QColor(120, 138, 160));
  QPainterPath section;
  section.addRect(top);
  section.addRect(web);
  section.addRect(bottom);
  // simplified() merges the three touching rectangles, so that the outline drawn below has no
  // lines across the joints of web and flanges.
  p.fillPath(section.simplified(), steel);
  p.setPen(QPen(QColor(245, 250, 255), 1.5));
  p.drawPath(section.simplified());
  p.setPen(QPen(QColor(255, 190, 60), 1, Qt::DashDotLine));
  // The centre lines cross at the section's middle: x = 36 + 120 / 2 = 96, y = (48 + 190) / 2 =
  // 119.
  p.drawLine(QPointF(96, 36), QPointF(96, 202));
  p.drawLine(QPointF(24, 119), QPointF(168, 119));

  // The program's name and what it is for.
  QFont name(QStringLiteral("Arial"));
  name.setPixelSize(54);
  name.setBold(true);
  p.setFont(name);
  p.setPen(Qt::white);
  p.drawText(QRectF(190, 40, w - 200, 70), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromLatin1(ProgramName));
  QFont line(QStringLiteral("Arial"));
  line.setPixelSize(15);
  p.setFont(line);
  p.setPen(QColor(190, 214, 245));
  p.drawText(QRectF(192, 108, w - 200, 44), Qt::AlignLeft | Qt::TextWordWrap,
             QStringLiteral("Beams, columns and connections"));
  return pm;
}

TSplashScreen::TSplashScreen(QWidget* MainWindow)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("SplashScreen"));
  // Makes close() delete the window, which must therefore come from new.
  setAttribute(Qt::WA_DeleteOnClose);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(clHotLight));
  setPalette(pal);

  const QPixmap picture = SplashPicture();
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(picture);
  Image1->setGeometry(5, 5, picture.width(), picture.height());

  stRelease = new QLabel(QStringLiteral("- Version %1 -").arg(QString::fromLatin1(ProgramVersionText)), this);
  stRelease->setObjectName(QStringLiteral("stRelease"));
  stRelease->setTextFormat(Qt::PlainText);
  stRelease->setAlignment(Qt::AlignCenter);
  stRelease->setFont(ArialBold(18));
  stRelease->setAutoFillBackground(true);
  QPalette rp = stRelease->palette();
  rp.setColor(QPalette::Window, ToQColor(clNavy));
  rp.setColor(QPalette::WindowText, ToQColor(clAqua));
  stRelease->setPalette(rp);
  stRelease->adjustSize();
  stRelease->resize(stRelease->width() + 24, stRelease->height() + 6);
  stRelease->move(190 + 5, 5 + 160);

  stProduct = new QLabel(QStringLiteral("Structural design to the Eurocodes"), this);
  stProduct->setObjectName(QStringLiteral("stProduct"));
  stProduct->setTextFormat(Qt::PlainText);
  stProduct->setAlignment(Qt::AlignCenter);
  stProduct->setFont(ArialBold(15));
  stProduct->setAutoFillBackground(true);
  QPalette pp = stProduct->palette();
  pp.setColor(QPalette::Window, QColor(0, 51, 153));
  pp.setColor(QPalette::WindowText, ToQColor(clSkyBlue));
  stProduct->setPalette(pp);
  stProduct->adjustSize();
  stProduct->move(15, picture.height() - 20);

  // 0 stands for not known. The centre is taken from the main form's work area, else the window's
  // frame, else the screen; the height from the frame, else the screen.
  int mainHeight = 0, centre = MainFormWorkCentreX();
  if (MainWindow) {
    mainHeight = MainWindow->frameGeometry().height();
    if (centre == 0) centre = MainWindow->frameGeometry().center().x();
  }
  if (centre == 0 || mainHeight == 0) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (centre == 0) centre = screen.center().x();
    if (mainHeight == 0) mainHeight = screen.height();
  }
  const TRect r = SplashBounds(picture.width(), picture.height(), mainHeight, centre);
  setFixedSize(r.Width(), r.Height());
  move(r.Left, r.Top);

  Timer1.setInterval(SplashTickMs);
  connect(&Timer1, &QTimer::timeout, this, &TSplashScreen::Timer1Timer);
}

TSplashScreen::~TSplashScreen() {
  // The guarded pointer is still set at this point. A screen that has been followed by a newer one
  // leaves the flag alone.
  if (Splash() == this) SplashShowing = false;
}

void TSplashScreen::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  SplashShowing = true;
  SplashTop = y();
  if (!Timer1.isActive() && TickCount < LastTick) Timer1.start();
}

void TSplashScreen::Timer1Timer() {
  const int n = ++TickCount;
  QPalette rp = stRelease->palette();
  rp.setColor(QPalette::WindowText, ToQColor(SplashReleaseColour(n)));
  stRelease->setPalette(rp);
  repaint();
  if (n >= LastTick) {
    Timer1.stop();
    // Cleared here because close() deletes later, from the event loop, and WaitForSplashScreen
    // should not depend on that.
    SplashShowing = false;
    close();  // frees itself
  }
}

TSplashScreen* ShowSplashScreen(QWidget* MainWindow) {
  auto* splash = new TSplashScreen(MainWindow);
  Splash() = splash;
  splash->show();
  splash->repaint();
  return splash;
}

TSplashScreen* CurrentSplashScreen() { return Splash(); }

// The ticks arrive through the event loop, so it has to be run here or the screen would never end;
// the sleep keeps the wait from using a whole processor.
bool WaitForSplashScreen() {
  while (SplashShowing && Splash()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(10);
  }
  SplashShowing = false;
  return true;
}

// Deletes directly, without waiting for the event loop. With the flag already clear the screen has
// closed itself and its pending deletion is left to Qt.
void FreeSplashScreen() {
  if (SplashShowing && Splash()) delete Splash().data();
  SplashShowing = false;
}
