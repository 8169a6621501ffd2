/*
 * Builds widgets from a parent, a name and a position, and reads or sets the selected row of a
 * list view. The builders go through place, which names and positions a widget and hands it back
 * with its own type. Each widget is created with its parent, which owns it, so callers hold plain
 * pointers. The two row functions share -1 as the sign for no selection.
 */
#include "controls.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

namespace controls {

namespace {

template <class Control> Control* place(Control* control, const char* name, QRect geometry) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

} // namespace

namespace {

// Wine's Tahoma (Debian's fonts-wine) keeps the metrics the captions were
// sized for, but lies outside the folders the system looks in for fonts.
void addWineTahoma() {
    // The static runs the lambda once per process, at the first call of tahoma. The font database
    // needs the application object, so no font may be asked for before that exists.
    static const bool added = [] {
        if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
            return true;
        // A file that is missing only makes the call return -1, which is ignored; the family list
        // in tahoma then falls through to its next name.
        for (const char* face : {"tahoma.ttf", "tahomabd.ttf"})
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/") + QLatin1String(face));
        return true;
    }();
    (void)added;
}

} // namespace

QFont tahoma(int pixelSize, bool bold) {
    addWineTahoma();
    QFont font;
    // Where Tahoma is missing, its metric twin from Wine or a narrow face keeps
    // the captions inside their designed sizes.
    font.setFamilies(
        {QStringLiteral("Tahoma"), QStringLiteral("Wine Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
    // A size in pixels, unlike one in points, does not change with the screen's DPI.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFrame* panel(QWidget* parent, const char* name, QRect geometry) {
    auto* frame = place(new QFrame(parent), name, geometry);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return frame;
}

QLabel* captionPanel(QWidget* parent, const char* name, QRect geometry) {
    auto* panel = place(new QLabel(parent), name, geometry);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAlignment(Qt::AlignCenter);
    return panel;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    return place(new QPushButton(caption, parent), name, geometry);
}

QToolButton* speedButton(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* button = place(new QToolButton(parent), name, geometry);
    button->setText(caption);
    return button;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    return place(new QCheckBox(caption, parent), name, geometry);
}

QLineEdit* edit(QWidget* parent, const char* name, QRect geometry) {
    auto* edit = place(new QLineEdit(parent), name, geometry);
    // Files dropped anywhere on a window go to the window, not into an edit.
    edit->setAcceptDrops(false);
    return edit;
}

QListView* listBox(QWidget* parent, const char* name, QRect geometry, QAbstractItemModel* model) {
    auto* view = place(new QListView(parent), name, geometry);
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // setModel also gives the view the selection model that selectedRow and selectRow use. Setting
    // a model again replaces it, and connections to the old one no longer see changes.
    view->setModel(model);
    return view;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, QPoint topLeft, const QFont* font) {
    // The empty size is only a start. setCaption sizes the label, and must run after the font is
    // set because it measures with it.
    auto* label = place(new QLabel(parent), name, QRect(topLeft, QSize()));
    if (font)
        label->setFont(*font);
    setCaption(label, caption);
    return label;
}

void setCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    label->adjustSize();
}

long selectedRow(const QListView* listBox) {
    // A row that is current but not selected counts as none.
    const QModelIndexList rows = listBox->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void selectRow(QListView* listBox, long row) {
    if (row < 0) {
        // Only the selection goes; the current index stays where it was.
        listBox->clearSelection();
        return;
    }
    const QModelIndex index = listBox->model()->index(static_cast<int>(row), 0);
    // Current and selected row move together, so the arrow keys go on from here.
    listBox->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    listBox->scrollTo(index);
}

} // namespace controls
