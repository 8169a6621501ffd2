/*
 * Builds and reads a combo box that keeps each layout's enum value as its item data, so the choice
 * does not depend on the order or wording of the items.
 */
#include "settings/layout_choice.h"

#include <QComboBox>
#include <QSignalBlocker>

QComboBox* createLayoutChoice(QWidget* parent, ini::FileLayout current) {
    auto* choice = new QComboBox(parent);
    choice->setObjectName(QStringLiteral("FileLayout"));
    choice->addItem(QStringLiteral("Sorted, after the header"), static_cast<int>(ini::FileLayout::Sorted));
    choice->addItem(QStringLiteral("As the English file, comments kept"), static_cast<int>(ini::FileLayout::English));
    showLayout(choice, current);
    return choice;
}

ini::FileLayout chosenLayout(const QComboBox* choice) {
    return static_cast<ini::FileLayout>(choice->currentData().toInt());
}

void showLayout(QComboBox* choice, ini::FileLayout layout) {
    // With signals blocked, slots connected to the box don't take a layout the program shows for a
    // choice the user made.
    const QSignalBlocker quiet(choice);
    choice->setCurrentIndex(choice->findData(static_cast<int>(layout)));
}
