// Opening and saving a project of N beams (500 and 5,000), each with two
// uniform loads and a point load bringing forward an earlier beam's R2: the
// previous one, and past beam 1,000 one of the first 999 (a reference names
// at most three digits).
//
// Each iteration also runs the baseline on the same file: pugixml alone
// parsing it (the bytes read and parsed), and pugixml alone writing that
// document in the file's layout. The counters "x bare parse" and "x bare
// save" are the program's time over the baseline's, measured in the same
// process; "us per item" shows how the time grows with the number of items,
// and "save x per item at 500" is the save's time per item over its time per
// item for 500 items in the same run (1 when the save grows linearly).
//
// Opening reads every item; each beam's loads are worked out when first asked
// for (the program asks right after opening, when it lists the items): that
// first working out of every beam is reported apart, as "work out ms".
// Saving is timed on a project whose sheets are up to date (as after working
// on it), and writes each item's element as soon as it is made, safely: a
// temporary file flushed to disk, then renamed into place.

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "beam/beam.h"
#include "beam/beam_queries.h"
#include "bench_support.h"
#include "core/app_state.h"
#include "core/main_form_bus.h"
#include "core/settings.h"
#include "model/item_list.h"
#include "model/item_queries.h"
#include "platform/user_interaction.h"

namespace {

using benchsupport::CpuClock;
using benchsupport::QuietInteraction;
using benchsupport::Rec;

std::filesystem::path TempFile(const std::string& Name) {
  return std::filesystem::temp_directory_path() / Name;
}

void MakeProject(int Beams, const std::string& fn) {
  ResetItemListState();
  ProjectLoading = true;
  for (int i = 1; i <= Beams; ++i) {
    auto* b = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(whLdOnlyBeam));
    b->SetLocation("Beam " + std::to_string(i));
    b->Loads().SetSpan(5);
    b->Loads().AddLoad(Rec('U', duDead, "4"));
    b->Loads().AddLoad(Rec('U', duQA, "1.5"));
    const int earlier = i <= 1000 ? i - 1 : (i - 2) % 999 + 1;
    if (i > 1) b->Loads().AddLoad(Rec('P', duDead, "#" + std::to_string(earlier) + "R2", "2.5"));
    b->RecalcAndRefresh();
  }
  ProjectLoading = false;
  ItemListInstance().SaveFileAsXML(fn);
}

std::string FileBytes(const std::string& fn) {
  std::ifstream in(fn, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void OpenAndSaveProject(benchmark::State& state) {
  const int beams = static_cast<int>(state.range(0));
  QuietInteraction quiet;
  platform::InstallInteraction(&quiet);
  ResetSettings();
  RegisterBeamItems();
  platform::MessageTarget main;
  RegisterItemQueries(main);
  RegisterBeamQueries(main);
  SetMainForm(&main);
  const std::string fn = TempFile("lintora_bench_project_" + std::to_string(beams) + ".zvb").string();
  const std::string saved = TempFile("lintora_bench_project_saved.zvb").string();
  const std::string bare = TempFile("lintora_bench_project_bare.zvb").string();
  std::filesystem::remove(fn);
  MakeProject(beams, fn);
  using Clock = CpuClock;
  Clock::duration open{}, parse{}, workOut{}, save{}, write{};
  for (auto _ : state) {
    ResetItemListState();
    platform::ClearMessageQueue();
    const auto t0 = Clock::now();
    ProjectLoading = true;
    ItemListInstance().ReadProjectFile(fn);
    ProjectLoading = false;
    const auto t1 = Clock::now();
    pugi::xml_document doc;
    {
      const std::string bytes = FileBytes(fn);
      doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_declaration,
                      pugi::encoding_utf8);
    }
    const auto t2 = Clock::now();
    // Saved as after working on it: every beam's sheet up to date.
    for (int i = 0; i < ItemListInstance().Count(); ++i)
      dynamic_cast<TBeam*>(ItemListInstance().Items(i))->RecalcAndRefresh();
    const auto t2b = Clock::now();
    std::filesystem::remove(saved);
    const auto t3 = Clock::now();
    ItemListInstance().SaveFileAsXML(saved);
    const auto t4 = Clock::now();
    doc.save_file(bare.c_str(), " ", pugi::format_indent_attributes | pugi::format_no_empty_element_tags,
                  pugi::encoding_utf8);
    const auto t5 = Clock::now();
    platform::ClearMessageQueue();
    open += t1 - t0;
    parse += t2 - t1;
    workOut += t2b - t2;
    save += t4 - t3;
    write += t5 - t4;
  }
  auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  const double n = static_cast<double>(state.iterations());
  state.counters["items"] = ItemListInstance().Count();
  state.counters["open ms"] = seconds(open) * 1e3 / n;
  state.counters["work out ms"] = seconds(workOut) * 1e3 / n;
  state.counters["save ms"] = seconds(save) * 1e3 / n;
  state.counters["x bare parse"] = seconds(open) / seconds(parse);
  state.counters["x bare save"] = seconds(save) / seconds(write);
  state.counters["open us per item"] = seconds(open) * 1e6 / n / beams;
  const double savePerItem = seconds(save) * 1e6 / n / beams;
  state.counters["save us per item"] = savePerItem;
  // Linearity, against the smallest project run before this one.
  static double savePerItemAt500 = 0;
  if (beams == 500)
    savePerItemAt500 = savePerItem;
  else if (savePerItemAt500 > 0)
    state.counters["save x per item at 500"] = savePerItem / savePerItemAt500;
  ResetItemListState();
  SetMainForm(nullptr);
  UnregisterBeamItems();
  platform::InstallInteraction(nullptr);
  for (const std::string& f : {fn, saved, bare}) std::filesystem::remove(f);
}
BENCHMARK(OpenAndSaveProject)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
