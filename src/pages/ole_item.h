#pragma once
// OLE object pages. A page holds one embedded or linked object of another
// program. Embedded objects are not kept in the project file but as streams of
// a compound side file beside it: the project file's full name followed by
// ".OLEData", one stream per object named by its stream number.
//
// This system has no OLE: an object cannot be shown, edited, inserted or
// pasted. A page keeps its object's stream exactly as it was read and writes
// it back unchanged, so a project made elsewhere loses nothing here; its
// window shows the description and a placeholder.

#include <memory>
#include <string>

#include "model/item_base.h"

enum TSizeMode { smClip, smCenter, smScale, smStretch, smAutoSize };
enum TOLEPrintArea { paClient, paPage };

class TBaseOLEItem : public TBaseItem {
public:
  using TBaseItem::TBaseItem;

  TSizeMode DispSzMode() const { return fDispSzMode; }
  void SetDispSzMode(TSizeMode Value);
  TOLEPrintArea PrintArea() const { return fPrintArea; }
  void SetPrintArea(TOLEPrintArea Value);
  bool PrintHeading() const { return fPrintHeading; }
  void SetPrintHeading(bool Value);

  bool Linked = false;
  int OLEId = -1;          // stream number in the side file; -1: none
  std::string SourceFile;  // the linked file

  int DefPrint() override { return 2; }
  int ValidPrtOps() override { return 3; }
  void AddQALines(platform::TStringList& ts) override;

  virtual std::string GetObjDesc() = 0;
  virtual void SetObjDesc(const std::string& Text) = 0;
  virtual void SaveToStore() = 0;
  virtual void NoteFormClosed() = 0;
  virtual void ForceCloseWindow() = 0;
  virtual void PrepareToClose() = 0;

protected:
  TSizeMode fDispSzMode = smAutoSize;
  std::string fObjDesc;
  TOLEPrintArea fPrintArea = paClient;
  bool fPrintHeading = true;
};

class TOLEItem : public TBaseOLEItem {
public:
  TOLEItem(int OLEId, int xId, int wn, TWinOps wco);
  ~TOLEItem() override;

  // The page holds an object: a link, or an embedded object's stream.
  bool HasObject() const { return Linked || fHasStream; }
  // The embedded object's stream as read from the side file (pages of one
  // side file share the file as read, and pages of one stream its bytes).
  const std::string& ObjectData() const;
  // For the test tools and the fixtures: gives the page an embedded object.
  void SetObjectData(const std::string& Data);
  // Drops the object (the window's Delete and Clear).
  void DeleteObject();
  bool CreateFinished = false;

  void UpdateCaption() override;
  std::string GetCaption() override;
  // Picture 1: a grey-framed white placeholder where the object would be.
  std::unique_ptr<TJPEG> JPEG(int ImageNo, TBMPRect Sz) override;
  std::unique_ptr<platform::TStringList> GetPrintLines(int PrintWhat) override;
  std::string PrjMgrLine() override;
  void AddSummaryLines(platform::TStringList& ts) override;
  void XMLSaveToNode(const TXmlNode& Node) override;
  void Disp(bool BringToFront) override;
  void Edit() override;
  void XMLReadFromNode(const TXmlNode& Node) override;
  std::string GetObjDesc() override { return fObjDesc; }
  void SetObjDesc(const std::string& Text) override;
  void SaveToStore() override;
  void NoteFormClosed() override {}
  void ForceCloseWindow() override;
  void PrepareToClose() override {}

  // Reads the page's stream from the side file; False when it is not there.
  bool ReadFromStore();
  bool ReadFromStore(const std::string& SideFile);
  void Reload();

private:
  std::shared_ptr<const std::string> fData;
  bool fHasStream = false;
  bool fReadAsStream = false;  // the project file named a stream (found or not)
};

// The side file of a project file ("job.zvb" gives "job.zvb.OLEData").
std::string OLESideFileName(const std::string& ProjectFile);
// The side file of the project being read or saved, else of the open project;
// empty for a project without a name.
std::string CurrentOLESideFile();

// The program-wide stream counter: each call returns the next number.
int NextOLEId();
void ResetOLEIds();
// Raises the counter above Id.
void NoteOLEId(int Id);

// What the item list needs of OLE pages (RegisterOLESupport).
void RegisterOLEPages();
// Side files found unreadable in this run, and the side files as read (tests).
void ResetOLEState();
// Times a side file was read whole since the start (tests).
long& OLESideFileReads();

// Shown wherever an object would be.
extern const char* const OLENotAvailableText;
