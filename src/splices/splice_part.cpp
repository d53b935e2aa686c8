/*
 * Holds the splice of a beam as one of its parts and passes the part's calls on to it. A table of
 * makers, filled by RegisterSplicePart, supplies the splice object when SetSpliceType picks a
 * type, so registration has to come before a type is chosen or read. A splice read with a type
 * that is not recognised is kept as raw XML instead, reported as not checked and written back
 * unchanged. Results are worked out on demand: FailMsg and Utilisation recalculate when the splice
 * is edited or has no print lines.
 */
#include "splices/splice_part.h"

#include <cmath>

#include <array>

#include "beam/beam.h"
#include "core/message_boxes.h"
#include "model/item_list.h"
#include "model/markup.h"
#include "model/size_fields.h"
#include "splices/ep_splice.h"
#include "splices/fp_splice.h"

namespace {

// A static inside the function is built on first use, so registering works however early it is
// called. The type's number is the index and must stay below 5.
std::array<TBeamSpliceMaker, 5>& Makers() {
  static std::array<TBeamSpliceMaker, 5> makers;
  return makers;
}

}  // namespace

// Replaces whatever maker the type had; a null one empties the slot, and SetSpliceType then makes
// no splice for that type.
void RegisterBeamSpliceMaker(TSpliceType Type, TBeamSpliceMaker Maker) {
  Makers()[static_cast<std::size_t>(Type)] = std::move(Maker);
}

TSplicePart::TSplicePart(int ItemId, int WinNo) : itemId_(ItemId), winNo_(WinNo) {}

void TSplicePart::SetSpliceType(TSpliceType Type) {
  // A type chosen replaces one kept as given.
  kept_.reset();
  keptWhy_.clear();
  // Choosing the present type again keeps the splice and its data; a different type destroys the
  // old splice before a new one is made.
  if (Type == SpliceType()) return;
  splice_.reset();
  if (Type != sptBeamEndPlate && Type != sptBeamFlangePlate) return;
  if (const TBeamSpliceMaker& make = Makers()[static_cast<std::size_t>(Type)])
    splice_ = make(itemId_, winNo_);
  if (splice_) {
    // A new splice knows nothing of an id set on the part earlier, so it is handed over here; 0
    // means none has been set.
    if (uniqueId_) splice_->SetUniqueId(uniqueId_);
    splice_->SetEdited(true);
  }
}

void TSplicePart::SetId(int Id) {
  itemId_ = Id;
  if (splice_) splice_->SetId(Id);
}

void TSplicePart::SetUniqueId(int UniqueId) {
  uniqueId_ = UniqueId;
  if (splice_) splice_->SetUniqueId(UniqueId);
}

void TSplicePart::SetWinNo(int WinNo) {
  winNo_ = WinNo;
  if (splice_) splice_->SetWinNo(WinNo);
}

void TSplicePart::SetWinRect(const platform::TRect& R) {
  if (splice_) splice_->SetWinRect(R);
}

bool TSplicePart::Renumber(int OldId, int NewId) { return splice_ && splice_->Renumber(OldId, NewId); }

void TSplicePart::RetagWin(int NewTag) {
  winNo_ = NewTag;
  if (splice_) splice_->RetagWin(NewTag);
}

void TSplicePart::SetEdited(bool Value) {
  // Both flags are set because Edited reads the splice's while there is one and the part's own
  // otherwise.
  TBeamPart::SetEdited(Value);
  if (splice_) splice_->SetEdited(Value);
}

bool TSplicePart::Edited() const { return splice_ ? splice_->Edited() : TBeamPart::Edited(); }

void TSplicePart::Refresh() {
  if (splice_) splice_->Refresh(0);
}

void TSplicePart::Disp(bool BringToFront) {
  if (splice_) splice_->Disp(BringToFront);
}

std::string TSplicePart::Caption() { return splice_ ? splice_->WindowCaption() : ""; }

std::string TSplicePart::FailMsg() {
  // Sheet mark-up, as the splice's own verdict is.
  if (kept_) return "Splice not checked: " + SheetText(keptWhy_);
  if (!splice_) return "";
  // Without this a changed or never calculated splice would give a verdict that does not belong to
  // its present data.
  if (splice_->Edited() || splice_->PrintLines.Count() == 0) splice_->Recalc(true);
  return splice_->FailMsg(0);
}

// Returns the larger of the moment and shear utilisations in percent, and names it in Name. An
// action of -80 against a resistance of 100 gives 80. With no splice, or nothing above zero, it
// returns 0 and leaves Name as the caller had it.
double TSplicePart::Utilisation(std::string& Name) {
  if (!splice_) return 0;
  if (splice_->Edited() || splice_->PrintLines.Count() == 0) splice_->Recalc(true);
  const TBaseSpliceData& d = splice_->SpliceData();
  double u = 0;
  auto take = [&](double Action, double Resistance, const char* What) {
    if (!(Resistance > 0)) return;  // a resistance not above zero fails the splice, which says so
    const double r = std::fabs(Action) * 100 / Resistance;
    if (r > u) {
      u = r;
      Name = What;
    }
  };
  take(d.BMDes(), splice_->BMUlt, "splice moment resistance");
  take(d.SFDes(), splice_->SFUlt, "splice shear resistance");
  return u;
}

std::unique_ptr<platform::TStringList> TSplicePart::PrintLines() {
  if (kept_) {
    auto ts = std::make_unique<platform::TStringList>();
    ts->Add("<e>Splice not checked: " + SheetText(keptWhy_));
    return ts;
  }
  if (!splice_) return std::make_unique<platform::TStringList>();
  return splice_->GetPrintLines(0);
}

void TSplicePart::AddSummaryLines(platform::TStringList& ts) {
  if (splice_) splice_->AddSummaryLines(ts);
}

void TSplicePart::AddQALines(platform::TStringList& ts) {
  if (!splice_) return;
  if (uniqueId_) splice_->SetUniqueId(uniqueId_);
  splice_->AddQALines(ts);
}

// The type is set first so that both sides hold the same kind of splice; the casts then pick the
// end plate or the flange plate data to copy. A source that is not a splice part changes nothing.
void TSplicePart::AssignFrom(TBeamPart& Source) {
  auto* s = dynamic_cast<TSplicePart*>(&Source);
  if (!s) return;
  SetSpliceType(s->SpliceType());
  auto* to = dynamic_cast<TBaseEPSplice*>(splice_.get());
  auto* from = dynamic_cast<TBaseEPSplice*>(s->splice_.get());
  if (to && from) to->GetData().Assign(from->GetData());
  auto* fpTo = dynamic_cast<TBaseFPSplice*>(splice_.get());
  auto* fpFrom = dynamic_cast<TBaseFPSplice*>(s->splice_.get());
  if (fpTo && fpFrom) fpTo->GetData().Assign(fpFrom->GetData());
  // The copied data has not been calculated here, so the edited mark makes the next verdict
  // recalculate.
  if (splice_) splice_->SetEdited(true);
}

void TSplicePart::XMLSaveToNode(const TXmlNode& Node) {
  if (kept_) {
    Node.CopyFrom(TXmlNode(kept_->document_element()));
    return;
  }
  if (splice_) splice_->XMLSaveToNode(Node);
}

void TSplicePart::XMLReadFromNode(const TXmlNode& Node) {
  const std::string type = Node.ReadAttributeString("Type", "");
  // This also clears anything kept from an earlier read. A node without a Type attribute ends as
  // no splice, with no message.
  SetSpliceType(type == "End plate"      ? sptBeamEndPlate
                : type == "Flange plate" ? sptBeamFlangePlate
                                         : sptNone);
  if (splice_) {
    splice_->XMLReadFromNode(Node);
  } else if (Node.HasAttribute("Type")) {
    // Never dropped as no splice: kept whole, as given.
    kept_ = std::make_unique<pugi::xml_document>();
    // The copy lives in the part's own document, so it outlasts the one being read.
    kept_->append_copy(Node.Raw());
    keptWhy_ = "splice type \"" + UnreadSizeShown(type) + "\" is none of End plate and Flange plate";
    ShowErrorBox("Error", "Error reading splice data", "Item " + std::to_string(itemId_) + ": " + keptWhy_);
  }
}

TSplicePart* SplicePartOf(TBeam* Beam) {
  return Beam ? dynamic_cast<TSplicePart*>(Beam->ExistingPart(TBeamPartKind::Splice)) : nullptr;
}

TBaseSplice* BeamSplice(int Id) {
  if (Id <= 0 || ProjectItemCount() == 0) return nullptr;
  auto* b = dynamic_cast<TBeam*>(ItemId(Id));
  // A beam fresh from a file is worked out before its splice part is looked for.
  if (b) b->WorkOutIfJustRead();
  TSplicePart* p = SplicePartOf(b);
  return p ? p->Splice() : nullptr;
}

void RegisterSplicePart() {
  RegisterBeamDesign(TBeamPartKind::Splice,
                     [](int ItemId, int WinNo, TItemTypes) -> std::unique_ptr<TBeamPart> {
                       return std::make_unique<TSplicePart>(ItemId, WinNo);
                     });
  RegisterBeamSpliceMaker(sptBeamEndPlate, [](int BeamId, int WinNo) -> std::unique_ptr<TBaseSplice> {
    return MakeItem<TJxEPBeamSplice>(BeamEPSplice, BeamId, WinNo, woSplice);
  });
}

void UnregisterSplicePart() {
  UnregisterBeamDesign(TBeamPartKind::Splice);
  // Empties the slot that RegisterSplicePart filled.
  RegisterBeamSpliceMaker(sptBeamEndPlate, nullptr);
}
