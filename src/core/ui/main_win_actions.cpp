// The main window's actions, menus, toolbar and themes.

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGlyphRun>
#include <QHash>
#include <QIconEngine>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProxyStyle>
#include <QRawFont>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <cmath>

#include "core/app_state.h"
#include "core/colours_fonts.h"
#include "core/config.h"
#include "core/dates_forms.h"
#include "core/files.h"
#include "core/main_form_bus.h"
#include "core/main_win_rules.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/printer_choice.h"
#include "core/settings.h"
#include "core/setup_logic.h"
#include "core/ui/calculator_window.h"
#include "core/ui/colour_dialogs.h"
#include "core/ui/config_info_window.h"
#include "core/ui/guarded_command.h"
#include "core/ui/help_window.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/message_dialogs.h"
#include "core/ui/read_me_window.h"
#include "core/ui/small_dialogs.h"
#include "core/ui/user_setup_dialog.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/ui/plain_tip.h"

namespace {

// One row of the action table. CreateActions turns each row into a QAction whose object name and
// key in actions_ is Name. Empty strings mean "none" for Hint and Shortcut and are tested by their
// first character, so those two must not be null; only ActionCaption may be.
struct TActionDef {
  const char* Name;
  const char* Caption;  // the entry's caption (the action's own when no entry overrides it)
  // Becomes both the tool tip and the status bar tip. When empty neither is set, and Qt then
  // derives the tool tip from the caption.
  const char* Hint;
  // Read by QKeySequence from its portable text, such as "Ctrl+N"; empty for no key.
  const char* Shortcut;
  const char* ActionCaption;  // the action's caption where an entry gives its own; else null
};

// Names are the contract here: the menus, the toolbar and OnAction look actions up by them, and
// OnAction throws on a name that has no row. Each key may stand in one row only, because Qt treats
// a shortcut shared by two enabled actions as ambiguous and triggers neither. So "Add Beam" just
// mentions Ctrl+B in its hint, while the key itself belongs to the loads-only beam.
const TActionDef ActionDefs[] = {
    // File
    {"acFileNew", "&New", "Start new project", "Ctrl+N", nullptr},
    {"acFileOpen", "&Open ...", "Open project file", "Ctrl+O", "Open"},
    {"acFileCatalogue", "Project &File Catalogue", "", "", nullptr},
    {"acFileSave", "&Save", "Save current project", "Ctrl+S", nullptr},
    {"acFileSaveAs", "Save &As", "Save project under a new name", "", nullptr},
    {"acFileCloseProject", "&Close", "Close current project", "", nullptr},
    {"acFilePrinterSetup", "&Printer Setup", "Printer setup", "", nullptr},
    {"acFileExit", "E&xit", "Exit program", "", nullptr},
    {"acFilePrint", "&Print", "Print current window contents", "", nullptr},
    // Project
    {"acProjectInfo", "Project &Details", "", "", nullptr},
    {"acProjectManager", "Project &Manager", "", "", nullptr},
    {"acProjectSummary", "&Summary", "Project summary", "", nullptr},
    {"acProjectPrintProject", "P&rint Project", "Print project", "Ctrl+P", "PrtPrj"},
    {"acProjectAddBeam", "Add Beam", "Add beam (Ctrl+B)", "", nullptr},
    {"acProjectAddLoadsOnlyBeam", "&Loads only", "", "Ctrl+B", nullptr},
    {"acProjectAddSteelBeam", "&Steel", "", "", nullptr},
    {"acProjectAddTimberBeam", "&Timber", "", "", nullptr},
    {"acProjectAddSteelTimberBeam", "Steel/T&imber", "", "", nullptr},
    {"acProjectAddRCBeam", "&Reinforced concrete", "", "", nullptr},
    {"acProjectAddStanch", "... &Column", "Add column (Ctrl+L)", "Ctrl+L", nullptr},
    {"acProjectAddPost", "... &Post", "Add timber post/stud (Ctrl+D)", "Ctrl+D", nullptr},
    {"acProjectAddConn", "... Conn", "", "", nullptr},
    {"acProjectAddAngleCleatConn", "&Angle cleat connection ..", "", "", nullptr},
    {"acProjectAddEndPlateConn", "&End plate connection ...", "", "", nullptr},
    {"acProjectAddFinPlateConn", "&Fin plate connection ...", "", "", nullptr},
    {"acProjectAddFPSplice", "F&lange plate splice ...", "", "", nullptr},
    {"acProjectAddEPSplice", "End plate &splice ...", "", "", nullptr},
    {"acProjectAddText", "... &Text", "Add Project Text page", "Ctrl+R", nullptr},
    {"acProjectAddUTP", "... &UTP", "Add User Text Page (text from external file)", "Ctrl+U", nullptr},
    {"acProjectAddScriptPage", "... Scr&ipt Page", "", "", "Script Page"},
    {"acProjectAddOLEPage", "&OLE Page", "", "", nullptr},
    {"acProjectImportItem", "Import item(s) from &another project", "Import item(s) from another project", "",
     nullptr},
    {"acProjectTileAll", "Ti&le All", "Tile all item windows", "", "All"},
    // Window
    {"acWindowClose", "&Close", "", "Ctrl+F4", nullptr},
    {"acWindowZoom", "&Zoom", "", "", nullptr},
    {"acWindowRefreshWindow", "&Refresh", "", "F5", nullptr},
    {"acWindowExpand", "&Expand", "", "", nullptr},
    {"acWindowTile", "&Tile", "", "", nullptr},
    {"acWindowCascade", "C&ascade", "", "", nullptr},
    {"acWindowCloseAll", "Close a&ll", "", "", nullptr},
    {"acWindowExpandAll", "E&xpand All", "", "Shift+F8", nullptr},
    // Configuration
    {"acConfigHeading", "Page &Heading Designer ...", "Page heading designer", "", nullptr},
    {"acConfigPrjFieldNames", "Project &Field Names", "Project field names", "", nullptr},
    {"acConfigCopyAllocations", "Copy &Allocations", "Copy allocations", "", nullptr},
    {"acConfigPageMargins", "Page &Margins ...", "Set printout page margins", "", nullptr},
    {"acConfigLibrary", "&Library", "Standard notes and load names", "", nullptr},
    {"acConfigFonts", "F&onts ...", "Change screen and/or printer fonts", "", nullptr},
    {"acWindowFontIncSize", "Make la&rger", "", "", nullptr},
    {"acWindowFontDecSize", "Make &smaller", "", "", nullptr},
    {"acConfigColors", "&Window Colours ...", "Change window colours", "", nullptr},
    {"acConfigBMSFDiagOps", "&Beam Diagram Options", "Beam diagram options", "", nullptr},
    {"acConfigConnDwgOps", "&Connection Drawing Colours ...", "Connection drawing options", "", nullptr},
    {"mngUserSetup", "&User Setup ...", "", "", nullptr},
    {"mngConfigInfo", "&Information", "", "", nullptr},
    // Miscellaneous
    {"acMiscExplorer", "Open Project &Folder", "Open the project folder in the file manager", "", nullptr},
    {"acMiscShowStlSecData", "&Show Steel Section Data", "", "", nullptr},
    {"acMiscCalc", "&Calculator", "Calculator", "F11", "Calc"},
    {"acMiscCalendar", "Calen&dar", "", "", nullptr},
    {"acMiscMergePDF", "&Merge PDF files", "", "", nullptr},
    {"acMiscReadMe", "&Latest Information", "", "", nullptr},
    {"acMiscGotoWebsite", "&Visit the Lintora Web Site", "", "", nullptr},
    {"acMiscInitials", "Change User &Initials ...", "", "", "Change User Initials"},
    // Help
    {"acHelpContents", "&Contents", "Help Contents", "F1", nullptr},
    {"acHelpSearch", "&Search", "Topic Search", "", nullptr},
    {"acHelpForums", "Corvane Software Support &Forums", "", "", nullptr},
    {"acEditDocList", "&Add/remove Documents", "", "", nullptr},
    {"acHelpAbout", "&About", "", "", nullptr},
    // Item views
    {"acItemShowLoads", "Load Sheet", "Show the beam's loads sheet", "", nullptr},
    {"acItemShowStl", "Steel", "Show steel calculation", "", nullptr},
    {"acItemShowTim", "Timber", "Show timber calculation", "", nullptr},
    {"acItemShowOpenings", "Openings", "Show beam opening calculation", "", nullptr},
    {"acItemSteelCheck", "Stl Check", "Choose steel section to check", "", nullptr},
    {"acItemLoadDiag", "Load Diagram", "Show the beam's loading diagram", "", nullptr},
    {"acItemBMSFDiag", "BM/SF", "Beam BM and SF diagram", "", nullptr},
    {"acItemConnToggle", "Conn", "Toggle connection calc/drawing", "", nullptr},
    {"acItemSplice", "Splice", "Splice calculation", "", nullptr},
    {"acItemEdit", "Edit", "Edit current item data", "", nullptr},
    // Toolbar pop-up
    {"puToolbarCaptions", "Show &captions", "", "", nullptr},
    {"puToolbarFont", "Change &font", "", "", nullptr},
};

// The maker's endpoints.
const char* const SupportForumAddress = "https://forums.corvane.co.uk/lintora";

// A label's glyphs placed on the 64-unit tile as the centred text of its bold
// face would be, worked once for all sizes: text laid out for each picture
// loaded the face again for each script its label is in (the fallbacks of
// the Greek one alone cost as much as the face) and shaped it every time.
// Glyph numbers and places only: no font engine outlives the application.
struct TLabelRun {
  // Must be tested before Glyphs and Origins are used.
  bool Valid = false;  // false: the face lacks a character, drawn as text
  // Glyph indexes in the face the run was made from; they mean nothing in another face.
  QList<quint32> Glyphs;
  // Baseline starting point of each glyph in tile units, in the same order and number as Glyphs
  // when Valid is true.
  QList<QPointF> Origins;
};

// The letters are in the flash notices' bold face: a face named by the
// desktop's alias would send it sorting every font it has to find the one
// meant.
QFont LabelFont(const QString& Label) {
  // Labels of one or two characters are set at 22 points, longer ones at 15 so that they still fit
  // the tile's width: "Sv" takes 22 and a label such as "PDF" would take 15.
  QFont f = boxui::NoticeFont();
  f.setPointSize(Label.size() > 2 ? 15 : 22);
  return f;
}

// The letters' face at the size a label font asks on a device: the notices'
// face, loaded once, set to each size, rather than matched and set up again
// by the desktop for every size drawn. Held until the application ends: no
// font engine outlives it.
bool sizeFromNotices = true;

// Returned by value; QRawFont shares its data, so the copy is cheap and stays usable if the hash
// later moves its entries.
QRawFont LabelRawFont(const QFont& Font, const QPaintDevice& Device) {
  if (!sizeFromNotices) return QRawFont::fromFont(Font);
  static QHash<int, QRawFont>* sized = nullptr;
  if (sized == nullptr) {
    sized = new QHash<int, QRawFont>;
    // The hash holds raw fonts, which must go while the font system still stands, so it is freed
    // when the application object is destroyed and not by a static destructor afterwards. The
    // pointer is set to null so that an application made later in the same process builds a new
    // hash.
    qAddPostRoutine([] {
      delete sized;
      sized = nullptr;
    });
  }
  // A point size in pixels as the font database works it: to the
  // hundredth, then to the whole pixel.
  const int px = qRound(std::floor((Font.pointSizeF() * Device.logicalDpiY() * 100 + 50) / 72) / 100);
  // Keyed by pixel size alone, which is enough because every entry is the notices' face.
  auto it = sized->constFind(px);
  if (it != sized->constEnd()) return *it;
  QRawFont raw = QRawFont::fromFont(boxui::NoticeFont());
  raw.setPixelSize(px);
  return *sized->insert(px, raw);
}

// Works out, once for each pixel size and label, where the glyphs go. The key does not name the
// face, so callers must pass raw fonts of the notices' face. The reference returned points into
// the hash, and a later insertion can move the entries, so use it before calling again.
const TLabelRun& LabelRun(const QString& Label, const QRawFont& Raw) {
  static QHash<QString, TLabelRun> made;
  const QString key = QString::number(Raw.pixelSize()) + QLatin1Char('/') + Label;
  auto it = made.find(key);
  if (it != made.end()) return *it;
  TLabelRun run;
  // An invalid raw font gives no glyphs, which leaves the run not Valid and sends paint to
  // ordinary text drawing.
  run.Glyphs = Raw.isValid() ? Raw.glyphIndexesForString(Label) : QList<quint32>{};
  // Glyph 0 is what a font gives for a character it does not have. One such glyph rejects the
  // whole label, since the text path can then fall back to another face for it.
  run.Valid = !run.Glyphs.isEmpty() && !run.Glyphs.contains(0u);
  if (run.Valid) {
    // Kerned advances, so that the spacing matches that of ordinary text; their sum is the width
    // to be centred.
    const QList<QPointF> advances = Raw.advancesForGlyphIndexes(run.Glyphs, QRawFont::KernedAdvances);
    qreal width = 0;
    for (const QPointF& a : advances) width += a.x();
    // A single line centred in the tile's inner square.
    const QRectF r(4, 4, 56, 56);
    // The origin is on the baseline, hence the ascent added at the end. With a label 40 wide, an
    // ascent of 27 and a descent of 7, x is 4 + (56 - 40) / 2 = 12 and y is 4 + (56 - 34) / 2 + 27
    // = 42.
    QPointF origin(r.x() + (r.width() - width) / 2,
                   r.y() + (r.height() - Raw.ascent() - Raw.descent()) / 2 + Raw.ascent());
    // Each glyph starts where the advances of those before it end, so the origin is stored before
    // it is moved on.
    for (const QPointF& a : advances) {
      run.Origins.push_back(origin);
      origin.rx() += a.x();
    }
  }
  return *made.insert(key, std::move(run));
}

// A simple toolbar picture: a rounded tile with a short label, drawn on a
// 64-unit square scaled to the size it is shown at, when it is first shown
// at that size: the main window does not draw two dozen pictures it may
// never show at that size.
class TGlyphIconEngine : public QIconEngine {
public:
  TGlyphIconEngine(const QString& Label, const QColor& Colour) : label_(Label), colour_(Colour) {}
  // Draws the plain picture whatever the mode or state; pixmap derives the shaded ones from it.
  // The painter is saved and restored because the translation, scale, pen and font set here would
  // otherwise leak into the caller's drawing.
  void paint(QPainter* P, const QRect& R, QIcon::Mode, QIcon::State) override {
    P->save();
    P->setRenderHint(QPainter::Antialiasing);
    P->translate(R.topLeft());
    // Everything after this is in tile units. For a 32-pixel picture the factor is 0.5, so the
    // 56-unit tile is 28 pixels wide and its 2-unit outline 1 pixel.
    P->scale(R.width() / 64.0, R.height() / 64.0);
    QPainterPath path;
    path.addRoundedRect(QRectF(4, 4, 56, 56), 12, 12);
    P->fillPath(path, colour_);
    P->setPen(QPen(colour_.darker(150), 2));
    P->drawPath(path);
    // The label font is tied to the painter's device so that its point size is resolved at that
    // device's resolution; a painter with no device gets the font as it is.
    const QFont font = P->device() ? QFont(LabelFont(label_), P->device()) : LabelFont(label_);
    const QRawFont raw = P->device() ? LabelRawFont(font, *P->device()) : QRawFont::fromFont(font);
    const TLabelRun& label = LabelRun(label_, raw);
    P->setPen(Qt::white);
    if (label.Valid) {
      // The positions already hold the centring, so the run is drawn at the tile's origin.
      QGlyphRun run;
      run.setRawFont(raw);
      run.setGlyphIndexes(label.Glyphs);
      run.setPositions(label.Origins);
      P->drawGlyphRun(QPointF(0, 0), run);
    } else {
      // Qt lays the text out here and may take missing characters from other faces; the rectangle
      // is the one LabelRun centres in, so both ways put the label in the same place.
      P->setFont(font);
      P->drawText(QRectF(4, 4, 56, 56), Qt::AlignCenter, label_);
    }
    P->restore();
  }
  // Gives the picture for a size and mode from made_, drawing it on the first request. State is
  // left out of the key because paint ignores it, so on and off look the same.
  QPixmap pixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override {
    // Asked at every paint of a button: a key of numbers, not of text.
    const quint64 key = (quint64(quint32(Size.width())) << 32) |
                        (quint64(quint32(Size.height()) & 0x3FFFFFFF) << 2) | quint64(int(Mode) & 3);
    auto it = made_.find(key);
    if (it != made_.end()) return *it;
    QPixmap pm;
    // The recursive call asks for Normal and so takes the other branch, which ends the recursion.
    // It may also insert into made_, so the iterator found above must not be used after it.
    if (Mode != QIcon::Normal) {
      // Shaded from the plain picture, drawn once for every state.
      const QPixmap plain = pixmap(Size, QIcon::Normal, State);
      // The style shades from the palette in the option, so the application's palette is put in
      // before asking.
      QStyleOption opt(0);
      opt.palette = QGuiApplication::palette();
      pm = QApplication::style()->generatedIconPixmap(Mode, plain, &opt);
      // A style may decline to make a shaded picture; the plain one then serves for that mode too.
      if (pm.isNull()) pm = plain;
    } else {
      pm = QPixmap(Size);
      // A new pixmap's contents are undefined, and the rounded tile does not cover its corners, so
      // it is cleared before painting.
      pm.fill(Qt::transparent);
      QPainter p(&pm);
      paint(&p, QRect(QPoint(0, 0), Size), QIcon::Normal, State);
    }
    made_.insert(key, pm);
    return pm;
  }
  // The copy starts with an empty cache and draws its own pictures when asked.
  QIconEngine* clone() const override { return new TGlyphIconEngine(label_, colour_); }
  QString key() const override { return QStringLiteral("TGlyphIconEngine"); }

private:
  QString label_;
  QColor colour_;
  QHash<quint64, QPixmap> made_;  // by width, height and mode
};

// The QIcon owns the engine and deletes it with its last copy.
QIcon Glyph(const QString& Label, const QColor& Colour) { return QIcon(new TGlyphIconEngine(Label, Colour)); }

}  // namespace

// Takes effect at the next label drawn; pictures an icon has already cached stay as they are.
void SizeTileFaceFromNotices(bool On) { sizeFromNotices = On; }

// Null for an unknown name, and callers that chain on the result rely on the name being in the
// table or among the themes.
QAction* TMainWin::Action(const std::string& Name) const {
  auto it = actions_.find(Name);
  return it == actions_.end() ? nullptr : it->second;
}

// Adds a handler and replaces none: a second call for the same name makes both run, in the order
// they were connected. An unknown name throws at once, so a misspelt one shows up when the handler
// is installed and not when the user picks the command.
void TMainWin::OnAction(const std::string& Name, std::function<void()> Run) {
  QAction* a = Action(Name);
  if (!a) throw platform::Exception("No action " + Name);
  // A command runs guarded: a failure has shown its box and ends the command.
  connect(a, &QAction::triggered, this, [run = std::move(Run)] {
    // An exception must not travel back through Qt's signal delivery, so it stops here. It is
    // dropped without a message, which is why a command has to show its own box before throwing,
    // as GuardedCommand does. Only types derived from std::exception are caught.
    try {
      run();
    } catch (const std::exception&) {
    }
  });
}

QMenu* TMainWin::Menu(const std::string& Name) const {
  auto it = menus_.find(Name);
  return it == menus_.end() ? nullptr : it->second;
}

QToolButton* TMainWin::ToolButton(const std::string& Name) const {
  auto it = buttons_.find(Name);
  return it == buttons_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- actions

void TMainWin::CreateActions() {
  for (const TActionDef& d : ActionDefs) {
    auto* a = new QAction(QString::fromUtf8(d.Caption), this);
    a->setObjectName(d.Name);
    // Keeps the action's own caption beside the menu text where the two differ: the menu shows
    // "P&rint Project" while the property holds "PrtPrj".
    a->setProperty("ActionCaption", QString::fromUtf8(d.ActionCaption ? d.ActionCaption : d.Caption));
    if (*d.Hint) {
      a->setToolTip(QString::fromUtf8(d.Hint));
      a->setStatusTip(QString::fromUtf8(d.Hint));
    }
    if (*d.Shortcut) a->setShortcut(QKeySequence(QString::fromUtf8(d.Shortcut)));
    addAction(a);  // keys work while the window has the focus
    actions_[d.Name] = a;
  }
  // Qt flips the tick of a checkable action before it emits triggered, so the handlers of these
  // two see the new state already set.
  Action("acWindowExpandAll")->setCheckable(true);
  Action("puToolbarCaptions")->setCheckable(true);

  // What the other actions do comes from the subsystems that own them.
  auto on = [this](const char* name, std::function<void()> run) { OnAction(name, std::move(run)); };

  // File
  on("acFileNew", [this] { project_->FileNew(); });
  // The empty name stands for a menu command that has no file to hand over, unlike an open by
  // path.
  on("acFileOpen", [this] { project_->OpenFile(""); });
  on("acFileCatalogue", [this] { project_->FileCatalogue(true); });
  on("acFileSave", [this] { project_->FileSave(); });
  on("acFileSaveAs", [this] { project_->FileSaveAs(); });
  on("acFileCloseProject", [this] { project_->FileCloseProject(); });
  on("acFileExit", [this] { close(); });
  on("acFilePrinterSetup", [this] { PrinterSetup(); });

  // Project
  on("acProjectTileAll", [this] { TileAll(*this); });

  // Window
  on("acWindowClose", [this] {
    if (QMdiSubWindow* s = mdi_->activeSubWindow()) delete s;
  });
  on("acWindowZoom", [this] {
    QMdiSubWindow* s = mdi_->activeSubWindow();
    if (!s) return;
    // Output and diagram windows are never maximised: they expand to the work area and back.
    QWidget* c = ActiveChild();
    if (IsViewer(c) || IsOleForm(c) || IsChartForm(c))
      SetFormExpanded(c, !c->property("Expanded").toBool());
    else
      s->isMaximized() ? s->showNormal() : s->showMaximized();
  });
  on("acWindowRefreshWindow", [this] {
    // The box is shown here, and the exception thrown again only ends the command: the wrapper
    // made by OnAction swallows it.
    try {
      if (QWidget* c = ActiveChild()) c->update();
    } catch (const std::exception& e) {
      std::string msg = std::string("Refresh window error: ") + e.what();
      ShowErrorBox("Error", msg);
      throw platform::Exception(msg);
    }
  });
  on("acWindowExpand", [this] {
    QWidget* c = ActiveChild();
    if (IsViewer(c) || IsOleForm(c)) SetFormExpanded(c, true);
    // A diagram window toggles: expanded to the work area, and back.
    if (IsChartForm(c)) SetFormExpanded(c, !c->property("Expanded").toBool());
  });
  on("acWindowTile", [this] { mdi_->tileSubWindows(); });
  on("acWindowCascade", [this] {
    // The windows are stacked where they stand; each keeps its size (never below its minimum).
    std::map<QMdiSubWindow*, QSize> sizes;
    // Sizes are noted first because cascadeSubWindows resizes the windows as well as moving them.
    for (QMdiSubWindow* s : mdi_->subWindowList()) sizes[s] = s->size();
    mdi_->cascadeSubWindows();
    // expandedTo takes the larger of each dimension: a window of 300 by 200 with a minimum of 400
    // by 150 becomes 400 by 200. Maximised and minimised windows are passed over, since their
    // current size is not the one to restore.
    for (auto& [s, size] : sizes)
      if (!s->isMaximized() && !s->isMinimized()) s->resize(size.expandedTo(s->minimumSize()));
    for (QWidget* f : ChildForms())
      if (IsViewer(f)) MarkViewerChanged(f);
  });
  on("acWindowCloseAll", [this] { CloseAllWindows(); });
  on("acWindowExpandAll", [this] {
    // Follows the project manager's expand box; without one there is nothing to toggle.
    if (QWidget* pm = FindProjectManager()) {
      // The manager's ExpandChecked property is the state that counts. Qt has already flipped the
      // menu tick by itself, so the tick is set again from the property to keep the two in step.
      bool on = !pm->property("ExpandChecked").toBool();
      pm->setProperty("ExpandChecked", on);
      Action("acWindowExpandAll")->setChecked(on);
      ExpandActiveIfLocked();
    } else {
      // Undoes the tick Qt has just put on, as nothing was expanded.
      Action("acWindowExpandAll")->setChecked(false);
    }
  });

  // Miscellaneous
  on("acMiscExplorer", [this] {
    OpenWithDesktop(QUrl::fromLocalFile(QString::fromStdString(GetSettingStr(cfgProjectFolder)))
                        .toString()
                        .toStdString());
  });
  on("acMiscReadMe", [this] { OpenReadMe(); });
  on("acMiscGotoWebsite", [this] { GotoWebSite(); });
  on("acMiscCalc", [this] { calculator_ = ShowCalculator(this); });
  on("acMiscCalendar", [this] { ShowCalendar(this); });
  on("acMiscInitials", [this] { ChangeInitials(); });

  // Help: the engineers' help built into the program; the read-me stays under Miscellaneous.
  on("acHelpContents", [] { ShowHelpTopic(0); });
  on("acHelpSearch", [] { ShowHelpSearch(); });
  on("acHelpForums", [this] { OpenWithDesktop(SupportForumAddress); });
  on("acEditDocList", [this] {
    ShowUserDocuments();
    // The menu is rebuilt after the list has been shown, so that documents added or removed there
    // appear at once.
    RebuildDocumentsMenu();
  });
  on("acHelpAbout", [] {
    ShowInfoBox("About Lintora", std::string("Lintora ") + ProgramVersionText,
                "Structural element design to the Eurocodes with the UK National Annexes");
  });

  // Configuration
  ConnectConfigActions();

  // Toolbar pop-up
  on("puToolbarCaptions", [this] { ToolbarCaptionsClick(); });
  on("puToolbarFont", [this] { ToolbarFontClick(); });

  // Themes
  themeGroup_ = new QActionGroup(this);
  // Qt is not left to keep a single tick: ApplyTheme clears them all and ticks the theme it
  // applied, which can differ from the number it was called with.
  themeGroup_->setExclusive(false);
  // The names acTheme0, acTheme1 and so on are made here and looked up again by CreateMenus and
  // ApplyTheme, so the three must agree on the pattern.
  for (int i = 0; i < ThemeCount; ++i) {
    auto* a = new QAction(QString::fromUtf8(ThemeCaption(i)), this);
    a->setObjectName(QString("acTheme%1").arg(i));
    a->setCheckable(true);
    themeGroup_->addAction(a);
    actions_[a->objectName().toStdString()] = a;
    connect(a, &QAction::triggered, this, [this, i] { ApplyTheme(i); });
  }
}

// ---------------------------------------------------------------- menus

void TMainWin::CreateMenus() {
  auto add = [this](QMenu* m, const char* action) { m->addAction(Action(action)); };
  // With no parent the menu goes on the menu bar. Either way Qt owns it through its parent, and
  // menus_ only points to it.
  auto menu = [this](QMenu* parent, const char* name, const char* title) {
    QMenu* m = parent ? parent->addMenu(title) : menuBar()->addMenu(title);
    m->setObjectName(name);
    menus_[name] = m;
    return m;
  };

  QMenu* file = menu(nullptr, "mnFile", "&File");
  add(file, "acFileNew");
  add(file, "acFileOpen");
  // Disabled until SetReopenMenu is given at least one entry.
  menu(file, "mnfReopen", "&Reopen")->setEnabled(false);
  add(file, "acFileCatalogue");
  file->addSeparator();
  add(file, "acFileSave");
  add(file, "acFileSaveAs");
  add(file, "acFileCloseProject");
  file->addSeparator();
  add(file, "acFilePrinterSetup");
  file->addSeparator();
  add(file, "acFileExit");

  QMenu* prj = menu(nullptr, "mnProject", "&Project");
  add(prj, "acProjectInfo");
  add(prj, "acProjectManager");
  add(prj, "acProjectSummary");
  add(prj, "acProjectPrintProject");
  prj->addSeparator();
  QMenu* addBeam = menu(prj, "mnpAddBeam", "Add &Beam");
  // Every kind of beam the toolbar offers, the reinforced concrete one included.
  for (const char* a : {"acProjectAddLoadsOnlyBeam", "acProjectAddSteelBeam", "acProjectAddTimberBeam",
                        "acProjectAddSteelTimberBeam", "acProjectAddRCBeam"})
    add(addBeam, a);
  add(prj, "acProjectAddStanch");
  add(prj, "acProjectAddPost");
  QMenu* addConn = menu(prj, "mnpAddConn", "... Co&nn");
  add(addConn, "acProjectAddAngleCleatConn");
  add(addConn, "acProjectAddEndPlateConn");
  add(addConn, "acProjectAddFinPlateConn");
  addConn->addSeparator();
  add(addConn, "acProjectAddFPSplice");
  add(addConn, "acProjectAddEPSplice");
  add(prj, "acProjectAddText");
  add(prj, "acProjectAddUTP");
  add(prj, "acProjectAddScriptPage");
  add(prj, "acProjectAddOLEPage");
  prj->addSeparator();
  add(prj, "acProjectImportItem");
  prj->addSeparator();
  add(prj, "acProjectTileAll");

  QMenu* win = menu(nullptr, "mnWindow", "&Window");
  for (const char* a : {"acWindowClose", "acWindowZoom", "acWindowRefreshWindow", "acWindowExpand"})
    add(win, a);
  win->addSeparator();
  for (const char* a : {"acWindowTile", "acWindowCascade", "acWindowCloseAll", "acWindowExpandAll"})
    add(win, a);
  // The window list follows the fixed entries.
  connect(win, &QMenu::aboutToShow, this, [this, win] {
    // A copy of the list, so that entries can be taken out of the menu while it is walked. The
    // list is rebuilt each time the menu opens; only actions carrying the WindowListEntry property
    // are removed, so the fixed entries stay.
    const auto old = win->actions();
    bool list = false;
    for (QAction* a : old) {
      if (a->property("WindowListEntry").toBool()) {
        win->removeAction(a);
        a->deleteLater();
      }
    }
    int n = 0;
    for (QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::CreationOrder)) {
      // The separator is made with the first window, so an empty work area leaves no line hanging
      // at the end of the menu. It carries the property too and goes with the list next time.
      if (!list) {
        QAction* sep = win->addSeparator();
        sep->setProperty("WindowListEntry", true);
        list = true;
      }
      // The number is the mnemonic: the first window is "&1" followed by its title, the second
      // "&2". Numbers follow the order of creation, so activating a window does not renumber the
      // others.
      QAction* a = win->addAction(QString("&%1 %2").arg(++n).arg(s->windowTitle()));
      a->setProperty("WindowListEntry", true);
      a->setCheckable(true);
      a->setChecked(s == mdi_->activeSubWindow());
      connect(a, &QAction::triggered, this, [this, s] { mdi_->setActiveSubWindow(s); });
    }
  });

  QMenu* cfg = menu(nullptr, "mnConfig", "&Configuration");
  for (const char* a : {"acConfigHeading", "acConfigPrjFieldNames", "acConfigCopyAllocations",
                        "acConfigPageMargins", "acConfigLibrary"})
    add(cfg, a);
  cfg->addSeparator();
  for (const char* a : {"acConfigFonts", "acWindowFontIncSize", "acWindowFontDecSize", "acConfigColors",
                        "acConfigBMSFDiagOps", "acConfigConnDwgOps"})
    add(cfg, a);
  cfg->addSeparator();
  add(cfg, "mngUserSetup");
  cfg->addSeparator();
  add(cfg, "mngConfigInfo");

  QMenu* misc = menu(nullptr, "mnMisc", "&Miscellaneous");
  for (const char* a :
       {"acMiscExplorer", "acMiscShowStlSecData", "acMiscCalc", "acMiscCalendar", "acMiscMergePDF"})
    add(misc, a);
  misc->addSeparator();
  add(misc, "acMiscReadMe");
  add(misc, "acMiscGotoWebsite");
  misc->addSeparator();
  add(misc, "acMiscInitials");

  QMenu* help = menu(nullptr, "mnHelp", "&Help");
  add(help, "acHelpContents");
  add(help, "acHelpSearch");
  help->addSeparator();
  add(help, "acHelpForums");
  // RebuildDocumentsMenu treats the first two entries, the command and the separator, as fixed and
  // removes everything after them. Another fixed entry here means changing its starting index as
  // well.
  QMenu* docs = menu(help, "mnhDocs", "Other &Documents");
  add(docs, "acEditDocList");
  docs->addSeparator();
  help->addSeparator();
  add(help, "acHelpAbout");

  // The toolbar's drop-downs and pop-up.
  QMenu* puAddBeam = menu(nullptr, "puAddBeam", "");
  menuBar()->removeAction(puAddBeam->menuAction());
  for (const char* a : {"acProjectAddLoadsOnlyBeam", "acProjectAddSteelBeam", "acProjectAddTimberBeam",
                        "acProjectAddSteelTimberBeam", "acProjectAddRCBeam"})
    add(puAddBeam, a);
  QMenu* puAddConn = menu(nullptr, "puAddConn", "");
  menuBar()->removeAction(puAddConn->menuAction());
  add(puAddConn, "acProjectAddAngleCleatConn");
  add(puAddConn, "acProjectAddEndPlateConn");
  add(puAddConn, "acProjectAddFinPlateConn");
  puAddConn->addSeparator();
  add(puAddConn, "acProjectAddFPSplice");
  add(puAddConn, "acProjectAddEPSplice");
  QMenu* puThemes = menu(nullptr, "puThemes", "");
  menuBar()->removeAction(puThemes->menuAction());
  // The theme actions are shared with themeGroup_, so a tick set by ApplyTheme shows here without
  // further work.
  for (int i = 0; i < ThemeCount; ++i) puThemes->addAction(Action("acTheme" + std::to_string(i)));
  QMenu* puToolbar = menu(nullptr, "puToolbar", "");
  menuBar()->removeAction(puToolbar->menuAction());
  add(puToolbar, "puToolbarCaptions");
  add(puToolbar, "puToolbarFont");

  // F10 opens the first menu, from where the arrow keys go on.
  auto* menuKey = new QAction(this);
  menuKey->setObjectName("acMenuBarKey");
  menuKey->setShortcut(QKeySequence(Qt::Key_F10));
  addAction(menuKey);
  connect(menuKey, &QAction::triggered, this,
          [this] { menuBar()->setActiveAction(Menu("mnFile")->menuAction()); });
}

// "Fire guide" becomes "&Fire guide", while "R&D notes" already has D as its mnemonic and stays as
// it is. A doubled "&&" is a literal sign and no mnemonic, so "Steel && timber" still gets one in
// front. An empty caption is returned empty, not as a lone "&".
QString WithMnemonic(const std::string& Caption) {
  const QString text = QString::fromStdString(Caption);
  return text.isEmpty() || !QKeySequence::mnemonic(text).isEmpty() ? text : "&" + text;
}

// Replaces the whole submenu. Entries must be in the order of the project's own list, because a
// click passes back only the position.
void TMainWin::SetReopenMenu(const std::vector<TReopenEntry>& Entries) {
  QMenu* reopen = Menu("mnfReopen");
  reopen->clear();
  for (std::size_t i = 0; i < Entries.size(); ++i) {
    QAction* a = reopen->addAction(QString::fromStdString(Entries[i].Caption));
    a->setToolTip(platform::PlainTip(QString::fromStdString(Entries[i].Hint)));
    a->setStatusTip(QString::fromStdString(Entries[i].Hint));
    // Captured by value, so that each entry keeps its own position after the loop ends.
    const int index = static_cast<int>(i);
    connect(a, &QAction::triggered, this, [this, index] {
      // These entries are not made through OnAction, so they need their own guard against an
      // exception reaching Qt.
      try {
        project_->ReopenClick(index);
      } catch (const std::exception&) {
      }
    });
  }
  reopen->setEnabled(!Entries.empty());
}

void TMainWin::RebuildDocumentsMenu() {
  QMenu* docs = Menu("mnhDocs");
  const auto entries = docs->actions();
  // Starts at 2 to keep the add/remove command and its separator. The loop walks a copy of the
  // list, so removing entries does not shift the positions.
  for (int i = 2; i < entries.size(); ++i) {
    docs->removeAction(entries[i]);
    entries[i]->deleteLater();
  }
  for (std::size_t i = 0; i < UserDocuments.size(); ++i) {
    const TUserDocument& d = UserDocuments[i];
    // An entry needs both a title to show and a file to open; one that lacks either is left out of
    // the menu.
    if (d.Title.empty() || d.File.empty()) continue;
    QAction* a = docs->addAction(WithMnemonic(d.Title));
    a->setToolTip(platform::PlainTip(QString::fromStdString(" Document file " + d.File)));
    // The tag is the place in UserDocuments counted from 1, not the place in the menu: if the
    // second of three documents is skipped, the other two get 1 and 3.
    a->setProperty("Tag", static_cast<int>(i + 1));
    // The path is copied into the handler, because d refers into UserDocuments, which can change
    // before the entry is clicked.
    const std::string file = d.File;
    connect(a, &QAction::triggered, this, [this, file] {
      // Checked at the click and not when the menu is built, as the file may have gone in between;
      // the user then sees which file it was.
      if (!platform::FileExists(file)) {
        ShowErrorBox("File not found", file);
        return;
      }
      if (!OpenWithDesktop(QUrl::fromLocalFile(QString::fromStdString(file)).toString().toStdString()))
        WarningDlg("Operation failed: Error 31");
    });
  }
}

// ---------------------------------------------------------------- toolbar

void TMainWin::CreateToolbar() {
  toolBar_ = addToolBar("ToolBar1");
  toolBar_->setObjectName("ToolBar1");
  toolBar_->setMovable(false);
  toolBar_->setToolTip("Right-click to change font or show/hide captions");
  toolBar_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(toolBar_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { Menu("puToolbar")->popup(toolBar_->mapToGlobal(p)); });
  toolBar_->installEventFilter(this);

  struct TButtonDef {
    // Object name and key in buttons_, by which ToolButton finds it.
    const char* Name;
    const char* Action;  // null: the button only opens its drop-down
    const char* Caption;
    const char* Hint;  // null: the action's hint
    // Name of a drop-down made by CreateMenus; null for a plain button.
    const char* Menu;
    const char* Glyph;
    QColor Colour;
  };
  const TButtonDef defs[] = {
      {"tbOpen", "acFileOpen", "Open", nullptr, nullptr, "Op", QColor(80, 80, 80)},
      {"tbSave", "acFileSave", "Save", nullptr, nullptr, "Sv", QColor(80, 80, 80)},
      {"tbSummary", "acProjectSummary", "Summary", "Project summary", nullptr, "Σ", QColor(90, 90, 160)},
      {"tbAddBeam", "acProjectAddBeam", "Add Beam", "Add beam (Ctrl+B)", "puAddBeam", "B",
       QColor(40, 110, 190)},
      {"tbAddStanch", "acProjectAddStanch", "... Column", nullptr, nullptr, "C", QColor(40, 140, 120)},
      {"tbAddConn", nullptr, "... Conn", nullptr, "puAddConn", "Cn", QColor(150, 100, 40)},
      {"tbAddPost", "acProjectAddPost", "... Post", "Add timber post/stud (Ctrl+D)", nullptr, "P",
       QColor(130, 100, 50)},
      {"tbAddPT", "acProjectAddText", "... Text", "Add Project Text page", nullptr, "T",
       QColor(110, 110, 110)},
      {"tbAddUTP", "acProjectAddUTP", "... UTP", "Add User Text Page (text from external file)", nullptr, "U",
       QColor(110, 110, 130)},
      {"tbShowLoads", "acItemShowLoads", "Load Sheet", "Show the beam's loads sheet", nullptr, "L",
       QColor(170, 60, 160)},
      {"tbShowSteel", "acItemShowStl", "Steel", "Show steel section", nullptr, "S", QColor(60, 90, 160)},
      {"tbShowTimber", "acItemShowTim", "Timber", "Show timber section", nullptr, "Tm", QColor(150, 110, 60)},
      {"tbShowOpen", "acItemShowOpenings", "Openings", nullptr, nullptr, "O", QColor(80, 120, 150)},
      {"tbStlCheck", "acItemSteelCheck", "Steel Check", nullptr, nullptr, "✓", QColor(50, 130, 70)},
      {"tbLoadDiag", "acItemLoadDiag", "Load Diagram", "Show the beam's loading diagram", nullptr, "↓",
       QColor(160, 70, 70)},
      {"tbBMSFDiag", "acItemBMSFDiag", "BM/SF", "Bending Moment and Shear Force diagram", nullptr, "M",
       QColor(160, 90, 40)},
      {"tbConnToggle", "acItemConnToggle", "Conn", nullptr, nullptr, "⇄", QColor(120, 90, 150)},
      {"tbSplice", "acItemSplice", "Splice", nullptr, nullptr, "Sp", QColor(90, 110, 140)},
      {"tbEdit", "acItemEdit", "Edit", nullptr, nullptr, "✎", QColor(60, 120, 170)},
      {"tbTileAll", "acProjectTileAll", "Tile All", "Tile all item windows", nullptr, "▦",
       QColor(70, 100, 140)},
      {"tbPrint", "acFilePrint", "Print", "Print current window contents", nullptr, nullptr, {}},
      {"tbPrtPrj", "acProjectPrintProject", "Print Project", "Print selected calculation sheets", nullptr,
       "PP", QColor(90, 90, 90)},
      {"tbCalculator", "acMiscCalc", "Calc", "Calculator (F11)", nullptr, "=", QColor(100, 100, 120)},
      {"tbTheme", nullptr, "RGB", "Change theme colours", "puThemes", "◐", QColor(150, 60, 120)},
  };
  for (const TButtonDef& d : defs) {
    auto* b = new QToolButton(toolBar_);
    b->setObjectName(d.Name);
    b->setText(QString::fromUtf8(d.Caption));
    b->setAutoRaise(true);
    // Null for a button that only opens its menu; the steps below test it each time.
    QAction* a = d.Action ? Action(d.Action) : nullptr;
    if (d.Hint)
      b->setToolTip(QString::fromUtf8(d.Hint));
    else if (a)
      b->setToolTip(a->toolTip());
    // Every button draws its own glyph: the desktop's icon theme, searched
    // on disk, cost a fifth of the start-up for two icons.
    if (std::string(d.Name) == "tbPrint")
      b->setIcon(Glyph("Pr", QColor(80, 80, 80)));
    else if (d.Glyph)
      b->setIcon(Glyph(QString::fromUtf8(d.Glyph), d.Colour));
    if (d.Menu) {
      b->setMenu(Menu(d.Menu));
      // A button with an action of its own is split, the face running the action and the arrow
      // opening the menu. Without an action the whole button opens the menu, as for "tbTheme".
      b->setPopupMode(a ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
    }
    if (a) {
      // Goes through the action, so a click on the button and a choice in the menu run the same
      // handlers.
      connect(b, &QToolButton::clicked, a, &QAction::trigger);
      // The state goes through SetToolButtonEnabled and not straight to the button, so that a
      // change arriving while an open holds the bar waits until it is let go. The starting state
      // is copied by hand, since changed is emitted only for later changes.
      SetToolButtonEnabled(b, a->isEnabled());
      connect(a, &QAction::changed, b, [this, a, b] { SetToolButtonEnabled(b, a->isEnabled()); });
    }
    toolBar_->addWidget(b);
    buttons_[d.Name] = b;
  }
  // An icon the application already has is kept.
  if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(Glyph("L", QColor(40, 90, 160)));
}

// Collects the facts about the active window and item, lets ToolbarStateFor decide, and puts the
// answer on the actions; the buttons follow through the changed signal connected in CreateToolbar.
// A failure shows a box and goes no further, so callers need no guard for it.
void TMainWin::UpdateToolbarButtons() {
  try {
    TToolbarInput in;
    QWidget* c = ActiveChild();
    in.Content = ActiveContent();
    // A window that prints its own sheet counts as a viewer here.
    in.ChildIsViewerOrOLE = IsViewer(c) || IsOleForm(c) || (c && c->property("Printable").toBool());
    in.ItemCount = ProjectStore().ItemCount();
    const TItemWindowState item = ActiveItemState();
    in.HasActiveItem = item.Exists;
    in.ActiveIsBeam = item.IsBeam;
    // Only tells whether there are openings: 1 stands for one or more, not for a count.
    in.ActiveOpeningCount = item.HasOpenings ? 1 : 0;
    in.ActiveSpliced = item.IsSpliced;
    const TToolbarState s = ToolbarStateFor(in);
    Action("acItemShowLoads")->setEnabled(s.ShowLoads);
    Action("acProjectTileAll")->setEnabled(s.TileAll);
    Action("acItemShowStl")->setEnabled(s.ShowStl);
    // The decision covers the window and item; the steel catalogue must be ready as well.
    // SteelReady is false while no subsystem has supplied SteelDataReady.
    Action("acItemSteelCheck")->setEnabled(s.SteelCheck && SteelReady());
    Action("acItemLoadDiag")->setEnabled(s.LoadDiag);
    Action("acItemBMSFDiag")->setEnabled(s.BMSFDiag);
    Action("acItemEdit")->setEnabled(s.Edit);
    // This method only ever switches printing on; a false EnablePrint leaves the action as it was.
    if (s.EnablePrint) Action("acFilePrint")->setEnabled(true);
    Action("acProjectPrintProject")->setEnabled(s.PrtPrj);
    Action("acProjectSummary")->setEnabled(s.Summary);
    Action("acItemShowTim")->setEnabled(s.ShowTim);
    Action("acItemShowOpenings")->setEnabled(s.ShowOpenings);
    Action("acItemSplice")->setEnabled(s.Splice);
    // When the flag is not set, the caption and state from the previous window stay. The same
    // holds for the splice caption below.
    if (s.ConnToggleSet) {
      Action("acItemConnToggle")->setEnabled(s.ConnToggle);
      Action("acItemConnToggle")->setText(QString::fromStdString(s.ConnCaption));
      // The changed signal carries only the enabled state to the button, so its text, and below
      // its tool tip, must be set here too.
      ToolButton("tbConnToggle")->setText(QString::fromStdString(s.ConnCaption));
    }
    if (s.SpliceCaptionSet) {
      Action("acItemSplice")->setText(QString::fromStdString(s.SpliceCaption));
      Action("acItemSplice")->setToolTip(QString::fromStdString(s.SpliceHint));
      ToolButton("tbSplice")->setText(QString::fromStdString(s.SpliceCaption));
      ToolButton("tbSplice")->setToolTip(QString::fromStdString(s.SpliceHint));
    }
  } catch (const std::exception& e) {
    ShowErrorBox("Update toolbar error", std::string("Error: ") + e.what());
  }
}

void TMainWin::ShowToolbarCaptions(bool On) {
  toolBar_->setToolButtonStyle(On ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
  // Set on each button as well, because QToolBar does not pass its button style on to tool buttons
  // added as widgets.
  for (auto& [name, b] : buttons_) {
    b->setToolButtonStyle(On ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // 0 lifts the minimum again, so that the bar can shrink when the captions go.
    b->setMinimumHeight(On ? 43 : 0);
  }
  // Last, since the width a button needs depends on whether its caption shows.
  HoldStateButtonWidths();
}

void TMainWin::ToolbarCaptionsClick() {
  // Qt has already flipped the tick, so this is the state the user asked for.
  const bool on = Action("puToolbarCaptions")->isChecked();
  ShowToolbarCaptions(on);
  SetSettingBool(cfgShowToolbarCaptions, on);
}

void TMainWin::ToolbarFontClick() {
  bool ok = false;
  QFont f = QFontDialog::getFont(&ok, toolBar_->font(), this, "Change font",
                                 QFontDialog::ScalableFonts | QFontDialog::NonScalableFonts);
  // Cancel leaves both the toolbar and the setting untouched.
  if (!ok) return;
  toolBar_->setFont(f);
  StoreFontSetting(cfgToolbarFont, platform::TFont{f.family().toStdString(), f.pointSize(), f.bold(),
                                                   f.italic(), f.underline(), platform::clBlack});
  toolBar_->update();
  // Set before the message goes out: Send is answered within the call, so a handler must find the
  // flag already up.
  RelayoutPending = true;
  target_.Send(WM_EXITSIZEMOVE);
}

// ---------------------------------------------------------------- themes

void TMainWin::ApplyTheme(int Index) {
  if (Index != CurrentThemeIndex) {
    // Up before the windows are closed and down after the change, so that code run by the closing
    // can tell a theme change from an ordinary close.
    ThemeChanging = true;
    CloseAllWindows();
    LastTileTime = 0;
    for (QAction* a : themeGroup_->actions()) a->setChecked(false);
    // Indexes past the end fall back to the last theme: if ThemeCount were 5, an index of 7 would
    // give 4 here and in the next line.
    int applied = Index >= ThemeCount - 1 ? ThemeCount - 1 : Index;
    if (Index >= ThemeCount) Index = ThemeCount - 1;
    // The last theme has no style object of its own and installs null; the others get one made for
    // their index. It is also the only one that applies the configured fonts to the window below.
    platform::InstallStyle(applied == ThemeCount - 1 ? nullptr : MakeThemeStyle(applied));
    SetCurrentTheme(applied);
    Action("acTheme" + std::to_string(applied))->setChecked(true);
    if (applied == ThemeCount - 1) ApplyFontsToWindow();
    CurrentThemeIndex = Index;
  }
  ThemeChanging = false;
  if (project_->IsNamed()) {
    // With the full path setting off, a modified project at /jobs/house.prj is shown as "Lintora:
    // house.prj *"; with it on, the whole path stands there. A project without a name leaves the
    // caption alone.
    const std::string& p = project_->ProjectPath();
    SetCaption("Lintora: " + (GetSettingBool(cfgFullPathInTitle) ? p : platform::ExtractFileName(p)) +
               (project_->Modified() ? " *" : ""));
  }
  // Keeps the lookup in ThemeNames between 0 and 24: an index of 30 would show the name at 12.
  const int shown = CurrentThemeIndex >= 0 && CurrentThemeIndex <= 24 ? CurrentThemeIndex : 12;
  ToolButton("tbTheme")->setToolTip(
      QString::fromStdString(std::string("Change theme (currently ") + ThemeNames[shown] + ")"));
  const TThemeColours& t = ThemeColours(CurrentThemeIndex);
  mdi_->setBackground(ToQColor(LightenColor(t.Window, 2)));
  AutoSaveBarColour = t.ButtonHot;
  SyncActiveWindow();
  // Sent last, so the windows are tiled with the new colours in place.
  target_.Send(WM_APP_TILEALL);
}

namespace {

// A style's standard icon, asked of the style only when it is first drawn or
// measured. The menu bar and each tool bar make their extension arrows at
// once; made there, their images are read, and Qt's image plugins loaded to
// probe them, at every start for buttons that show only when a bar overflows.
// Each sheet window makes the title bar's icons for its window menu, which is
// seldom opened: made there, their images were read for every window, and the
// plugins loaded at the first open.
class TDeferredStandardIcon : public QIconEngine {
public:
  // Keeps what the style will need later. Option is copied because the caller's object may be gone
  // by the time the icon is drawn; only its QStyleOption part is kept. The two flags remember
  // whether the caller passed an option and a widget at all.
  TDeferredStandardIcon(QStyle* Style, QStyle::StandardPixmap Which, const QStyleOption* Option,
                        const QWidget* Widget = nullptr)
      : style_(Style),
        which_(Which),
        hasOption_(Option != nullptr),
        widget_(const_cast<QWidget*>(Widget)),
        hasWidget_(Widget != nullptr) {
    if (Option) option_ = *Option;
  }
  void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode Mode, QIcon::State State) override {
    Icon().paint(Painter, Rect, Qt::AlignCenter, Mode, State);
  }
  QSize actualSize(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override {
    return Icon().actualSize(Size, Mode, State);
  }
  QPixmap pixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override {
    return Icon().pixmap(Size, 1.0, Mode, State);
  }
  // Size is in device pixels, while QIcon::pixmap wants the logical size and the ratio: 48 by 48
  // at scale 2 is asked for as 24 by 24 at ratio 2. The test is written so that a scale of 1, of 0
  // or not a number takes the plain way.
  QPixmap scaledPixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State State, qreal Scale) override {
    if (!(Scale > 1.0)) return Icon().pixmap(Size, 1.0, Mode, State);
    return Icon().pixmap(Size / Scale, Scale, Mode, State);
  }
  QList<QSize> availableSizes(QIcon::Mode Mode, QIcon::State State) override {
    return Icon().availableSizes(Mode, State);
  }
  // Answers without making the icon; looking first would cost the very work being put off.
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("TDeferredStandardIcon"); }
  QIconEngine* clone() const override { return new TDeferredStandardIcon(*this); }

private:
  // Makes the icon on the first call and hands out the same one after that. made_ is set even when
  // the style has gone, so the result is then an empty icon and the style is not asked again.
  const QIcon& Icon() {
    // A window gone by then is not asked about: the icon is made as for no window.
    if (!made_ && style_)
      icon_ = style_->standardIcon(which_, hasOption_ ? &option_ : nullptr,
                                   hasWidget_ ? widget_.data() : nullptr);
    made_ = true;
    return icon_;
  }
  // A guarded pointer, so a style deleted before the first drawing is noticed and not called.
  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  QStyleOption option_;  // what the arrow's direction is taken from
  bool hasOption_;
  QPointer<QWidget> widget_;
  bool hasWidget_;
  QIcon icon_;
  bool made_ = false;
};

// Fusion, with the bars' extension arrows and the title bars' icons made when
// needed.
class TProgramStyle : public QProxyStyle {
public:
  explicit TProgramStyle(QStyle* Base) : QProxyStyle(Base) {}
  QIcon standardIcon(StandardPixmap Which, const QStyleOption* Option, const QWidget* Widget) const override {
    switch (Which) {
      case SP_ToolBarHorizontalExtensionButton:
      case SP_ToolBarVerticalExtensionButton:
      case SP_TitleBarMenuButton:
      case SP_TitleBarMinButton:
      case SP_TitleBarMaxButton:
      case SP_TitleBarCloseButton:
      case SP_TitleBarNormalButton:
      case SP_TitleBarShadeButton:
      case SP_TitleBarUnshadeButton:
      case SP_TitleBarContextHelpButton:
        // The base style is handed over, not this one. Asking this style later would come back to
        // this function and return another deferred icon, which would do the same when drawn,
        // without end.
        return QIcon(new TDeferredStandardIcon(baseStyle(), Which, Option, Widget));
      default:
        return QProxyStyle::standardIcon(Which, Option, Widget);
    }
  }
  // Fusion marks a button that has the keyboard only by a faint outline: a
  // dotted frame inside it shows where Space and Enter go.
  void drawControl(ControlElement Element, const QStyleOption* Option, QPainter* Painter,
                   const QWidget* Widget) const override {
    // The base draws first so that the frame lies on top of the finished button.
    QProxyStyle::drawControl(Element, Option, Painter, Widget);
    if (Element == CE_PushButton && (Option->state & State_HasFocus)) FocusFrame(Option, Painter);
  }
  void drawComplexControl(ComplexControl Control, const QStyleOptionComplex* Option, QPainter* Painter,
                          const QWidget* Widget) const override {
    QProxyStyle::drawComplexControl(Control, Option, Painter, Widget);
    if (Control == CC_ToolButton && (Option->state & State_HasFocus)) FocusFrame(Option, Painter);
  }

private:
  static void FocusFrame(const QStyleOption* Option, QPainter* Painter) {
    Painter->save();
    Painter->setPen(QPen(Option->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
    Painter->setBrush(Qt::NoBrush);
    // An outline drawn with a 1-pixel pen reaches one pixel beyond the rectangle's width and
    // height, so the right and bottom are taken in by 4 to leave the same gap of 3 as at the left
    // and top. On a button 80 wide the frame covers pixels 3 to 76, leaving 77, 78 and 79.
    Painter->drawRect(Option->rect.adjusted(3, 3, -4, -4));
    Painter->restore();
  }
};

}  // namespace

void TMainWin::UseProgramStyle() {
  static bool made = false;
  if (made) return;
  // Set before the attempt: if Qt has no Fusion style, its default stays and later calls do not
  // try again. QApplication takes ownership of the style it is given.
  made = true;
  if (QStyle* s = QStyleFactory::create("Fusion")) QApplication::setStyle(new TProgramStyle(s));
}

// Turns the theme's colours into the application palette, which widgets without colours of their
// own inherit. The style is settled first, because setting a style can bring its own palette with
// it.
void TMainWin::SetCurrentTheme(int Index) {
  UseProgramStyle();
  const TThemeColours& t = ThemeColours(Index);
  QPalette p;
  p.setColor(QPalette::Window, ToQColor(t.Window));
  p.setColor(QPalette::WindowText, ToQColor(t.WindowText));
  p.setColor(QPalette::Base, ToQColor(t.Base));
  p.setColor(QPalette::AlternateBase, ToQColor(ColorMix(t.Base, t.Window, 50)));
  p.setColor(QPalette::Text, ToQColor(t.WindowText));
  p.setColor(QPalette::Button, ToQColor(t.Button));
  p.setColor(QPalette::ButtonText, ToQColor(t.ButtonText));
  p.setColor(QPalette::Highlight, ToQColor(t.Highlight));
  p.setColor(QPalette::HighlightedText, ToQColor(t.HighlightText));
  p.setColor(QPalette::ToolTipBase, ToQColor(t.Base));
  p.setColor(QPalette::ToolTipText, ToQColor(t.WindowText));
  p.setColor(QPalette::Mid, ToQColor(t.Border));
  p.setColor(QPalette::Light, ToQColor(LightenColor(t.Button, 3)));
  p.setColor(QPalette::Dark, ToQColor(DarkenColor(t.Button, 3)));
  // The calls above set a role for all colour groups, so the disabled shades must follow them or
  // be overwritten. Each text colour is mixed with the background it is drawn on: WindowText with
  // Window, ButtonText with Button, Text with Base.
  p.setColor(QPalette::Disabled, QPalette::WindowText, ToQColor(ColorMix(t.WindowText, t.Window, 45)));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, ToQColor(ColorMix(t.ButtonText, t.Button, 45)));
  p.setColor(QPalette::Disabled, QPalette::Text, ToQColor(ColorMix(t.WindowText, t.Base, 45)));
  QApplication::setPalette(p);
  // The windows are told of the new palette by posted events: given it now,
  // before anything is measured, not in the loop, where every tool button
  // would take it, be measured and laid out again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
  SetSplitterColour(ToQColor(t.ButtonHot));
}

// ---------------------------------------------------------------- commands

namespace {

// The read-me document: beside the program, where it is installed, or in the
// source tree the program was built from.
std::string FindReadMe() {
  const std::string prog = ProgramFolder();
  std::vector<std::string> places = {prog + "/README.md", prog + "/../share/doc/lintora/README.md",
                                     prog + "/../README.md"};
  // The compiler may put a relative path in __FILE__, which would be looked up from the current
  // folder, so the source tree is tried only when the path is absolute. From src/core/ui three
  // steps up lead to the root of the tree.
  QFileInfo self(QString::fromUtf8(__FILE__));
  if (self.isAbsolute())
    places.push_back(QFileInfo(self.absolutePath() + "/../../../README.md").absoluteFilePath().toStdString());
  for (const std::string& p : places)
    if (platform::FileExists(p)) return platform::ExpandFileName(p);
  // Nothing was found: the first place is returned all the same, so the caller has a path to name
  // in its message and must test for the file itself.
  return prog + "/README.md";
}

}  // namespace

void TMainWin::OpenReadMe() {
  const std::string path = FindReadMe();
  if (!platform::FileExists(path)) {
    ShowErrorBox("Error", "README file not found", "File: " + path);
    return;
  }
  // Without a desktop program for it, the read-me shows in the program's own window.
  const std::string url = QUrl::fromLocalFile(QString::fromStdString(path)).toString().toStdString();
  // The empty function is tested first, since calling it would throw; with none installed the
  // built-in window is used straight away.
  if (!OpenWithDesktop || !OpenWithDesktop(url)) ShowReadMeWindow(path);
}

void TMainWin::PrinterSetup() {
  if (!PrinterInstalled()) {
    ShowInfoBox("Printer Setup", "No printer is installed on this computer",
                "Print and Print Project offer to save PDF files instead.");
    return;
  }
  // Exists only to feed the dialog. The printer's name is all that is kept from it; copies, paper
  // or other choices made there end with this object.
  QPrinter printer(QPrinter::HighResolution);
  // Starts the dialog on the printer chosen earlier; with none chosen, Qt's default stands.
  if (!ChosenPrinter().empty()) printer.setPrinterName(QString::fromStdString(ChosenPrinter()));
  QPrintDialog dialog(&printer, this);
  dialog.setObjectName("PrintDialog");
  dialog.setWindowTitle("Printer Setup");
  if (dialog.exec() == QDialog::Accepted && !printer.printerName().isEmpty())
    PrinterName = printer.printerName().toStdString();
}

void TMainWin::GotoWebSite() {
  std::string address = GetSettingStr(cfgWebSiteAddress);
  // A stored address on the former domain is treated like an empty one: both are replaced by the
  // current address, which is also written back to the setting. Any other address the user has
  // stored is kept.
  if (address.find(FormerWebDomain) != std::string::npos) address.clear();
  if (address.empty()) {
    address = ProductWebSiteAddress;
    SetSettingStr(cfgWebSiteAddress, address);
  }
  OpenWithDesktop(address);
}

// ---------------------------------------------------------------- configuration

void GuardedCommand(const std::string& Prefix, const std::function<void()>& Run) {
  try {
    Run();
  } catch (const std::exception& e) {
    ShowErrorBox("Error", Prefix + e.what());
    throw;
  }
}

void TMainWin::ConnectConfigActions() {
  OnAction("acConfigCopyAllocations", [this] {
    // False means the editors did not all close, and the command gives up before its dialog opens.
    // The colours command and UserSetup start the same way.
    if (!CloseAllEditors()) return;
    if (EditCopyAllocations() == platform::mrOk) SaveWindowSettings();
  });
  OnAction("acConfigColors", [this] {
    if (!CloseAllEditors()) return;
    if (EditWindowColours() == platform::mrOk) {
      RefreshViewers();
      SaveWindowSettings();
    }
    // The item windows are laid out again in their new colours.
    target_.Post(WM_APP_TILEALL);
  });
  OnAction("acConfigConnDwgOps",
           [] { GuardedCommand("Change connection colours error: ", [] { EditConnColours(); }); });
  OnAction("mngUserSetup", [this] { UserSetup(); });
  OnAction("mngConfigInfo", [] { ConfigInfo(); });
}

// The order matters: the window settings are saved and the old values noted before the dialog can
// change them, then the differences are followed up, and only then are settings read again from a
// new master file.
void TMainWin::UserSetup() {
  if (!CloseAllEditors()) return;
  SaveWindowSettings();
  const TSetupSnapshot before = TakeSetupSnapshot();
  // A copy, because the dialog may change UserInitials and FollowInitials compares the two.
  const std::string initials = UserInitials;
  project_->RebuildReopenMenu();
  KillFlashMessages();
  ApplyUserSetup();
  FollowInitials(initials);
  const bool masterChanged = FollowUpSetupChanges(before);
  // Saved before the possible ReadConfig, so that the choices just made are stored before settings
  // are read again.
  SaveWindowSettings();
  if (masterChanged) ReadConfig();
  if (GetSettingBool(cfgFullPathInTitle) != before.FullPathInTitle) {
    // Copied out because the next line clears the name. Setting it afresh makes the project show
    // its name under the new full-path setting.
    const std::string path = project_->ProjectPath();
    project_->SetProjectFileName("");
    project_->SetProjectFileName(path);
    project_->RebuildReopenMenu();
  }
  // The settings may have been read again from another master file.
  SetProjectManagerExpanded(GetSettingBool(cfgExpandItemWindows));
  if (prjMgrPanel_->isVisible()) {
    const int width = GetSettingInt(cfgPrjMgrDockWidth);
    // The manager gets its stored width and the work area the rest: 200 of 1000 pixels gives 200
    // and 800. max keeps the second size from going negative when the stored width exceeds the
    // splitter's. Splitter1Moved then applies its rule for narrow panels, as after a drag by hand.
    splitter_->setSizes({width, std::max(0, splitter_->width() - width)});
    Splitter1Moved();
  }
  setFont(boxui::DialogFont());
  project_->RebuildReopenMenu();
}

void TMainWin::ChangeInitials() {
  KillFlashMessages();
  const std::string before = UserInitials;
  // The status goes through the dialog as a local and is stored afterwards, while UserInitials is
  // handed over directly; hence the copy taken first.
  int status = GetSettingInt(cfgUserStatus);
  AskInitials(UserInitials, status);
  SetSettingInt(cfgUserStatus, status);
  FollowInitials(before);
}

void TMainWin::FollowInitials(const std::string& Before) {
  // Each user has a recent-file list of his own.
  if (UserInitials != Before) {
    ReloadUserHistory();
    project_->RebuildReopenMenu();
  }
  // Set in either case, so the tip is right even when the initials did not change.
  Action("acMiscInitials")
      ->setToolTip(platform::PlainTip(QString::fromStdString("Current user is " + UserInitials)));
}
