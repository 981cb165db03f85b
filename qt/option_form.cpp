#include "qt/option_form.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QRadioButton>

#include "options/layout.h"
#include "options/names.h"
#include "qt/move_form.h"
#include "qt/rows.h"
#include "qt/translated.h"
#include "winutil/layout.h"

namespace {

using layout::Row;

// Qt's automatic grouping would join a side's time choice with its AM and
// PM buttons, which lie in a frame inside the same side frame.
void GroupOptionPairs(OptionForm& form, QDialog& dialog) {
  for (std::size_t i = 0; i < 2; ++i) {
    const options::SideNames& side = options::kSides[i];
    form.optionPairs[i] = new QButtonGroup(&dialog);
    form.optionPairs[i]->addButton(form.Get<QRadioButton>(side.now));
    form.optionPairs[i]->addButton(form.Get<QRadioButton>(side.specific));
    form.optionPairs[2 + i] = new QButtonGroup(&dialog);
    form.optionPairs[2 + i]->addButton(form.Get<QRadioButton>(side.am));
    form.optionPairs[2 + i]->addButton(form.Get<QRadioButton>(side.pm));
  }
}

// The lists' entries and first texts: a box with typing shows the row's
// text, a list without typing starts with nothing chosen.
void FillLists(const OptionForm& form) {
  for (std::size_t k = 0; k < form.inOrder.size(); ++k) {
    auto* box = qobject_cast<QComboBox*>(form.inOrder[k]);
    if (box == nullptr) continue;
    const Row& row = options::kForm.rows[k];
    // A zone entry's first six characters stay the zone in every language.
    for (const options::Entry& entry : options::Entries(row.name)) box->addItem(Translated(entry.text), entry.data);
    // The open list is as wide as its widest entry needs.
    QAbstractItemView& list = *box->view();
    list.setMinimumWidth(list.sizeHintForColumn(0) + 2 * list.frameWidth());
    if (box->isEditable())
      SetComboText(*box, rows::Text(row.text));
    else
      box->setCurrentIndex(-1);
  }
}

// Drag surfaces: the background, and the frames and labels that the rows
// mark, where no control lies. A press on a control's blank part is the
// control's, never a drag.
void InstallDragSurfaces(const OptionForm& form, QDialog& dialog) {
  InstallDragSurface(dialog, dialog);
  for (std::size_t k = 0; k < form.inOrder.size(); ++k) {
    const Row& row = options::kForm.rows[k];
    if (layout::TakesFocus(row.kind)) form.inOrder[k]->setAttribute(Qt::WA_NoMousePropagation);
    if (row.drags) InstallDragSurface(*form.inOrder[k], dialog);
  }
}

}  // namespace

OptionForm CreateOptionForm(QDialog& dialog) {
  OptionForm form;
  FormParts parts;
  parts.mirrored = true;
  static_cast<BuiltForm&>(form) = BuildForm(dialog, options::kForm, parts);
  GroupOptionPairs(form, dialog);
  FillLists(form);
  InstallDragSurfaces(form, dialog);
  return form;
}

void SetComboText(QComboBox& box, const QString& text) {
  const int index = box.findText(text, Qt::MatchExactly);
  if (index >= 0) box.setCurrentIndex(index);
  box.setEditText(text);
}
