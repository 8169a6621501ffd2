#include "stretch_area.h"

#include <QLayout>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstring>

// How a control follows the area: each of its edges moves by a share of the
// room the area gained (negative when it lost room). The word lists panel
// gets half of the width, split between its two lists; the Database panel
// the other half plus its toggle's widening; the height goes to the lists.
struct StretchArea::Rule {
    const char* name;
    double xByList1, xByList2, xByDatabase; // the left edge
    double yByHeight;                       // the top edge
    double wByList1, wByList2, wByDatabase, wByWidening;
    double hByHeight;
};

namespace {

// A control whose size follows no share keeps the size it has: a label that
// sizes itself to its caption, a button.
constexpr StretchArea::Rule rules[] = {
    // name          x: list1 list2 database   y    w: list1 list2 database widening   h
    {"Panel2", 0, 0, 0, 0, 1, 1, 1, 1, 0},    {"Panel3", 0, 0, 0, 0, 1, 1, 0, 0, 1},
    {"Label12", 0.5, 0, 0, 0, 0, 0, 0, 0, 0}, {"Label9", 1, 0.5, 0, 0, 0, 0, 0, 0, 0},
    {"ListBox1", 0, 0, 0, 0, 1, 0, 0, 0, 1},  {"ListBox2", 1, 0, 0, 0, 0, 1, 0, 0, 1},
    {"Edit1", 0, 0, 0, 1, 1, 0, 0, 0, 0},     {"Label11", 1, 0, 0, 1, 0, 0, 0, 0, 0},
    {"Edit2", 1, 0, 0, 1, 0, 1, 0, 0, 0},     {"licznik1", 0, 0, 0, 1, 0, 0, 0, 0, 0},
    {"CheckBox1", 0, 0, 0, 1, 0, 0, 0, 0, 0}, {"CheckBox2", 0, 0, 0, 1, 0, 0, 0, 0, 0},
    {"Button10", 1, 0, 0, 1, 0, 0, 0, 0, 0},  {"licznik2", 1, 1, 0, 1, 0, 0, 0, 0, 0},
    {"Button9", 0, 0, 0, 1, 0, 0, 0, 0, 0},   {"Button11", 1, 0, 0, 1, 0, 0, 0, 0, 0},
    {"Panel4", 0, 0, 0, 1, 1, 1, 1, 1, 0},    {"Panel5", 1, 1, 0, 0, 0, 0, 1, 1, 1},
    {"Label10", 0, 0, 0.5, 0, 0, 0, 0, 0, 0}, {"SpeedButton2", 0, 0, 1, 0, 0, 0, 0, 0, 0},
    {"ListBox3", 0, 0, 0, 0, 0, 0, 1, 1, 1},  {"Edit3", 0, 0, 0, 1, 0, 0, 1, 0, 0},
    {"Button1", 0, 0, 1, 1, 0, 0, 0, 0, 0},   {"Panel1", 0, 0, 1, 1, 0, 0, 0, 0, 0},
    {"l3", 0, 0, 1, 0, 0, 0, 0, 0, 0},        {"Button13", 0, 0, 0, 1, 0, 0, 0, 0, 0},
    {"Button12", 0, 0, 1, 1, 0, 0, 0, 0, 0},  {"licznik3", 0, 0, 0.5, 1, 0, 0, 0, 0, 0},
    {"Button3", 0, 0, 0, 1, 0, 0, 0, 0, 0},
};

int share(double part, int room) {
    return static_cast<int>(std::lround(part * room));
}

} // namespace

StretchArea::StretchArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ClientArea"));
    setMinimumSize(smallestSize);
    resize(designedSize);
}

void StretchArea::rememberDesignedPlaces() {
    placed_.clear();
    for (const Rule& rule : rules)
        if (auto* control = findChild<QWidget*>(QString::fromLatin1(rule.name)))
            placed_.push_back({control, control->geometry(), &rule});
}

QSize StretchArea::sizeHint() const {
    return designedSize + QSize(widening_, 0);
}

QSize StretchArea::minimumSizeHint() const {
    return smallestSize + QSize(widening_, 0);
}

bool StretchArea::toggleDatabaseWidth(int pixels) {
    QWidget* top = window();
    const bool widen = widening_ == 0;
    if (widen) {
        widening_ = pixels;
        windowGrewBy_ = 0;
        if (!top->isMaximized() && !top->isFullScreen()) {
            const QRect screen = top->screen()->availableGeometry();
            const int room = screen.right() - top->frameGeometry().right();
            windowGrewBy_ = std::clamp(room, 0, pixels);
            // Where the screen ends first, the word lists give the rest, down to their least.
            windowGrewBy_ = std::max(windowGrewBy_, minimumSizeHint().width() - width());
        }
    } else {
        widening_ = 0;
    }
    const int width = top->width() + (widen ? windowGrewBy_ : -windowGrewBy_);
    setMinimumSize(minimumSizeHint());
    if (top->layout())
        top->layout()->activate(); // the window's least size follows at once, before it is resized
    top->resize(width, top->height());
    if (!widen)
        windowGrewBy_ = 0;
    stretch();
    return widen;
}

void StretchArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    stretch();
}

void StretchArea::stretch() {
    // The room the window gained, half of it to the word lists and half to
    // the Database panel; a widening the window could not grow by (a
    // maximised window) comes out of the lists' half, down to their least.
    const int room = width() - designedSize.width() - windowGrewBy_;
    const int leastLists = (smallestSize.width() - designedSize.width()) / 2;
    const int lists = std::max(room / 2 - (widening_ - windowGrewBy_), leastLists);
    const int database = width() - designedSize.width() - widening_ - lists;
    const int taller = height() - designedSize.height();
    const int list1 = lists / 2;
    const int list2 = lists - list1;
    for (const Placed& placed : placed_) {
        const Rule& r = *placed.rule;
        const QPoint topLeft = placed.designed.topLeft() + QPoint(share(r.xByList1, list1) + share(r.xByList2, list2) +
                                                                      share(r.xByDatabase, database),
                                                                  share(r.yByHeight, taller));
        const bool sized = r.wByList1 || r.wByList2 || r.wByDatabase || r.wByWidening || r.hByHeight;
        if (!sized) {
            placed.control->move(topLeft);
            continue;
        }
        const QSize size =
            placed.designed.size() + QSize(share(r.wByList1, list1) + share(r.wByList2, list2) +
                                               share(r.wByDatabase, database) + share(r.wByWidening, widening_),
                                           share(r.hByHeight, taller));
        placed.control->setGeometry(QRect(topLeft, size));
    }
}

void fitIntoScreen(QWidget* window) {
    const QRect available = window->screen()->availableGeometry();
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize most = available.size() - frame;
    window->resize(window->size().boundedTo(most).expandedTo(window->minimumSize()));
    QRect placed = window->frameGeometry();
    placed.moveRight(std::min(placed.right(), available.right()));
    placed.moveBottom(std::min(placed.bottom(), available.bottom()));
    placed.moveLeft(std::max(placed.left(), available.left()));
    placed.moveTop(std::max(placed.top(), available.top()));
    window->move(placed.topLeft());
}
