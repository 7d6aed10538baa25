// The process: the Qt application, the real outside world, the main window and its logic.
#include <QApplication>

#include "app/CzorvelDlg.h"
#include "ui/MainWindow.h"
#include "ui/QtServices.h"
#include "ui/RealServices.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zorvel"));
    zl::LoadProgramFonts();
    QApplication::setFont(zl::DialogFont());
    QApplication::setWindowIcon(zl::AppIcon());
    zl::LoadQtJapanese();

    zl::QtMainWindow window;
    zl::RealServices services(window);

    zl::CzorvelDlg dlg(services.platform(), services.about());
    window.Attach(&dlg, &dlg.roster());
    window.Start();
    if (dlg.ended) return 1;
    window.show();
    return app.exec();
}
