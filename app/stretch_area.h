#pragma once

#include <QRect>
#include <QWidget>

#include <vector>

// The main window's client area. At its designed size (813 x 667) every
// control stands where the layout puts it; a larger or smaller area moves and
// sizes them by rules of their own: the three lists take the room, the
// fields widen with them, what stands under the lists goes down with their
// bottom, and the top and bottom bars span the window. It shrinks to a size
// where every control is still whole and apart from the others.
class StretchArea : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize designedSize{813, 667};
    // The smallest area; below the designed size the lists lose height first.
    static constexpr QSize smallestSize{733, 487};

    explicit StretchArea(QWidget* parent);

    // The places the controls stand at now are their designed places.
    void rememberDesignedPlaces();

    // The width toggle of the Database panel: its panel and list widen by
    // pixels (or narrow back), and the window with them as far as the screen
    // lets it; the word lists give the rest. True when widened.
    bool toggleDatabaseWidth(int pixels);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // How one control follows the area's size.
    struct Rule;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placed {
        QWidget* control;
        QRect designed;
        const Rule* rule;
    };
    void stretch();

    std::vector<Placed> placed_;
    int widening_ = 0; // of the Database panel, by its toggle
    int windowGrewBy_ = 0;
};

// Makes a top-level window no larger than its screen's available area, frame
// included, and moves it inside that area.
void fitIntoScreen(QWidget* window);
