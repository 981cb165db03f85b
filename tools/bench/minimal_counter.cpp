// The least a counter window of this kind needs: a window of 334 x 107
// pixels on a black-to-blue gradient, three yellow labels in the counter's
// fonts and a 32-pixel picture that turns, all updated by one 250 ms timer.
// The benchmark compares the program with it.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <array>

namespace {

QLabel* Caption(QWidget& window, QRect place, const QString& family, double points, const QString& text) {
  auto* label = new QLabel(text, &window);
  label->setGeometry(place);
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  QFont font(family);
  font.setPointSizeF(points);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::yellow);
  label->setPalette(palette);
  return label;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Minimal counter"));
  window.setFixedSize(334, 107);

  QPixmap background(window.size() * window.devicePixelRatioF());
  background.setDevicePixelRatio(window.devicePixelRatioF());
  {
    QPainter painter(&background);
    QLinearGradient ramp(0, 0, window.width(), 0);
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, Qt::blue);
    painter.fillRect(window.rect(), ramp);
  }
  QPalette palette = window.palette();
  palette.setBrush(QPalette::Window, QBrush(background));
  window.setPalette(palette);
  window.setAutoFillBackground(true);

  std::array<QPixmap, 8> frames;
  for (int i = 0; i < 8; ++i) {
    QPixmap frame(32, 32);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x1e, 0x64, 0xd2));
    painter.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    painter.setBrush(QColor(0x3c, 0xa8, 0x3a));
    painter.drawPie(QRectF(1.5, 1.5, 29, 29), i * 45 * 16, 60 * 16);
    frames[static_cast<std::size_t>(i)] = frame;
  }
  auto* globe = new QLabel(&window);
  globe->setGeometry(16, 8, 32, 32);
  globe->setPixmap(frames[0]);

  QLabel* message = Caption(window, QRect(24, 72, 297, 25), QStringLiteral("Arial"), 9.75, QStringLiteral("A message"));
  QLabel* days = Caption(window, QRect(56, 0, 257, 33), QStringLiteral("Arial Black"), 15.75, QStringLiteral("0000 Days"));
  QLabel* time = Caption(window, QRect(88, 16, 233, 65), QStringLiteral("Arial Black"), 36, QStringLiteral("00:00:00"));
  Q_UNUSED(message);

  int frame = 0;
  const QDateTime start(QDate(1981, 12, 28), QTime(13, 0));
  QTimer timer;
  timer.setInterval(250);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    frame = (frame + 1) % 8;
    globe->setPixmap(frames[static_cast<std::size_t>(frame)]);
    const qint64 seconds = start.secsTo(QDateTime::currentDateTime());
    const QString dayText = QStringLiteral("%1 Days").arg(seconds / 86400);
    const QString timeText = QTime(0, 0).addSecs(static_cast<int>(seconds % 86400)).toString(QStringLiteral("hh:mm:ss"));
    if (days->text() != dayText) days->setText(dayText);
    if (time->text() != timeText) time->setText(timeText);
  });
  timer.start();

  window.show();
  return QApplication::exec();
}
