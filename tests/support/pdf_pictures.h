#pragma once
// What a PDF shows, as poppler's tools read it: the embedded images
// (pdfimages -list), its text and the words with their boxes (pdftotext) and a page
// drawn at 72 pixels an inch (pdftoppm), so that a pixel is a point. Boxes are
// in points from the top-left corner of the page.

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace pdftest {

inline bool HavePoppler() {
  return std::system("pdfimages -v >/dev/null 2>&1") == 0 &&
         std::system("pdftoppm -v >/dev/null 2>&1") == 0 && std::system("pdftotext -v >/dev/null 2>&1") == 0;
}

inline std::string Slurp(const std::string& File) {
  std::ifstream in(File, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline bool HavePdfToText() { return std::system("pdftotext -v >/dev/null 2>&1") == 0; }

// The whole text of a PDF, its pages parted by form feeds, in reading order or
// (Layout) laid out as on the page; "" when it cannot be read.
inline std::string PdfText(const std::string& Pdf, bool Layout = false) {
  const std::string txt = Pdf + ".txt";
  const std::string cmd =
      std::string("pdftotext ") + (Layout ? "-layout " : "") + "'" + Pdf + "' '" + txt + "'";
  if (std::system(cmd.c_str()) != 0) return "";
  std::string all = Slurp(txt);
  std::remove(txt.c_str());
  return all;
}

struct PdfImage {
  int Page = 0, Width = 0, Height = 0, XPpi = 0, YPpi = 0;
  std::string Encoding;
};

inline std::vector<PdfImage> PdfImages(const std::string& Pdf) {
  const std::string out = Pdf + ".images.txt";
  std::vector<PdfImage> images;
  if (std::system(("pdfimages -list '" + Pdf + "' > '" + out + "'").c_str()) != 0) return images;
  std::istringstream lines(Slurp(out));
  std::string line;
  int n = 0;
  while (std::getline(lines, line)) {
    if (++n <= 2) continue;  // the column names and a rule
    std::istringstream f(line);
    std::vector<std::string> v;
    for (std::string w; f >> w;) v.push_back(w);
    if (v.size() < 14 || v[2] != "image") continue;
    PdfImage i;
    i.Page = std::atoi(v[0].c_str());
    i.Width = std::atoi(v[3].c_str());
    i.Height = std::atoi(v[4].c_str());
    i.Encoding = v[8];
    i.XPpi = std::atoi(v[12].c_str());
    i.YPpi = std::atoi(v[13].c_str());
    images.push_back(i);
  }
  return images;
}

struct PdfBox {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct PdfWord {
  int Page = 0;
  PdfBox Box;
  std::string Text;
};

inline std::vector<PdfWord> PdfWords(const std::string& Pdf) {
  const std::string out = Pdf + ".words.html";
  std::vector<PdfWord> words;
  if (std::system(("pdftotext -bbox '" + Pdf + "' '" + out + "'").c_str()) != 0) return words;
  const std::string html = Slurp(out);
  const std::regex tag(
      R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  int page = 0;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (!m[1].matched) {
      ++page;
      continue;
    }
    words.push_back({page, {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])}, m[5].str()});
  }
  return words;
}

// Page Page (from 1) drawn at 72 pixels an inch; null when it cannot be.
inline QImage PdfPageImage(const std::string& Pdf, int Page) {
  const std::string prefix = Pdf + ".page" + std::to_string(Page);
  const std::string cmd = "pdftoppm -r 72 -f " + std::to_string(Page) + " -l " + std::to_string(Page) +
                          " -singlefile -png '" + Pdf + "' '" + prefix + "'";
  if (std::system(cmd.c_str()) != 0) return {};
  return QImage(QString::fromStdString(prefix + ".png")).convertToFormat(QImage::Format_RGB32);
}

}  // namespace pdftest
