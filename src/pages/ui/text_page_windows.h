#pragma once
// The windows of text pages: the output window (TViewer) of a plain page and
// the HTML page window of an HTML page, installed into PageWindows().

class TTextPage;
class THTMLPageViewer;

void InstallTextPageWindows();
void ShowTextPage(TTextPage& Page, bool BringToFront);
THTMLPageViewer* ShowHTMLPage(TTextPage& Page, bool BringToFront);
