#include "pages/received_html.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <set>
#include <string_view>
#include <unordered_map>

namespace {

bool IsIn(std::string_view Name, std::initializer_list<std::string_view> Names) {
  return std::find(Names.begin(), Names.end(), Name) != Names.end();
}

bool IsVoid(std::string_view N) {
  return IsIn(N, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
                  "source", "track", "wbr"});
}

// Elements whose content is text up to their own end tag.
bool IsRawText(std::string_view N) { return IsIn(N, {"script", "style", "title", "textarea", "xmp"}); }

// Raw text shown as it was typed: written out as a preformatted block.
bool IsShownRawText(std::string_view N) { return N == "textarea" || N == "xmp"; }

// The element a tag of this name is written out as.
std::string_view ElementOf(std::string_view N) { return IsShownRawText(N) ? std::string_view("pre") : N; }

bool IsTablePart(std::string_view N) {
  return IsIn(N, {"tr", "td", "th", "thead", "tbody", "tfoot", "caption", "colgroup", "col"});
}

bool IsCell(std::string_view N) { return N == "td" || N == "th"; }

// Blocks that end an open paragraph.
bool EndsParagraph(std::string_view N) {
  return IsIn(N, {"p", "div", "table", "ul", "ol", "dl", "pre", "blockquote", "h1", "h2", "h3", "h4", "h5",
                  "h6", "hr", "address", "center", "form", "fieldset"});
}

bool IsSpace(char C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\f' || C == '\v'; }

bool IsAlpha(char C) { return std::isalpha(static_cast<unsigned char>(C)) != 0; }

bool IsNameChar(char C) {
  return std::isalnum(static_cast<unsigned char>(C)) != 0 || C == '-' || C == ':' || C == '_';
}

// A name that can be written out as it stands.
bool IsPlainName(std::string_view N) {
  return !N.empty() && IsAlpha(N[0]) && std::all_of(N.begin(), N.end(), IsNameChar);
}

std::string Lower(std::string_view S) {
  std::string l(S);
  for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return l;
}

std::string Thousands(long long N) {
  std::string s = std::to_string(N);
  for (int k = static_cast<int>(s.size()) - 3; k > 0; k -= 3) s.insert(static_cast<std::size_t>(k), ",");
  return s;
}

// The end of the tag that starts at At ('<'), past its '>': quoted values may
// hold '>'. npos when the text ends first.
std::size_t TagEnd(const std::string& H, std::size_t At) {
  char quote = 0;
  for (std::size_t k = At + 1; k < H.size(); ++k) {
    const char c = H[k];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return k + 1;
    }
  }
  return std::string::npos;
}

// The character reference at At ('&') before Limit as the desktop's reader
// decodes it: up to nine characters and a ';', no blank. Answers its length
// (0 when it is none) and the character, or '\x80' for one that is no
// letter of a name.
std::size_t CharacterReference(const std::string& H, std::size_t At, std::size_t Limit, char& C) {
  std::size_t k = At + 1;
  while (k < Limit && k - At <= 10 && H[k] != ';' && !IsSpace(H[k])) ++k;
  if (k >= Limit || H[k] != ';' || k == At + 1) return 0;
  const std::string ref = H.substr(At + 1, k - At - 1);
  unsigned long code = 0x80;
  if (ref[0] == '#') {
    const bool hex = ref.size() > 1 && (ref[1] == 'x' || ref[1] == 'X');
    const std::string digits = ref.substr(hex ? 2 : 1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [hex](char d) {
          return hex ? std::isxdigit(static_cast<unsigned char>(d)) != 0
                     : std::isdigit(static_cast<unsigned char>(d)) != 0;
        }))
      return 0;
    code = std::stoul(digits, nullptr, hex ? 16 : 10);
  }
  C = code < 0x80 ? static_cast<char>(code) : '\x80';
  return k + 1 - At;
}

// Writes a value of an attribute between double quotes: its references stay
// as they are for the reader to decode.
void WriteValue(std::string& Out, std::string_view V) {
  for (char c : V) {
    if (c == '"')
      Out += "&quot;";
    else if (c == '<')
      Out += "&lt;";
    else if (c == '>')
      Out += "&gt;";
    else
      Out += c;
  }
}

using TAttributes = std::vector<std::pair<std::string, std::string>>;

class TWalker {
public:
  TWalker(const std::string& Html, const THtmlBounds& Bounds, const TPictureCoster& Pictures)
      : h_(Html), b_(Bounds), pictures_(Pictures) {}

  void Run() {
    std::size_t i = 0;
    const std::size_t n = h_.size();
    while (i < n && !stopped_) {
      if (i >= b_.MaxBytes) {
        StopAtBytes();
        break;
      }
      if (h_[i] != '<') {
        std::size_t e = std::min(h_.find('<', i), n);
        if (e > b_.MaxBytes) {
          // The text up to the bytes allowed, never ending within a character of several bytes.
          e = b_.MaxBytes;
          while (e > i && (static_cast<unsigned char>(h_[e]) & 0xC0) == 0x80) --e;
          if (Words(std::string_view(h_).substr(i, e - i), false)) StopAtBytes();
          break;
        }
        if (!Words(std::string_view(h_).substr(i, e - i), false)) break;
        i = e;
        continue;
      }
      i = Markup(i);
    }
    // Every element kept ends with an end tag of its own.
    PopTo(0);
  }

  std::string out_;
  std::vector<std::string> cuts_;
  THtmlShape shape_;
  std::vector<std::string> pictureFiles_;

  std::size_t bodyAt_ = std::string::npos;

private:
  struct TTable {
    bool Kept;
  };

  // A '<' of the text, written so that it stays text.
  std::size_t LessThan(std::size_t At) {
    if (Words("<", true)) return At + 1;
    return h_.size();
  }

  // Text of the page written out (Raw: as it stands, its '<' and '&' kept
  // as text). False when the layout's work allowed ends the page here.
  bool Words(std::string_view T, bool Raw) {
    for (const char c : T) {
      const bool ok = !Raw       ? PutText(c)
                      : c == '<' ? PutTexts("&lt;")
                      : c == '&' ? PutTexts("&amp;")
                                 : PutText(c);
      if (!ok) return false;
    }
    return true;
  }

  bool PutTexts(std::string_view T) {
    for (const char c : T)
      if (!PutText(c)) return false;
    return true;
  }

  // One byte of text as it is written out, counted as written, so that
  // what is written out counts the same when read again. A word longer than
  // MaxWordChars is broken by a line break (which ends a word in a
  // preformatted block too), never within a character reference; each
  // character weighs 3 for each table open around it, and past the layout's
  // work allowed the page ends. False when it ends here.
  bool PutText(char C) {
    if ((static_cast<unsigned char>(C) & 0xC0) != 0x80) {
      if (!IsSpace(C) && ref_ == 0 && word_ >= b_.MaxWordChars) {
        if (!Weigh()) return false;
        out_ += '\n';
        word_ = 0;
        Cut(brokenWords_, "words longer than " + std::to_string(b_.MaxWordChars) + " characters are broken");
      }
      if (!Weigh()) return false;
      word_ = IsSpace(C) ? 0 : word_ + 1;
    }
    out_ += C;
    if (ref_ > 0)
      ref_ = C == ';' || IsSpace(C) || ref_ > 10 ? 0 : ref_ + 1;
    else if (C == '&')
      ref_ = 1;
    return true;
  }

  bool Weigh() {
    // Past the bound the weight no longer matters: it stops growing there, so
    // that tables nested without limit never overflow it.
    long long weight = 1;
    for (int k = 0; k < keptTables_ && weight <= b_.MaxLayoutWork / 3; ++k) weight *= 3;
    if (work_ > b_.MaxLayoutWork - weight) {
      Stop(
          "the page is shown up to where its text, weighed by the tables around it, would take the layout "
          "too long");
      return false;
    }
    work_ += weight;
    return true;
  }

  // Only an element that runs within a line leaves a word whole.
  static bool InLine(std::string_view N) {
    return IsIn(N,
                {"a",    "abbr",   "acronym", "b",   "bdi",   "bdo",  "big",  "cite", "code", "dfn",  "em",
                 "font", "i",      "img",     "kbd", "label", "mark", "nobr", "q",    "s",    "samp", "small",
                 "span", "strike", "strong",  "sub", "sup",   "tt",   "u",    "var",  "wbr"});
  }

  // Whether a picture from Src is kept: its file decoded once, whatever the
  // addresses it is asked for under, within the decoded bytes allowed.
  bool PictureKept(const std::string& Src) {
    if (!pictures_) return true;
    const TPictureCost cost = pictures_(Src);
    if (cost.File.empty() || pictureSet_.count(cost.File)) return true;
    if (cost.Bytes > b_.MaxPictureBytes - pictureBytes_) {
      Cut(picturesCut_, "pictures past the first " +
                            Thousands(static_cast<long long>(b_.MaxPictureBytes >> 20)) +
                            " MB decoded are left out");
      return false;
    }
    pictureBytes_ += cost.Bytes;
    pictureSet_.insert(cost.File);
    pictureFiles_.push_back(cost.File);
    return true;
  }

  // Markup left out whole, up to To.
  std::size_t Skip(std::size_t To) {
    if (To > b_.MaxBytes) {
      StopAtBytes();
      return h_.size();
    }
    return To;
  }

  // The name of a tag from At, as the desktop's reader takes it: up to a
  // blank, '>', '<', '=' or '/', with its character references decoded, in
  // lower case. Sets NameEnd.
  std::string TagName(std::size_t At, std::size_t Limit, std::size_t& NameEnd) const {
    std::string name;
    std::size_t k = At;
    while (k < Limit) {
      const char c = h_[k];
      if (IsSpace(c) || c == '>' || c == '<' || c == '=' || c == '/') break;
      char decoded = 0;
      const std::size_t ref = c == '&' ? CharacterReference(h_, k, Limit, decoded) : 0;
      if (ref) {
        name += decoded;
        k += ref;
      } else {
        name += c;
        ++k;
      }
    }
    NameEnd = k;
    return Lower(name);
  }

  // The attributes between From and To (the tag's '>'); those of a name
  // that cannot be written as it stands are left out.
  TAttributes Attributes(std::size_t From, std::size_t To, bool& SelfClosed) const {
    TAttributes attrs;
    SelfClosed = false;
    std::size_t k = From;
    while (k < To) {
      if (IsSpace(h_[k])) {
        ++k;
        continue;
      }
      if (h_[k] == '/') {
        ++k;
        SelfClosed = k == To;
        continue;
      }
      const std::size_t nameAt = k;
      while (k < To && !IsSpace(h_[k]) && h_[k] != '=' && h_[k] != '/') ++k;
      const std::string name = Lower(std::string_view(h_).substr(nameAt, k - nameAt));
      while (k < To && IsSpace(h_[k])) ++k;
      std::string value;
      if (k < To && h_[k] == '=') {
        ++k;
        while (k < To && IsSpace(h_[k])) ++k;
        if (k < To && (h_[k] == '"' || h_[k] == '\'')) {
          const char quote = h_[k++];
          const std::size_t valueAt = k;
          while (k < To && h_[k] != quote) ++k;
          value = h_.substr(valueAt, k - valueAt);
          if (k < To) ++k;
        } else {
          const std::size_t valueAt = k;
          while (k < To && !IsSpace(h_[k])) ++k;
          value = h_.substr(valueAt, k - valueAt);
        }
      }
      if (IsPlainName(name)) attrs.emplace_back(name, std::move(value));
      if (k == nameAt) ++k;
    }
    return attrs;
  }

  // The markup at At; answers where the text goes on.
  std::size_t Markup(std::size_t At) {
    const std::size_t n = h_.size();
    // Comments, declarations and instructions are never shown.
    if (h_.compare(At, 4, "<!--") == 0) {
      const std::size_t e = h_.find("-->", At + 4);
      return Skip(e == std::string::npos ? n : e + 3);
    }
    const char next = At + 1 < n ? h_[At + 1] : '\0';
    if (next == '!' || next == '?') {
      const std::size_t e = h_.find('>', At);
      return Skip(e == std::string::npos ? n : e + 1);
    }
    const bool endTag = next == '/';
    const std::size_t end = TagEnd(h_, At);
    // An unfinished tag is text.
    if (end == std::string::npos) return LessThan(At);
    std::size_t nameEnd = 0;
    const std::string name = TagName(At + (endTag ? 2 : 1), end - 1, nameEnd);
    if (name.empty() || !IsAlpha(name[0])) return LessThan(At);
    if (end > b_.MaxBytes) return Skip(end);
    // A name no element has as it is written (a blank or a character of
    // another alphabet decoded into it): the tag is left out, its text kept.
    if (!IsPlainName(name)) return end;
    if (endTag) {
      EndTag(std::string(ElementOf(name)));
      return end;
    }
    bool selfClosed = false;
    TAttributes attrs = Attributes(nameEnd, end - 1, selfClosed);
    // A picture past the decoded bytes allowed: an image is left out, a
    // background dropped.
    if (pictures_ && !IsRawText(name)) {
      if (name == "img") {
        const auto src =
            std::find_if(attrs.begin(), attrs.end(), [](const auto& A) { return A.first == "src"; });
        if (src != attrs.end() && !PictureKept(src->second)) return end;
      }
      attrs.erase(
          std::remove_if(attrs.begin(), attrs.end(),
                         [this](const auto& A) { return A.first == "background" && !PictureKept(A.second); }),
          attrs.end());
    }
    // Links to other files and a base for the page's addresses are left out.
    if (name == "link" || name == "base") return end;
    // A script is never run and a title never shown: both go with what they hold.
    const bool unseen = name == "script" || name == "title";
    if (!IsRawText(name) || selfClosed) {
      if (!unseen)
        StartTag(std::string(ElementOf(name)), IsRawText(name) ? TAttributes{} : attrs, selfClosed);
      return end;
    }
    // The content as it stands, up to the element's own end tag.
    std::size_t k = end;
    while (true) {
      k = h_.find("</", k);
      if (k == std::string::npos) {
        k = n;
        break;
      }
      if (Lower(std::string_view(h_).substr(k + 2, name.size())) == name &&
          (k + 2 + name.size() >= n || !IsNameChar(h_[k + 2 + name.size()])))
        break;
      k += 2;
    }
    if (k > b_.MaxBytes) return Skip(k);
    if (unseen) return k;
    const bool kept = StartTag(std::string(ElementOf(name)), {}, false);
    if (stopped_) return n;
    const std::string_view content = std::string_view(h_).substr(end, k - end);
    if (IsShownRawText(name)) {
      if (!Words(content, true)) return n;
    } else if (kept)
      out_ += StyleSheet(content);
    return k;
  }

  void StopAtBytes() {
    Stop("the page is shown up to its first " + Thousands(static_cast<long long>(b_.MaxBytes >> 10)) + " KB");
  }

  void WriteStart(const std::string& Name, const TAttributes& Attrs, bool Void) {
    if (!InLine(Name)) word_ = 0;
    out_ += '<';
    out_ += Name;
    for (const auto& [key, value] : Attrs) {
      out_ += ' ';
      out_ += key;
      out_ += "=\"";
      WriteValue(out_, value);
      out_ += '"';
    }
    out_ += Void ? "/>" : ">";
  }

  // A cell's row and column spans as the desktop's reader takes them (a
  // whole number, else 1; below 1, 1), each held to MaxCellSpan and put back
  // in Attrs as held; answers the cells they cover.
  long long CellSpans(TAttributes& Attrs) {
    long long area = 1;
    for (const char* key : {"rowspan", "colspan"}) {
      const auto at = std::find_if(Attrs.begin(), Attrs.end(), [&](const auto& A) { return A.first == key; });
      if (at == Attrs.end()) continue;
      const std::string v = Trimmed(at->second);
      long long n = 1;
      const bool digits = !v.empty() && v.size() <= 12 &&
                          std::all_of(v.begin() + (v[0] == '+' || v[0] == '-' ? 1 : 0), v.end(),
                                      [](char c) { return c >= '0' && c <= '9'; }) &&
                          v.find_first_of("0123456789") != std::string::npos;
      if (digits) n = std::min<long long>(std::stoll(v), std::numeric_limits<int>::max());
      if (n < 1) n = 1;
      if (n > b_.MaxCellSpan) {
        n = b_.MaxCellSpan;
        Cut(bigSpans_, "cells spanning more than " + std::to_string(b_.MaxCellSpan) +
                           " rows or columns are shown spanning " + std::to_string(b_.MaxCellSpan));
      }
      at->second = std::to_string(n);
      area = std::min<long long>(area * n, std::numeric_limits<int>::max());
    }
    return area;
  }

  // Answers whether the tag was kept.
  bool StartTag(const std::string& Name, const TAttributes& Attrs, bool SelfClosed) {
    if (++elements_ > b_.MaxElements) {
      Stop("the page is shown up to its first " + Thousands(b_.MaxElements) + " elements");
      return false;
    }
    shape_.Elements = std::max(shape_.Elements, elements_);
    const bool voidTag = IsVoid(Name) || SelfClosed;
    // A tag that is left out closes nothing: only one that is kept is taken
    // to end what its start ends, as the reader of the page will.
    if (Name == "table" && keptTables_ >= b_.MaxTableNesting) {
      tables_.push_back({false});
      Cut(flatTables_,
          "tables nested more than " + std::to_string(b_.MaxTableNesting) + " deep are shown flat");
      return false;
    }
    if (IsTablePart(Name) && InFlatTable()) {
      if (IsCell(Name)) {
        PutText(' ');
      } else if (Name == "tr") {
        word_ = 0;
        out_ += "<br/>";
      }
      return false;
    }
    // A cell spanning rows and columns is laid out as the grid it spans:
    // its spans are held to the bound and counted as the cells they cover,
    // and written out as counted.
    TAttributes attrs = Attrs;
    long long area = 1;
    if (IsCell(Name)) {
      area = CellSpans(attrs);
      if (cells_ + area > b_.MaxTableCells) {
        Stop("the page is shown up to its first " + Thousands(b_.MaxTableCells) + " table cells");
        return false;
      }
    }
    const std::size_t after = OpenAfterImpliedEnds(Name);
    if (!voidTag && static_cast<int>(after) >= b_.MaxNesting) {
      // A table is ended by its own end tag, as one nested too deep is.
      if (Name == "table")
        tables_.push_back({false});
      else
        ++dropped_[Name];
      Cut(flatNesting_,
          "elements nested more than " + std::to_string(b_.MaxNesting) + " deep are shown flat");
      return false;
    }
    PopTo(after);
    if (IsCell(Name))
      shape_.TableCells = cells_ =
          static_cast<int>(std::min<long long>(cells_ + area, std::numeric_limits<int>::max()));
    WriteStart(Name, attrs, voidTag);
    if (Name == "body" && bodyAt_ == std::string::npos) bodyAt_ = out_.size();
    if (voidTag) return true;
    open_.push_back(Name);
    shape_.Nesting = std::max(shape_.Nesting, static_cast<int>(open_.size()));
    if (Name == "table") {
      tables_.push_back({true});
      shape_.TableNesting = std::max(shape_.TableNesting, ++keptTables_);
    }
    return true;
  }

  bool InFlatTable() const { return !tables_.empty() && !tables_.back().Kept; }

  void EndTag(const std::string& Name) {
    if (Name == "table" && InFlatTable()) {
      tables_.pop_back();
      return;
    }
    if (IsTablePart(Name) && InFlatTable()) return;
    const auto at = std::find(open_.rbegin(), open_.rend(), Name);
    if (at == open_.rend()) {
      // The end of an element whose start was dropped, or of none open.
      if (auto d = dropped_.find(Name); d != dropped_.end() && d->second > 0) --d->second;
      return;
    }
    PopTo(static_cast<std::size_t>(open_.rend() - at) - 1);
  }

  // How many elements stay open once the start of Name has ended those it
  // ends without an end tag (a cell the cell before it, a paragraph a block).
  std::size_t OpenAfterImpliedEnds(const std::string& Name) const {
    auto innermost = [&](std::initializer_list<std::string_view> Of) -> std::size_t {
      for (std::size_t k = open_.size(); k-- > 0;)
        if (IsIn(open_[k], Of)) return k;
      return std::string::npos;
    };
    std::size_t k = std::string::npos;
    if (IsCell(Name)) {
      k = innermost({"td", "th", "tr", "table"});
      if (k != std::string::npos && !IsCell(open_[k])) k = std::string::npos;
    } else if (Name == "tr") {
      k = innermost({"tr", "table"});
      if (k != std::string::npos && open_[k] != "tr") k = std::string::npos;
    } else if (IsIn(Name, {"thead", "tbody", "tfoot"})) {
      k = innermost({"thead", "tbody", "tfoot", "table"});
      if (k != std::string::npos && open_[k] == "table") k = std::string::npos;
    } else if (Name == "li") {
      k = innermost({"li", "ul", "ol"});
      if (k != std::string::npos && open_[k] != "li") k = std::string::npos;
    } else if (Name == "dt" || Name == "dd") {
      k = innermost({"dt", "dd", "dl"});
      if (k != std::string::npos && open_[k] == "dl") k = std::string::npos;
    } else if (Name == "option") {
      k = innermost({"option", "select"});
      if (k != std::string::npos && open_[k] != "option") k = std::string::npos;
    }
    std::size_t after = k == std::string::npos ? open_.size() : k;
    if (EndsParagraph(Name) && after > 0 && open_[after - 1] == "p") --after;
    return after;
  }

  // Closes the open elements from position K on, each by its own end tag, so
  // that the reader of the page ends them where they were counted ended.
  void PopTo(std::size_t K) {
    while (open_.size() > K) {
      if (open_.back() == "table") {
        // With it go the tables left flat inside it.
        while (InFlatTable()) tables_.pop_back();
        if (!tables_.empty()) tables_.pop_back();
        --keptTables_;
      }
      if (!InLine(open_.back())) word_ = 0;
      out_ += "</" + open_.back() + ">";
      open_.pop_back();
    }
  }

  // A style sheet's rules within the bounds: each selector is matched
  // against every element and its ancestors, so deep selectors and many
  // rules cost the layout dearly. At-rules, and rules holding markup,
  // references, escapes or quotes that do not pair, are left out.
  std::string StyleSheet(std::string_view Css) {
    std::string kept;
    std::size_t k = 0;
    const std::size_t n = Css.size();
    auto comment = [&] {
      if (Css.compare(k, 2, "/*") != 0) return false;
      const std::size_t e = Css.find("*/", k + 2);
      k = e == std::string_view::npos ? n : e + 2;
      return true;
    };
    while (k < n) {
      std::string selector;
      while (k < n && Css[k] != '{' && Css[k] != '}')
        if (!comment()) selector += Css[k++];
      if (k >= n) break;
      if (Css[k++] == '}') continue;
      std::string block;
      bool nested = false;
      for (int depth = 1; k < n;) {
        if (comment()) continue;
        const char c = Css[k++];
        if (c == '{') {
          nested = true;
          ++depth;
        } else if (c == '}' && --depth == 0) {
          break;
        }
        block += c;
      }
      selector = Trimmed(selector);
      block = Trimmed(block);
      if (selector.empty() || selector[0] == '@') continue;
      auto odd = [](const std::string& S) {
        return S.find_first_of("<&\\{}") != std::string::npos || S.find("/*") != std::string::npos ||
               S.find("*/") != std::string::npos || std::count(S.begin(), S.end(), '"') % 2 != 0 ||
               std::count(S.begin(), S.end(), '\'') % 2 != 0;
      };
      if (nested || odd(selector) || odd(block) || selector.find_first_of("\"'") != std::string::npos) {
        Cut(styleOdd_, "style rules holding markup are left out");
        continue;
      }
      int selectors = 0;
      bool deep = false;
      std::size_t from = 0;
      while (from <= selector.size()) {
        const std::size_t comma = std::min(selector.find(',', from), selector.size());
        int compounds = 0;
        bool inCompound = false;
        for (std::size_t j = from; j < comma; ++j) {
          const char c = selector[j];
          const bool part = !IsSpace(c) && c != '>' && c != '+' && c != '~';
          if (part && !inCompound) ++compounds;
          inCompound = part;
        }
        deep = deep || compounds > b_.MaxSelectorDepth;
        ++selectors;
        from = comma + 1;
      }
      if (deep) {
        Cut(styleDeep_, "style rules of selectors more than " + std::to_string(b_.MaxSelectorDepth) +
                            " deep are left out");
        continue;
      }
      const std::string rule = selector + "{" + block + "}\n";
      if (styleSelectors_ + selectors > b_.MaxStyleSelectors ||
          styleBytes_ + rule.size() > b_.MaxStyleBytes) {
        Cut(styleMany_, "style rules past the first " + std::to_string(b_.MaxStyleSelectors) +
                            " selectors or " + Thousands(static_cast<long long>(b_.MaxStyleBytes >> 10)) +
                            " KB are left out");
        continue;
      }
      styleSelectors_ += selectors;
      styleBytes_ += rule.size();
      kept += rule;
    }
    return kept;
  }

  static std::string Trimmed(const std::string& S) {
    std::size_t a = 0, e = S.size();
    while (a < e && IsSpace(S[a])) ++a;
    while (e > a && IsSpace(S[e - 1])) --e;
    return S.substr(a, e - a);
  }

  void Cut(bool& Said, const std::string& Why) {
    if (Said) return;
    Said = true;
    cuts_.push_back(Why);
  }

  void Stop(const std::string& Why) {
    stopped_ = true;
    cuts_.push_back(Why);
  }

  const std::string& h_;
  const THtmlBounds& b_;
  const TPictureCoster& pictures_;
  std::set<std::string> pictureSet_;
  unsigned long long pictureBytes_ = 0;
  long long work_ = 0;
  int word_ = 0, ref_ = 0;
  bool brokenWords_ = false, picturesCut_ = false;
  std::vector<std::string> open_;
  std::vector<TTable> tables_;
  std::unordered_map<std::string, int> dropped_;
  int elements_ = 0, cells_ = 0, keptTables_ = 0, styleSelectors_ = 0;
  std::size_t styleBytes_ = 0;
  bool stopped_ = false, flatTables_ = false, flatNesting_ = false, bigSpans_ = false;
  bool styleOdd_ = false, styleDeep_ = false, styleMany_ = false;
};

}  // namespace

THtmlShape MeasureHtml(const std::string& Html) {
  THtmlBounds none;
  none.MaxBytes = std::numeric_limits<std::size_t>::max();
  none.MaxElements = none.MaxNesting = none.MaxTableNesting = none.MaxTableCells = none.MaxStyleSelectors =
      none.MaxSelectorDepth = std::numeric_limits<int>::max();
  none.MaxStyleBytes = std::numeric_limits<std::size_t>::max();
  none.MaxWordChars = std::numeric_limits<int>::max();
  none.MaxLayoutWork = std::numeric_limits<long long>::max();
  none.MaxCellSpan = std::numeric_limits<int>::max();
  const TPictureCoster noPictures;
  TWalker w(Html, none, noPictures);
  w.Run();
  return w.shape_;
}

TBoundedHtml BoundReceivedHtml(const std::string& Html, const THtmlBounds& Bounds,
                               const TPictureCoster& Pictures) {
  TWalker w(Html, Bounds, Pictures);
  w.Run();
  TBoundedHtml r;
  r.Cuts = std::move(w.cuts_);
  r.Text = std::move(w.out_);
  r.PictureFiles = std::move(w.pictureFiles_);
  if (r.Cuts.empty()) return r;
  std::string note =
      "<p style=\"background-color:#FFF2CC; color:#7F3F00\"><b>Part of this page is not shown as it was "
      "written:</b> ";
  for (std::size_t k = 0; k < r.Cuts.size(); ++k) note += (k ? "; " : "") + r.Cuts[k];
  note += ".</p>";
  r.Text.insert(w.bodyAt_ == std::string::npos ? 0 : w.bodyAt_, note);
  return r;
}
