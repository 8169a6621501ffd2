#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "dialogs/qt_dialogs.h"
#include "main_window.h"
#include "pack/pack_window.h"
#include "state/app_shell.h"
#include "symbols/symbol_window.h"
#include "text_conversions.h"

namespace {

// The display the environment names, for the message when it cannot be opened.
std::string namedDisplay() {
    std::string named;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* value = std::getenv(name); value && *value)
            named += (named.empty() ? "" : ", ") + std::string(name) + "=" + value;
    return named;
}

QtMessageHandler startingHandler = nullptr;

// Qt ends the process with an abort when the display named cannot be opened:
// while the application starts, that fatal message becomes the program's own
// message and a usage exit, as when no display is named.
void startingMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr,
                     "ini-translator: the window cannot open the display (%s); the commands run without one: "
                     "ini-translator --help\n",
                     namedDisplay().c_str());
        std::_Exit(2);
    }
    if (startingHandler)
        startingHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// The application, started with fatal messages taken as above.
std::unique_ptr<QApplication> startApplication(int& argc, char* argv[]) {
    startingHandler = qInstallMessageHandler(startingMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(startingHandler);
    return application;
}

} // namespace

// The program's windows, started by the executable when it has no command to
// run; returns the exit status of the event loop.
extern "C" __attribute__((visibility("default"))) int runWindow(int argc, char* argv[]) {
    const std::unique_ptr<QApplication> application = startApplication(argc, argv);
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
    return application->exec();
}
