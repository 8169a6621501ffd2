#include <QApplication>
#include <QFile>

#include <string>

#include "dialogs/qt_dialogs.h"
#include "main_window.h"
#include "state/app_shell.h"
#include "symbols/symbol_window.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const std::string executable = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();

    QtDialogs dialogs(QFile::decodeName(QByteArray::fromStdString(ini::applicationTitle(executable))));
    TForm1 form1(ini::programDirOf(executable), dialogs);
    dialogs.setOwner(&form1);
    TForm2 form2(form1.state(), dialogs);
    form1.setSymbolWindow(&form2);

    form1.show();
    return application.exec();
}
