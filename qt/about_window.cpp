#include "qt/about_window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPalette>

#include "about/layout.h"
#include "about/names.h"
#include "qt/art.h"
#include "qt/form.h"
#include "qt/move_form.h"
#include "qt/top_most_window.h"
#include "winutil/mouse_buttons.h"
#include "qt/program_window.h"
#include "qt/rows.h"

namespace {

void SetColour(QWidget& widget, QPalette::ColorRole role, std::int32_t colour) {
  QPalette palette = widget.palette();
  palette.setColor(role, rows::Colour(colour));
  widget.setPalette(palette);
}

}  // namespace

void frmAbout::OpenOver(QWidget& main, const CounterSettings& settings) {
  frmAbout box(main, settings);
  box.exec();
}

frmAbout::frmAbout(QWidget& main, const CounterSettings& settings)
    : QDialog(&main, Qt::Dialog | Qt::FramelessWindowHint), main_(main), presenter_(*this, settings.onTop) {
  setModal(true);
  setMouseTracking(true);

  CreateSurfaces();
  SetUpProgramWindow(*this);

  presenter_.Open();
}

void frmAbout::CreateSurfaces() {
  FormParts parts;
  parts.make = [this](const layout::Row& row, QWidget& parent) -> QWidget* {
    if (row.kind != layout::Kind::kImage) return nullptr;
    auto* image = new QLabel(&parent);
    image->setPixmap(art::Picture(devicePixelRatioF()));
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return image;
  };
  const BuiltForm form = BuildForm(*this, about::kForm, parts);
  // The pointer over a surface and a press on it are the box's.
  for (QWidget* surface : form.inOrder) {
    surface->setMouseTracking(true);
    surface->installEventFilter(this);
  }
  lblContact_ = {form.Get<QLabel>(about::kContacts[0]), form.Get<QLabel>(about::kContacts[1])};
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
