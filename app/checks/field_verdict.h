#pragma once

#include <QObject>

#include <vector>

#include "checks/entry_checks.h"

class QLabel;
class QWidget;
class QStatusBar;

// The verdict on the value being typed, in the status bar: what PHP 8 does
// with it against the English of its key, or nothing when all is well. While
// it shows, it takes the place of the part given (the last command's result),
// so the whole sentence fits at the window's designed size.
class FieldVerdict : public QObject {
public:
    FieldVerdict(QStatusBar* bar, QWidget* givesWay);
    void show(const std::vector<ini::EntryFinding>& findings);

private:
    QLabel* label_;
    QWidget* givesWay_;
};
