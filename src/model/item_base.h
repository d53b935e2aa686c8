#pragma once
// TBaseItem, the base of every project item and of the design objects a beam
// owns. The item list, the project file, the main window's handlers and the
// project manager drive every item through the virtual operations below
// without knowing its class; an operation a class does not override keeps the
// base behaviour given here.
//
// Construction is in two steps, because a C++ constructor cannot reach the
// overrides of the class being built: the constructor stores the kind,
// number, window block and window kind and places the window; CreateDone()
// then applies the virtual SetId, SetWinNo and SetWinRect and sets PrtPrjOps
// from the class's DefPrint. MakeItem<T>(...) does both; use it (or call
// CreateDone yourself) wherever an item is made.
//
// Likewise the destructor closes only the base's windows (WinNo to the end of
// its block, see WindowsToBlockEnd); a class that overrides DeleteAllWindows
// calls it from its own destructor.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/item_kinds.h"
#include "model/item_windows.h"
#include "model/kq_xml.h"
#include "platform/graphics.h"
#include "platform/string_list.h"

class TBaseItem {
public:
  TBaseItem(TItemTypes Wht, int xId, int wn, TWinOps wco);
  virtual ~TBaseItem();
  TBaseItem(const TBaseItem&) = delete;
  TBaseItem& operator=(const TBaseItem&) = delete;

  // Second step of construction (see above).
  void CreateDone();

  // ---- Properties

  int Id() const { return fId; }
  int UniqueId() { return GetUniqueId(); }
  int WinNo() const { return fWinNo; }
  const platform::TRect& WinRect() const { return fWinRect; }
  const platform::TRect& DwgWinRect() const { return fDwgWinRect; }
  TItemTypes What() const { return fWhat; }
  bool Edited() const { return fEdited; }
  bool LinksSet() const { return fLinksSet; }
  platform::TStringList* Notes() { return GetNotes(); }
  bool HasOpenings() { return GetHasOpenings(); }
  bool IsSpliced() { return GetIfSpliced(); }
  std::string StlSecName() { return GetStlSecName(); }
  bool DeadLive() { return GetDeadLive(); }

  // ---- Virtual operations, in the item interface's slot order

  virtual bool GetHasOpenings() { return false; }
  virtual bool GetIfSpliced() { return false; }
  // The item's notes; nullptr when it keeps none.
  virtual platform::TStringList* GetNotes() { return nullptr; }
  // The unique id, made with NewUniqueId when it is 0.
  virtual int GetUniqueId();
  virtual std::string OpeningFailMsg(int /*HoleNo*/) { return ""; }
  // Text and script pages and stand-alone splices answer their text.
  virtual platform::TStringList* ViewText() { return nullptr; }
  virtual void SetEdited(bool Value) { fEdited = Value; }
  virtual void SetId(int Value) { fId = Value; }
  virtual void SetWhat(TItemTypes Value) {
    if (Value != fWhat) fWhat = Value;
  }
  virtual void SetWinNo(int Value) { fWinNo = Value; }
  virtual void SetWinRect(const platform::TRect& Value) { fWinRect = Value; }
  // The open output window's caption becomes GetCaption.
  virtual void UpdateCaption();
  virtual void SetScripterVars(TScripter& Scripter);
  virtual bool AutoAddOW() { return false; }
  virtual bool CanShowRC() { return false; }
  virtual bool CanShowStl() { return false; }
  virtual bool CanShowTim() { return false; }
  // The base answers a bare item of the same kind (number 0, window 0,
  // woUnknown); every item class answers a full copy of itself.
  virtual std::unique_ptr<TBaseItem> CreateCopy();
  virtual int DefPrint() { return 0; }
  // New lists; the caller owns them.
  virtual std::unique_ptr<platform::TStringList> DefPrintLines();
  virtual std::string GetCaption() { return "ITEM " + std::to_string(fId); }
  virtual std::unique_ptr<platform::TStringList> GetPrintLines(int PrintWhat);
  // Items answer their number, ":" and a description.
  virtual std::string ItemName() { return "Item " + std::to_string(fId); }
  // A picture of diagram or drawing ImageNo; the caller owns it.
  virtual std::unique_ptr<TJPEG> JPEG(int ImageNo, TBMPRect Sz);
  virtual int NoteLines() { return 0; }
  // The name of print sheet Op (one bit of PrtPrjOps).
  virtual std::string PrintDesc(int /*Op*/) { return "N/A"; }
  // May begin with a "!" or "?" mark.
  virtual std::string PrjMgrLine() { return "Item " + std::to_string(fId); }
  virtual std::string ProgramCodeStr() { return "Zv100"; }
  // True when OldId was this item's number and it now has NewId. Classes
  // that refer to other items also rewrite their references to OldId.
  virtual bool Renumber(int OldId, int NewId);
  virtual bool SetVal(int /*Key*/, bool /*Value*/) { return false; }
  virtual bool SetVal(int /*Key*/, const std::string& /*Value*/) { return false; }
  virtual bool SetVal(int /*Key*/, int /*Value*/) { return false; }
  bool SetVal(int Key, const char* Value) { return SetVal(Key, std::string(Value)); }
  virtual std::string GetStlSecName() { return ""; }
  // True when the item refers to item xId (brought-forward loads, connections).
  virtual bool UsesId(int /*xId*/) { return false; }
  // Adds the numbers of the items whose results this item's results take
  // (AnyItem: it may read any); unlike UsesId it marks nothing changed.
  virtual void ListSources(std::vector<int>& /*Ids*/) {}
  // True when the item, once marked edited, works itself out when it is shown
  // or asked for: a refresh with none of its windows open need only mark it.
  virtual bool WorksOutWhenAsked() { return false; }
  virtual int ValidPrtOps() { return 0; }
  virtual void AddQALines(platform::TStringList& /*ts*/) {}
  virtual void AddSaveLines(platform::TStringList& /*ts*/) {}
  virtual void AddSummaryLines(platform::TStringList& /*ts*/) {}
  virtual void Clear();
  virtual void ClearNotes() {}
  virtual void CopyFrom(TBaseItem* /*p*/) {}
  virtual void CreatePDF(const std::string& /*fn*/) {}
  // Closes the windows WinNo to the end of its block.
  virtual void DeleteAllWindows();
  virtual void PrintDiag(int /*DiagNo*/) {}
  virtual void RCDisp(TDispOps /*TDO*/) {}
  virtual void ReadUTP(std::string& /*fn*/) {}
  // Disp(False) when the output window is open.
  virtual void Refresh(int DebugTrack);
  virtual void RetagWin(int NewTag);
  virtual void SetLinks() { fLinksSet = true; }
  virtual void StlDisp(TDispOps /*TDO*/) {}
  virtual void TimDisp(TDispOps /*TDO*/) {}
  virtual void Touch() { SetEdited(false); }
  virtual void XMLSaveToNode(const TXmlNode& /*Node*/) {}
  // Items show their output window; BTF brings it to the front.
  virtual void Disp(bool /*BTF*/) {}
  virtual void Edit() {}
  virtual void MakeLoads(float /*x*/) {}
  virtual void Process(std::string& /*lcm*/) {}
  virtual void XMLReadFromNode(const TXmlNode& /*Node*/) {}

  // Not a slot of the interface, but overridable.
  virtual bool GetDeadLive() { return true; }

  // ---- Static operations

  static constexpr int AnyItem = -1;
  // True when a window WinNo to the end of its block is open.
  bool AnyWindowOpen() const;
  // How many window numbers run from WinNo to the end of its block of
  // ItemWinBlock: the whole block for an item, the rest of it for a design a
  // beam numbers inside its own (which reaches no further, into the next
  // item's); none for a number below the items' (a copy kept for Paste).
  int WindowsToBlockEnd() const;

  // Stores the unique id and raises UniqueIdCounter to it; an id beyond
  // MaxUniqueId is stored as 0 (a new one is made when it is next asked for).
  void SetUniqueId(int Value);
  void SetDwgWinRect(const platform::TRect& Value) { fDwgWinRect = Value; }
  // NextViewerRect := WinRect (left, top, width, height).
  void SetViewerPos();
  void AddToBoth(const std::string& Line);
  void AddParaToBoth(const std::string& Line);
  void AddPrintPara(const std::string& Line);
  void AddNotesToBoth(platform::TStringList* Notes);

  // The print options (PrtPrjOps) from the value a file gives (null when it
  // has none: Missing is taken), a number masked by Valid. A text that is no
  // whole number is told and kept as given, the item's default sheets marked
  // meanwhile, never none; it is written back while they stand so.
  void ReadPrintOptions(const char* Value, int Missing, int Valid);
  // Writes them as attribute Name.
  void WritePrintOptions(const TXmlNode& Node, const std::string& Name) const;

  // ---- Public fields

  int LastWinId = 0;
  bool ShowLinkLoads = false;
  TWinOps WinCloseOp = woUnknown;
  int PrtPrjOps = 0;  // bit k: print sheet k (0..9); 0: not printed with the project
  bool Chk = false;
  bool MemberOK = false;
  bool IsNew = false;
  // Held in the item itself: two allocations an item are felt on a large open.
  platform::TStringList DispLines;
  platform::TStringList PrintLines;
  std::string ScriptCaption;
  std::string ScriptPrjMgrLine;

protected:
  TItemTypes fWhat = Nul;
  bool fEdited = false;

private:
  bool fPrintOpsHeld = false;  // a text that was no number kept
  std::string fPrintOpsKept;   // as the file gave it
  int fPrintOpsStandIn = 0;    // the options marked in its place
  platform::TRect fWinRect;
  platform::TRect fDwgWinRect;
  int fId = 0;
  int fUniqueId = 0;
  bool fLinksSet = false;
  int fWinNo = 0;
};

// Makes an item and completes its construction.
template <class T, class... Args>
std::unique_ptr<T> MakeItem(Args&&... args) {
  auto item = std::make_unique<T>(std::forward<Args>(args)...);
  item->CreateDone();
  return item;
}

// While one lives, the items made take the main window's working area as it
// was when the first of them asked: a project read makes an item (and its
// parts) hundreds of times over, and nothing is placed until it ends.
class TWorkAreaHeld {
public:
  TWorkAreaHeld();
  ~TWorkAreaHeld();
  TWorkAreaHeld(const TWorkAreaHeld&) = delete;
  TWorkAreaHeld& operator=(const TWorkAreaHeld&) = delete;
};

// The default window rectangle of item xId in a working area of W x H pixels.
// Throws platform::EIntOverflow when the arithmetic overflows.
platform::TRect DefaultItemWinRect(int xId, int W, int H);

// From the last line back: each line is right-trimmed and deleted when then
// empty, up to the first line that is not empty (kept, right-trimmed).
void TrimNotes(platform::TStringList* Notes);
// Appends notes to an output line list: tagged notes line by line, plain notes
// reflowed into "<n><@>" paragraphs with the indent tag of Indent (1 or 2).
void MergeNotes(platform::TStringList* Notes, platform::TStringList* Dest, int Indent, bool BlankFirst);
