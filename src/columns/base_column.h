#pragma once
// TBaseColumn, the base of the two column items (steel stanchion, timber
// post): the column's load list, the totals the checks and other items read,
// the reaction a column hands to items that bring it forward, renumbering of
// the references in its loads, and what both items save of their loads and notes.
// Other items reach a column only through the main window's messages.

#include <memory>
#include <string>

#include "columns/column_data.h"
#include "columns/column_loads.h"
#include "model/calc_item.h"
#include "model/kq_xml.h"
#include "model/size_fields.h"
#include "platform/string_list.h"

class TBaseColumn : public TCalcItem {
public:
  // A new column: an empty load list owned by xId with effective lengths 1.0L; IsNew.
  TBaseColumn(TItemTypes Wht, int xId, int wn, TWinOps wco);
  ~TBaseColumn() override;

  // ---- What the items fill in
  virtual std::string GetFlagMsg() { return ""; }
  virtual bool GetShowDetails() { return true; }
  virtual std::string Name() { return ""; }
  // Recalculate (the stanchion also selects its section).
  virtual void AutoSelect() {}
  // The item's input record, which the main window hands to whoever asks
  // for a column's data; nullptr in the base.
  virtual TBaseColData* ColumnData() { return nullptr; }

  // ---- Overrides
  // Marking edited also empties every cached total of the list.
  void SetEdited(bool Value) override;
  void SetId(int Value) override;
  // A copy of PrintLines (after AutoSelect when edited); nullptr after an error.
  std::unique_ptr<platform::TStringList> GetPrintLines(int PrintWhat) override;
  bool Renumber(int OldId, int NewId) override;
  bool UsesId(int xId) override;
  void ListSources(std::vector<int>& Ids) override { Loads.ListSources(Ids); }
  // Copies the load list of another column, then AutoSelect.
  void CopyFrom(TBaseItem* p) override;
  void Touch() override { AutoSelect(); }
  // Either reaction: the unfactored axial loads by duration.
  void FillReacts(int ReactNo, TDurValueArray& TDV) override;

  // Empties both line lists and writes "NO LOAD ENTERED".
  void SetNoLoadsMessage();
  // The summary lines of what the column hands on, to two decimals as its
  // load table prints them: its axial load unfactored and factored, and where
  // an arrangement pulls it, the least design axial load (its holding-down
  // force). Gives the number of lines added.
  int AddAxialLoadSummary(platform::TStringList& ts);

  // ---- Totals (kN, kNm)
  float TotDeadUnf() { return Loads.GetTotDead(eqNoFactor); }
  float TotLiveUnf() { return Loads.GetTotLive(eqNoFactor); }
  float TotLoadUnf() { return Loads.GetTotLoad(eqNoFactor); }
  float TotDeadFact();
  float TotLiveFact();
  float TotLoadFact();
  float DesTotMomentMaj() { return Loads.DesTotMomentMaj(); }
  float DesTotMomentMin() { return Loads.DesTotMomentMin(); }
  float NetMomentMaj() { return Loads.NetMomentMaj(); }
  float NetMomentMin() { return Loads.NetMomentMin(); }

  // ---- Read through to the list
  const std::string& Location() const { return Loads.Location(); }
  float Lengthm() const { return Loads.Lengthm(); }
  float LenAbove() const { return Loads.LenAbove(); }
  bool ExtendsAbove() const { return Loads.ExtendsAbove(); }
  const std::string& EffLenXPMajor() const { return Loads.EffLenXPMajor(); }
  const std::string& EffLenXPMinor() const { return Loads.EffLenXPMinor(); }

  // Declared for both items; each keeps its own results.
  float fAddMomentMaj = 0;
  float fAddMomentMin = 0;
  float futBuckCapY = 0;
  float futBuckCapZ = 0;
  float futMnRd = 0;
  std::string LoadLine;

  TColLoadList Loads;
};

// ---- What both items' elements share

// "LeMajor" and "LeMinor" (file format) into the list's effective lengths; a
// missing attribute reads as "1.0L", a "0" stays restrained. A text that is
// no length, or one below 0, is kept for the user to correct and reported;
// the check refuses it. A blank one is kept in Unread, refusing the item.
void ReadColumnEffLengths(const TXmlNode& Node, TColLoadList& Loads, TUnreadSizes& Unread);
// "NoteLines" and a child "NOTES" with "Line_1" .. "Line_n".
void SaveColumnNotes(const TXmlNode& Node, const platform::TStringList& Notes);
// The lines held in "NOTES", up to "NoteLines" and MaxColumnNoteLines; a count
// that disagrees with the lines held is reported in the read's error box.
void ReadColumnNotes(const TXmlNode& Node, platform::TStringList& Notes, int OwnerId);
constexpr int MaxColumnNoteLines = 1000;

// A number of the element in file format ("." for the point). Absent, it is
// Default. False when the text is no number or the value lies outside
// [Min, Max]: Value then holds what was read (NaN for no number), for the
// caller to report and replace.
bool ReadColumnNumber(const TXmlNode& Node, const char* Name, double Default, double Min, double Max,
                      double& Value);
// The read's box about a value the column cannot take as the file gives it,
// which it keeps as given and saves back.
void ReportColumnValue(int Item, const std::string& Problem);
// "Length" (m, 0 to MaxColumnLengthm); anything else is kept as given in
// Unread, reported, and read as 0 for the check to refuse it with its reason.
float ReadColumnLength(const TXmlNode& Node, const char* Name, int Item, const std::string& What,
                       TUnreadSizes& Unread);

// A QA line of a column: unique id + "," + key + "," + value, the value's free
// text quoted as the QA file needs (numbers go in as QANumber texts).
std::string ColumnQALine(int UniqueId, const std::string& Key, const std::string& Value);
