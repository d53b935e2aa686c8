/*
 * Keeps an ini file in memory as an ordered list of sections, each an ordered list of lines, so
 * that lines nobody edits keep their text. The constructor takes lines from ReadLines and sorts
 * them into entries and plain lines; lookups walk them with SameName, and writes mark or insert
 * lines. Text joins the image again, and UpdateFile puts it on disk. TNxaIniFile adds a changed
 * flag, set by its Save methods and CopyIniValues, which decides whether Free or the destructor
 * writes.
 */
#include "core/ini_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <iterator>

#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "platform/errors.h"
#include "platform/plain_file.h"
#include "platform/user_store.h"

namespace inifile {

namespace {

// Folds ASCII and Latin-1 capitals (UTF-8 C3 80..C3 9E, but not the
// multiplication sign) to small letters.
std::string Fold(const std::string& s) {
  std::string r = s;
  for (std::size_t i = 0; i < r.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(r[i]);
    if (c >= 'A' && c <= 'Z') {
      r[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < r.size()) {
      // The second byte alone carries the case: C3 89 (É) becomes C3 A9 (é). The byte length stays
      // the same, which SameName relies on.
      unsigned char d = static_cast<unsigned char>(r[i + 1]);
      if (d >= 0x80 && d <= 0x9E && d != 0x97) r[i + 1] = static_cast<char>(d + 0x20);
      ++i;
    }
  }
  return r;
}

}  // namespace

// Strict on purpose: one bad sequence makes ReadLines decode the whole file as Windows-1252. Plain
// ASCII and empty text pass.
bool IsValidUtf8(const std::string& s) {
  std::size_t i = 0, n = s.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra;
    std::uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The sequence ends at i + extra, so text that stops short, such as a final E2 82, fails here
    // before s[i + k] is read.
    if (i + static_cast<std::size_t>(extra) >= n) return false;
    for (int k = 1; k <= extra; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Refuses overlong forms (E0 80 AF would decode to 2F), surrogates and values above 10FFFF.
    // Two-byte forms need no test, since the leads C0 and C1 were refused above.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp < 0xE000))
      return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

// Cannot fail, as each byte maps to one character, so ReadLines uses it last. 0x80 gives 20AC from
// the table, 0xE9 stays E9, and the unassigned 0x81 stays 81.
std::string Cp1252ToUtf8(const std::string& s) {
  // 0x80-0x9F of Windows-1252; 0 marks the five unassigned codes (kept as C1 controls).
  static const std::uint16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                         0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string out;
  out.reserve(s.size() + s.size() / 4);
  for (char ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80)
      out += ch;
    else if (c < 0xA0)
      AppendUtf8(out, high[c - 0x80] ? high[c - 0x80] : c);
    else
      AppendUtf8(out, c);
  }
  return out;
}

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && Fold(a) == Fold(b);
}

bool ReadLines(const std::string& fileName, std::vector<std::string>& lines, bool* crlf, bool* bom) {
  lines.clear();
  // Reset before the read, so the caller has defined values on failure too.
  if (crlf) *crlf = false;
  if (bom) *bom = false;
  // A settings file named by the user may be a pipe or a device: never read.
  std::string bytes;
  if (!platform::ReadPlainFile(fileName, bytes)) return false;

  std::string text;
  // Only the UTF-8 mark sets bom, so a UTF-16 file is written back as UTF-8 without a mark.
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    text = bytes.substr(3);
    if (bom) *bom = true;
  } else if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0) {
    text = Utf16ToUtf8(bytes.substr(2), false);
  } else if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFE\xFF") == 0) {
    text = Utf16ToUtf8(bytes.substr(2), true);
  } else if (IsValidUtf8(bytes)) {
    text = std::move(bytes);
  } else {
    text = Cp1252ToUtf8(bytes);
  }

  std::size_t start = 0;
  bool sawEnding = false;
  // A final line break adds no empty line: "a\nb\n" and "a\nb" both give two lines. An empty file
  // gives none, yet counts as read.
  while (start < text.size()) {
    std::size_t nl = text.find('\n', start);
    std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // Every carriage return at a line end goes: left in the line, one more
    // would be lost at each write.
    if (!line.empty() && line.back() == '\r') {
      while (!line.empty() && line.back() == '\r') line.pop_back();
      // The first line ending decides for the whole file: a file with mixed endings is written
      // back in the style of its first line.
      if (!sawEnding && crlf) *crlf = true;
    }
    if (nl != std::string::npos) sawEnding = true;
    lines.push_back(std::move(line));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return true;
}

void WriteLines(const std::string& fileName, const std::vector<std::string>& lines, bool crlf, bool bom) {
  std::string content;
  if (bom) content = "\xEF\xBB\xBF";
  const char* eol = crlf ? "\r\n" : "\n";
  for (const auto& l : lines) {
    content += l;
    content += eol;
  }
  platform::ReplaceFileContent(fileName, content);
}

}  // namespace inifile

namespace {

// Leaves out untouched on failure. One bad character fails the whole text, so "12px" gives false,
// not 12.
bool ParseInt(const std::string& text, int& out) {
  std::string s = Trim(text);
  if (s.empty()) return false;
  bool neg = false;
  std::size_t i = 0;
  if (s[0] == '-' || s[0] == '+') {
    neg = s[0] == '-';
    i = 1;
  }
  bool hex = false;
  if (i < s.size() && s[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // A sign or prefix without digits, such as "-" or "0x", is no number.
  if (i >= s.size()) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    v = v * (hex ? 16 : 10) + d;
    // Tested at each digit, so v cannot overflow however long the text is. The decimal limit is
    // one above INT_MAX to let "-2147483648" through; the range test further down refuses the same
    // digits without the minus.
    if (v > (hex ? 0xFFFFFFFFLL : 2147483648LL)) return false;
  }
  if (hex) {
    // Eight hex digits are a 32-bit pattern ("$FFFFFFFF" is -1).
    auto pattern = static_cast<std::uint32_t>(v);
    int r = static_cast<int>(static_cast<std::int32_t>(pattern));
    out = neg ? -r : r;
    return true;
  }
  if (neg) v = -v;
  if (v > INT_MAX || v < INT_MIN) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

// ---------------------------------------------------------------- TMemIniFile

TMemIniFile::TMemIniFile(const std::string& FileName) : fileName_(FileName) {
  std::vector<std::string> lines;
  if (FileName.empty() || !inifile::ReadLines(FileName, lines, &crlf_, &bom_)) return;
  found_ = true;
  // Lines ahead of the first header need an owner, so this section goes in first and
  // sections_.back() is valid throughout the loop. It is dropped at the end if it got no lines.
  Section pre;
  pre.Preamble = true;
  sections_.push_back(pre);
  for (const auto& raw : lines) {
    std::string t = Trim(raw);
    // The header is stored raw, so "[ Main ]" is found as "Main" but written back as it stood.
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      Section s;
      s.Name = Trim(t.substr(1, t.size() - 2));
      s.Header = raw;
      sections_.push_back(std::move(s));
      continue;
    }
    Line l;
    l.Raw = raw;
    std::size_t eq = t.find('=');
    // The first "=" splits, so "a=b=c" has the value "b=c". Lines that fail this test are kept,
    // but lookups pass over them.
    if (!t.empty() && t.front() != ';' && eq != std::string::npos && !sections_.back().Preamble) {
      l.IsEntry = true;
      l.Key = Trim(t.substr(0, eq));
      l.Value = Trim(t.substr(eq + 1));
    }
    sections_.back().Lines.push_back(std::move(l));
  }
  if (sections_.front().Lines.empty()) sections_.erase(sections_.begin());
}

// Gives the first section of that name. The pointer goes into sections_, so adding or erasing a
// section makes it invalid.
TMemIniFile::Section* TMemIniFile::FindSection(const std::string& name) {
  for (auto& s : sections_)
    if (!s.Preamble && inifile::SameName(s.Name, name)) return &s;
  return nullptr;
}

const TMemIniFile::Section* TMemIniFile::FindSection(const std::string& name) const {
  for (const auto& s : sections_)
    if (!s.Preamble && inifile::SameName(s.Name, name)) return &s;
  return nullptr;
}

// The first match in file order wins: with "a=1" and then "a=2", "a" reads as 1.
const TMemIniFile::Line* TMemIniFile::FindEntry(const std::string& section, const std::string& key) const {
  // A section repeated further down the file adds to the first one.
  for (const auto& s : sections_) {
    if (s.Preamble || !inifile::SameName(s.Name, section)) continue;
    for (const auto& l : s.Lines)
      if (l.IsEntry && inifile::SameName(l.Key, key)) return &l;
  }
  return nullptr;
}

std::string TMemIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                    const std::string& Default) const {
  const Line* l = FindEntry(Section, Ident);
  return l ? l->Value : Default;
}

int TMemIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int Default) const {
  const Line* l = FindEntry(Section, Ident);
  int v;
  // v is used only after ParseInt has set it; a missing entry or a number out of range gives
  // Default.
  return l && ParseInt(l->Value, v) ? v : Default;
}

bool TMemIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) const {
  const Line* l = FindEntry(Section, Ident);
  if (!l) return Default;
  int v;
  // Numbers are tried before words, so "2" and "-1" are true and "$0" is false.
  if (ParseInt(l->Value, v)) return v != 0;
  if (SameText(l->Value, "true") || SameText(l->Value, "yes")) return true;
  if (SameText(l->Value, "false") || SameText(l->Value, "no")) return false;
  return Default;
}

void TMemIniFile::WriteString(const std::string& SectionName, const std::string& Ident,
                              const std::string& Value) {
  // A line break would split the entry and corrupt the file.
  std::string value = Value;
  for (char& c : value)
    if (c == '\r' || c == '\n') c = ' ';
  std::string key = Trim(Ident);
  // Looks through repeated sections in the order FindEntry does, so the entry changed is the one a
  // later read returns.
  for (auto& s : sections_) {
    if (s.Preamble || !inifile::SameName(s.Name, SectionName)) continue;
    for (auto& l : s.Lines)
      if (l.IsEntry && inifile::SameName(l.Key, key)) {
        // An equal value leaves the line unmarked, so its raw text, with its own spacing around
        // "=", survives. An entry has an empty Raw only when a write made it.
        if (l.Value != value || l.Raw.empty()) {
          l.Value = value;
          l.Changed = true;
        }
        return;
      }
  }
  Line nl;
  nl.IsEntry = true;
  nl.Key = key;
  nl.Value = value;
  nl.Changed = true;
  Section* s = FindSection(SectionName);
  if (!s) {
    Section ns;
    ns.Name = Trim(SectionName);
    ns.Header = "[" + ns.Name + "]";
    ns.Added = true;
    sections_.push_back(std::move(ns));
    // Taken afresh, because push_back may move the sections in memory.
    s = &sections_.back();
  }
  // After the section's last entry, so that trailing blank lines and comments
  // stay between this section and the next.
  auto pos = s->Lines.begin();
  // Without any entry, the new one goes after the last line that is not blank, or straight under
  // the header: "; note" and a blank line become "; note", the entry, the blank line.
  bool hasEntry = false;
  for (auto it = s->Lines.begin(); it != s->Lines.end(); ++it) {
    if (it->IsEntry) {
      pos = it + 1;
      hasEntry = true;
    } else if (!hasEntry && !Trim(it->Raw).empty()) {
      pos = it + 1;
    }
  }
  s->Lines.insert(pos, std::move(nl));
}

void TMemIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value) {
  WriteString(Section, Ident, std::to_string(Value));
}

void TMemIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

bool TMemIniFile::SectionExists(const std::string& Section) const { return FindSection(Section) != nullptr; }

bool TMemIniFile::ValueExists(const std::string& Section, const std::string& Ident) const {
  return FindEntry(Section, Ident) != nullptr;
}

// Repeats are listed under the first spelling met: "[Main]" and "[MAIN]" give "Main".
std::vector<std::string> TMemIniFile::ReadSections() const {
  std::vector<std::string> out;
  for (const auto& s : sections_) {
    if (s.Preamble) continue;
    bool seen = false;
    for (const auto& o : out)
      if (inifile::SameName(o, s.Name)) seen = true;
    if (!seen) out.push_back(s.Name);
  }
  return out;
}

// A key that appears twice is listed twice; CopyIniValues skips such repeats itself.
std::vector<std::string> TMemIniFile::ReadSection(const std::string& Section) const {
  std::vector<std::string> out;
  for (const auto& kv : ReadSectionValues(Section)) out.push_back(kv.first);
  return out;
}

std::vector<std::pair<std::string, std::string>> TMemIniFile::ReadSectionValues(
    const std::string& Section) const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& s : sections_) {
    if (s.Preamble || !inifile::SameName(s.Name, Section)) continue;
    for (const auto& l : s.Lines)
      if (l.IsEntry) out.emplace_back(l.Key, l.Value);
  }
  return out;
}

// Clears every repeat of the section; a duplicate left further down would otherwise come into view
// in FindEntry.
void TMemIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  for (auto& s : sections_) {
    if (s.Preamble || !inifile::SameName(s.Name, Section)) continue;
    auto& v = s.Lines;
    v.erase(std::remove_if(v.begin(), v.end(),
                           [&](const Line& l) { return l.IsEntry && inifile::SameName(l.Key, Ident); }),
            v.end());
  }
}

void TMemIniFile::EraseSection(const std::string& Section) {
  // The parameter Section hides the type of that name, hence "struct Section" in the lambda.
  // Comments inside the section go with it; the preamble stays.
  sections_.erase(std::remove_if(sections_.begin(), sections_.end(),
                                 [&](const struct Section& s) {
                                   return !s.Preamble && inifile::SameName(s.Name, Section);
                                 }),
                  sections_.end());
}

std::string TMemIniFile::Text() const {
  std::string out;
  const char* eol = crlf_ ? "\r\n" : "\n";
  // Starts true so that an added section at the top of the file gets no blank line before it.
  bool lastBlank = true;
  for (const auto& s : sections_) {
    if (!s.Preamble) {
      if (s.Added && !lastBlank) out += eol;  // an added section starts after a blank line
      out += s.Header;
      out += eol;
    }
    for (const auto& l : s.Lines) {
      const std::string& text = l.IsEntry && (l.Changed || l.Raw.empty()) ? l.Key + "=" + l.Value : l.Raw;
      out += text;
      out += eol;
      lastBlank = Trim(text).empty();
    }
    // A bare header is not a blank line, so an added section after it still gets its separator.
    if (!s.Preamble && s.Lines.empty()) lastBlank = false;
  }
  return out;
}

void TMemIniFile::UpdateFile() {
  // Text leaves out the byte-order mark, so it is put back here when the file had one.
  std::string content = (bom_ ? std::string("\xEF\xBB\xBF") : std::string()) + Text();
  platform::ReplaceFileContent(fileName_, content);
}

// ---------------------------------------------------------------- TNxaIniFile

TNxaIniFile::TNxaIniFile(const std::string& FileName) : TMemIniFile(FileName) {}

// Does nothing after Free. During destruction the call to UpdateFile reaches this class's version,
// not one of a further derived class.
TNxaIniFile::~TNxaIniFile() {
  if (freed_ || !fDataChanged) return;
  try {
    UpdateFile();
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Ini file save error: ") + e.what(), "File: " + FileName());
  }
}

// Values are not compared, so saving the value already there also causes a write.
void TNxaIniFile::SaveBool(const std::string& Section, const std::string& Key, bool Value) {
  fDataChanged = true;
  if (!Key.empty()) WriteBool(Section, Key, Value);
}

void TNxaIniFile::SaveInteger(const std::string& Section, const std::string& Key, int Value) {
  fDataChanged = true;
  if (!Key.empty()) WriteInteger(Section, Key, Value);
}

void TNxaIniFile::SaveString(const std::string& Section, const std::string& Key, const std::string& Value) {
  fDataChanged = true;
  if (!Key.empty()) WriteString(Section, Key, Value);
}

int TNxaIniFile::CopyIniValues(const std::string& SourceFileName) {
  TMemIniFile source(SourceFileName);
  // Leaves before the flag is set, so a missing source does not cause this file to be written.
  if (!source.FileFound()) return 0;
  fDataChanged = true;
  auto byName = [](const std::string& a, const std::string& b) { return LowerCase(a) < LowerCase(b); };
  // Serves as the default that tells a missing key from an empty one: a key present with no value
  // reads as "" and is not overwritten.
  static const char* const kMissing = "0AF7A03-23D3";
  int copied = 0;
  std::vector<std::string> sections = source.ReadSections();
  std::sort(sections.begin(), sections.end(), byName);
  for (const auto& sec : sections) {
    std::vector<std::string> keys = source.ReadSection(sec);
    std::sort(keys.begin(), keys.end(), byName);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::string& key = keys[i];
      // Sorting brings equal names together, so a look at the previous key drops repeats. The
      // value copied is the first one in the source.
      if (key.empty() || (i > 0 && inifile::SameName(keys[i - 1], key))) continue;
      if (ReadString(sec, key, kMissing) != kMissing) continue;
      SaveString(sec, key, source.ReadString(sec, key, ""));
      ++copied;
    }
  }
  return copied;
}

void TNxaIniFile::UpdateFile() {
  TMemIniFile::UpdateFile();
  // Cleared only after the write, so an error raised there leaves the file marked changed.
  fDataChanged = false;
}

void TNxaIniFile::Free() {
  // Set before the write: if UpdateFile raises, the caller gets the error and the destructor does
  // not try again.
  freed_ = true;
  if (fDataChanged) UpdateFile();
}
