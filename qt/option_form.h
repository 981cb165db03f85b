// The options dialog's controls as Qt draws them: built once from the
// layout's rows (options/layout.h), with their places, colours, fonts,
// stacking, keyboard order, spoken names and first contents. The dialog's
// rules live in the presenter (options/presenter.h).
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class QButtonGroup;
class QComboBox;
class QDialog;
class QString;

// Every control of the dialog by its object name.
struct OptionForm {
  std::map<std::string, QWidget*, std::less<>> controls;
  // Each pair of option buttons is a group of its own: the time choices of
  // the two sides, then their AM and PM.
  std::array<QButtonGroup*, 4> optionPairs{};

  // The control of that name, if it is a T; nullptr otherwise.
  template <class T = QWidget>
  T* Get(std::string_view name) const {
    const auto found = controls.find(name);
    return found == controls.end() ? nullptr : qobject_cast<T*>(found->second);
  }
};

// Gives `dialog` its size, face, font and title and builds the control of
// every row of the layout on it, in the state the rows give (both sides
// "Use Current Time" and AM, the message editor hidden, no zone chosen).
// The background and the rows that drag drag the dialog.
OptionForm CreateOptionForm(QDialog& dialog);

// Sets a combo box's text, selecting the entry that reads exactly the same
// if there is one.
void SetComboText(QComboBox& box, const QString& text);
