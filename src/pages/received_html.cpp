#include "pages/received_html.h"

#include <algorithm>
#include <cctype>
#include <limits>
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

bool IsTablePart(std::string_view N) {
  return IsIn(N, {"tr", "td", "th", "thead", "tbody", "tfoot", "caption", "colgroup", "col"});
}

bool IsCell(std::string_view N) { return N == "td" || N == "th"; }

// Blocks that end an open paragraph.
bool EndsParagraph(std::string_view N) {
  return IsIn(N, {"p", "div", "table", "ul", "ol", "dl", "pre", "blockquote", "h1", "h2", "h3", "h4", "h5",
                  "h6", "hr", "address", "center", "form", "fieldset"});
}

bool IsNameChar(char C) { return std::isalnum(static_cast<unsigned char>(C)) != 0 || C == '-' || C == ':'; }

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

class TWalker {
public:
  TWalker(const std::string& Html, const THtmlBounds& Bounds) : h_(Html), b_(Bounds) {}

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
          out_.append(h_, i, e - i);
          StopAtBytes();
          break;
        }
        out_.append(h_, i, e - i);
        i = e;
        continue;
      }
      i = Markup(i);
    }
  }

  std::string out_;
  std::vector<std::string> cuts_;
  THtmlShape shape_;

  std::size_t bodyAt_ = std::string::npos;

private:
  struct TTable {
    bool Kept;
  };

  // The markup at At; answers where the text goes on.
  std::size_t Markup(std::size_t At) {
    const std::size_t n = h_.size();
    if (h_.compare(At, 4, "<!--") == 0) {
      const std::size_t e = h_.find("-->", At + 4);
      return Copy(At, e == std::string::npos ? n : e + 3);
    }
    const char next = At + 1 < n ? h_[At + 1] : '\0';
    const bool endTag = next == '/' && At + 2 < n && std::isalpha(static_cast<unsigned char>(h_[At + 2]));
    if (next == '!' || next == '?') {
      const std::size_t e = h_.find('>', At);
      return Copy(At, e == std::string::npos ? n : e + 1);
    }
    if (!endTag && !std::isalpha(static_cast<unsigned char>(next))) {
      // A '<' of the text, written so that it stays text whatever tag after
      // it is left out.
      out_ += "&lt;";
      return At + 1;
    }
    const std::size_t end = TagEnd(h_, At);
    // An unfinished tag: the desktop takes the rest as text.
    if (end == std::string::npos) return Copy(At, n);
    if (end > b_.MaxBytes) return Copy(At, end);
    const std::size_t nameAt = At + (endTag ? 2 : 1);
    std::size_t nameEnd = nameAt;
    while (nameEnd < end && IsNameChar(h_[nameEnd])) ++nameEnd;
    const std::string name = Lower(std::string_view(h_).substr(nameAt, nameEnd - nameAt));
    const std::string_view tag = std::string_view(h_).substr(At, end - At);
    if (endTag) {
      EndTag(name, tag);
      return end;
    }
    const bool selfClosed = end >= 2 && h_[end - 2] == '/';
    const bool kept = StartTag(name, tag, selfClosed);
    if (!stopped_ && IsRawText(name) && !selfClosed) {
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
      return kept ? Copy(end, k) : CopyAsText(end, k, name);
    }
    return end;
  }

  // The content of a text element whose tag was left out: without its tag
  // the tags written in it would be read as the page's, past every bound.
  // What is shown stays as text; a style sheet's or script's text was never
  // shown and goes.
  std::size_t CopyAsText(std::size_t From, std::size_t To, const std::string& Name) {
    if (To > b_.MaxBytes) {
      StopAtBytes();
      return h_.size();
    }
    if (Name != "textarea" && Name != "xmp") return To;
    for (std::size_t k = From; k < To; ++k) {
      if (h_[k] == '<')
        out_ += "&lt;";
      else if (h_[k] == '&')
        out_ += "&amp;";
      else
        out_ += h_[k];
    }
    return To;
  }

  // Copies From..To as it stands when it ends within the bytes allowed.
  std::size_t Copy(std::size_t From, std::size_t To) {
    if (To > b_.MaxBytes) {
      StopAtBytes();
      return h_.size();
    }
    out_.append(h_, From, To - From);
    return To;
  }

  void StopAtBytes() {
    Stop("the page is shown up to its first " + Thousands(static_cast<long long>(b_.MaxBytes >> 10)) + " KB");
  }

  // Answers whether the tag was kept.
  bool StartTag(const std::string& Name, std::string_view Tag, bool SelfClosed) {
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
      if (IsCell(Name))
        out_ += ' ';
      else if (Name == "tr")
        out_ += "<br>";
      return false;
    }
    if (IsCell(Name) && cells_ + 1 > b_.MaxTableCells) {
      Stop("the page is shown up to its first " + Thousands(b_.MaxTableCells) + " table cells");
      return false;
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
    if (IsCell(Name)) shape_.TableCells = ++cells_;
    out_.append(Tag);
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

  void EndTag(const std::string& Name, std::string_view Tag) {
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
    out_.append(Tag);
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

  // Closes the open elements from position K on.
  void PopTo(std::size_t K) {
    while (open_.size() > K) {
      if (open_.back() == "table") {
        // With it go the tables left flat inside it.
        while (InFlatTable()) tables_.pop_back();
        if (!tables_.empty()) tables_.pop_back();
        --keptTables_;
      }
      open_.pop_back();
    }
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
  std::vector<std::string> open_;
  std::vector<TTable> tables_;
  std::unordered_map<std::string, int> dropped_;
  int elements_ = 0, cells_ = 0, keptTables_ = 0;
  bool stopped_ = false, flatTables_ = false, flatNesting_ = false;
};

}  // namespace

THtmlShape MeasureHtml(const std::string& Html) {
  THtmlBounds none;
  none.MaxBytes = std::numeric_limits<std::size_t>::max();
  none.MaxElements = none.MaxNesting = none.MaxTableNesting = none.MaxTableCells =
      std::numeric_limits<int>::max();
  TWalker w(Html, none);
  w.Run();
  return w.shape_;
}

TBoundedHtml BoundReceivedHtml(const std::string& Html, const THtmlBounds& Bounds) {
  TWalker w(Html, Bounds);
  w.Run();
  TBoundedHtml r;
  r.Cuts = std::move(w.cuts_);
  if (r.Cuts.empty()) {
    r.Text = Html;
    return r;
  }
  std::string note =
      "<p style=\"background-color:#FFF2CC; color:#7F3F00\"><b>Part of this page is not shown as it was "
      "written:</b> ";
  for (std::size_t k = 0; k < r.Cuts.size(); ++k) note += (k ? "; " : "") + r.Cuts[k];
  note += ".</p>";
  r.Text = std::move(w.out_);
  r.Text.insert(w.bodyAt_ == std::string::npos ? 0 : w.bodyAt_, note);
  return r;
}
