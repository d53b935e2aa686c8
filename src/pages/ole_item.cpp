#include "pages/ole_item.h"

#include <algorithm>
#include <set>

#include "core/app_state.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "model/item_list.h"
#include "model/markup.h"
#include "model/project_file.h"
#include "pages/page_windows.h"
#include "platform/compound_file.h"
#include "platform/folders.h"
#include "sections/section_picture.h"

const char* const OLENotAvailableText =
    "Embedded OLE objects cannot be shown or edited on this system. The object is kept as it is and saved "
    "back with the project.";

namespace {

int oleCounter = 1;
// Side files that existed but could not be read in this run: never written.
std::set<std::string> unreadableSideFiles;
// Side files the user has been told about in this run.
std::set<std::string> toldSideFiles;

std::string Pad(int N) { return FloatToStrPad(3, 0, N); }

std::string BaseCaption(int Id) { return "ITEM " + std::to_string(Id); }

void TellSideFileKept(const std::string& Path, const std::string& Why) {
  if (!toldSideFiles.insert(Path).second) return;
  ShowErrorBox("OLE data not saved",
               Why + " It has been left as it is and the OLE objects were not written to it",
               "File: " + Path);
}

const char* SizeModeText(TSizeMode m) {
  switch (m) {
    case smClip:
      return "Clip";
    case smCenter:
      return "Middle";
    case smScale:
      return "Scale";
    case smAutoSize:
      return "Auto";
    default:
      return nullptr;
  }
}

}  // namespace

std::string OLESideFileName(const std::string& ProjectFile) {
  return ProjectFile.empty() ? std::string() : ProjectFile + ".OLEData";
}

std::string CurrentOLESideFile() {
  std::string project = ProjectFileInProgress;
  if (project.empty()) SendToMainFormGetStr(WM_APP_GETPROJECTPATH, 0, project);
  return OLESideFileName(project);
}

int NextOLEId() { return oleCounter++; }
void ResetOLEIds() { oleCounter = 1; }
void NoteOLEId(int Id) {
  // A number beyond any a project makes is the file's own and never reserved:
  // counting on from it would overflow.
  constexpr int MaxOLEId = 1000000;
  if (Id >= 1 && Id <= MaxOLEId && oleCounter < Id + 1) oleCounter = Id + 1;
}

void ResetOLEState() {
  ResetOLEIds();
  unreadableSideFiles.clear();
  toldSideFiles.clear();
}

// ---- TBaseOLEItem

void TBaseOLEItem::SetDispSzMode(TSizeMode Value) {
  if (Value == fDispSzMode) return;
  fDispSzMode = Value;
  SendToMainForm(WM_APP_PROJECTCHANGED);
}

void TBaseOLEItem::SetPrintArea(TOLEPrintArea Value) {
  if (Value == fPrintArea) return;
  fPrintArea = Value;
  SendToMainForm(WM_APP_PROJECTCHANGED);
}

void TBaseOLEItem::SetPrintHeading(bool Value) {
  if (Value == fPrintHeading) return;
  fPrintHeading = Value;
  SendToMainForm(WM_APP_PROJECTCHANGED);
}

void TBaseOLEItem::AddQALines(platform::TStringList& ts) {
  const std::string id = std::to_string(UniqueId());
  ts.Add(id + ",ItemType,OLE page");
  ts.Add(id + ",OLE Desc," + GetObjDesc());
}

// ---- TOLEItem

TOLEItem::TOLEItem(int Id, int xId, int wn, TWinOps wco) : TBaseOLEItem(OLE, xId, wn, wco) {
  OLEId = Id;
  CreateFinished = true;
}

TOLEItem::~TOLEItem() { ForceCloseWindow(); }

void TOLEItem::SetObjectData(const std::string& Data) {
  fData = Data;
  fHasStream = true;
  Linked = false;
  SourceFile.clear();
}

void TOLEItem::DeleteObject() {
  fData.clear();
  fHasStream = false;
  fReadAsStream = false;
  Linked = false;
  SourceFile.clear();
  OLEId = -1;
  fObjDesc.clear();
  SendToMainForm(WM_APP_PROJECTCHANGED);
  UpdateCaption();
}

void TOLEItem::UpdateCaption() {
  if (PageWindows().UpdateOLECaption) PageWindows().UpdateOLECaption(*this);
}

std::string TOLEItem::GetCaption() {
  const std::string C = BaseCaption(Id());
  if (HasObject()) return C + ": OLE object: " + GetObjDesc();
  return C + ": OLE object" + (CreateFinished ? " EMPTY!" : "");
}

std::string TOLEItem::PrjMgrLine() {
  const std::string D = GetObjDesc();
  if (HasObject()) return Pad(Id()) + ": OLE Page [Unknown content]";
  return Pad(Id()) + ": " + (D.empty() ? std::string("OLE Page [Empty]") : D);
}

void TOLEItem::AddSummaryLines(platform::TStringList& ts) {
  std::string line = Pad(Id()) + ":<!>OLE object: " + GetObjDesc();
  if (!HasObject())
    line += " Unassigned";
  else if (Linked)
    line += " (" + SourceFile + ")";
  else
    line += " Unknown object type";
  ts.Add(line);
}

std::unique_ptr<platform::TStringList> TOLEItem::GetPrintLines(int /*PrintWhat*/) {
  auto lines = std::make_unique<platform::TStringList>();
  if (HasObject())
    lines->Add(std::string(1, PrintArea() == paPage ? lpOLEWholeSheet : lpOLEWithinMargins) +
               std::to_string(Id()));
  return lines;
}

void TOLEItem::SetObjDesc(const std::string& Text) {
  if (Text == fObjDesc) return;
  fObjDesc = Text;
  SendToMainForm(WM_APP_PRJMGRUPDATE);
  PostToMainForm(WM_APP_PROJECTCHANGED);
}

void TOLEItem::Disp(bool BringToFront) {
  if (ItemsRenumbering || ProjectLoading) return;
  if (PageWindows().ShowOLE) PageWindows().ShowOLE(*this, BringToFront);
}

void TOLEItem::Edit() { ShowInfoBox("Edit not possible", OLENotAvailableText); }

void TOLEItem::ForceCloseWindow() {
  if (PageWindows().CloseOLE) PageWindows().CloseOLE(*this);
}

bool TOLEItem::ReadFromStore() { return ReadFromStore(CurrentOLESideFile()); }

bool TOLEItem::ReadFromStore(const std::string& path) {
  const std::string name = std::to_string(OLEId);
  bool found = false;
  switch (platform::CompoundFileState(path)) {
    case platform::TCompoundState::Compound:
      try {
        const auto root = platform::ReadCompoundFile(path);
        if (const platform::TCompoundEntry* e = platform::FindEntry(root, name); e && !e->Storage) {
          fData = e->Data;
          fHasStream = true;
          found = true;
        }
      } catch (const std::exception& e) {
        unreadableSideFiles.insert(path);
        ShowErrorBox("OLEItem error", std::string("ReadFromStore error: ") + e.what());
        return false;
      }
      break;
    case platform::TCompoundState::Missing:
      break;
    default:
      // Not ours to replace: a later save must leave it alone.
      unreadableSideFiles.insert(path);
      ShowErrorBox("OLEItem error", "ReadFromStore error: the OLE data file is not a compound file",
                   "File: " + path);
      return false;
  }
  KillFlashMessages();
  if (!found) ShowFlashMessage("Could not find OLE data for Item " + std::to_string(Id()));
  SendToMainForm(WM_APP_PRJMGRUPDATE);
  return found;
}

void TOLEItem::Reload() {
  if (!Linked && OLEId >= 0) ReadFromStore();
}

void TOLEItem::SaveToStore() {
  if (Linked || !fHasStream || OLEId < 0) return;
  const std::string path = CurrentOLESideFile();
  if (path.empty()) return;
  const platform::TCompoundState state = platform::CompoundFileState(path);
  if (state == platform::TCompoundState::NotCompound || state == platform::TCompoundState::Unreadable) {
    TellSideFileKept(path, "The OLE data file beside the project is not a compound file.");
    return;
  }
  if (unreadableSideFiles.count(path)) {
    TellSideFileKept(path, "The OLE data file beside the project could not be read in this session.");
    return;
  }
  std::vector<platform::TCompoundEntry> root;
  if (state == platform::TCompoundState::Compound) root = platform::ReadCompoundFile(path);
  const std::string name = std::to_string(OLEId);
  // An unchanged object leaves the file untouched.
  if (const platform::TCompoundEntry* e = platform::FindEntry(root, name);
      e && !e->Storage && e->Data == fData)
    return;
  platform::SetStream(root, name, fData);
  platform::WriteCompoundFile(path, root);
}

void TOLEItem::XMLSaveToNode(const TXmlNode& Node) {
  Node.AttributeAdd("ItemType", "OLE page");
  Node.AttributeAdd("UniqueID", UniqueId());
  Node.AttributeAdd("ObjectDesc", GetObjDesc());
  Node.AttributeAdd("PrtPrjOps", PrtPrjOps);
  if (Linked) {
    Node.AttributeAdd("Data", "Linked");
    Node.AttributeAdd("LinkedFile", SourceFile);
  } else if (OLEId >= 0 && (fHasStream || fReadAsStream)) {
    // A stream missing from the side file keeps its reference: the file may
    // only be missing on this machine.
    Node.AttributeAdd("Data", "OLE File");
    Node.AttributeAdd("ObjectID", OLEId);
  } else {
    Node.AttributeAdd("Data", "None");
  }
  Node.AttributeAdd("PrintHeading", YesNo(PrintHeading()));
  if (const char* m = SizeModeText(DispSzMode())) Node.AttributeAdd("SizeMode", m);
  Node.AttributeAdd("PrintArea", PrintArea() == paPage ? "Page" : "Client");
}

void TOLEItem::XMLReadFromNode(const TXmlNode& Node) {
  ShowFlashMessage("Reading OLE data");
  SetUniqueId(Node.ReadAttributeInteger("UniqueID", 0));
  fObjDesc = Node.ReadAttributeString("ObjectDesc", "");
  PrtPrjOps = Node.ReadAttributeInteger("PrtPrjOps", 0) & ValidPrtOps();
  const std::string data = Node.ReadAttributeString("Data", "None");
  if (SameText(data, "Linked")) {
    OLEId = -1;
    SourceFile = Node.ReadAttributeString("LinkedFile", "");
    // The link is kept even when its file is not here: a drive of another
    // machine would otherwise cost the page its link at the next save.
    Linked = true;
    if (!platform::FileExists(SourceFile)) WarningDlg("Could not find linked file: " + SourceFile);
  } else if (SameText(data, "OLE File")) {
    const int fresh = OLEId;  // the number this page was made with
    OLEId = Node.ReadAttributeInteger("ObjectID", 0);
    fReadAsStream = true;
    Linked = false;
    SourceFile.clear();
    if (!ImportFileInProgress.empty()) {
      // An imported page brings its object from the other project's side
      // file; its number there may be another object's here.
      const bool found = ReadFromStore(OLESideFileName(ImportFileInProgress));
      OLEId = !found ? -1 : fresh >= 0 ? fresh : NextOLEId();
      fReadAsStream = found;
    } else {
      NoteOLEId(OLEId);
      ReadFromStore();
    }
  } else {
    OLEId = -1;
  }
  fPrintHeading = ReadYes(Node.ReadAttributeString("PrintHeading", "Y"));
  const std::string m = Node.ReadAttributeString("SizeMode", "");
  fDispSzMode = SameText(m, "Clip")     ? smClip
                : SameText(m, "Middle") ? smCenter
                : SameText(m, "Scale")  ? smScale
                                        : smAutoSize;
  fPrintArea = SameText(Node.ReadAttributeString("PrintArea", ""), "Client") ? paClient : paPage;
  IsNew = false;
}

void RegisterOLEPages() {
  TOLESupport s;
  s.Create = [](int xId, int wn, int oleId) -> std::unique_ptr<TBaseItem> {
    return MakeItem<TOLEItem>(oleId, xId, wn, woOLE);
  };
  s.NextOLEId = NextOLEId;
  s.ResetOLEIds = ResetOLEIds;
  s.PrepareToClose = [](TBaseItem& I) {
    if (auto* p = dynamic_cast<TOLEItem*>(&I)) p->PrepareToClose();
  };
  s.ForceCloseWindow = [](TBaseItem& I) {
    if (auto* p = dynamic_cast<TOLEItem*>(&I)) p->ForceCloseWindow();
  };
  s.SaveToStore = [](TBaseItem& I) {
    if (auto* p = dynamic_cast<TOLEItem*>(&I)) p->SaveToStore();
  };
  RegisterOLESupport(std::move(s));
}

std::unique_ptr<TJPEG> TOLEItem::JPEG(int ImageNo, TBMPRect Sz) {
  if (ImageNo != 1) return TBaseItem::JPEG(ImageNo, Sz);
  // No object can be drawn here; a size of 0 asks for a modest default.
  if (Sz.Width == 0) Sz.Width = 320;
  if (Sz.Height == 0) Sz.Height = 240;
  TBMP bmp = BlankBMP(Sz);
  const int border = std::max(1, std::min(bmp.Width, bmp.Height) / 50);
  for (int y = 0; y < bmp.Height; ++y)
    for (int x = 0; x < bmp.Width; ++x)
      if (x < border || y < border || x >= bmp.Width - border || y >= bmp.Height - border)
        for (int c = 0; c < 3; ++c) bmp.Pixels[static_cast<std::size_t>((y * bmp.Width + x) * 3 + c)] = 128;
  return std::make_unique<TJPEG>(EncodeJPEG(bmp));
}
