/*
 * Joins PDF files through a separately built module looked up at run time, so the program starts
 * without it and a missing module shows up as an error in the merge result.
 */
#include "model/pdf_merge.h"

#include <dlfcn.h>

#include "core/files.h"

namespace {

// LintoraMergePdfFiles of the merge module (model/qpdf/pdf_merge_qpdf.cpp).
using TMergeFn = void (*)(const std::vector<std::string>&, const std::string&, TPdfMergeResult&);

// The module beside the program, else where the build put it; loaded once.
TMergeFn MergeFunction(std::string& Error) {
  // Kept beside the function pointer because the lookup runs once: a failed load is not tried
  // again, and later calls get the same message.
  static std::string error;
  static const TMergeFn merge = []() -> TMergeFn {
    void* lib = dlopen((ProgramFolder() + "/" + LINTORA_PDF_MERGE_NAME).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) lib = dlopen(LINTORA_PDF_MERGE_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* why = dlerror();
      error = std::string("PDF merging is not installed: ") + (why ? why : LINTORA_PDF_MERGE_NAME);
      return nullptr;
    }
    auto fn = reinterpret_cast<TMergeFn>(dlsym(lib, "LintoraMergePdfFiles"));
    if (!fn) error = std::string("PDF merging is not installed: ") + LINTORA_PDF_MERGE_NAME;
    return fn;
  }();
  Error = error;
  return merge;
}

}  // namespace

TPdfMergeResult MergePdfFiles(const std::vector<std::string>& Inputs, const std::string& Output) {
  TPdfMergeResult r;
  const TMergeFn merge = MergeFunction(r.Error);
  // Without the module r keeps Ok false, with Error already filled by MergeFunction.
  if (merge) merge(Inputs, Output, r);
  return r;
}
