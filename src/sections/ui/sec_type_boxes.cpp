/*
 * Builds the family check boxes: it measures the font and the group box, lets LayoutSecTypeBoxes
 * work out the places, then makes one box for each place returned.
 */
#include "sections/ui/sec_type_boxes.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>

#include "core/ui/form_helpers.h"
#include "sections/steel_tables.h"

int CreateSecTypeBoxes(QWidget* Form, QGroupBox* Box, std::string NamePrefix, std::string& Letters,
                       std::function<void(QCheckBox*)> OnClick) {
  if (!Form || !Box) return 0;
  if (NamePrefix.empty()) NamePrefix = "cbStlSec";
  if (Letters.empty()) Letters = LoadedSecTypes;
  // Only this working copy is cut to MaxLoadedSecTypes; the caller's Letters keeps its full
  // length.
  const std::string letters = Letters.substr(0, MaxLoadedSecTypes);

  const QFontMetrics fm(Form->font());
  SecTypeBoxMetrics m;
  m.BoxWidth = Box->width();
  m.BoxHeight = Box->height();
  m.TextHeightX = fm.height();
  m.TextWidthXX = fm.horizontalAdvance(QStringLiteral("XX"));
  m.FirstRowTop = xHeight10(Form, 14);
  for (char c : letters)
    m.CaptionWidths.push_back(fm.horizontalAdvance(QString::fromStdString(SectionFamilyCode(c))));

  QFont small = Form->font();
  // A font sized in pixels reports -1 points and is left alone.
  if (small.pointSize() > 1) small.setPointSize(small.pointSize() - 1);
  const auto places = LayoutSecTypeBoxes(letters, m);
  int n = 0;
  for (const SecTypeBoxPlace& p : places) {
    auto* cb = new QCheckBox(QString::fromStdString(p.Caption), Box);
    cb->setObjectName(QString::fromStdString(NamePrefix + std::to_string(++n)));
    cb->setGeometry(p.Left, p.Top, p.Width, cb->sizeHint().height());
    cb->setFont(small);
    cb->setToolTip(QString::fromStdString(p.Hint).replace(QChar('\r'), QChar('\n')));
    cb->setEnabled(p.Enabled);
    // setChecked does not emit clicked, so ticking a box from code does not call OnClick. With the
    // box as context, the connection ends with it.
    if (OnClick) QObject::connect(cb, &QCheckBox::clicked, cb, [cb, OnClick] { OnClick(cb); });
    cb->show();
  }
  return n;
}
