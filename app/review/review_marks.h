#pragma once

#include <QString>
#include <QVariant>

#include <cstddef>

namespace ini {
class AppState;
}

// How the entries list shows an entry whose English changed since its
// translation was made: drawn in its own colours, with a tooltip of the
// English then, the English now and the translation.
class ReviewMarks {
public:
    explicit ReviewMarks(ini::AppState& state) : state_(state) {}

    // The colours and tooltip of row of the entries list; nothing for an
    // entry that needs no review.
    QVariant data(std::size_t row, int role) const;
    // For the status bar: the English then and now of the entry at row when
    // it needs review, else empty.
    QString englishThenAndNow(long row) const;

private:
    bool needsReview(std::size_t row) const;

    ini::AppState& state_;
};
