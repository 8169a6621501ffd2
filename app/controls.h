#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QAbstractItemModel;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QToolButton;
class QWidget;

// The controls of the two windows, each placed at its designed position and
// size in its parent and named after its designed name, so the windows read
// like their layout tables.
namespace controls {

// Tahoma with a character height of the given pixels.
QFont tahoma(int pixelSize, bool bold = false);

QFrame* panel(QWidget* parent, const char* name, QRect geometry);
// A panel that shows a caption in its middle.
QLabel* captionPanel(QWidget* parent, const char* name, QRect geometry);
QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry);
QToolButton* speedButton(QWidget* parent, const char* name, const QString& caption, QRect geometry);
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, QRect geometry);
QLineEdit* edit(QWidget* parent, const char* name, QRect geometry);
// A single-selection list box over the model; rows of one height, so a long
// list never measures its rows one by one.
QListView* listBox(QWidget* parent, const char* name, QRect geometry, QAbstractItemModel* model);
// A label at its top-left corner that sizes itself to its caption; without a
// font of its own it takes its window's.
QLabel* label(QWidget* parent, const char* name, const QString& caption, QPoint topLeft, const QFont* font = nullptr);

// The caption of a self-sizing label.
void setCaption(QLabel* label, const QString& caption);

// The selected row of a list box, -1 for none.
long selectedRow(const QListView* listBox);
// Selects a row and scrolls it into view; -1 clears the selection.
void selectRow(QListView* listBox, long row);

} // namespace controls
