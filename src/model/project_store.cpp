#include "model/project_store.h"

#include "model/item_base.h"
#include "model/item_kinds.h"
#include "model/item_list.h"
#include "model/item_windows.h"
#include "model/kept_item.h"
#include "model/live_item.h"

namespace {

class TItemListStore : public TProjectStore {
public:
  int ItemCount() override { return ProjectItemCount(); }
  void ZapItems() override { ItemListInstance().ZapItems(); }
  bool SaveFile(const std::string& fn) override { return ItemListInstance().SaveFile(fn); }
  bool ReadProjectFile(const std::string& fn, std::unique_ptr<TParsedProject> Parsed) override {
    return ItemListInstance().ReadProjectFile(fn, std::move(Parsed));
  }
  void MakeQAFile(const std::string& fn) override { ItemListInstance().MakeQAFile(fn); }
  void RefreshShown() override { ItemListInstance().RefreshShown(); }
  bool MakeQAFileWanted() override { return ProjectInfo.MakeQAFile; }
  void ResetForNewProject(const std::string& Started) override {
    ProjectInfo.Field = {};
    ProjectInfo.NewBeamAutoOW = true;
    ProjectInfo.MakeQAFile = false;
    ProjectInfo.ResetProjectId();
    ProjectInfo.Started = Started;
    // Texts kept as a file gave them belong to that file.
    ProjectInfo.KeptOptions.clear();
    ItemListInstance().UserNotes.Clear();
  }
  void SetStarted(const std::string& Started) override { ProjectInfo.Started = Started; }
  void ResetProjectId() override { ProjectInfo.ResetProjectId(); }
  void Renumber() override { ItemListInstance().Renumber(); }
  void CloseItemWindows(int Index) override {
    // An OLE page should be force-closed (TOLESupport::ForceCloseWindow), which
    // item_list.cpp keeps to itself; until it offers that, every item closes
    // its windows the ordinary way.
    // Tile All closes the windows of every item it does not show: one with
    // none open (most, in a large project) is passed over, not sent a close
    // for each number of its block.
    if (TBaseItem* item = ItemListInstance().Items(Index); item && item->AnyWindowOpen())
      item->DeleteAllWindows();
  }
  void PlaceItemWindow(int Index, const platform::TRect& R) override {
    if (TBaseItem* item = ItemListInstance().Items(Index)) {
      item->SetWinRect(R);
      item->Disp(true);
    }
  }
  void PaintItemWindowsNow(int Index) override {
    if (TBaseItem* item = ItemListInstance().Items(Index)) ItemWindows().PaintNow(item->WinNo());
  }
  TItemWindowState ItemWindowState(int WinNo) override {
    TItemWindowState s;
    if (ProjectItemCount() == 0) return s;
    TBaseItem* item = ItemListInstance().ItemWithWinNo(WinNo);
    if (!item) return s;
    s.Exists = true;
    s.IsBeam = IsBeamItem(item);
    s.IsOlePage = item->What() == OLE;
    s.HasOpenings = item->HasOpenings();
    s.IsSpliced = item->IsSpliced();
    s.Position = ItemListInstance().IndexOf(item);
    return s;
  }
  void KeepItemWinRect(std::uintptr_t ItemRef, const platform::TRect& R) override {
    if (TBaseItem* item = LiveItem(ItemRef)) item->SetWinRect(R);
  }
  void CloseOLEWindows() override {
    if (ProjectItemCount() > 0) ItemListInstance().CloseOLEWindows();
  }
};

}  // namespace

bool IsBeamItem(TBaseItem* I) {
  return I && !dynamic_cast<TKeptItem*>(I) && I->What() >= whLdOnlyBeam && I->What() <= whRCBeam;
}

TProjectStore& ItemListProjectStore() {
  static TItemListStore store;
  return store;
}
