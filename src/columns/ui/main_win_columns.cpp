#include "columns/ui/main_win_columns.h"

#include "columns/column_data.h"
#include "columns/column_queries.h"
#include "columns/columns_registration.h"
#include "columns/ui/main_win_post.h"
#include "columns/ui/main_win_stanchion.h"
#include "core/config.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_registry.h"

void RegisterColumnsWithMainWin() {
  RegisterColumnItems();
  AddDefaultGradeListener([] { ResetDefaultColumnData(); });
  TMainWinPart part;
  part.Name = "Columns";
  // A new or closed project starts new stanchions from the defaults again.
  part.Create = [](TMainWin& Win) { Win.DefaultDesignResets.push_back([] { ResetDefaultColumnData(); }); };
  // After the beam's answers, which the column queries hand other items on to.
  part.Connect = [](TMainWin& Win) { RegisterColumnQueries(Win.Target()); };
  part.Close = [](TMainWin&) {
    FreeDefaultColumnData();
    FreeDefTimPostData();
  };
  RegisterMainWinPart(std::move(part));
  RegisterStanchionWithMainWin();
  RegisterPostWithMainWin();
}
