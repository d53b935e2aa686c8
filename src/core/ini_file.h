#pragma once
// The ini file class of the settings store.
//
// TMemIniFile holds the whole file in memory: it is read when the object is
// made (a missing or unreadable file gives an empty image) and written only by
// UpdateFile. Section and key names match without regard to letter case; keys
// and values lose surrounding blanks when read. Lines that are not values
// (comments, blank lines, unknown text) and sections and keys the program does
// not know are kept as they were and written back in place.
//
// Files are UTF-8; a file that is not valid UTF-8 is a legacy file and is read
// as Windows-1252. Writing replaces the file atomically (platform::ReplaceFileContent).

#include <string>
#include <utility>
#include <vector>

class TMemIniFile {
public:
  explicit TMemIniFile(const std::string& FileName);
  virtual ~TMemIniFile() = default;
  TMemIniFile(const TMemIniFile&) = delete;
  TMemIniFile& operator=(const TMemIniFile&) = delete;

  const std::string& FileName() const { return fileName_; }
  // True when the file existed and was read when the object was made.
  bool FileFound() const { return found_; }

  // Reads are virtual so that tests can put a failing file in the way.
  virtual std::string ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default) const;
  // Decimal, or hexadecimal after "$" or "0x"; anything else gives Default.
  virtual int ReadInteger(const std::string& Section, const std::string& Ident, int Default) const;
  // An integer (not 0 is True), or the words true/false, yes/no; anything else gives Default.
  virtual bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) const;

  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
  void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value);

  bool SectionExists(const std::string& Section) const;
  bool ValueExists(const std::string& Section, const std::string& Ident) const;
  // Section names in file order, each once.
  std::vector<std::string> ReadSections() const;
  // Key names of a section in file order (an entry "=x" gives an empty name).
  std::vector<std::string> ReadSection(const std::string& Section) const;
  // Name and value of every entry of a section, in file order.
  std::vector<std::pair<std::string, std::string>> ReadSectionValues(const std::string& Section) const;

  void DeleteKey(const std::string& Section, const std::string& Ident);
  void EraseSection(const std::string& Section);

  // The image as the text of a file.
  std::string Text() const;
  // Writes the image to the file; raises platform::EFileError when it cannot.
  virtual void UpdateFile();

private:
  struct Line {
    std::string Raw;  // as read, used while the entry is unchanged
    bool IsEntry = false;
    std::string Key, Value;
    bool Changed = false;
  };
  struct Section {
    std::string Name;
    bool Preamble = false;  // lines before the first section header
    std::string Header;     // header line as read
    bool Added = false;     // made by a write, not read from the file
    std::vector<Line> Lines;
  };
  Section* FindSection(const std::string& name);
  const Section* FindSection(const std::string& name) const;
  const Line* FindEntry(const std::string& section, const std::string& key) const;

  std::string fileName_;
  bool found_ = false;
  bool crlf_ = false;
  bool bom_ = false;
  std::vector<Section> sections_;
};

// The program's ini file: an in-memory ini file that remembers whether one of
// its own Save operations (or CopyIniValues) changed it, and then writes the
// file when it is freed. The inherited write operations change only the image.
class TNxaIniFile : public TMemIniFile {
public:
  explicit TNxaIniFile(const std::string& FileName);
  // Writes a changed file (as Free); a failure here is shown in the error box,
  // since a destructor cannot raise. Callers that must know call Free.
  ~TNxaIniFile() override;

  bool DataChanged() const { return fDataChanged; }

  // Each marks the file changed and, when Key is not empty, writes the value.
  void SaveBool(const std::string& Section, const std::string& Key, bool Value);    // "1" / "0"
  void SaveInteger(const std::string& Section, const std::string& Key, int Value);  // decimal text
  void SaveString(const std::string& Section, const std::string& Key, const std::string& Value);

  // Copies every key of every section of the source that this file lacks;
  // returns the number copied (0 when the source does not exist). The file
  // counts as changed as soon as the source exists.
  int CopyIniValues(const std::string& SourceFileName);

  // Writes the image and clears DataChanged.
  void UpdateFile() override;
  // Writes the file when it was changed; raises when it cannot. After Free the
  // destructor writes nothing.
  void Free();

private:
  bool fDataChanged = false;
  bool freed_ = false;
};

// Text-file helpers shared by the ini routines.
namespace inifile {
// The bytes of a file as UTF-8 lines (a UTF-8 or UTF-16 byte-order mark is
// honoured, other text that is not valid UTF-8 is read as Windows-1252).
// False when the file cannot be read.
bool ReadLines(const std::string& FileName, std::vector<std::string>& Lines, bool* Crlf = nullptr,
               bool* Bom = nullptr);
// Writes lines atomically as UTF-8.
void WriteLines(const std::string& FileName, const std::vector<std::string>& Lines, bool Crlf = false,
                bool Bom = false);
// Windows-1252 bytes to UTF-8.
std::string Cp1252ToUtf8(const std::string& S);
bool IsValidUtf8(const std::string& S);
// Names compared without regard to letter case (ASCII and Latin-1 letters).
bool SameName(const std::string& A, const std::string& B);
}  // namespace inifile
