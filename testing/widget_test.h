// Test support for the window tests: a settings store of the test's own,
// what it holds, typing into a box, answering a message box, finding a
// control by name, the face a font is drawn with; and the settings to start
// from (testing/test_settings.h).
#pragma once

#include <QLabel>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string_view>

#include "testing/settings_home.h"
#include "testing/test_settings.h"

namespace testsupport {

// An empty settings store for as long as it lives: XDG_CONFIG_HOME points at
// a temporary folder, removed with it (testing/settings_home.h).
class SettingsHome {
public:
  bool isValid() const { return folder_.Made(); }
  QString Path() const { return QString::fromStdString(folder_.Config().string()); }

private:
  SettingsFolder folder_{"spanwright-test"};
};

// The settings file under the current XDG_CONFIG_HOME.
QString SettingsFilePath();

// The value lines of the settings file, in its order; none when it is missing.
QStringList StoreLines();

// One line of the settings file: a value's name and its text.
QString StoredLine(std::string_view name, const QString& text);

// Selects all of a box's text and types `text` over it (the empty text
// deletes it), as keys.
void TypeInto(QWidget* box, const QString& text);

// Moves the focus to a box as a click does, then types over its text.
void ClickAndTypeInto(QWidget* box, const QString& text);

// What a message box showed.
struct BoxSeen {
  QString text, title;
  QMessageBox::Icon icon = QMessageBox::Information;
  qsizetype buttons = 0;
};

// Answers the message box that is the active modal window with its OK
// button (closes it where it has none); nothing when no box is open.
std::optional<BoxSeen> AnswerOpenBox();

// Answers the next message box from the event loop and records what it showed.
class BoxAnswerer : public QObject {
public:
  BoxAnswerer();
  int seen = 0;
  QString text, title;
  QMessageBox::Icon icon = QMessageBox::Information;
  qsizetype buttons = 0;

private:
  QTimer poll_;
};

// The family a named face is drawn with: itself where installed, else the
// free face with the same widths (Liberation Serif for Times New Roman,
// Liberation Sans for the others).
QString DrawnFamily(const QString& named);

// The characters the tool tip on screen shows, as its label draws them
// (rich text rendered, markup gone); null when no tool tip shows.
QString ShownToolTip();

// The child of `parent` of type T named `name`; the test stops, naming it,
// where there is none.
QObject* ChildOrFail(const QObject& parent, const QString& name, const QMetaObject& type);

template <class T>
T* Child(const QObject& parent, const QString& name) {
  return static_cast<T*>(ChildOrFail(parent, name, T::staticMetaObject));
}
template <class T>
T* Child(const QObject& parent, const char* name) {
  return Child<T>(parent, QString::fromLatin1(name));
}

// The counter window's own show of its message, on a stand-in's label: what
// the options dialog is given to put a text (UTF-8) under the counter.
inline std::function<void(std::string_view)> ShowsIn(QLabel& label) {
  return [&label](std::string_view text) {
    label.setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  };
}

}  // namespace testsupport
