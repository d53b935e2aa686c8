#pragma once
// TJxTimberPost, the project item for a timber post or stud: a solid or
// glulam rectangle (several members side by side are entered as one width,
// "2no 47"), under axial load and moments about both axes, designed to
// EN 1995-1-1 with the UK National Annex. Each load combination is checked
// with the k_mod of its own shortest action: permanent actions alone, and all
// actions with the imposed loads' duration class; the one that uses more of
// the member governs the sheet.

#include <functional>
#include <memory>
#include <string>

#include "columns/base_column.h"
#include "columns/column_data.h"
#include "columns/timber_post_check.h"
#include "platform/message_carrier.h"

class TJxTimberPost : public TBaseColumn {
public:
  TJxTimberPost(TItemTypes Wht, int xId, int wn, TWinOps wco);
  ~TJxTimberPost() override;

  // Opens the post editor for an item (installed by the windows side).
  static std::function<void(int ItemId)> OpenEditor;

  // ---- Item operations
  std::unique_ptr<TBaseItem> CreateCopy() override;
  int DefPrint() override { return 2; }
  std::string GetCaption() override;
  std::string ItemName() override { return "Timber post/stud"; }
  std::string PrintDesc(int Op) override { return Op == 2 ? "Post/stud" : "N/A"; }
  std::string PrjMgrLine() override;
  bool Renumber(int OldId, int NewId) override;
  int ValidPrtOps() override { return 3; }
  void AddQALines(platform::TStringList& ts) override;
  void AddSummaryLines(platform::TStringList& ts) override;
  void ClearNotes() override { Data.Notes.Clear(); }
  platform::TStringList* GetNotes() override { return &Data.Notes; }
  void TimDisp(TDispOps TDO) override;
  void XMLSaveToNode(const TXmlNode& Node) override;
  void Disp(bool BTF) override;
  void Edit() override;
  void XMLReadFromNode(const TXmlNode& Node) override;
  bool Calc(bool CheckAll) override;
  std::string GetFlagMsg() override { return FlagMsg(Data.FlagIf()); }
  bool GetShowDetails() override { return Data.ShowDetails(); }
  std::string Name() override;
  void AutoSelect() override;

  std::string HintLine();

  // ---- Grade
  // The grade at Data.TimGradeNo; the table's first grade when the index lies
  // outside it. Raises platform::Exception when the table is empty.
  const TTimGrade& Grade() const;
  // The same, or nullptr when the table is empty.
  const TTimGrade* GradeOrNull() const;
  // The name the post saves: the grade's, or the name read from a file while
  // the table lacks it and no grade has been chosen since.
  std::string GradeName() const;
  // A grade name read from a file that the table does not hold; empty otherwise.
  const std::string& MissingGrade() const { return fMissingGrade; }
  void SetMissingGrade(const std::string& Name) {
    fMissingGrade = Name;
    fGradeKept = true;
  }
  bool IsGlulam() const {
    const TTimGrade* g = GradeOrNull();
    return g && IsGlulamGrade(g->Spec);
  }

  // The grade of the sole plate and head binder: the one named, or the
  // table's weakest in compression across the grain when none is; nullptr
  // when the name is not in the table or the table is empty.
  const TTimGrade* PlateGrade() const;

  float utBuckCapY() const { return futBuckCapY; }
  float utBuckCapZ() const { return futBuckCapZ; }

  // ---- Results of the last check
  float b = 0;                           // mm
  float d = 0;                           // mm
  float futMomY = 0, futMomZ = 0;        // kNm
  float futMomCapY = 0, futMomCapZ = 0;  // kNm
  float futRatioY = 0, futRatioZ = 0;    // combined checks 1 and 2
  float TotLoad = 0;                     // design axial load of all actions, kN
  // The combinations checked, each with the k_mod of its shortest action:
  // [0] all actions, then the actions of each longer class alone (the
  // permanent ones first, where the post carries others as well), then
  // each class's arrangements with the variable loads of a face left off
  // (beams on opposite faces) or in uplift; none twice.
  static constexpr int MaxCombinations = 56;
  int CombinationCount = 0;
  TTimberPostActions Combination[MaxCombinations];
  TTimberPostResult Result[MaxCombinations];
  std::string CombinationName[MaxCombinations];
  int Governing = 0;  // index into Result

  TTimPostData Data;

private:
  // Runs one stage of the check; an exception fails the design with its reason.
  void Stage(const std::string& Text, const std::function<void()>& Run);
  bool ReadSize(std::string& Text, float& Value);
  void WriteHeading();
  void WriteCombinations();
  void WriteStrengths(const TTimberPostResult& r, const TTimberPostActions& a);
  void WriteTension(const TTimberPostResult& r);
  void WriteCompression(const TTimberPostResult& r, bool AboutY);
  void WriteBending(const TTimberPostResult& r, bool AboutY);
  void WriteCombined(const TTimberPostResult& r);
  void WriteLtbCombined(const TTimberPostResult& r);
  void WriteBearing(const TTimberPostResult& r);
  void WriteNotChecked(const TTimberPostResult& r);
  bool FlagOver(double Ratio) const;
  // What cannot be checked is never a pass: the reason stands on the sheet; false.
  bool Incomplete(const std::string& Why, const std::string& Head = "Data incomplete: ");

  std::string fMissingGrade;
  // Set while the grade read is kept: a blank one too, which names nothing.
  bool fGradeKept = false;
  bool fCheckAll = true;
  // The lateral buckling length as typed (blank: the default) and its value, m.
  std::string fLTBText;
  float fLTBLength = 0;
};

// What keeps a post's width or depth text (mm, or typed with its unit) from
// being used: "is not entered", "is not a length", "is not above 0"; "" when it can.
std::string PostSizeTextProblem(const std::string& Text);
// The grade of least f_c,90,k in the timber grade table (the first of
// equals); nullptr when the table is empty.
const TTimGrade* WeakestPlateGrade();
// A load-duration class from the first letter of its text (P, L, M, S, I;
// anything else is permanent).
TTimLoadDur TimLoadDurOfText(const std::string& Text);

// Registers the post's item class (kind whTimPost).
void RegisterTimberPostItem();
// The main window's answer with a post's record (WM_APP_GETCOLDATA); other
// items go to the answer registered before.
void RegisterTimberPostQueries(platform::MessageTarget& Target);
