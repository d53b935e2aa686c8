// Makes docs/screenshots/main_window.png: the real main window with four
// items whose display shows an output window, tiled by Tile All. Build it
// against the program's libraries (lintora_core_ui, lintora_model_ui,
// lintora_sections_ui, lintora_platform_ui) with the steel data file beside
// it, then:
//   Xvfb :57 -screen 0 1366x768x24 &
//   DISPLAY=:57 ./make_screenshot &      (with HOME and XDG_* in a temporary folder)
//   sleep 5; DISPLAY=:57 import -window root main_window.png
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolButton>
#include "core/config.h"
#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/ui/main_win.h"
#include "core/ui/message_dialogs.h"
#include "model/item_list.h"
#include "model/ui/viewer.h"
#include "platform/locale.h"
#include "platform/ui/message_wakeup.h"

// An item that calculates nothing: its caption, content kind, colour and text lines are plain
// fields that main fills in. The colour has no initial value, so it must be set before Disp runs.
struct Demo : TBaseItem {
  std::vector<std::string> lines;
  std::string caption;
  TViewerContent content;
  int colour;
  Demo(TItemTypes k, int id, int wn, TWinOps w) : TBaseItem(k, id, wn, w) {}
  std::string GetCaption() override { return caption; }
  std::string ItemName() override { return caption; }
  std::string PrjMgrLine() override { return caption; }
  void Disp(bool) override {
    // Asks the main window for the viewer that belongs to this item's window number. A null answer
    // means there is none yet, and one is made and tagged with that same number; otherwise the
    // existing viewer is reused, so displaying an item again need not open a second window.
    auto* v = ParamToRef<TViewer>(SendToMainForm(WM_APP_FINDITEMWINDOW, 0, WinNo()));
    SetViewerPos();
    if (!v) {
      v = new TViewer(MainWin()->MdiArea());
      v->SetTag(WinNo());
      v->SetMenuName("Bea&m");
      v->RebuildMenu();
    } else {
      const auto& r = WinRect();
      // TViewerRect takes a width and a height where the item keeps right and bottom edges, hence
      // the subtractions: edges 100 and 500 give a width of 400.
      v->SetBounds(TViewerRect{r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top});
    }
    // From here on a new and a reused viewer are treated alike, so a changed caption, colour or
    // text shows up on the next display.
    v->SetCaption(caption);
    v->SetContent(content);
    v->SetColorNo(colour);
    v->SetAssocObj(this);
    platform::TStringList t;
    for (auto& l : lines) t.Add(l);
    v->AddLines(&t, true, true);
  }
};

int main(int argc, char** argv) {
  // The application object comes first because widgets cannot exist without it, and the providers
  // and interaction are installed before the main window is built.
  QApplication app(argc, argv);
  platform::LoadSystemLocale();
  platform::InstallQtMessageWakeup();
  InstallDesktopProviders();
  InstallQtInteraction();
  TMainWin w(nullptr, {});
  // Turned off before the window is shown, so that no start dialog gets into the picture.
  SetSettingBool(cfgShowStartupDialog, false);
  SetSettingInt(cfgAutoSaveMinutes, 5);
  struct Spec {
    std::string cap;
    TViewerContent c;
    int col;
    std::vector<std::string> l;
  };
  // The figures are typed in, not worked out, but they agree with each other, so a change to one
  // has to be carried through the rest. For B1, 1.25 x 6.20 + 1.5 x 7.50 = 19.00 kN/m, 19.00 x 5.4
  // x 5.4 / 8 = 69.3 kNm, and 69.3 / 171.0 = 0.41.
  std::vector<Spec> specs = {
      {"ITEM 1: B1 - Steel beam, first floor",
       vcStlBeam,
       22,
       {"<h>STEEL BEAM B1 - First floor trimmer<->", "",
        "Span L = 5.400 m    Simply supported, compression flange restrained",
        "Section <s>254x146x37 UB<-> S355", "", "<e>Loading (unfactored)<->",
        "  Permanent   g<\\>k</> = 6.20 kN/m   (incl. self weight)", "  Imposed     q<\\>k</> = 7.50 kN/m",
        "", "<e>Combination 6.10b<->  1.25 g + 1.5 q = 19.00 kN/m", "M<\\>Ed</> = wL<2>/8 = 69.3 kNm",
        "V<\\>Ed</> = wL/2 = 51.3 kN", "",
        "<e>Bending<->  M<\\>c,Rd</> = W<\\>pl,y</> f<\\>y</> / <*>g<->M0 = 171.0 kNm  <r>[EC3 (6.13)]<->",
        "Utilisation 69.3 / 171.0 = 0.41   <e>OK<->",
        "<e>Shear<->  V<\\>c,Rd</> = 354.6 kN   Utilisation 0.14   <e>OK<->",
        "<e>Deflection<->  <*>d<-> = 9.8 mm  (L/551 < L/360)   <e>OK<->"}},
      {"ITEM 2: B2 - Timber joists",
       vcTimBeam,
       24,
       {"<h>TIMBER BEAM B2 - Floor joists at 400 centres<->", "",
        "Span L = 3.900 m   C24 solid timber, service class 1", "Section 2 No. 47 x 200", "",
        "M<\\>Ed</> = 3.21 kNm    V<\\>Ed</> = 3.29 kN",
        "k<\\>mod</> = 0.80   k<\\>h</> = 1.00   <*>g<->M = 1.30  <r>[EC5 3.1]<->",
        "f<\\>m,d</> = 14.77 N/mm<2>   <*>s<->m,d = 5.12 N/mm<2>   <e>OK<->",
        "Deflection  w<\\>fin</> = 9.4 mm < L/250 = 15.6 mm   <e>OK<->"}},
      {"ITEM 3: C1 - Steel column, gridline B/2",
       vcStanchion,
       28,
       {"<h>STEEL COLUMN C1 - Gridline B/2<->", "", "Height 3.000 m   Effective length factor 1.0",
        "Section <s>152x152x30 UC<-> S355", "", "N<\\>Ed</> = 312.4 kN   (brought forward from B1, B3)",
        "N<\\>b,Rd</> = 784.0 kN  <r>[EC3 (6.47)]<->", "Utilisation 312.4 / 784.0 = 0.40   <e>OK<->"}},
      {"ITEM 4: Project notes",
       vcPrjText,
       31,
       {"<h>PROJECT NOTES<->", "", "Loading to BS EN 1991-1-1 and UK NA: domestic floors 1.5 kN/m<2>.",
        "Steel grade S355 unless noted otherwise.", "Timber C24 to BS EN 338, service class 1.",
        "Masonry bearings checked to BS EN 1996-1-1."}},
  };
  for (auto& s : specs) {
    // Every item is made as a steel beam, whatever its sheet shows; only the content kind, colour
    // and text set below tell the four apart.
    auto d = MakeItem<Demo>(whStlBeam, NextItemId(), NextWindowNumber(), woStlBeam);
    d->caption = s.cap;
    d->content = s.c;
    d->colour = s.col;
    d->lines = s.l;
    // The list takes the item over here, so d must not be used afterwards and its fields are
    // filled in first.
    ItemListInstance().Append(std::move(d));
  }
  w.Project().SetProjectFileName("/home/engineer/Projects/12 Hillside Road.zvb");
  w.Project().SetModified(true);
  // The main window starts at the corner of the screen and is as large as the 1366x768 virtual
  // display, so it fills the whole captured image.
  SetSettingInt(cfgMainLeft, 0);
  SetSettingInt(cfgMainTop, 0);
  SetSettingInt(cfgMainWidth, 1366);
  SetSettingInt(cfgMainHeight, 768);
  w.show();
  // Runs only once exec() is turning the event loop, 1.5 s after this call, which leaves the
  // window time to appear before its children are tiled. The lambda holds w by reference, which is
  // sound because w lives until exec() returns.
  QTimer::singleShot(1500, [&] {
    SendToMainForm(WM_APP_TILEALL);
    w.TimerTick();
  });
  // A second tick one second after the tiling; both are over well before the capture, which waits
  // five seconds.
  QTimer::singleShot(2500, [&] { w.TimerTick(); });
  return app.exec();
}
