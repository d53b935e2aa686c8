#pragma once
// The section table viewer: the loaded catalogue one family at a time, in
// table, weight or depth order. Only shows; any number may be open.

#include <QWidget>

#include "sections/steel_tables.h"

class QLabel;
class QPushButton;
class QTabBar;
class QTableWidget;

class TSteelDataForm : public QWidget {
  Q_OBJECT
public:
  explicit TSteelDataForm(QWidget* Parent = nullptr);

  QTabBar* TabSet1;  // one tab per loaded family
  QTabBar* TabSet2;  // "by table", "by weight", "by depth"
  QTableWidget* Grid1;
  QLabel* stCount;
  QPushButton* btClose;

  TStlOrder SecOrder = soTable;
  int SelSecIndex = 1;  // the family shown, from 1 along LoadedSecTypes

  void FillTable();

protected:
  void showEvent(QShowEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;

private:
  void LayoutColumns();
};

// A new viewer, shown without blocking; it frees itself when closed.
TSteelDataForm* ShowSteelSectionData(QWidget* Owner);
