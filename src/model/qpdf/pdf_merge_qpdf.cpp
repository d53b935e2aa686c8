// The merge itself, with qpdf, built as a module of its own that the program
// loads at its first merge (model/pdf_merge.cpp): linked to the program, qpdf
// and the TLS libraries it brings would be loaded and bound at every start.

#include "model/pdf_merge.h"

// The qpdf 11 interface without its older pointer type.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

bool SamePath(const std::string& A, const std::string& B) {
  std::error_code ec;
  return fs::exists(A, ec) && fs::exists(B, ec) && fs::equivalent(A, B, ec);
}

TPdfMergeResult Merge(const std::vector<std::string>& Inputs, const std::string& Output) {
  TPdfMergeResult r;
  if (Inputs.empty()) {
    r.Error = "No PDF files to merge";
    return r;
  }
  if (Output.empty()) {
    r.Error = "No file to write the merged PDF to";
    return r;
  }
  // Pages refer to their source documents until the output is written.
  std::vector<std::unique_ptr<QPDF>> sources;
  const std::string part = Output + ".part";
  std::string current;
  try {
    QPDF out;
    out.emptyPDF();
    QPDFPageDocumentHelper outPages(out);
    for (const std::string& in : Inputs) {
      current = in;
      std::error_code ec;
      // A device or a folder is no PDF file; reading one would never end.
      if (!fs::is_regular_file(in, ec)) {
        r.Error = "Not a file: " + in;
        return r;
      }
      if (SamePath(in, Output)) {
        r.Error = "The merged file cannot be one of the files merged: " + in;
        return r;
      }
      auto src = std::make_unique<QPDF>();
      src->setSuppressWarnings(true);
      src->processFile(in.c_str());
      for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*src).getAllPages()) {
        outPages.addPage(page, false);
        ++r.Pages;
      }
      sources.push_back(std::move(src));
    }
    current = Output;
    QPDFWriter w(out, part.c_str());
    w.setStaticID(false);
    w.write();
  } catch (const std::exception& e) {
    std::error_code ec;
    fs::remove(part, ec);
    r.Pages = 0;
    r.Error = current + ": " + e.what();
    return r;
  }
  std::error_code ec;
  fs::rename(part, Output, ec);
  if (ec) {
    fs::remove(part, ec);
    r.Pages = 0;
    r.Error = Output + ": " + ec.message();
    return r;
  }
  r.Ok = true;
  return r;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void LintoraMergePdfFiles(
    const std::vector<std::string>& Inputs, const std::string& Output, TPdfMergeResult& Result) {
  Result = Merge(Inputs, Output);
}
