#pragma once

#include "entry_list_model.h"

namespace ini {
class AppState;
}

// A list of entries with the checks drawn on it: each line whose translation
// breaks a page is red, one that loses part of the text brown, with the
// reasons as its tooltip. For the loaded file's list the translation is the
// dictionary's; for the dictionary's list it is the line itself, against the
// loaded file's English. The findings come from the state, whose index of the
// dictionary and checks of the loaded file they share.
class CheckedEntryListModel : public EntryListModel {
    Q_OBJECT

public:
    enum class Shows { FileEntries, DictionaryLines };

    CheckedEntryListModel(Shows shows, ini::AppState& state, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    Shows shows_;
    ini::AppState& state_;
};
