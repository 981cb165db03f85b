#include <QApplication>

#include "about/frmAbout.h"
#include "counter/frmMain.h"
#include "options/frmOption.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName("Quillmarsh");
  QApplication::setApplicationName("Spanwright");
  frmMain counter(&frmOption::Open, &frmAbout::Open);
  counter.show();
  return QApplication::exec();
}
