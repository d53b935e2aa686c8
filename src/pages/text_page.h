#pragma once
// Text pages: a project text (kind PTP), whose lines are kept in the project
// file, and a user text page (kind UTP), whose lines live in a text file the
// project names. A text whose first line starts with "<HTML>" is an HTML page
// and is shown in the HTML page window. The windows are reached through
// PageWindows().

#include <memory>
#include <string>

#include "model/item_base.h"
#include "platform/string_list.h"

class TTextPage : public TBaseItem {
public:
  TTextPage(TItemTypes Wht, int xId, int wn, TWinOps wco);

  platform::TStringList CoreText;
  std::string SourceFile;  // the user text file; empty for a project text
  bool LinkLines = false;  // runs of plain lines are shown as word-wrapped paragraphs
  // The file, outside the project's folder, was not to be read: the page
  // says so instead, and its text is never written over the file.
  bool FileNotRead = false;
  // The name the project file gave SourceFile and the folder it was taken
  // from: written back as it was while the page keeps that file.
  std::string NamedAs, NamedIn;

  platform::TStringList* ViewText() override;
  std::unique_ptr<TBaseItem> CreateCopy() override;
  int DefPrint() override { return 2; }
  std::string GetCaption() override;
  std::unique_ptr<platform::TStringList> GetPrintLines(int PrintWhat) override;
  std::string ItemName() override;
  std::string PrintDesc(int Op) override { return Op == 2 ? "Text page" : "N/A"; }
  std::string PrjMgrLine() override;
  int ValidPrtOps() override { return 3; }
  void AddQALines(platform::TStringList& ts) override;
  void AddSummaryLines(platform::TStringList& ts) override;
  void CopyFrom(TBaseItem* p) override;
  void ReadUTP(std::string& FileName) override;
  void XMLSaveToNode(const TXmlNode& Node) override;
  void Disp(bool BringToFront) override;
  void Edit() override;
  void XMLReadFromNode(const TXmlNode& Node) override;

  bool IsHTML() const;
  void DispHTML(bool BringToFront);
  // True when the text was written to SourceFile (a file is asked for when
  // there is none); False when the user cancelled or refused, or it failed.
  bool SaveText();
  void SaveTextAs();
  void Convert();
  bool IsUserPage() const { return fWhat == UTP; }
};

// The lines a page shows: with Link, runs of plain lines joined into "<@>"
// paragraphs; a line that is empty, holds a mark-up tag or starts with "!"
// stands alone.
platform::TStringList LinkedLines(const platform::TStringList& Text, bool Link);

// Forgets this session's answers about user text files outside a project's
// folder (tests).
void ResetTextFileAnswers();

// Registers the item classes of the pages (text pages and OLE pages).
void RegisterPageItemClasses();
