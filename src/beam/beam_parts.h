#pragma once
// The objects a beam owns whose classes live in higher subsystems: its steel,
// timber and concrete designs, its web openings and its splice. The beam holds
// each through the interface below and makes it on first use with the factory
// that the owning subsystem registered (RegisterBeamDesign). Every operation
// has a quiet default, so a design implements only what it has.
//
// A kind nobody registered has no object: the beam keeps the element it read
// for it and writes it back unchanged, and its sheet says the design is not
// available.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/project_actions.h"
#include "model/item_kinds.h"
#include "model/kq_xml.h"
#include "model/pictures.h"
#include "platform/graphics.h"
#include "platform/string_list.h"

class TBeamLoadList;
class TBearings;

enum class TBeamPartKind { Steel, Timber, RC, WebOpenings, Splice };
constexpr int BeamPartKindCount = 5;

// One design (or the openings, or the splice) of a beam.
class TBeamPart {
public:
  virtual ~TBeamPart() = default;

  // ---- Identity, kept in step with the beam
  virtual void SetId(int /*Id*/) {}
  virtual void SetUniqueId(int /*UniqueId*/) {}
  virtual void SetWinNo(int /*WinNo*/) {}
  virtual void SetWinRect(const platform::TRect& /*R*/) {}
  virtual void SetWhat(TItemTypes /*Kind*/) {}
  // The beam's load list; the part never owns it.
  virtual void SetLoads(TBeamLoadList* /*Loads*/) {}
  // True when the part refers to OldId and now refers to NewId.
  virtual bool Renumber(int /*OldId*/, int /*NewId*/) { return false; }
  virtual void RetagWin(int /*NewTag*/) {}
  // True when the part refers to item xId (bearing loads brought forward).
  virtual bool UsesId(int /*xId*/) { return false; }
  // Adds the items it brings forward from; marks nothing changed.
  virtual void ListSources(std::vector<int>& /*Ids*/) {}

  // ---- Calculation
  virtual void SetEdited(bool Value) { edited_ = Value; }
  virtual bool Edited() const { return edited_; }
  // Checks the chosen section, or selects one.
  virtual void AutoSelect() {}
  virtual void Refresh() {}
  // The own weight of the chosen section, kg/m.
  virtual float OWkgm() { return 0; }
  // The section values of the beam's analysis table.
  virtual ABlock SectionBlock() { return {}; }
  virtual bool Spliced() { return false; }
  // The web openings: how many there are.
  virtual int OpeningCount() { return 0; }
  // The design's two bearings; nullptr for a part that has none.
  virtual TBearings* Bearings() { return nullptr; }

  // ---- What the steel check sets (a steel design answers)
  // The next calculation checks the chosen section only.
  virtual void SetCheckOnly() {}
  virtual void SetSectionByName(const std::string& /*Name*/) {}
  // Sections side by side, 1 to 3; other counts are ignored.
  virtual void SetSectionCount(int /*Count*/) {}
  // The design's steel grade (TStlGrade); -1 for a part without one.
  virtual int SteelGrade() { return -1; }

  // ---- Output
  virtual void Disp(bool /*BringToFront*/) {}
  virtual void Edit() {}
  virtual std::string Caption() { return ""; }
  // The chosen section, short (project manager) and extended (tables).
  virtual std::string ShortSectName() { return ""; }
  virtual std::string ExtSectName() { return ""; }
  // Empty when the member passes.
  virtual std::string FailMsg() { return ""; }
  // The largest ratio of action to resistance of the part's checks, per
  // cent, with the check's name; 0 for a part that gives none.
  virtual double Utilisation(std::string& /*Name*/) { return 0; }
  // The fail message of one opening (from 0) of a part that has openings.
  virtual std::string OpeningFailMsg(int /*Index*/) { return ""; }
  virtual bool Flagged() { return false; }
  virtual bool ShowDetails() { return false; }
  virtual void SetShowDetails(bool /*Value*/) {}
  virtual std::unique_ptr<platform::TStringList> PrintLines() {
    return std::make_unique<platform::TStringList>();
  }
  virtual std::unique_ptr<platform::TStringList> DispLines() { return PrintLines(); }
  virtual void AddSummaryLines(platform::TStringList& /*ts*/) {}
  virtual void AddQALines(platform::TStringList& /*ts*/) {}
  virtual void ClearNotes() {}
  // What a new design took from the last design of its kind, for its editor
  // to tell the user; empty when nothing was carried over.
  virtual std::string CarriedOver() { return ""; }
  // The design's own analysis table (RC); nullptr when it has none.
  virtual std::unique_ptr<platform::TStringList> AnalysisLines() { return nullptr; }
  // The design's drawing as picture ImageNo; nullptr when it has none.
  virtual std::unique_ptr<TJPEG> Picture(int /*ImageNo*/, TBMPRect /*Sz*/) { return nullptr; }

  // ---- Data
  // The part's inputs become the defaults of the next new beam of its kind.
  virtual void MakeDefault() {}
  // Takes the inputs (not the results) of another part of the same kind.
  virtual void AssignFrom(TBeamPart& /*Source*/) {}
  virtual void XMLSaveToNode(const TXmlNode& /*Node*/) {}
  virtual void XMLReadFromNode(const TXmlNode& /*Node*/) {}

private:
  bool edited_ = true;
};

// Makes the part of a beam: its item id, its window number (the beam's plus
// the part's offset) and the beam's kind.
using TBeamPartFactory = std::function<std::unique_ptr<TBeamPart>(int ItemId, int WinNo, TItemTypes Kind)>;

void RegisterBeamDesign(TBeamPartKind Kind, TBeamPartFactory Factory);
void UnregisterBeamDesign(TBeamPartKind Kind);
bool BeamDesignRegistered(TBeamPartKind Kind);
// nullptr when nobody registered the kind.
std::unique_ptr<TBeamPart> MakeBeamPart(TBeamPartKind Kind, int ItemId, int WinNo, TItemTypes BeamKind);

// Window-number offsets of the parts from the beam's own number.
constexpr int BeamPartWinOffset(TBeamPartKind Kind) {
  switch (Kind) {
    case TBeamPartKind::Steel:
      return 1;
    case TBeamPartKind::Timber:
      return 3;
    case TBeamPartKind::WebOpenings:
      return 5;
    case TBeamPartKind::Splice:
      return 8;
    case TBeamPartKind::RC:
      return 10;
  }
  return 0;
}
// Each part's windows (its sheet, and a splice's drawing after it) lie in the beam's block,
// so that whatever closes or renumbers the beam's windows takes them too.
static_assert([] {
  for (TBeamPartKind k : {TBeamPartKind::Steel, TBeamPartKind::Timber, TBeamPartKind::WebOpenings,
                          TBeamPartKind::Splice, TBeamPartKind::RC})
    if (BeamPartWinOffset(k) + 1 >= ItemWinBlock) return false;
  return true;
}());

// The project-file element of a part ("STEEL", "TIMBER", "RC", "OPENINGS").
const char* BeamPartElement(TBeamPartKind Kind);
// What the sheet says of a part nobody registered.
std::string BeamPartUnavailableText(TBeamPartKind Kind);

// How many times a beam's design has been checked or selected: a plain count
// the tests read to see that no work is repeated.
long& DesignCheckCount();

// A part that is one design object of a higher subsystem (a calculated item
// that carries the beam's identity): the forwards every such design shares.
// D makes, shows and writes itself; the part adds what differs.
template <class D>
class TDesignPart : public TBeamPart {
public:
  D& Design() { return *design_; }

  void SetUniqueId(int UniqueId) override { design_->SetUniqueId(UniqueId); }
  void SetWinNo(int WinNo) override { design_->SetWinNo(WinNo); }
  void SetWinRect(const platform::TRect& R) override { design_->SetWinRect(R); }
  void SetLoads(TBeamLoadList* Loads) override { design_->SetLoads(Loads); }
  void RetagWin(int NewTag) override { design_->RetagWin(NewTag); }

  bool Edited() const override { return design_->Edited(); }
  void AutoSelect() override {
    ++DesignCheckCount();
    design_->AutoSelect();
  }
  void Refresh() override {
    ++DesignCheckCount();
    design_->AutoSelect();
  }
  float OWkgm() override { return design_->OWkgm(); }

  std::string Caption() override { return design_->GetCaption(); }
  std::string FailMsg() override { return design_->FailMsg(0); }
  bool Flagged() override { return design_->MemberFlagged(); }
  void AddSummaryLines(platform::TStringList& ts) override { design_->AddSummaryLines(ts); }

protected:
  explicit TDesignPart(std::unique_ptr<D> Design) : design_(std::move(Design)) {}
  std::unique_ptr<D> design_;
};
