/*
 * Follows the application's focus window and keeps one flag that remembers the symbol window
 * across spells without a focus window.
 */
#include "activation_watch.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

ActivationWatch::ActivationWatch(QWidget* mainWindow) : QObject(mainWindow), mainWindow_(mainWindow) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ActivationWatch::focusWindowChanged);
}

void ActivationWatch::setSymbolWindow(QWidget* symbolWindow) {
    symbolWindow_ = symbolWindow;
}

void ActivationWatch::focusWindowChanged(QWindow* window) {
    if (!window)
        return; // another program is active
    if (window == mainWindow_->windowHandle()) {
        if (symbolWindowWasActive_)
            emit returnedFromSymbolWindow();
        symbolWindowWasActive_ = false;
        return;
    }
    // Any third window clears the flag, so the order symbol window, dialog, main window emits
    // nothing.
    symbolWindowWasActive_ = symbolWindow_ && window == symbolWindow_->windowHandle();
}
