// Takes the picture of the main window at work for the README: a small
// English file opened against a dictionary that knows part of it, an unknown
// word selected and its translation being typed. Run it under a display
// (tools/screenshot.sh starts one): window_screenshot OUT.png [WIDTH HEIGHT]
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <string>

#include "dialogs/qt_dialogs.h"
#include "main_window.h"
#include "pack/pack_window.h"
#include "symbols/symbol_window.h"

namespace {

// Nine of these keys are absent from dictionary. In file order the third of them is
// COM_CONTENT_FILTER_SEARCH_DESC, the one whose Polish text main types, so adding or dropping a
// key before it in either text changes which word belongs in row 2.
const char* const englishFile = R"(; Joomla! Project
; License GNU General Public License version 2 or later
COM_CONTENT_ARTICLE_HITS="Hits: %s"
COM_CONTENT_AUTHOR_FILTER_LABEL="Filter Author"
COM_CONTENT_CATEGORY="Category: %s"
COM_CONTENT_CREATED_DATE_ON="Created: %s"
COM_CONTENT_EDIT_ITEM="Edit Article"
COM_CONTENT_ERROR_ARTICLE_NOT_FOUND="Article not found"
COM_CONTENT_FEED_READMORE="Read More ..."
COM_CONTENT_FILTER_SEARCH_DESC="Content Filter Search"
COM_CONTENT_FORM_EDIT_ARTICLE="Edit an article"
COM_CONTENT_LAST_UPDATED="Last Updated: %s"
COM_CONTENT_MONTH="Month"
COM_CONTENT_MORE_ARTICLES="More Articles ..."
COM_CONTENT_NEW_ARTICLE="New Article"
COM_CONTENT_NO_ARTICLES="There are no articles in this category."
COM_CONTENT_PUBLISHED_DATE_ON="Published: %s"
COM_CONTENT_READ_MORE="Read more …"
COM_CONTENT_READ_MORE_TITLE="Read more: %s"
COM_CONTENT_SAVE_SUCCESS="Article saved."
COM_CONTENT_WRITTEN_BY="Written by %s"
)";

// Windows-1250, as database.ini holds it.
const char* const dictionary = "COM_CONTENT_ARTICLE_HITS=Ods\xB3on: %s\r\n"
                               "COM_CONTENT_CATEGORY=Kategoria: %s\r\n"
                               "COM_CONTENT_CREATED_DATE_ON=Utworzono: %s\r\n"
                               "COM_CONTENT_EDIT_ITEM=Edytuj artyku\xB3\r\n"
                               "COM_CONTENT_FEED_READMORE=Czytaj wi\xEA"
                               "cej...\r\n"
                               "COM_CONTENT_LAST_UPDATED=Ostatnia aktualizacja: %s\r\n"
                               "COM_CONTENT_MONTH=Miesi\xB9"
                               "c\r\n"
                               "COM_CONTENT_NEW_ARTICLE=Nowy artyku\xB3\r\n"
                               "COM_CONTENT_READ_MORE=Czytaj wi\xEA"
                               "cej\r\n"
                               "COM_CONTENT_WRITTEN_BY=Autor: %s\r\n";

// The open dialog answered with the demo file.
class DemoDialogs : public QtDialogs {
public:
    DemoDialogs(QString file) : QtDialogs(QStringLiteral("Ini-translator")), file_(std::move(file)) {}
    // Answers at once with the same file at each call, so no modal dialog holds up the run;
    // encodeName gives the path in the bytes the file system uses.
    std::optional<std::string> openFileName() override { return QFile::encodeName(file_).toStdString(); }

private:
    QString file_;
};

// Replaces what the file held. A failed open or a short write is reported on stderr only, and the
// caller goes on.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "window_screenshot: cannot write %s\n", qPrintable(path));
}

} // namespace

// Exits with 0 once the picture is saved, 1 when saving fails and 2 for a wrong number of
// arguments.
int main(int argc, char* argv[]) {
    // Built before the arguments are counted, because QApplication takes Qt's own options, such as
    // -platform, out of argc and argv.
    QApplication application(argc, argv);
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: window_screenshot OUT.png [WIDTH HEIGHT]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // A fixed folder, so the picture shows the same paths at every run.
    QDir demo(QDir::tempPath() + QStringLiteral("/ini-translator-demo"));
    // Clears what a run that stopped early may have left behind.
    demo.removeRecursively();
    // The closing slash matters: file names are appended to both folders as they are.
    const QString programDir = demo.path() + QStringLiteral("/program/");
    const QString languageDir = demo.path() + QStringLiteral("/language/en-GB/");
    QDir().mkpath(programDir);
    QDir().mkpath(languageDir);
    write(programDir + "database.ini", dictionary);
    const QString source = languageDir + "en-GB.com_content.ini";
    write(source, englishFile);

    // The dialogs come first because form1 is built with them, so their owner can be set only
    // afterwards. Locals are destroyed in reverse: pack and form2 go before form1, whose state
    // they were given.
    DemoDialogs dialogs(source);
    TForm1 form1(QFile::encodeName(programDir).toStdString(), dialogs);
    dialogs.setOwner(&form1);
    TForm2 form2(form1.state(), dialogs);
    form1.setSymbolWindow(&form2);
    PackWindow pack(form1.state(), dialogs, form1.settings());
    form1.setPackWindow(&pack);
    if (argc == 4)
        form1.resize(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt());
    form1.show();

    // Open the file, select the third unknown word and type over its English,
    // as a translator does.
    auto* missing = form1.findChild<QListView*>(QStringLiteral("ListBox2"));
    // findChild matches the type and the object name and gives null when either differs, so
    // renaming a widget in the window means changing it here too.
    auto* value = form1.findChild<QLineEdit*>(QStringLiteral("Edit2"));
    // Runs only once exec has started the event loop, with the window already shown. Capturing by
    // reference works because main stays inside exec while the timers fire.
    QTimer::singleShot(200, [&] {
        form1.findChild<QPushButton*>(QStringLiteral("Button6"))->click();
        missing->setFocus();
        // Rows count from 0, so 2 is the third word.
        missing->setCurrentIndex(missing->model()->index(2, 0));
        value->setFocus();
        // With everything selected, insert replaces the English instead of adding to it.
        value->selectAll();
        value->insert(QStringLiteral("Wyszukiwanie w treści"));
        value->textEdited(value->text());
    });
    // Both timers start counting together, so the picture is taken about 400 ms after the typing,
    // which leaves the event loop time to repaint.
    QTimer::singleShot(600, [&] {
        const bool saved = form1.grab().save(out);
        if (!saved)
            std::fprintf(stderr, "window_screenshot: cannot save %s\n", qPrintable(out));
        application.exit(saved ? 0 : 1);
    });
    const int status = application.exec();
    // Removed only after the loop has ended, so the demo files exist as long as the window is in
    // use.
    demo.removeRecursively();
    return status;
}
