#include "pages/ole_item.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/app_state.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "model/item_list.h"
#include "model/markup.h"
#include "model/note_lines.h"
#include "model/project_file.h"
#include "pages/page_windows.h"
#include "platform/compound_file.h"
#include "platform/errors.h"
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

// A side file as read once: the pages that read it while it stays as it was
// share it, each holding its own stream's bytes within it.
struct TSideFile {
  platform::TCompoundState State = platform::TCompoundState::Missing;
  std::vector<platform::TCompoundEntry> Root;
  std::string Error;  // why a compound file could not be read
  std::string Why;    // why a file of another state is not read
  // What the file was when read: another file, or the same one written
  // since, is read again.
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  struct timespec Modified {};
};

std::map<std::string, std::weak_ptr<const TSideFile>> sideFiles;

bool SameFile(const TSideFile& F, const struct stat& S) {
  return F.Device == S.st_dev && F.Inode == S.st_ino && F.Size == S.st_size &&
         F.Modified.tv_sec == S.st_mtim.tv_sec && F.Modified.tv_nsec == S.st_mtim.tv_nsec;
}

// The side file at Path, read (state and streams) only when it is not held
// as it stands by a page already.
std::shared_ptr<const TSideFile> SideFile(const std::string& Path) {
  struct stat st {};
  const bool there = ::stat(Path.c_str(), &st) == 0;
  auto held = sideFiles.find(Path);
  if (held != sideFiles.end()) {
    if (auto f = held->second.lock(); f && there && SameFile(*f, st)) return f;
    sideFiles.erase(held);
  }
  for (auto it = sideFiles.begin(); it != sideFiles.end();)
    it = it->second.expired() ? sideFiles.erase(it) : ++it;
  auto f = std::make_shared<TSideFile>();
  f->State = platform::CompoundFileState(Path, &f->Why);
  if (f->State == platform::TCompoundState::Compound) {
    ++OLESideFileReads();
    try {
      f->Root = platform::ReadCompoundFile(Path);
    } catch (const std::exception& e) {
      f->Error = e.what();
    }
  }
  if (there && f->State != platform::TCompoundState::Missing) {
    f->Device = st.st_dev;
    f->Inode = st.st_ino;
    f->Size = st.st_size;
    f->Modified = st.st_mtim;
    sideFiles[Path] = f;
  }
  return f;
}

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
  sideFiles.clear();
}

long& OLESideFileReads() {
  static long n = 0;
  return n;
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

const std::string& TOLEItem::ObjectData() const {
  static const std::string none;
  return fData ? *fData : none;
}

void TOLEItem::SetObjectData(const std::string& Data) {
  fData = std::make_shared<const std::string>(Data);
  fHasStream = true;
  Linked = false;
  SourceFile.clear();
}

void TOLEItem::DeleteObject() {
  fData.reset();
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
  std::string line = Pad(Id()) + ":<!>OLE object: " + SheetText(GetObjDesc());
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

namespace {

// A side file's fault is about the side file: the project file was read
// whole (each page keeps its object's number, and the side file is never
// saved over), so the one box is all that is told, not a second that the
// project was read in part.
const TMsgDlgButtons SideFileButtons = platform::Buttons(platform::mbOK);
constexpr bool SideFileReadWhole = true;

}  // namespace

bool TOLEItem::ReadFromStore(const std::string& path) {
  const std::string name = std::to_string(OLEId);
  bool found = false;
  const std::shared_ptr<const TSideFile> side = SideFile(path);
  switch (side->State) {
    case platform::TCompoundState::Compound:
      if (!side->Error.empty()) {
        unreadableSideFiles.insert(path);
        ShowReadFault("OLE side file unreadable " + path, "item " + std::to_string(Id()),
                      {"OLEItem error", "ReadFromStore error: " + side->Error, "File: " + path,
                       SideFileButtons, SideFileReadWhole});
        return false;
      }
      if (const platform::TCompoundEntry* e = platform::FindEntry(side->Root, name); e && !e->Storage) {
        // The bytes stay within the side file as read, which lives as long as a page holds them.
        fData = std::shared_ptr<const std::string>(side, &e->Data);
        fHasStream = true;
        found = true;
      }
      break;
    case platform::TCompoundState::Missing:
      break;
    case platform::TCompoundState::Refused:
      // Told by its own reason, such as a nesting deeper than any real file.
      unreadableSideFiles.insert(path);
      ShowReadFault("OLE side file refused " + path, "item " + std::to_string(Id()),
                    {"OLEItem error", "ReadFromStore error: the OLE data file is refused: " + side->Why,
                     "File: " + path, SideFileButtons, SideFileReadWhole});
      return false;
    default:
      // Not ours to replace: a later save must leave it alone.
      unreadableSideFiles.insert(path);
      ShowReadFault("OLE side file not compound " + path, "item " + std::to_string(Id()),
                    {"OLEItem error", "ReadFromStore error: the OLE data file is not a compound file",
                     "File: " + path, SideFileButtons, SideFileReadWhole});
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
  std::string why;
  const platform::TCompoundState state = platform::CompoundFileState(path, &why);
  if (state == platform::TCompoundState::Refused) {
    TellSideFileKept(path, "The OLE data file beside the project is refused: " + why + ".");
    return;
  }
  if (state == platform::TCompoundState::NotCompound || state == platform::TCompoundState::Unreadable) {
    TellSideFileKept(path, "The OLE data file beside the project is not a compound file.");
    return;
  }
  if (unreadableSideFiles.count(path)) {
    TellSideFileKept(path, "The OLE data file beside the project could not be read in this session.");
    return;
  }
  const std::string name = std::to_string(OLEId);
  std::vector<platform::TCompoundEntry> root;
  if (state == platform::TCompoundState::Compound) {
    const std::shared_ptr<const TSideFile> side = SideFile(path);
    if (!side->Error.empty()) throw platform::EFileError(side->Error);
    // An unchanged object leaves the file untouched.
    if (const platform::TCompoundEntry* e = platform::FindEntry(side->Root, name);
        e && !e->Storage && e->Data == ObjectData())
      return;
    root = side->Root;
  }
  platform::SetStream(root, name, ObjectData());
  platform::WriteCompoundFile(path, root);
  sideFiles.erase(path);
}

void TOLEItem::XMLSaveToNode(const TXmlNode& Node) {
  Node.AttributeAdd("ItemType", "OLE page");
  Node.AttributeAdd("UniqueID", UniqueId());
  Node.AttributeAdd("ObjectDesc", GetObjDesc());
  WritePrintOptions(Node, "PrtPrjOps");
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
  // The page's one line in the manager is bounded as an item's location is.
  fObjDesc = LocationText(Node.ReadAttributeString("ObjectDesc", ""), Id());
  {
    const std::string ops = Node.ReadAttributeString("PrtPrjOps");
    ReadPrintOptions(Node.HasAttribute("PrtPrjOps") ? ops.c_str() : nullptr, 0, ValidPrtOps());
  }
  const std::string data = Node.ReadAttributeString("Data", "None");
  if (SameText(data, "Linked")) {
    OLEId = -1;
    SourceFile = Node.ReadAttributeString("LinkedFile", "");
    // The link is kept even when its file is not here: a drive of another
    // machine would otherwise cost the page its link at the next save.
    Linked = true;
    if (!platform::FileExists(SourceFile))
      ShowReadFault("OLE linked file missing", "item " + std::to_string(Id()),
                    {"Linked file not found", "Could not find linked file: " + SourceFile,
                     "Item " + std::to_string(Id())});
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
