// tarnwell: the windowed tester.
#include <QApplication>

#include "ui/app_icon.h"
#include "ui/recent_files.h"
#include "ui/tester_app.h"
#include "ui/ui_prompts.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QString::fromLatin1(ui::kOrganisation));
    QCoreApplication::setApplicationName(QString::fromLatin1(ui::kApplication));
    QApplication::setWindowIcon(ui::AppIcon());
    ui::QtPrompts prompts;
    // The app is given the prompts, so they are declared first and outlive it.
    ui::TesterApp app(prompts);
    app.InstallTranslations();
    QStringList arguments = QCoreApplication::arguments();
    // Drops the program's own name, which Qt puts first.
    arguments.removeFirst();
    // A failed start ends here: the event loop is not entered and ExitInstance is not called.
    if (!app.InitInstance(arguments)) return 1;
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
