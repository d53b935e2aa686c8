#pragma once
// The web openings as the beam holds them: a TBeamPart over a TJxHoleList, the
// queries through which the editor and other windows reach the openings of a
// beam, and the registration of the part's factory.

#include <memory>

#include "beam/beam_parts.h"
#include "platform/message_carrier.h"
#include "steelbeam/web_opening.h"

class TWebOpeningsPart : public TBeamPart {
public:
  TWebOpeningsPart(int ItemId, int WinNo);
  TJxHoleList& List() { return *list_; }

  void SetId(int Id) override;
  void SetUniqueId(int UniqueId) override { list_->SetUniqueId(UniqueId); }
  void SetWinNo(int WinNo) override { list_->WinNo = WinNo; }
  void SetLoads(TBeamLoadList* Loads) override { list_->Loads = Loads; }
  bool Renumber(int OldId, int NewId) override { return list_->Renumber(OldId, NewId); }
  void RetagWin(int NewTag) override;

  void Refresh() override;
  int OpeningCount() override { return list_->Count(); }
  void Disp(bool BringToFront) override;
  std::string FailMsg() override;
  std::string OpeningFailMsg(int Index) override { return list_->FailMsg(Index); }
  std::unique_ptr<platform::TStringList> PrintLines() override { return list_->CalcLines(true); }
  void AddSummaryLines(platform::TStringList& ts) override { list_->AddSummaryLines(ts); }
  void AddQALines(platform::TStringList& ts) override { list_->AddQALines(ts); }
  // Picture 4: the elevation with the openings, at the width of Sz.
  std::unique_ptr<TJPEG> Picture(int ImageNo, TBMPRect Sz) override;
  void AssignFrom(TBeamPart& Source) override;
  void XMLSaveToNode(const TXmlNode& Node) override { list_->XMLSaveToNode(Node); }
  void XMLReadFromNode(const TXmlNode& Node) override { list_->XMLReadFromNode(Node); }

private:
  std::unique_ptr<TJxHoleList> list_;
};

// The openings window, made by the windows side: shows List's sheet (Lines)
// and its drawing; Make: open it when it is not open, else only refresh an
// open one.
using TOpeningsWindowShower = void (*)(TBaseHoleList& List, const platform::TStringList& Lines, bool Make);
void InstallOpeningsWindowShower(TOpeningsWindowShower Shower);

// The openings list of beam ItemId; nullptr when it has none. Make: create it.
TJxHoleList* OpeningsOf(int ItemId, bool Make = false);
// The caption of a beam's openings window.
std::string OpeningsCaption(TBaseHoleList& List);
void RegisterWebOpeningQueries(platform::MessageTarget& T);
void RegisterWebOpeningsDesign();
void UnregisterWebOpeningsDesign();
