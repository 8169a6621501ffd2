#include "dialogs/qt_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

QtDialogs::QtDialogs(QString errorTitle) : errorTitle_(std::move(errorTitle)) {}

void QtDialogs::setOwner(QWidget* owner) {
    owner_ = owner;
}

std::optional<std::string> QtDialogs::openFileName() {
    QFileDialog dialog(owner_, QString(), QString(), QStringLiteral("Pliki tekstowe ini (*.ini)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

bool QtDialogs::confirm(const std::string& text) {
    // No owner: the question is centred on the screen.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Yes"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&No"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::error(const std::string& text) {
    QMessageBox::critical(owner_, errorTitle_, QString::fromStdString(text));
}

void QtDialogs::message(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok,
                    owner_);
    box.exec();
}
