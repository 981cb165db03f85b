// The options dialog's controls as drawn: built once from the layout table,
// with their places, colours, fonts, stacking, keyboard order, accessible
// names and first contents. The dialog's rules live in frmOption.
#pragma once

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QString;

// Every control of the dialog, by the name it carries; index 0 is the
// source side, 1 the target side.
struct OptionForm {
  QPushButton* cmdDone = nullptr;
  QGroupBox* fraMsg = nullptr;
  QPushButton* cmdCloseMsg = nullptr;
  QLineEdit* txtMsg = nullptr;
  QLabel* lblMsghelp = nullptr;
  QCheckBox* chkYear = nullptr;
  QFrame* fraTimeZone = nullptr;
  std::array<QComboBox*, 2> cmbTimeZone{};
  std::array<QLabel*, 4> lblZone{};  // the offsets, then the captions "Source:" and "Target:"
  QCheckBox* chkTimeZone = nullptr;
  QGroupBox* fraSource = nullptr;
  QGroupBox* fraTarget = nullptr;
  std::array<QRadioButton*, 2> optTgtNow{};
  std::array<QRadioButton*, 2> optTgtSpc{};
  std::array<QFrame*, 2> fraSpc{};
  std::array<QPushButton*, 2> cmdMsg{};
  std::array<QLineEdit*, 2> txtYear{};
  std::array<QComboBox*, 2> cmbMonth{};
  std::array<QComboBox*, 2> cmbDay{};
  std::array<QRadioButton*, 2> optAM{};
  std::array<QRadioButton*, 2> optPM{};
  std::array<QLineEdit*, 2> txtHour{};
  std::array<QLabel*, 4> lblColon{};
  std::array<QLineEdit*, 2> txtMin{};
  std::array<QLineEdit*, 2> txtSec{};

  // Each pair of option buttons is a group of its own: the time choices of
  // the two sides, then their AM and PM.
  std::array<QButtonGroup*, 4> optionPairs{};
};

// Gives `dialog` its size, face and font and builds every control of the
// layout on it, in the state the dialog starts from (both sides "Use
// Current Time" and AM, the message editor hidden, no zone chosen). The
// background, the frames and the labels drag the dialog.
OptionForm CreateOptionForm(QDialog& dialog);

// Sets a combo box's text, selecting the entry that reads exactly the same
// if there is one.
void SetComboText(QComboBox& box, const QString& text);
