#pragma once
// The world the steel beam benchmarks run in: the shipped steel data loaded,
// beam items and the steel design registered, the item and beam answers on a
// main-window target, and a user who is never asked anything; and the chained
// steel beams, light and heavy, that the project benchmarks open.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "beam/beam.h"
#include "beam/beam_queries.h"
#include "bench_support.h"
#include "core/main_form_bus.h"
#include "core/settings.h"
#include "model/item_list.h"
#include "model/item_queries.h"
#include "platform/message_carrier.h"
#include "platform/user_interaction.h"
#include "sections/steel_catalogue.h"
#include "steelbeam/steel_beam.h"
#include "steelbeam/steel_beam_part.h"

#ifndef LINTORA_DATA_DIR
#define LINTORA_DATA_DIR "data"
#endif

namespace benchsupport {

struct SteelWorld {
  QuietInteraction quiet;
  platform::MessageTarget main;
  SteelWorld() {
    platform::InstallInteraction(&quiet);
    ResetSettings();
    ResetSteelCatalogue();
    RecreateDefaultBeamSteelData();
    std::string name = LINTORA_DATA_DIR "/steel_sections.sdf";
    LoadSteelData(name);
    RegisterBeamItems();
    RegisterSteelBeamDesign();
    RegisterItemQueries(main);
    RegisterBeamQueries(main);
    SetMainForm(&main);
    ResetItemListState();
  }
  SteelWorld(const SteelWorld&) = delete;
  SteelWorld& operator=(const SteelWorld&) = delete;
  ~SteelWorld() {
    ResetItemListState();
    SetMainForm(nullptr);
    UnregisterSteelBeamDesign();
    UnregisterBeamItems();
    ResetSteelCatalogue();
    platform::ClearMessageQueue();
    platform::InstallInteraction(nullptr);
  }
};

// Beams 1 to Beams in the item list, in chains of Chain: each after the first
// of its chain brings the R2 of the one before forward as a point load.
inline void AddSteelBeamChains(int Beams, int Chain) {
  for (int i = 1; i <= Beams; ++i) {
    auto* b = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(whStlBeam));
    b->SetLocation("Beam " + std::to_string(i));
    b->Loads().SetSpan(5);
    b->Loads().AddLoad(Rec('U', duDead, "8"));
    b->Loads().AddLoad(Rec('U', duQA, "5"));
    if ((i - 1) % Chain != 0) b->Loads().AddLoad(Rec('P', duDead, "#" + std::to_string(i - 1) + "R2", "2.5"));
    TStlBeam* d = SteelDesignOf(b->StlBeam());
    d->Data.SSort = soCheck;
    d->Data.StlGrade = S275;
    d->SetStlSecName("457x191x67 UB");
    b->RecalcAndRefresh();
  }
}

// X to two decimals as a user types it ("2.5", not "2.50").
inline std::string Decimal(double X) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", std::round(X * 100) / 100);
  return b;
}

inline TBeamLoadRec LoadRec(char Letter, TLoadDur Dur, const std::string& Name, double Ld1, double From = 0,
                            double Thru = 0) {
  TBeamLoadRec r;
  r.TypChr = Letter;
  r.Dur = Dur;
  r.LdName = Name;
  r.Ld1XP = Decimal(Ld1);
  if (Letter != 'U') r.FromXP = Decimal(From);
  if (Letter == 'R') r.ThruXP = Decimal(Thru);
  return r;
}

// Beams 1 to Beams in the item list as a heavy working floor has them: spans
// of 5 to 7 m, each under 8 to 16 loads of dead, imposed, snow and wind
// (UDLs, part UDLs and point loads, varied from beam to beam), a 533 UB
// checked with restraints at its thirds, so in three lateral-torsional
// buckling segments; every fourth beam brings the R2 of the one before
// forward as a point load at midspan.
inline void AddHeavySteelBeams(int Beams) {
  struct TKind {
    char Letter;
    TLoadDur Dur;
    const char* Name;
    double Value;  // kN/m or kN
  };
  static const TKind kinds[] = {
      {'R', duDead, "Partition", 2.0}, {'P', duQA, "Post", 12},       {'R', duQS, "Snow drift", 1.5},
      {'P', duDead, "Plant", 8},       {'U', duQW, "Wind", 0.6},      {'R', duQB, "Storage", 2.5},
      {'P', duQS, "Snow post", 4},     {'U', duDead, "Ceiling", 0.5}, {'P', duQH, "Roof post", 6},
      {'R', duDead, "Screed", 1.2},    {'P', duQW, "Wind post", 3},   {'U', duQD, "Retail", 0.8},
      {'R', duQA, "Balcony", 1.5},     {'P', duDead, "Column", 10},
  };
  constexpr int kindCount = static_cast<int>(sizeof kinds / sizeof kinds[0]);
  for (int i = 1; i <= Beams; ++i) {
    auto* b = dynamic_cast<TBeam*>(ItemListInstance().CreateItem(whStlBeam));
    b->SetLocation("Beam " + std::to_string(i));
    const double span = 5 + 0.5 * (i % 5);
    TBeamLoadList& loads = b->Loads();
    loads.SetSpan(static_cast<float>(span));
    const bool forward = i % 4 == 0;
    const int count = 8 + (i * 5) % 9;
    loads.AddLoad(LoadRec('U', duDead, "Slab", 4 + 0.5 * (i % 3)));
    loads.AddLoad(LoadRec('U', i % 2 == 0 ? duQA : duQB, "Floor", 1.5 + 0.5 * (i % 4)));
    for (int k = 0; k < count - 2 - (forward ? 1 : 0); ++k) {
      const TKind& kind = kinds[(i + 3 * k) % kindCount];
      const double value = kind.Value * (1 + 0.1 * ((i + k) % 5));
      const double at = span * (0.1 + 0.8 * ((i * 7 + k * 13) % 17) / 16.0);
      const double from = std::min(at, span * 0.7);
      loads.AddLoad(LoadRec(kind.Letter, kind.Dur, kind.Name, value, kind.Letter == 'R' ? from : at,
                            from + span * 0.3));
    }
    if (forward) loads.AddLoad(Rec('P', duDead, "#" + std::to_string(i - 1) + "R2", Decimal(span / 2)));
    TStlBeam* d = SteelDesignOf(b->StlBeam());
    d->Data.SSort = soCheck;
    d->Data.StlGrade = S275;
    d->Data.RestCond = srcSome;
    d->Data.RestXP[1] = Decimal(span / 3);
    d->Data.RestXP[2] = Decimal(2 * span / 3);
    d->SetStlSecName("533x210x92 UB");
    b->RecalcAndRefresh();
  }
}

}  // namespace benchsupport
