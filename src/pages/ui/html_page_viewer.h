#pragma once
// THTMLPageViewer: the window of a text page whose text is HTML. It renders
// the page with a QTextBrowser that never follows a link itself: a click goes
// to FollowPageLink, which opens web links on the desktop and asks before
// anything else. Its pictures are decoded once for each file, whatever the
// addresses the page asks for them under, and only those the bounds kept.
//
// Found by the main window by its class name; reached through the properties
// "Tag" (window number), "AssocItem" (the page) and "Expanded".

#include <QWidget>
#include <string>

#include "platform/graphics.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTextBrowser;
class TBaseItem;

class THTMLPageViewer : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool Expanded READ Expanded WRITE SetExpanded)

public:
  explicit THTMLPageViewer(QMdiArea* Area);

  QMdiSubWindow* Frame() const;
  int Tag() const;
  void SetTag(int Value);
  bool Expanded() const { return fExpanded; }
  void SetExpanded(bool Value);
  void ToggleExpanded() { SetExpanded(!fExpanded); }
  void SetAssocObj(TBaseItem* Item);
  TBaseItem* AssocObj() const { return fAssocObj; }
  int Content = 0;

  // Shows page S within the bounds of BoundReceivedHtml; SrcText keeps it whole.
  void LoadFromStr(const std::string& S);
  const std::string& SrcText() const { return fSrcText; }
  void AddPopupLine(const std::string& Cap, int TagNo, int ImgIdx);
  QTextBrowser* HTMLViewer1 = nullptr;
  QMenu* PopupMenu() const { return popup_; }
  int DefFontSize() const { return fontSize_; }
  // Pictures decoded since the window was made: one for each file.
  int PicturesDecoded() const;

  // The rectangle new HTML page windows take (left, top, right, bottom).
  static platform::TRect PageViewerRect;

public slots:
  void ChangeDefFontSize(bool MakeLarger);
  void CopyAll();

protected:
  void closeEvent(QCloseEvent* E) override;
  void mouseDoubleClickEvent(QMouseEvent* E) override;

private:
  void AnchorClicked(const QUrl& Url);
  std::string fSrcText;
  bool fExpanded = false;
  TBaseItem* fAssocObj = nullptr;
  QMenu* popup_ = nullptr;
  QMenu* menu_ = nullptr;
  int fontSize_ = 10;
};
