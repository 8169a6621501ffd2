#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

// Tells when the main window becomes the active window again after the
// symbol table window was the program's active window: the moment the main
// window reloads the symbol table. Coming back from another program does not
// count, nor does the closing of a dialog (the confirmation dialog reloads the
// table itself); a spell outside the program (no active window) does not
// break the return from the symbol window.
class ActivationWatch : public QObject {
    Q_OBJECT

public:
    explicit ActivationWatch(QWidget* mainWindow);
    void setSymbolWindow(QWidget* symbolWindow);

signals:
    void returnedFromSymbolWindow();

private:
    void focusWindowChanged(QWindow* window);

    QWidget* mainWindow_;
    QPointer<QWidget> symbolWindow_;
    bool symbolWindowWasActive_ = false;
};
