#include "qt/about_window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPalette>

#include "about/layout.h"
#include "about/names.h"
#include "qt/art.h"
#include "qt/label_text.h"
#include "qt/move_form.h"
#include "qt/top_most_window.h"
#include "qt/translated.h"
#include "winutil/mouse_buttons.h"
#include "qt/program_window.h"
#include "qt/rows.h"
#include "qt/accessible_parts.h"

namespace {

void SetColour(QWidget& widget, QPalette::ColorRole role, std::int32_t colour) {
  QPalette palette = widget.palette();
  palette.setColor(role, rows::Colour(colour));
  widget.setPalette(palette);
}

QWidget* MakeSurface(QDialog& box, const layout::Row& row, const QFont& boxFont) {
  switch (row.kind) {
    case layout::Kind::kImage: {
      auto* image = new QLabel(&box);
      image->setPixmap(art::Picture(box.devicePixelRatioF()));
      image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return image;
    }
    case layout::Kind::kLine: {
      auto* line = new QWidget(&box);
      SetColour(*line, QPalette::Window, row.background);
      line->setAutoFillBackground(true);
      return line;
    }
    default: {
      // Japanese lines start as high as English ones, and stay in their box.
      auto* label = new BaselineLabel(&box);
      label->setTextFormat(Qt::PlainText);
      label->setText(Translated(row.text));
      label->setAlignment(rows::Alignment(about::kForm, row));
      label->setWordWrap(row.align == layout::Align::kWrap);
      SetColour(*label, QPalette::WindowText, row.foreground);
      label->setFont(rows::Font(row.font, boxFont));
      return label;
    }
  }
}

}  // namespace

void frmAbout::OpenOver(QWidget& main, const CounterSettings& settings) {
  frmAbout box(main, settings);
  box.exec();
}

frmAbout::frmAbout(QWidget& main, const CounterSettings& settings)
    : QDialog(&main, Qt::Dialog | Qt::FramelessWindowHint), main_(main), presenter_(*this, settings.onTop) {
  const layout::Form& form = about::kForm;
  setObjectName(rows::Text(form.name));
  setModal(true);
  setFixedSize(twips::Size(form.width, form.height));
  SetColour(*this, QPalette::Window, form.background);
  setAutoFillBackground(true);
  setMouseTracking(true);
  setAccessibleName(Translated(form.spoken));

  CreateSurfaces();
  SetReadingOrder(*this, form);
  SetUpProgramWindow(*this);

  presenter_.Open();
}

void frmAbout::CreateSurfaces() {
  const QFont boxFont = rows::Font(about::kForm.font, font());
  const std::span<const layout::Row> surfaces = about::kForm.rows;
  // Created from the bottom up, so that each surface lies above those
  // listed after it.
  for (auto row = surfaces.rbegin(); row != surfaces.rend(); ++row) {
    QWidget* surface = MakeSurface(*this, *row, boxFont);
    surface->setObjectName(rows::Text(row->name));
    surface->setGeometry(rows::Place(about::kForm, *row));
    DescribeControl(*surface, *row);
    surface->setMouseTracking(true);
    surface->installEventFilter(this);
  }
  lblContact_ = {findChild<QLabel*>(rows::Text(about::kContacts[0])),
                 findChild<QLabel*>(rows::Text(about::kContacts[1]))};
}

frmAbout::~frmAbout() {
  // A box destroyed without closing (its owner going first) still hands the
  // band back.
  presenter_.Closing();
}

void frmAbout::done(int result) {
  presenter_.Closing();
  QDialog::done(result);
}

void frmAbout::PlaceOverCounter() { CenterOverMain(*this, main_); }

void frmAbout::PassTopMost(bool toBox) {
  constexpr std::int16_t kOn = -1;
  if (toBox)
    PassTopMostToDialog(*this, main_, kOn);
  else
    ReturnTopMostToMain(*this, main_, kOn);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      Press(*static_cast<QMouseEvent*>(event));
      return true;
    case QEvent::MouseMove:
      PointerOver(watched->objectName());
      return true;  // not again as a move over the background
    default:
      return QDialog::eventFilter(watched, event);
  }
}

void frmAbout::mousePressEvent(QMouseEvent* event) { Press(*event); }

void frmAbout::mouseDoubleClickEvent(QMouseEvent* event) { Press(*event); }

void frmAbout::mouseMoveEvent(QMouseEvent* /*event*/) { PointerOver(QString()); }

void frmAbout::Press(const QMouseEvent& event) {
  switch (about::Presenter::PressOf(MouseButtonCode(event.button()))) {
    case about::Press::kDrag:
      DragWindow(*this, mouse::kLeftButton, event);
      break;
    case about::Press::kClose:
      close();
      break;
    case about::Press::kNothing:
      break;
  }
}

void frmAbout::PointerOver(const QString& surface) {
  const QByteArray name = surface.toUtf8();
  if (!presenter_.PointerOver(std::string_view(name.constData(), static_cast<std::size_t>(name.size())))) return;
  for (int i = 0; i < 2; ++i)
    SetColour(*lblContact_[static_cast<std::size_t>(i)], QPalette::WindowText, presenter_.ContactColour(i));
}
