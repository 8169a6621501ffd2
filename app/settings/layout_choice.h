#pragma once

#include "langfile/translated_file.h"

class QComboBox;
class QWidget;

// The choice of the translated files' layout, as the settings dialog and the
// pack window offer it.
QComboBox* createLayoutChoice(QWidget* parent, ini::FileLayout current);
ini::FileLayout chosenLayout(const QComboBox* choice);
void showLayout(QComboBox* choice, ini::FileLayout layout);
