#pragma once
// Tabs drawn in the tab colours of the settings instead of by the style.

#include <QRect>
#include <QString>

class QPainter;
class QTabBar;

// Draws one tab in the colour of its index (0 to 7); platform::ERangeError
// for any other index.
void DrawColouredTab(QPainter& Painter, int TabIndex, const QRect& Rect, const QString& Caption, bool Active);

// Every tab of the bar is drawn with DrawColouredTab from now on.
void UseColouredTabs(QTabBar* TabBar);
// Back to the style's drawing.
void ResetTabDrawing(QTabBar* TabBar);
// True while the bar's tabs are drawn with DrawColouredTab.
bool TabsColoured(const QTabBar* TabBar);
