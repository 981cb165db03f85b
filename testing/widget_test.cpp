#include "testing/widget_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QTextDocument>
#include <QtTest>

namespace testsupport {

QString SettingsFilePath() {
  return qEnvironmentVariable("XDG_CONFIG_HOME") + "/Quillmarsh/Spanwright.reg";
}

QStringList StoreLines() {
  QFile file(SettingsFilePath());
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines;
  for (const QByteArray& line : file.readAll().split('\n'))
    if (line.startsWith('"')) lines << QString::fromUtf8(line.trimmed());
  return lines;
}

QString StoredLine(std::string_view name, const QString& text) {
  return QStringLiteral("\"%1\"=\"%2\"").arg(QString::fromUtf8(name.data(), qsizetype(name.size())), text);
}

void TypeInto(QWidget* box, const QString& text) {
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty())
    QTest::keyClick(box, Qt::Key_Delete);
  else
    QTest::keyClicks(box, text);
}

void ClickAndTypeInto(QWidget* box, const QString& text) {
  // A click on a combo box may land on its arrow; the focus moves as by a click.
  if (box->inherits("QComboBox"))
    box->setFocus(Qt::MouseFocusReason);
  else
    QTest::mouseClick(box, Qt::LeftButton);
  TypeInto(box, text);
}

std::optional<BoxSeen> AnswerOpenBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible()) return std::nullopt;
  const BoxSeen seen{box->text(), box->windowTitle(), box->icon(), box->buttons().size()};
  QAbstractButton* ok = box->button(QMessageBox::Ok);
  if (ok != nullptr)
    QTest::mouseClick(ok, Qt::LeftButton);
  else
    box->close();
  return seen;
}

BoxAnswerer::BoxAnswerer() {
  connect(&poll_, &QTimer::timeout, this, [this] {
    const std::optional<BoxSeen> box = AnswerOpenBox();
    if (!box) return;
    poll_.stop();
    ++seen;
    text = box->text;
    title = box->title;
    icon = box->icon;
    buttons = box->buttons;
  });
  poll_.start(10);
}

QString DrawnFamily(const QString& named) {
  if (QFontDatabase::hasFamily(named)) return named;
  if (named == "Times New Roman") return QStringLiteral("Liberation Serif");
  return QStringLiteral("Liberation Sans");  // Arial, Arial Black, MS Sans Serif
}

QObject* ChildOrFail(const QObject& parent, const QString& name, const QMetaObject& type) {
  for (QObject* child : parent.findChildren<QObject*>(name)) {
    if (type.cast(child) != nullptr) return child;
  }
  qFatal("no %s named %s", type.className(), qPrintable(name));
}

QString ShownToolTip() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* label = qobject_cast<QLabel*>(widget);
    if (label == nullptr || label->objectName() != QLatin1String("qtooltip_label") || !label->isVisible())
      continue;
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich) return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
  }
  return {};
}

}  // namespace testsupport
