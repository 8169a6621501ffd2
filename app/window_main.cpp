#include <QApplication>

#include <string>

#include "dialogs/qt_dialogs.h"
#include "main_window.h"
#include "pack/pack_window.h"
#include "state/app_shell.h"
#include "symbols/symbol_window.h"
#include "text_conversions.h"

// The program's windows, started by the executable when it has no command to
// run; returns the exit status of the event loop.
extern "C" __attribute__((visibility("default"))) int runWindow(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The folder's bytes as they are: a name that is no UTF-8 would not survive a QString.
    const std::string executable = ini::executablePath(toFileSystem(QCoreApplication::applicationFilePath()));

    QtDialogs dialogs(fromFileSystem(ini::applicationTitle(executable)));
    TForm1 form1(ini::programDirOf(executable), dialogs);
    dialogs.setOwner(&form1);
    dialogs.setStartFolder([&form1] { return form1.settings().openFolder(); });
    TForm2 form2(form1.state(), dialogs);
    form1.setSymbolWindow(&form2);
    PackWindow pack(form1.state(), dialogs, form1.settings());
    form1.setPackWindow(&pack);

    form1.show();
    return application.exec();
}
