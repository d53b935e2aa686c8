#pragma once
// One check box per section family letter in a group box, laid out in columns
// (the arithmetic is LayoutSecTypeBoxes in sections/steel_tables.h).

#include <functional>
#include <string>

class QWidget;
class QGroupBox;
class QCheckBox;

// Creates the boxes in Box, named NamePrefix + 1, 2, ... ("cbStlSec" when the
// prefix is empty), captioned with the family code and hinted with the family
// name. An empty Letters becomes LoadedSecTypes. OnClick, when given, is
// connected to every box. Returns the number of boxes; box k stands for the
// k-th letter of Letters.
int CreateSecTypeBoxes(QWidget* Form, QGroupBox* Box, std::string NamePrefix, std::string& Letters,
                       std::function<void(QCheckBox*)> OnClick = {});
